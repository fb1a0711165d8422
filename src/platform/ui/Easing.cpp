/*
 * Maps linear progress to eased progress with one closed formula per curve, keeping no state
 * between calls.
 */
#include "platform/ui/Easing.h"

#include <cmath>

#include "platform/math/Mathf.h"

float ApplyEase(Ease ease, float t) {
    // Input outside 0..1 holds at the ends, though the Back and Elastic curves can still return
    // values beyond that range.
    t = Mathf::Clamp01(t);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        // Two half curves meet at 0.5: both formulas give 0.5 there.
        return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::OutBack: {
        const float c1 = 1.70158f, c3 = c1 + 1;
        // Overshoots before settling: t = 0.5 already gives about 1.09.
        return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    }
    case Ease::InBack: {
        const float c1 = 1.70158f, c3 = c1 + 1;
        // Dips below zero first: t = 0.5 gives about -0.09.
        return c3 * t * t * t - c1 * t * t;
    }
    case Ease::OutElastic: {
        // Returns the ends exactly; at t = 1 the formula would leave a remainder of about 0.0005.
        if (t == 0 || t == 1) return t;
        const float c4 = 2 * Mathf::PI / 3;
        return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    }
    case Ease::OutBounce: {
        const float n1 = 7.5625f, d1 = 2.75f;
        if (t < 1 / d1) return n1 * t * t;
        if (t < 2 / d1) {
            // Shifts t so that this arc has its low point, 0.75, at t = 1.5 / 2.75; neighbouring
            // arcs meet at 1, which makes each join a bounce.
            float u = t - 1.5f / d1;
            return n1 * u * u + 0.75f;
        }
        if (t < 2.5f / d1) {
            float u = t - 2.25f / d1;
            return n1 * u * u + 0.9375f;
        }
        float u = t - 2.625f / d1;
        return n1 * u * u + 0.984375f;
    }
    case Ease::Step:
        return t >= 1 ? 1.0f : 0.0f;
    }
    // Reached only for a value that is not one of the enumerators, which is then treated as
    // linear.
    return t;
}
