#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <GLES3/gl3.h>

#include "platform/render/BloomPass.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameStats.h"
#include "platform/render/GpuMeshCache.h"
#include "platform/render/GpuTextureCache.h"
#include "platform/render/OverlayPass.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/StreamedVertexArray.h"

// Draws the scene with OpenGL ES 3.0, once per frame: for every camera the shadow map and the world (opaque
// meshes instanced, then transparent meshes and effects far to near) into a multisampled high-range picture;
// then bloom, the composite into the final picture, and the overlay passes (the interface) on top. The final
// picture stays in its framebuffer for screenshots and is copied to the window. Engine internal; needs a
// current GL context.
class Camera;
class Texture2D;

class SceneRenderer {
public:
    SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws one frame of width x height pixels, overlays last.
    void Render(int width, int height, const std::vector<OverlayPass*>& overlays);
    // Copies the final picture to the default framebuffer (the window) of the given size.
    void Present(int width, int height);
    // Draws one camera's view, with the camera's aspect taken from the picture, into `picture` (its size);
    // no post effects, no overlays.
    void RenderPicture(const Camera& camera, Texture2D& picture);
    // The final picture of the last frame, bottom row first.
    std::shared_ptr<Texture2D> ReadPixels();
    // The last frame's figures.
    const FrameStats& stats() const { return stats_; }
    // Frees the GPU copies of meshes and textures (a fresh start).
    void ClearCaches();
    // Meshes uploaded since start-up.
    uint64_t meshUploads() const { return meshes_.uploads(); }

private:
    ShaderProgram& MeshProgram(bool lit, bool textured, bool shadows, bool fog);
    ShaderProgram& EffectProgram(bool fog);
    void RenderCamera(const CameraView& view, bool firstCamera);
    void RenderShadowMap();
    void DrawBatches(const std::vector<MeshBatch>& batches, const CameraView& view);
    void DrawEffects(const CameraView& view);
    void DrawInstanced(const MeshBatch& batch);
    void ApplyMaterialState(const Material& material);
    void SetFog(ShaderProgram& program, const CameraView& view);

    GLenum sceneFormat_ = GL_RGBA8;
    RenderTarget sceneMultisampled_;
    RenderTarget scene_;
    RenderTarget final_;
    RenderTarget picture_;
    GLuint shadowMap_ = 0;
    GLuint shadowFramebuffer_ = 0;
    int shadowSize_ = 0;
    GLuint instanceBuffer_ = 0;
    StreamedVertexArray effects_;
    GLuint fullscreenVao_ = 0;
    std::map<int, std::unique_ptr<ShaderProgram>> meshPrograms_;
    std::map<int, std::unique_ptr<ShaderProgram>> effectPrograms_;
    std::unique_ptr<ShaderProgram> shadowProgram_;
    std::unique_ptr<ShaderProgram> prefilterProgram_, downProgram_, upProgram_, compositeProgram_;
    std::unique_ptr<BloomPass> bloom_;
    GpuMeshCache meshes_;
    GpuTextureCache textures_;
    DrawList drawList_;
    FrameStats stats_;
    uint64_t frame_ = 0;
};
