#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/render/Camera.h"
#include "platform/render/EffectGeometry.h"

class Material;
class Mesh;
class Texture2D;

// One camera's view of the frame, as the renderer needs it.
struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 forward{0, 0, 1};
    EffectView effect;
    float nearPlane = 0.3f;
    float farPlane = 1000;
    float fieldOfView = 60;
    float aspect = 1;
    Color background = Color::black;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    uint32_t cullingMask = 0xffffffffu;

    // The view of a camera.
    static CameraView Of(const Camera& camera);
};

// Meshes drawn together: one mesh, one material, a run of instance matrices.
struct MeshBatch {
    const std::shared_ptr<Mesh>* mesh;
    const Material* material;
    uint32_t firstInstance;
    uint32_t instanceCount;
    bool receiveShadows;
};

// A run of effect triangles with one material and one texture.
struct EffectDraw {
    const Material* material;
    const Texture2D* texture;
    uint32_t firstIndex;
    uint32_t indexCount;
};

// The shadow map's view: an orthographic box along the sun's direction around what the camera sees nearby.
struct ShadowView {
    bool enabled = false;
    glm::mat4 viewProjection{1.0f};
    glm::vec3 lightDirection{0, -1, 0}; // the direction the light travels
    float strength = 1;
};

// What one camera draws in a frame, worked out on the CPU: the renderers that survive culling, grouped into
// instanced batches (opaque by material and mesh; transparent far to near), the shadow casters inside the
// shadow box, and the effects' quads. The GPU side only executes it; headless runs can build it to count the
// draw calls for the figures.
class DrawList {
public:
    // Collects the frame for a camera; shadows are prepared when the quality setting and the sun allow.
    void Build(const CameraView& camera, int shadowResolution);

    // The camera the list was built for.
    const CameraView& camera() const { return camera_; }
    // Instance matrices of every batch (camera batches, then shadow batches).
    const std::vector<glm::mat4>& instances() const { return instances_; }
    // Opaque batches in drawing order.
    const std::vector<MeshBatch>& opaque() const { return opaque_; }
    // Transparent mesh batches, far to near.
    const std::vector<MeshBatch>& transparent() const { return transparent_; }
    // Shadow caster batches (material unused).
    const std::vector<MeshBatch>& shadowCasters() const { return shadowCasters_; }
    // The shadow map's view.
    const ShadowView& shadow() const { return shadow_; }
    // This frame's effect vertices.
    const std::vector<EffectVertex>& effectVertices() const { return effects_.vertices(); }
    // This frame's effect triangle indices, in drawing order.
    const std::vector<uint32_t>& effectIndices() const { return sortedIndices_; }
    // Runs of effect triangles, in drawing order.
    const std::vector<EffectDraw>& effectDraws() const { return effectDraws_; }
    // Renderers drawn.
    int visibleCount() const { return visible_; }
    // Renderers culled.
    int culledCount() const { return culled_; }

private:
    struct Item {
        const std::shared_ptr<Mesh>* mesh;
        const Material* material;
        const glm::mat4* matrix;
        float depth;
        bool receiveShadows;
        int sortingOrder;
    };
    struct EffectItem {
        const Material* material;
        const Texture2D* texture;
        uint32_t firstIndex;
        uint32_t indexCount;
        float depth;
        int sortingOrder;
    };
    void PrepareShadow(int resolution);
    void Batch(std::vector<Item>& items, std::vector<MeshBatch>& out, bool byMaterial);

    CameraView camera_;
    ShadowView shadow_;
    std::vector<glm::mat4> instances_;
    std::vector<Item> opaqueItems_, transparentItems_, casterItems_;
    std::vector<MeshBatch> opaque_, transparent_, shadowCasters_;
    EffectGeometry effects_;
    std::vector<uint32_t> sortedIndices_;
    std::vector<EffectItem> effectItems_;
    std::vector<EffectDraw> effectDraws_;
    glm::mat4 lightView_{1.0f};
    glm::vec3 shadowMin_{0.0f}, shadowMax_{0.0f};
    int visible_ = 0;
    int culled_ = 0;
};
