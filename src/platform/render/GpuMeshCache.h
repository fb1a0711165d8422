#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include <GLES3/gl3.h>

class Mesh;

// A mesh as uploaded to the GPU: vertex array, vertex and index buffers.
struct GpuMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    uint64_t version = 0;
    uint64_t lastUsedFrame = 0;
    std::weak_ptr<Mesh> source;
};

// The GPU copies of meshes, uploaded on first use and again whenever a mesh's version changes; copies of
// meshes that are gone or unused for a while are freed. Engine internal.
class GpuMeshCache {
public:
    // Vertex attribute slots of mesh vertices and of the per-instance model matrix (four columns).
    static constexpr GLuint kPosition = 0, kNormal = 1, kColor = 2, kUV = 3, kInstanceMatrix = 4;

    // The up-to-date GPU copy of a mesh (uploading it when it changed).
    const GpuMesh& Get(const std::shared_ptr<Mesh>& mesh, uint64_t frame);
    // Frees copies whose mesh is gone or that were not drawn for a few seconds.
    void Collect(uint64_t frame);
    // Frees every copy.
    void Clear();
    // Number of uploads so far (the tests check that unchanged meshes are not uploaded again).
    uint64_t uploads() const { return uploads_; }

private:
    void Upload(GpuMesh& gpu, const Mesh& mesh);
    static void Free(GpuMesh& gpu);
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    uint64_t uploads_ = 0;
};
