#pragma once
// Rendering quality switches that the game sets and the renderer reads.

// How shadows are drawn.
enum class ShadowQuality {
    Disable,  // no shadows
    HardOnly, // hard shadows
};

// The game's rendering quality settings.
class QualitySettings {
public:
    // How shadows are drawn.
    static ShadowQuality shadows() { return shadows_; }
    // Sets how shadows are drawn.
    static void SetShadows(ShadowQuality quality) { shadows_ = quality; }
    // Restores the class-construction state (hard shadows).
    static void Reset() { shadows_ = ShadowQuality::HardOnly; }

private:
    static inline ShadowQuality shadows_ = ShadowQuality::HardOnly;
};
