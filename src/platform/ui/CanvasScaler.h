#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"

// Scales a root canvas to the screen. With ScaleWithScreenSize the canvas is laid out for the reference
// resolution and scaled by a blend (in log space) of the width ratio and the height ratio: match weight 0
// fits the width, 1 fits the height. The weight may be changed every frame.
class CanvasScaler : public Component {
public:
    // How the scale factor is chosen.
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    // How the scale factor is chosen.
    ScaleMode uiScaleMode() const { return mode_; }
    // Chooses how the scale factor is chosen.
    void SetUiScaleMode(ScaleMode mode) { mode_ = mode; }
    // The resolution the interface is designed for (1080 x 1920).
    glm::vec2 referenceResolution() const { return reference_; }
    // Sets the design resolution; both sides must be positive.
    void SetReferenceResolution(glm::vec2 resolution);
    // 0 fits the width, 1 fits the height, in between blends.
    float matchWidthOrHeight() const { return match_; }
    // Sets the match weight (limited to 0..1).
    void SetMatchWidthOrHeight(float weight);
    // The scale factor of ConstantPixelSize.
    float scaleFactor() const { return constantScale_; }
    // Sets the scale factor of ConstantPixelSize; must be positive.
    void SetScaleFactor(float factor);
    // The scale factor for a screen of this size in pixels.
    float ComputeScaleFactor(glm::vec2 screenSize) const;
    // The size, in pixels, that the reference resolution is fitted into instead of the screen (the part of it
    // free of notches); zero fits the screen.
    glm::vec2 fitSize() const { return fitSize_; }
    // Fits the reference resolution into this size instead of the screen (zero: the screen).
    void SetFitSize(glm::vec2 size) { fitSize_ = size; }

private:
    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    glm::vec2 reference_{1080.0f, 1920.0f};
    float match_ = 0;
    glm::vec2 fitSize_{0};
    float constantScale_ = 1;
};
