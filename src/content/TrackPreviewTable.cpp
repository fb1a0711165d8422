/*
 * Builds the track previews afresh on each call and returns them by value, so a caller can change
 * its list without affecting later calls.
 */
#include "content/TrackPreviewTable.h"

namespace {

// The two flags are neighbouring bools, obstacle before traffic, so swapping them still compiles:
// true, false makes an obstacle track and false, true a traffic one.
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
    // Five groups of three biomes, each in the order grass, desert, winter, give 15 rows. Only
    // two-way roads get obstacles or traffic, and no row sets both.
    return {
        Entry(R::TwoWay, B::Grass, false, false, "TRACK_GRASS_TWOWAY"),
        Entry(R::TwoWay, B::Desert, false, false, "TRACK_DESERT_TWOWAY"),
        Entry(R::TwoWay, B::Winter, false, false, "TRACK_WINTER_TWOWAY"),
        Entry(R::OneWay, B::Grass, false, false, "TRACK_GRASS_ONEWAY"),
        Entry(R::OneWay, B::Desert, false, false, "TRACK_DESERT_ONEWAY"),
        Entry(R::OneWay, B::Winter, false, false, "TRACK_WINTER_ONEWAY"),
        Entry(R::TwoWay, B::Grass, true, false, "TRACK_GRASS_OBSTACLES"),
        Entry(R::TwoWay, B::Desert, true, false, "TRACK_DESERT_OBSTACLES"),
        Entry(R::TwoWay, B::Winter, true, false, "TRACK_WINTER_OBSTACLES"),
        Entry(R::TwoWay, B::Grass, false, true, "TRACK_GRASS_TRAFFIC"),
        Entry(R::TwoWay, B::Desert, false, true, "TRACK_DESERT_TRAFFIC"),
        Entry(R::TwoWay, B::Winter, false, true, "TRACK_WINTER_TRAFFIC"),
        Entry(R::FourWay, B::Grass, false, false, "TRACK_GRASS_FOURWAY"),
        Entry(R::FourWay, B::Desert, false, false, "TRACK_DESERT_FOURWAY"),
        Entry(R::FourWay, B::Winter, false, false, "TRACK_WINTER_FOURWAY"),
    };
}
