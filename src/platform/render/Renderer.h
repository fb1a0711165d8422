#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/render/Material.h"

// Whether a renderer throws a shadow from the directional light.
enum class ShadowCastingMode { Off, On };

// Base of everything drawn in the world: a material, shadow casting and receiving, and its world bounds for
// culling. Only live renderers (enabled, active in the hierarchy) are drawn.
class Renderer : public Component {
public:
    // The material (nullptr: the default lit white one).
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    // Sets the material.
    void SetSharedMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    // The material drawn with: the one set, or the default.
    const Material& materialOrDefault() const {
        return material_ ? *material_ : *Material::defaultMaterial();
    }
    // Whether the renderer throws a shadow.
    ShadowCastingMode shadowCastingMode() const { return castShadows_; }
    // Sets shadow casting.
    void SetShadowCastingMode(ShadowCastingMode mode) { castShadows_ = mode; }
    // Whether shadows fall on the renderer.
    bool receiveShadows() const { return receiveShadows_; }
    // Sets shadow receiving.
    void SetReceiveShadows(bool receive) { receiveShadows_ = receive; }
    // Drawing order among transparent things at the same distance (higher is drawn later, on top).
    int sortingOrder() const { return sortingOrder_; }
    // Sets the drawing order among transparent things.
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // Axis-aligned box around what is drawn, in world space.
    virtual Bounds bounds() const = 0;
    // Whether the renderer is drawn at all (enabled and active in the hierarchy).
    bool isVisible() const { return isActiveAndEnabled(); }

protected:
    void OnLiveChanged(bool live) override;

private:
    std::shared_ptr<Material> material_;
    ShadowCastingMode castShadows_ = ShadowCastingMode::On;
    bool receiveShadows_ = true;
    int sortingOrder_ = 0;
};
