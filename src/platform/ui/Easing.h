#pragma once

// Shapes of motion between two keys of an animation clip.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack,
    InBack,
    OutElastic,
    OutBounce,
    Step
};

// Eased progress for t in [0, 1] (Step holds the first key's value until the next key).
float ApplyEase(Ease ease, float t);
