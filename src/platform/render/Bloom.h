#pragma once
#include "platform/math/Color.h"

// The bloom post-effect's settings: bright parts of the picture glow into their surroundings.
struct Bloom {
    // Whether the effect is drawn at all (when off it costs nothing).
    bool active = true;
    // Brightness above which a pixel glows (1 is white; lit surfaces can be brighter).
    float threshold = 1;
    // Strength of the glow.
    float intensity = 1;
    // Tint of the glow.
    Color color = Color::white;
    // How far the glow spreads, 0 .. 1.
    float diffusion = 0.7f;
};
