/*
 * Supplies the fixed list that pairs a kind of track with its mission title. Each row combines a
 * road type, a biome and the obstacle and traffic flags, and a new vector is built on every call.
 */
#include "content/office/TrackPreviewTable.h"

namespace {

// Starts from a default Preview, so a field not assigned here keeps its default value.
TrackPreview::Preview Entry(RoadType road, Biome biome, bool obstacle, bool traffic, const char* title) {
    TrackPreview::Preview entry;
    entry.roadType = road;
    entry.biome = biome;
    entry.obstacle = obstacle;
    entry.traffic = traffic;
    entry.Title = title;
    return entry;
}

} // namespace

std::vector<TrackPreview::Preview> TrackPreviewTable::Entries() {
    using B = Biome;
    using R = RoadType;
    // Five groups of three biomes give 15 rows. Obstacles and traffic appear only on two-way roads
    // and never together, so a one-way road with traffic, for example, matches no row. A new
    // combination needs a row for each biome.
    return {
        Entry(R::TwoWay, B::Grass, false, false, "MISSION_TITLE_TWOWAY_GRASS"),
        Entry(R::TwoWay, B::Desert, false, false, "MISSION_TITLE_TWOWAY_DESERT"),
        Entry(R::TwoWay, B::Winter, false, false, "MISSION_TITLE_TWOWAY_WINTER"),
        Entry(R::OneWay, B::Grass, false, false, "MISSION_TITLE_ONEWAY_GRASS"),
        Entry(R::OneWay, B::Desert, false, false, "MISSION_TITLE_ONEWAY_DESERT"),
        Entry(R::OneWay, B::Winter, false, false, "MISSION_TITLE_ONEWAY_WINTER"),
        Entry(R::TwoWay, B::Grass, true, false, "MISSION_TITLE_OBSTACLE_GRASS"),
        Entry(R::TwoWay, B::Desert, true, false, "MISSION_TITLE_OBSTACLE_DESERT"),
        Entry(R::TwoWay, B::Winter, true, false, "MISSION_TITLE_OBSTACLE_WINTER"),
        Entry(R::TwoWay, B::Grass, false, true, "MISSION_TITLE_TRAFFIC_GRASS"),
        Entry(R::TwoWay, B::Desert, false, true, "MISSION_TITLE_TRAFFIC_DESERT"),
        Entry(R::TwoWay, B::Winter, false, true, "MISSION_TITLE_TRAFFIC_WINTER"),
        Entry(R::FourWay, B::Grass, false, false, "MISSION_TITLE_FOURWAY_GRASS"),
        Entry(R::FourWay, B::Desert, false, false, "MISSION_TITLE_FOURWAY_DESERT"),
        Entry(R::FourWay, B::Winter, false, false, "MISSION_TITLE_FOURWAY_WINTER"),
    };
}
