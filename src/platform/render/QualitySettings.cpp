/*
 * Keeps the drawing quality in one function-local static that the getters read and the setters
 * write. Setters check or clamp a value before storing it, so readers can use it as it stands.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {
struct Quality {
    ShadowQuality shadows = ShadowQuality::HardOnly;
    float shadowDistance = 250;
    int shadowResolution = 2048;
    int antiAliasing = 4;
};
Quality& State() {
    static Quality quality;
    return quality;
}
} // namespace

ShadowQuality QualitySettings::shadows() {
    return State().shadows;
}
void QualitySettings::SetShadows(ShadowQuality quality) {
    State().shadows = quality;
}
float QualitySettings::shadowDistance() {
    return State().shadowDistance;
}

void QualitySettings::SetShadowDistance(float distance) {
    // Written as a negated test so that NaN is refused too, since NaN > 0 is false.
    if (!(distance > 0))
        throw std::invalid_argument("QualitySettings: shadow distance " + std::to_string(distance) +
                                    " must be positive");
    State().shadowDistance = distance;
}

int QualitySettings::shadowResolution() {
    return State().shadowResolution;
}
void QualitySettings::SetShadowResolution(int texels) {
    // Sizes out of range move to the nearer bound instead of throwing: 100 becomes 256, 8192
    // becomes 4096.
    State().shadowResolution = std::clamp(texels, 256, 4096);
}
int QualitySettings::antiAliasing() {
    return State().antiAliasing;
}

void QualitySettings::SetAntiAliasing(int samples) {
    if (samples != 0 && samples != 1 && samples != 2 && samples != 4)
        throw std::invalid_argument("QualitySettings: " + std::to_string(samples) +
                                    " samples; use 0, 1, 2 or 4");
    State().antiAliasing = samples;
}

void QualitySettings::Reset() {
    // A fresh Quality takes its member initialisers, so the defaults live in that struct alone.
    State() = Quality{};
}
