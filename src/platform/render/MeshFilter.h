#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

// Holds the mesh its object's MeshRenderer draws. The mesh is shared (a MeshCollider may hold the same one).
class MeshFilter : public Component {
public:
    // The mesh (nullptr: nothing to draw).
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    // Sets the mesh.
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    // The mesh; the same as sharedMesh (meshes are never copied behind the game's back).
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    // Sets the mesh.
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

private:
    std::shared_ptr<Mesh> mesh_;
};
