/*
 * Finds the mission picture or title whose four track properties all match, by a linear search
 * that both getters share.
 */
#include "state/TrackPreview.h"

#include "state/TextKeeper.h"

const TrackPreview::Preview* TrackPreview::Find(RoadType roadType, Biome biome, bool obstacle,
                                                bool traffic) const {
    const Preview* found = nullptr;
    for (const Preview& entry : trackPreview) {
        if (entry.roadType == roadType && entry.biome == biome && entry.obstacle == obstacle &&
            entry.traffic == traffic) {
            // The search goes on after a match, so a later duplicate entry overrides an earlier
            // one.
            found = &entry;
        }
    }
    // Points into the vector, so it is valid only while the entries stay unchanged.
    return found;
}

std::shared_ptr<Sprite> TrackPreview::GetSprte(RoadType roadType, Biome biome, bool obstacle,
                                               bool traffic) const {
    const Preview* entry = Find(roadType, biome, obstacle, traffic);
    return entry ? entry->image : nullptr;
}

std::optional<std::string> TrackPreview::GetTitle(RoadType roadType, Biome biome, bool obstacle,
                                                  bool traffic) const {
    const Preview* entry = Find(roadType, biome, obstacle, traffic);
    if (!entry) {
        return std::nullopt;
    }
    // Translated at each call, so the title follows the active language.
    return TextKeeper::GetLocalizationValue(entry->Title);
}
