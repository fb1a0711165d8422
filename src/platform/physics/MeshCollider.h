#pragma once
#include <memory>

#include "platform/physics/Collider.h"

class Mesh;
struct MeshShapeData;

// A static triangle mesh (road, verges, ground). The shape is a copy of the mesh's triangles taken when the
// mesh is set: editing the mesh afterwards changes nothing until it is set again.
class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    // The mesh the shape was built from (may be nullptr).
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    // Builds the shape from the mesh's current vertices and triangles; nullptr clears it. A triangle index
    // outside the vertices is an error.
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);

protected:
    std::shared_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    float Volume(const glm::vec3& scale) const override;
    bool isMesh() const override { return true; }

private:
    std::shared_ptr<Mesh> mesh_;
    // The copied triangles and their search tree; shapes built from them keep them alive.
    std::shared_ptr<const MeshShapeData> data_;
};
