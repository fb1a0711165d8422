/*
 * Keeps one GPU copy per mesh, keyed by the mesh's address. Get creates or refreshes a copy when
 * the mesh's version differs and stamps it with the frame; Collect uses that stamp and a weak
 * reference to decide what to free. These calls issue GL commands, so they need the owning context
 * to be current.
 */
#include "platform/render/GpuMeshCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/render/Mesh.h"

namespace {
// Interleaved vertex: position, normal, colour bytes, uv (36 bytes).
struct PackedVertex {
    float position[3];
    float normal[3];
    uint8_t color[4];
    float uv[2];
};

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// About ten seconds at 60 frames per second.
constexpr uint64_t kUnusedFrames = 600;
} // namespace

// The returned reference stays valid until Collect or Clear removes the entry.
const GpuMesh& GpuMeshCache::Get(const std::shared_ptr<Mesh>& mesh, uint64_t frame) {
    // A mesh seen for the first time gets an empty entry, whose zero vao forces the upload below.
    GpuMesh& gpu = meshes_[mesh.get()];
    // Same address, different mesh: the old one is gone and a new one took its place.
    if (gpu.vao != 0 && gpu.source.lock() != mesh) {
        Free(gpu);
        gpu = GpuMesh{};
    }
    if (gpu.vao == 0 || gpu.version != mesh->version()) {
        gpu.source = mesh;
        Upload(gpu, *mesh);
    }
    gpu.lastUsedFrame = frame;
    return gpu;
}

// Names and attribute layout are set up once; later uploads refill the same buffers, so the vertex
// array stays valid.
void GpuMeshCache::Upload(GpuMesh& gpu, const Mesh& mesh) {
    ++uploads_;
    if (gpu.vao == 0) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        // The vertex array remembers this binding, so it must be made while the array is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
        auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(PackedVertex, position)));
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
        glEnableVertexAttribArray(kColor);
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(PackedVertex, color)));
        glEnableVertexAttribArray(kUV);
        glVertexAttribPointer(kUV, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
        // A matrix takes four attribute slots, 4 to 7, advancing once per instance. Their pointers
        // are not set here, because the instance data lives in another buffer.
        for (GLuint i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(kInstanceMatrix + i);
            glVertexAttribDivisor(kInstanceMatrix + i, 1);
        }
        glBindVertexArray(0);
    }
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& c = mesh.colors();
    const auto& uv = mesh.uv();
    std::vector<PackedVertex> packed(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        PackedVertex& p = packed[i];
        std::memcpy(p.position, &v[i], sizeof p.position);
        // Missing normals, colours and uvs are filled in per vertex, so shorter or empty arrays
        // are never read past their end.
        glm::vec3 normal = i < n.size() ? n[i] : glm::vec3(0, 1, 0);
        std::memcpy(p.normal, &normal, sizeof p.normal);
        Color color = i < c.size() ? c[i] : Color::white;
        p.color[0] = Byte(color.r);
        p.color[1] = Byte(color.g);
        p.color[2] = Byte(color.b);
        p.color[3] = Byte(color.a);
        glm::vec2 t = i < uv.size() ? uv[i] : glm::vec2(0.0f);
        std::memcpy(p.uv, &t, sizeof p.uv);
    }
    // Unbinding first keeps the index buffer binding below from altering whichever vertex array
    // was bound.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                 packed.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(uint32_t)),
                 mesh.triangles().data(), GL_STATIC_DRAW);
    gpu.indexCount = static_cast<GLsizei>(mesh.triangles().size());
    gpu.version = mesh.version();
}

// A zero vao marks an entry as having no GL objects, so freeing twice does nothing and Upload
// knows to create new names.
void GpuMeshCache::Free(GpuMesh& gpu) {
    if (gpu.vao == 0) return;
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    gpu.vao = 0;
}

void GpuMeshCache::Collect(uint64_t frame) {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // The subtraction is unsigned, so frame must not run behind the last use. A copy last used
        // in frame 100 survives frame 700 and goes at 701.
        if (it->second.source.expired() || frame - it->second.lastUsedFrame > kUnusedFrames) {
            Free(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuMeshCache::Clear() {
    for (auto& [mesh, gpu] : meshes_)
        Free(gpu);
    meshes_.clear();
}
