#pragma once
#include <memory>

#include "platform/render/EffectGeometry.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"

// A renderer whose geometry is made anew every frame in world space (particles, trails, sprites, 3D text).
// Effects are drawn after the opaque world, far to near, unlit, and throw no shadows.
class EffectRenderer : public Renderer {
public:
    // Writes this frame's quads for a camera.
    virtual void BuildGeometry(EffectGeometry& out, const EffectView& view) const = 0;
    // The picture the quads sample (nullptr: white).
    virtual const Texture2D* texture() const = 0;
    // The material drawn with when none is set.
    virtual const std::shared_ptr<Material>& defaultMaterial() const;

    // A transparent, unlit, double-sided material for effects.
    static const std::shared_ptr<Material>& effectMaterial();
};
