/*
 * Looks up the object's MeshFilter on each call instead of caching its mesh, so a mesh swapped on
 * the filter shows up at once.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/MeshFilter.h"

const std::shared_ptr<Mesh>& MeshRenderer::sharedMesh() const {
    // The function returns a reference, so the empty result needs storage that outlives the call.
    static const std::shared_ptr<Mesh> none;
    auto* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh() : none;
}

Mesh* MeshRenderer::mesh() const {
    return sharedMesh().get();
}

bool MeshRenderer::hasBounds() const {
    Mesh* m = mesh();
    if (!m) return false;
    const Bounds& b = m->bounds();
    // All-zero bounds count as never set, except for a mesh of at most one vertex, whose true box
    // may be a point at the origin.
    return m->vertexCount() <= 1 || b.extents != glm::vec3(0.0f) || b.center != glm::vec3(0.0f);
}

Bounds MeshRenderer::bounds() const {
    Mesh* m = mesh();
    if (!m) return {transform().position(), glm::vec3(0.0f)};
    return m->bounds().Transformed(transform().localToWorldMatrix());
}
