#pragma once
#include "platform/core/Component.h"

// Resizes an object to its preferred size (a list's content to the height of its rows, a label to its text).
class ContentSizeFitter : public Component {
public:
    // How one side is sized.
    enum class FitMode { Unconstrained, PreferredSize };

    // How the width is sized.
    FitMode horizontalFit() const { return horizontal_; }
    // Sets how the width is sized.
    void SetHorizontalFit(FitMode mode) { horizontal_ = mode; }
    // How the height is sized.
    FitMode verticalFit() const { return vertical_; }
    // Sets how the height is sized.
    void SetVerticalFit(FitMode mode) { vertical_ = mode; }
    // Engine use: applies the fit (called by the interface layout every frame).
    void Fit();

private:
    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};
