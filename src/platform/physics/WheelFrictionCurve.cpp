#include "platform/physics/WheelFrictionCurve.h"

#include <cmath>

float WheelFrictionCurve::Evaluate(float slip) const {
    float s = std::fabs(slip);
    if (!(s > 0.0f)) return 0.0f;
    if (s < extremumSlip) {
        // A parabola that starts with a slope, so the smallest slip already grips, and flattens at the peak.
        float t = s / extremumSlip;
        return extremumValue * t * (2.0f - t);
    }
    if (s < asymptoteSlip) {
        float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        float smooth = t * t * (3.0f - 2.0f * t);
        return extremumValue + (asymptoteValue - extremumValue) * smooth;
    }
    return asymptoteValue;
}
