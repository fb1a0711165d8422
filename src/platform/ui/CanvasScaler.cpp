/*
 * Turns a screen size into a canvas scale factor. The setters reject or clamp their input, so the
 * divisions and logarithms in the computation stay defined.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/math/Mathf.h"

void CanvasScaler::SetReferenceResolution(glm::vec2 resolution) {
    // Written as a negated test so that NaN, which fails every comparison, throws too.
    if (!(resolution.x > 0 && resolution.y > 0))
        throw std::invalid_argument("CanvasScaler: reference resolution " + std::to_string(resolution.x) +
                                    "x" + std::to_string(resolution.y) + " of \"" + name() +
                                    "\" is not positive");
    reference_ = resolution;
}

void CanvasScaler::SetMatchWidthOrHeight(float weight) {
    match_ = Mathf::Clamp01(weight);
}

void CanvasScaler::SetScaleFactor(float factor) {
    if (!(factor > 0))
        throw std::invalid_argument("CanvasScaler: scale factor of \"" + name() + "\" must be positive");
    constantScale_ = factor;
}

float CanvasScaler::ComputeScaleFactor(glm::vec2 screenSize) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return constantScale_;
    // Replaces the screen only when both sides are positive.
    if (fitSize_.x > 0 && fitSize_.y > 0) screenSize = fitSize_;
    if (screenSize.x <= 0 || screenSize.y <= 0) return 1;
    float logWidth = std::log2(screenSize.x / reference_.x);
    float logHeight = std::log2(screenSize.y / reference_.y);
    // Blending logarithms treats doubling and halving evenly: ratios 2 and 0.5 at weight 0.5 give
    // logs 1 and -1, hence scale 1, not 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match_);
}
