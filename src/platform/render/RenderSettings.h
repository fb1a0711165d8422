#pragma once
#include "platform/math/Color.h"

// The lighting environment of a scene: ambient colour and linear distance fog. Each scene has its own: a
// scene starts with the defaults, its builder (or the race, per landscape) changes them, and they go when the
// scene goes. They belong to the scene being built, else to the active scene.
class RenderSettings {
public:
    // Light that reaches every surface from everywhere.
    static Color ambientLight();
    // Sets the ambient light.
    static void SetAmbientLight(const Color& color);
    // Whether distance fog is drawn.
    static bool fog();
    // Switches distance fog.
    static void SetFog(bool fog);
    // The colour things fade into with distance.
    static Color fogColor();
    // Sets the fog colour.
    static void SetFogColor(const Color& color);
    // Distance from the camera where the fog begins.
    static float fogStartDistance();
    // Sets where the fog begins.
    static void SetFogStartDistance(float distance);
    // Distance from the camera where the fog hides everything.
    static float fogEndDistance();
    // Sets where the fog is complete.
    static void SetFogEndDistance(float distance);
};
