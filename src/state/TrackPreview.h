#pragma once
// The mission pictures and titles by road kind, landscape, obstacles and traffic.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "state/Biome.h"
#include "state/RoadType.h"

class Sprite;

// Table of mission pictures and title keys; it sits on the scene object of the progress store.
class TrackPreview : public Behaviour {
public:
    // One entry: the kind of track it stands for, its picture and its title's localization key.
    struct Preview {
        std::shared_ptr<Sprite> image;
        RoadType roadType = RoadType::OneWay;
        Biome biome = Biome::Grass;
        bool obstacle = false;
        bool traffic = false;
        std::string Title;
    };

    // The entries, set on the scene object.
    std::vector<Preview> trackPreview;

    // The picture of the last entry matching all four values; null when none matches.
    std::shared_ptr<Sprite> GetSprte(RoadType roadType, Biome biome, bool obstacle, bool traffic) const;
    // The translated title of the last entry matching all four values; nothing when none matches.
    std::optional<std::string> GetTitle(RoadType roadType, Biome biome, bool obstacle, bool traffic) const;

private:
    const Preview* Find(RoadType roadType, Biome biome, bool obstacle, bool traffic) const;
};
