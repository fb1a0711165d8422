#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"

// The game's interface pictures, drawn into one atlas at start-up: rounded panels and buttons (nine-sliced,
// with a shade), circles and dots, bars and their frames, gradients and a soft shadow under "Sprites/...";
// icons drawn from the icon font under "Icons/..."; one flag per language under "Flags/<code>". They are
// white where they are meant to be tinted by an image's colour.
class GameSprites {
public:
    // Paints the atlas once and registers every picture with Resources (again after Resources::Clear).
    static void Build();
    // A picture by resource path ("Sprites/Panel", "Icons/truck", "Flags/jp"); builds the atlas if needed; an
    // unknown path throws std::out_of_range naming it.
    static std::shared_ptr<Sprite> Get(const std::string& path);
    // The atlas texture.
    static const Texture2D& atlas();
    // Names of the icons, in atlas order.
    static const std::vector<std::string>& IconNames();
    // Every registered resource path.
    static const std::vector<std::string>& Paths();
};
