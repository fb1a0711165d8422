/*
 * Copies a mesh's triangles into buffers of its own, builds one Bullet search tree over them and
 * hands out scaled shapes that share it. SetSharedMesh makes the new data and then announces the
 * change through ShapeChanged; CreateShape and Volume read whatever data is current. Each shape
 * shares ownership of the data it was built from, so setting another mesh never frees triangles a
 * living shape still reads. Without data there is no shape and the volume is zero.
 */
#include "platform/physics/MeshCollider.h"

#include <stdexcept>
#include <vector>

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletConvert.h"
#include "platform/render/Mesh.h"

// The triangles copied out of a mesh, the array view Bullet reads them through and the search tree over them.
struct MeshShapeData {
    // The order of these members matters: they are destroyed from last to first, so the tree goes
    // before the array it reads, and the array before the buffers it points into.
    std::vector<float> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> tree;
    glm::vec3 size{0.0f};
};

namespace {
// A scaled view of the shared tree that keeps the tree alive as long as any body or world uses it.
class ScaledMeshShape : public btScaledBvhTriangleMeshShape {
public:
    // The base class is initialised before data_, so data still holds its pointer when the tree is
    // taken from it.
    ScaledMeshShape(std::shared_ptr<const MeshShapeData> data, const btVector3& scale)
        : btScaledBvhTriangleMeshShape(data->tree.get(), scale), data_(std::move(data)) {}

private:
    std::shared_ptr<const MeshShapeData> data_;
};
} // namespace

MeshCollider::MeshCollider() = default;

MeshCollider::~MeshCollider() = default;

// Everything is built in a local first, so a bad index throws while the previous mesh and shape
// are still in place. A mesh without triangles is remembered in mesh_ but leaves data_ null.
void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    std::shared_ptr<MeshShapeData> data;
    if (mesh && !mesh->triangles().empty()) {
        const auto& vertices = mesh->vertices();
        const auto& triangles = mesh->triangles();
        data = std::make_shared<MeshShapeData>();
        data->vertices.reserve(vertices.size() * 3);
        glm::vec3 low(0.0f), high(0.0f);
        for (size_t i = 0; i < vertices.size(); ++i) {
            const glm::vec3& v = vertices[i];
            data->vertices.insert(data->vertices.end(), {v.x, v.y, v.z});
            // The first vertex seeds both corners. Starting from zero would stretch the box to the
            // origin: x values from 10 to 12 would give a width of 12, not 2.
            low = i == 0 ? v : glm::min(low, v);
            high = i == 0 ? v : glm::max(high, v);
        }
        data->size = high - low;
        data->indices.reserve(triangles.size());
        for (uint32_t index : triangles) {
            if (index >= vertices.size())
                throw std::invalid_argument("MeshCollider on \"" + name() + "\": mesh \"" + mesh->name() +
                                            "\" has triangle index " + std::to_string(index) +
                                            " outside its " + std::to_string(vertices.size()) + " vertices");
            data->indices.push_back(static_cast<int>(index));
        }
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(data->indices.size() / 3);
        // Bullet keeps these pointers and copies nothing, so both vectors must not grow or be
        // replaced from here on.
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data->indices.data());
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = static_cast<int>(vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(data->vertices.data());
        part.m_vertexStride = 3 * sizeof(float);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        data->array = std::make_unique<btTriangleIndexVertexArray>();
        data->array->addIndexedMesh(part, PHY_INTEGER);
        data->tree = std::make_unique<btBvhTriangleMeshShape>(data->array.get(), true, true);
    }
    mesh_ = std::move(mesh);
    data_ = std::move(data);
    ShapeChanged();
}

std::shared_ptr<btCollisionShape> MeshCollider::CreateShape(const glm::vec3& scale) const {
    if (!data_) return nullptr;
    return std::make_shared<ScaledMeshShape>(data_, BulletConvert::ToBullet(scale));
}

float MeshCollider::Volume(const glm::vec3& scale) const {
    if (!data_) return 0.0f;
    // This is the volume of the scaled bounding box, not of the mesh: a size of 2 x 3 x 4 at scale
    // (1, 2, 1) gives 48, and a flat mesh gives 0.
    glm::vec3 s = data_->size * scale;
    return s.x * s.y * s.z;
}
