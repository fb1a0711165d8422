/*
 * Builds the world-space quad of a sprite. Corners does the geometry for both bounds, which has no
 * view, and BuildGeometry, which passes the camera's axes.
 */
#include "platform/render/SpriteRenderer.h"

#include <utility>

#include "platform/core/Transform.h"

// Needs a sprite; callers check first. The pivot lands on the object's position: size (2,1) with
// pivot (0.5,0.5) spans (-1,-0.5) to (1,0.5). A billboard takes only scale and position from the
// object; without a view it falls back to the object's plane.
void SpriteRenderer::Corners(const EffectView* view, glm::vec3 (&out)[4]) const {
    glm::vec2 size = sprite_->size();
    glm::vec2 lo = -sprite_->pivot() * size, hi = lo + size;
    const Transform& t = transform();
    glm::vec3 scale = t.lossyScale();
    glm::vec3 right, up;
    if (billboard_ && view) {
        right = view->right * scale.x;
        up = view->up * scale.y;
    } else {
        right = t.TransformVector({1, 0, 0});
        up = t.TransformVector({0, 1, 0});
    }
    glm::vec3 origin = t.position();
    out[0] = origin + right * lo.x + up * lo.y;
    out[1] = origin + right * hi.x + up * lo.y;
    out[2] = origin + right * hi.x + up * hi.y;
    out[3] = origin + right * lo.x + up * hi.y;
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite_) return {transform().position(), glm::vec3(0.0f)};
    glm::vec3 corners[4];
    Corners(nullptr, corners);
    Bounds b{corners[0], glm::vec3(0.0f)};
    for (const auto& c : corners)
        b.Encapsulate(c);
    // The sum is at least the distance to the farthest corner: extents (1.5,2,0) with a centre 2.5
    // away give 5.
    if (billboard_) {
        // Turned toward the camera, the quad may point anywhere around its origin.
        float reach = glm::length(b.extents) + glm::length(b.center - transform().position());
        b = {transform().position(), glm::vec3(reach)};
    }
    return b;
}

void SpriteRenderer::BuildGeometry(EffectGeometry& out, const EffectView& view) const {
    if (!sprite_) return;
    glm::vec3 corners[4];
    Corners(&view, corners);
    glm::vec4 uv = sprite_->uv();
    // Swapping coordinates mirrors the picture while the quad and its corner order stay put.
    if (flipX_) std::swap(uv.x, uv.z);
    if (flipY_) std::swap(uv.y, uv.w);
    out.AddQuad(corners, color_, uv);
}

const Texture2D* SpriteRenderer::texture() const {
    return sprite_ ? sprite_->texture().get() : nullptr;
}
