/*
 * Supplies the fallback material for effects, built on first use.
 */
#include "platform/render/EffectRenderer.h"

const std::shared_ptr<Material>& EffectRenderer::defaultMaterial() const {
    return effectMaterial();
}

const std::shared_ptr<Material>& EffectRenderer::effectMaterial() {
    // Initialised once, then shared by every caller, so changing it affects them all.
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>("Effect", ShadingMode::Unlit, BlendMode::Transparent);
        m->SetDoubleSided(true);
        return m;
    }();
    return material;
}
