/*
 * Turns one camera's view into lists that a renderer can execute. Build copies the camera, derives
 * frustum planes and a shadow box from it, then walks the registered renderers once, sorting
 * meshes into opaque, transparent and caster items and letting effects append geometry to one
 * shared stream. The items are then sorted and merged into batches whose matrices lie back to back
 * in one instance array, and into effect draws over a reordered index list. Items and batches hold
 * plain pointers to meshes, materials and matrices, so a list is usable only while those stay
 * alive and in place.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/EffectRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderRegistry.h"

namespace {
// A point x is on the inner side when dot(normal, x) + distance >= 0.
struct Plane {
    glm::vec3 normal;
    float distance;
};

// Clip space keeps points with -w <= x, y, z <= w, so each limit becomes a plane by adding a
// matrix row to the w row or subtracting it; x >= -w, for instance, gives r3 + r0. The planes are
// not normalised, which is enough for Inside because it tests only the sign.
void ExtractPlanes(const glm::mat4& m, Plane (&planes)[6]) {
    auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    glm::vec4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i)
        planes[i] = {glm::vec3(p[i]), p[i].w};
}

// Rejects a box only when it lies wholly behind one plane, so a box near a frustum corner may pass
// though nothing of it shows. With normal (1, 0, 0), distance 5 and centre x = -7, an x extent of
// 1 gives -1 and is rejected, while an extent of 3 gives 1 and is kept.
bool Inside(const Plane (&planes)[6], const Bounds& b) {
    for (const Plane& p : planes) {
        float reach = glm::dot(glm::abs(p.normal), b.extents);
        if (glm::dot(p.normal, b.center) + p.distance + reach < 0) return false;
    }
    return true;
}

} // namespace

CameraView CameraView::Of(const Camera& camera) {
    CameraView v;
    v.view = camera.worldToCameraMatrix();
    v.projection = camera.projectionMatrix();
    v.viewProjection = v.projection * v.view;
    v.position = camera.transform().position();
    glm::quat rotation = camera.transform().rotation();
    v.forward = rotation * glm::vec3(0, 0, 1);
    v.effect = {v.position, rotation * glm::vec3(1, 0, 0), rotation * glm::vec3(0, 1, 0), v.forward};
    v.nearPlane = camera.nearClipPlane();
    v.farPlane = camera.farClipPlane();
    v.fieldOfView = camera.fieldOfView();
    v.aspect = camera.aspect();
    v.background = camera.backgroundColor();
    v.clearFlags = camera.clearFlags();
    v.cullingMask = camera.cullingMask();
    return v;
}

// Reads camera_, so Build must store the camera first. The shadow view is reset before the early
// returns, which therefore leave it disabled.
void DrawList::PrepareShadow(int resolution) {
    shadow_ = {};
    if (QualitySettings::shadows() == ShadowQuality::Disable) return;
    Light* sun = Light::sun();
    if (!sun || sun->shadows() == LightShadows::None || sun->intensity() <= 0) return;

    glm::quat rotation = sun->transform().rotation();
    // Only the rotation is undone, with no translation, so light space keeps its origin at the
    // world origin and the texel grid below does not move with the camera.
    lightView_ = glm::mat4_cast(glm::conjugate(rotation));
    // A sphere around the nearby part of the view: its size does not change as the camera turns, and its
    // centre moves in whole shadow texels, so shadow edges stay still while driving.
    float farPlane = std::min(camera_.farPlane, QualitySettings::shadowDistance());
    glm::mat4 cameraToWorld = glm::inverse(camera_.view);
    float tanHalf = std::tan(glm::radians(camera_.fieldOfView) * 0.5f);
    glm::vec3 corners[8];
    int n = 0;
    // Corners are built in view space with +z forward: at depth d the half height is tanHalf * d,
    // and the half width is that times the aspect.
    for (float d : {camera_.nearPlane, farPlane})
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f})
                corners[n++] = glm::vec3(
                    cameraToWorld * glm::vec4(sx * tanHalf * camera_.aspect * d, sy * tanHalf * d, d, 1));
    glm::vec3 center(0.0f);
    for (const auto& c : corners)
        center += c / 8.0f;
    float radius = 0;
    for (const auto& c : corners)
        radius = std::max(radius, glm::distance(c, center));
    // Rounding up hides tiny float differences between frames, which would otherwise change the
    // texel size and make the grid shimmer.
    radius = std::ceil(radius);
    glm::vec3 lc = glm::vec3(lightView_ * glm::vec4(center, 1));
    float texel = 2 * radius / static_cast<float>(resolution);
    // With radius 50 and resolution 1000 a texel is 0.1, so a centre at 12.34 snaps to 12.3. Depth
    // needs no snapping, as it does not shift the texels sideways.
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    // Casters between the sun and the view (a hill, a tall tree) still throw their shadow into it.
    constexpr float kCasterReach = 400;
    // Light travels along +z here, so lowering the minimum z extends the box toward the sun.
    shadowMin_ = lc - glm::vec3(radius, radius, radius + kCasterReach);
    shadowMax_ = lc + glm::vec3(radius);
    glm::mat4 ortho =
        glm::orthoLH_NO(shadowMin_.x, shadowMax_.x, shadowMin_.y, shadowMax_.y, shadowMin_.z, shadowMax_.z);
    shadow_.enabled = true;
    shadow_.viewProjection = ortho * lightView_;
    shadow_.lightDirection = rotation * glm::vec3(0, 0, 1);
    shadow_.strength = sun->shadowStrength();
}

// Merges only neighbouring items, so the caller's sort decides how well they group and the drawing
// order survives. Meshes A, A, B give one batch with first instance 0 and count 2, and another
// with first instance 2 and count 1. Without byMaterial, the batch just carries the material of
// its first item.
void DrawList::Batch(std::vector<Item>& items, std::vector<MeshBatch>& out, bool byMaterial) {
    for (size_t i = 0; i < items.size();) {
        size_t j = i + 1;
        // Compares the meshes themselves, since each item points at a shared_ptr that may be a
        // different object for the same mesh.
        while (j < items.size() && items[j].mesh->get() == items[i].mesh->get() &&
               (!byMaterial || (items[j].material == items[i].material &&
                                items[j].receiveShadows == items[i].receiveShadows)))
            ++j;
        MeshBatch batch{items[i].mesh, items[i].material, static_cast<uint32_t>(instances_.size()),
                        static_cast<uint32_t>(j - i), items[i].receiveShadows};
        for (size_t k = i; k < j; ++k)
            instances_.push_back(*items[k].matrix);
        out.push_back(batch);
        i = j;
    }
}

void DrawList::Build(const CameraView& camera, int shadowResolution) {
    camera_ = camera;
    visible_ = culled_ = 0;
    instances_.clear();
    opaqueItems_.clear();
    transparentItems_.clear();
    casterItems_.clear();
    opaque_.clear();
    transparent_.clear();
    shadowCasters_.clear();
    effects_.Clear();
    effectItems_.clear();
    effectDraws_.clear();
    sortedIndices_.clear();

    Plane planes[6];
    ExtractPlanes(camera.viewProjection, planes);
    PrepareShadow(shadowResolution);

    for (Renderer* r : RenderRegistry::renderers()) {
        // One mask bit per layer: layer 3 is tested against bit value 8. Renderers skipped here
        // count as neither visible nor culled.
        if (!(camera.cullingMask & (1u << r->gameObject().layer()))) continue;
        const Material& material = r->materialOrDefault();
        if (auto* mr = ComponentCast<MeshRenderer>(r)) {
            const std::shared_ptr<Mesh>& mesh = mr->sharedMesh();
            if (!mesh || mesh->triangles().empty()) continue;
            const glm::mat4& m = mr->transform().localToWorldMatrix();
            // Without bounds a mesh can't be tested, so it is kept for the view and, if it casts,
            // for the shadow map; the zero-sized box at its origin only supplies a depth.
            bool cullable = mr->hasBounds();
            Bounds world =
                cullable ? mesh->bounds().Transformed(m) : Bounds{glm::vec3(m[3]), glm::vec3(0.0f)};
            // Depth is measured along the view direction, not as straight-line distance to the
            // camera.
            float depth = glm::dot(world.center - camera.position, camera.forward);
            if (!cullable || Inside(planes, world)) {
                Item item{&mesh, &material, &m, depth, mr->receiveShadows(), mr->sortingOrder()};
                (material.isTransparent() ? transparentItems_ : opaqueItems_).push_back(item);
                ++visible_;
            } else {
                ++culled_;
            }
            // Tested apart from the camera's frustum, because a mesh outside the view can still
            // throw a shadow into it.
            if (shadow_.enabled && mr->shadowCastingMode() == ShadowCastingMode::On &&
                !material.isTransparent()) {
                Bounds inLight = world.Transformed(lightView_);
                glm::vec3 lo = inLight.min(), hi = inLight.max();
                bool inBox = lo.x <= shadowMax_.x && hi.x >= shadowMin_.x && lo.y <= shadowMax_.y &&
                             hi.y >= shadowMin_.y && lo.z <= shadowMax_.z && hi.z >= shadowMin_.z;
                // Casters are sorted and batched by mesh alone, so depth, shadow receiving and
                // sorting order are left at zero.
                if (!cullable || inBox) casterItems_.push_back({&mesh, &material, &m, 0, false, 0});
            }
        } else if (auto* er = ComponentCast<EffectRenderer>(r)) {
            Bounds world = er->bounds();
            if (!Inside(planes, world)) {
                ++culled_;
                continue;
            }
            // Effects share one stream, so the sizes before BuildGeometry mark where this
            // renderer's indices and texture changes begin.
            auto first = static_cast<uint32_t>(effects_.indices().size());
            size_t firstRun = effects_.textureRuns().size();
            er->BuildGeometry(effects_, camera.effect);
            auto end = static_cast<uint32_t>(effects_.indices().size());
            if (end == first) continue;
            const Material* effectMaterial =
                r->sharedMaterial() ? r->sharedMaterial().get() : er->defaultMaterial().get();
            float depth = glm::dot(world.center - camera.position, camera.forward);
            // One item per texture the renderer drew with; they share the depth, so they stay together.
            const auto& runs = effects_.textureRuns();
            const Texture2D* texture = er->texture();
            uint32_t start = first;
            // Runs one step past the last texture change to close the final range at end. With
            // first 0, a change at 6 and end 18, it yields 0 to 6 with the renderer's own texture
            // and 6 to 18 with the new one. A change before the first triangle gives an empty
            // range, which is skipped.
            for (size_t i = firstRun; i <= runs.size(); ++i) {
                uint32_t stop = i < runs.size() ? runs[i].firstIndex : end;
                if (stop > start)
                    effectItems_.push_back(
                        {effectMaterial, texture, start, stop - start, depth, r->sortingOrder()});
                if (i < runs.size()) texture = runs[i].texture;
                start = stop;
            }
            ++visible_;
        }
    }

    // Pointer order means nothing in itself; it just brings equal keys together. The keys are the
    // ones Batch compares, so each combination ends up in a single batch.
    std::sort(opaqueItems_.begin(), opaqueItems_.end(), [](const Item& a, const Item& b) {
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh->get() != b.mesh->get()) return a.mesh->get() < b.mesh->get();
        return a.receiveShadows < b.receiveShadows;
    });
    Batch(opaqueItems_, opaque_, true);
    // Transparent things are drawn far to near, so each blends over what lies behind it.
    std::stable_sort(transparentItems_.begin(), transparentItems_.end(), [](const Item& a, const Item& b) {
        // Sorting order outranks depth: order 0 at depths 20 and 5 draws before order 1 at depth
        // 30. The stable sort keeps ties in registry order.
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.depth > b.depth;
    });
    Batch(transparentItems_, transparent_, true);
    // Batched last, so shadow matrices follow all camera matrices in the instance array.
    std::sort(casterItems_.begin(), casterItems_.end(),
              [](const Item& a, const Item& b) { return a.mesh->get() < b.mesh->get(); });
    Batch(casterItems_, shadowCasters_, false);

    // Stability also keeps one renderer's texture ranges in the order it wrote them, as they tie
    // on both keys.
    std::stable_sort(effectItems_.begin(), effectItems_.end(), [](const EffectItem& a, const EffectItem& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.depth > b.depth;
    });
    // Only indices are reordered; they refer to positions in the shared vertex array, so the
    // vertices can stay where they are.
    for (const EffectItem& e : effectItems_) {
        auto first = static_cast<uint32_t>(sortedIndices_.size());
        const auto& indices = effects_.indices();
        sortedIndices_.insert(sortedIndices_.end(), indices.begin() + e.firstIndex,
                              indices.begin() + e.firstIndex + e.indexCount);
        // The new indices were appended right behind the previous draw's, so a matching draw can
        // simply grow.
        if (!effectDraws_.empty() && effectDraws_.back().material == e.material &&
            effectDraws_.back().texture == e.texture)
            effectDraws_.back().indexCount += e.indexCount;
        else
            effectDraws_.push_back({e.material, e.texture, first, e.indexCount});
    }
}
