/*
 * Keeps live lights in the render registry and takes the one at the front of that list as the sun.
 */
#include "platform/render/Light.h"

#include <algorithm>

#include "platform/render/RenderRegistry.h"

// Values outside the range are pulled to the nearest end, so 1.5 is stored as 1.
void Light::SetShadowStrength(float strength) {
    shadowStrength_ = std::clamp(strength, 0.0f, 1.0f);
}

Light* Light::sun() {
    auto& lights = RenderRegistry::lights();
    return lights.empty() ? nullptr : lights.front();
}

void Light::OnLiveChanged(bool live) {
    RenderRegistry::Set(RenderRegistry::lights(), this, live);
}
