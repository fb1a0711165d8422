#pragma once

// Which shadows are drawn at all.
enum class ShadowQuality {
    Disable,  // no shadows
    HardOnly, // hard shadows from the directional light (the class-construction state)
};

// Drawing quality chosen by the player's settings.
class QualitySettings {
public:
    // Which shadows are drawn.
    static ShadowQuality shadows();
    // Switches shadows (the shadows setting of the game).
    static void SetShadows(ShadowQuality quality);
    // How far from the camera shadows are drawn.
    static float shadowDistance();
    // Sets how far shadows reach (positive).
    static void SetShadowDistance(float distance);
    // Side of the square shadow map in texels.
    static int shadowResolution();
    // Sets the shadow map size (256 .. 4096).
    static void SetShadowResolution(int texels);
    // Multisampling of the world (0 or 1: none, 2, 4).
    static int antiAliasing();
    // Sets the multisampling.
    static void SetAntiAliasing(int samples);
    // Back to the class-construction state: hard shadows, distance 250, 2048 texels, 4 samples.
    static void Reset();
};
