#pragma once
#include <memory>

#include "platform/render/Renderer.h"

class Mesh;

// Draws the mesh of its object's MeshFilter with its material. Renderers of the same mesh and material are
// drawn together in one instanced call.
class MeshRenderer : public Renderer {
public:
    // The mesh drawn: the MeshFilter's, or nullptr.
    Mesh* mesh() const;
    // The MeshFilter's shared mesh (empty when there is none).
    const std::shared_ptr<Mesh>& sharedMesh() const;
    // The world bounds of the mesh (the object's position when there is none).
    Bounds bounds() const override;
    // Whether the mesh has bounds to cull by; a mesh whose bounds were never set is drawn without culling.
    bool hasBounds() const;
};
