/*
 * Draws frames with OpenGL ES 3. Render sizes the targets, then for each camera builds the draw
 * list, fills the shadow map if one is wanted and draws opaque batches, transparent batches and
 * effects. After the cameras it resolves multisampling, runs bloom, composites into final_ and
 * lays the overlays on top; Present and ReadPixels then work from final_. RenderPicture takes the
 * same camera path into a target of its own. GL state carries over from step to step, so passes
 * set what they depend on, and batches index into the instances of the list built last.
 */
#include "platform/render/SceneRenderer.h"

#include <cstring>
#include <string>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ShaderSources.h"

namespace {
// GLSL ES requires #version on the first line, so the defines go between it and the body.
std::string Program(const char* defines, const char* body) {
    return std::string("#version 300 es\n") + defines + body;
}

// ES 3 lists extensions one by one; comparing whole names avoids a false match on a name that
// merely contains this one.
bool HasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const char* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (e && std::strcmp(e, name) == 0) return true;
    }
    return false;
}

glm::vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// Maps shadow clip space (-1 .. 1) to shadow map coordinates (0 .. 1).
const glm::mat4 kShadowBias(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1);
} // namespace

SceneRenderer::SceneRenderer() {
    // A high-range picture lets lit surfaces be brighter than white, which the bloom threshold relies on.
    if (HasExtension("GL_EXT_color_buffer_half_float") || HasExtension("GL_EXT_color_buffer_float"))
        sceneFormat_ = GL_RGBA16F;
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &fullscreenVao_);

    // Offsets come from EffectVertex itself, so its members can be reordered, but a change of a
    // member's type has to be repeated here.
    effects_.Create(sizeof(EffectVertex), {{0, 3, GL_FLOAT, false, offsetof(EffectVertex, position)},
                                           {1, 4, GL_UNSIGNED_BYTE, true, offsetof(EffectVertex, color)},
                                           {2, 2, GL_FLOAT, false, offsetof(EffectVertex, uv)}});

    shadowProgram_ = std::make_unique<ShaderProgram>("shadow", Program("", ShaderSources::shadowVertex),
                                                     Program("", ShaderSources::shadowFragment));
    prefilterProgram_ =
        std::make_unique<ShaderProgram>("bloom prefilter", Program("", ShaderSources::fullscreenVertex),
                                        Program("", ShaderSources::bloomPrefilterFragment));
    downProgram_ = std::make_unique<ShaderProgram>("bloom down", Program("", ShaderSources::fullscreenVertex),
                                                   Program("", ShaderSources::bloomDownFragment));
    upProgram_ = std::make_unique<ShaderProgram>("bloom up", Program("", ShaderSources::fullscreenVertex),
                                                 Program("", ShaderSources::bloomUpFragment));
    compositeProgram_ =
        std::make_unique<ShaderProgram>("composite", Program("", ShaderSources::fullscreenVertex),
                                        Program("", ShaderSources::compositeFragment));
    // Made last, because it takes the three programs and the vertex array created above.
    bloom_ = std::make_unique<BloomPass>(*prefilterProgram_, *downProgram_, *upProgram_, fullscreenVao_);
}

ShaderProgram& SceneRenderer::MeshProgram(bool lit, bool textured, bool shadows, bool fog) {
    // Each feature is one bit, so every combination has its own program: lit with fog but no
    // texture or shadows is 1 + 8 = 9.
    int key = (lit ? 1 : 0) | (textured ? 2 : 0) | (shadows ? 4 : 0) | (fog ? 8 : 0);
    auto& program = meshPrograms_[key];
    // Compiled on first use, so a new combination costs its compile time in the frame where it
    // first appears.
    if (!program) {
        std::string defines;
        if (lit) defines += "#define LIT\n";
        if (textured) defines += "#define TEXTURED\n";
        if (shadows) defines += "#define SHADOWS\n";
        if (fog) defines += "#define FOG\n";
        program = std::make_unique<ShaderProgram>("mesh", Program(defines.c_str(), ShaderSources::meshVertex),
                                                  Program(defines.c_str(), ShaderSources::meshFragment));
    }
    return *program;
}

// Works like MeshProgram, with fog as the only choice: slot 0 without, slot 1 with.
ShaderProgram& SceneRenderer::EffectProgram(bool fog) {
    auto& program = effectPrograms_[fog ? 1 : 0];
    if (!program) {
        const char* defines = fog ? "#define FOG\n" : "";
        program = std::make_unique<ShaderProgram>("effect", Program(defines, ShaderSources::effectVertex),
                                                  Program(defines, ShaderSources::effectFragment));
    }
    return *program;
}

void SceneRenderer::Render(int width, int height, const std::vector<OverlayPass*>& overlays) {
    // The frame number goes to the mesh and texture caches with each Get and Collect.
    ++frame_;
    stats_ = {};
    uint64_t uploadsBefore = meshes_.uploads();
    // Settings 0 and 1 both become 0 here, which picks the path without multisampling.
    int samples = QualitySettings::antiAliasing() > 1 ? QualitySettings::antiAliasing() : 0;
    // If the driver refuses the multisampled target, the frame is drawn straight into scene_
    // instead.
    if (samples > 0 && !sceneMultisampled_.Ensure(width, height, sceneFormat_, true, samples)) samples = 0;
    // scene_ needs depth only when it is drawn into directly; with multisampling it receives just
    // the resolved colour.
    scene_.Ensure(width, height, sceneFormat_, samples == 0);
    final_.Ensure(width, height, GL_RGBA8, false);
    const RenderTarget& drawTarget = samples > 0 ? sceneMultisampled_ : scene_;

    glFrontFace(GL_CW); // clockwise triangles face the viewer
    drawTarget.Bind();
    std::vector<Camera*> cameras = Camera::allCameras();
    // With no camera nothing else would clear the target, and the previous frame's picture would
    // remain.
    if (cameras.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    bool first = true;
    for (Camera* camera : cameras) {
        CameraView view = CameraView::Of(*camera);
        // All cameras share drawList_, so one camera's shadow map and drawing must be done before
        // the next Build.
        drawList_.Build(view, QualitySettings::shadowResolution());
        stats_.visibleRenderers += drawList_.visibleCount();
        stats_.culledRenderers += drawList_.culledCount();
        if (drawList_.shadow().enabled) {
            RenderShadowMap();
            // RenderShadowMap leaves its own framebuffer and viewport set, so the picture's are
            // put back.
            drawTarget.Bind();
        }
        RenderCamera(view, first);
        first = false;
    }
    if (samples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneMultisampled_.framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene_.framebuffer());
        // Resolves the samples into scene_. ES 3 demands identical rectangles and matching formats
        // for this, which is why both targets share width, height and sceneFormat_.
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }

    // Bloom costs nothing while it is off.
    const Bloom* bloom = PostProcessVolume::currentBloom();
    // An intensity of 0 counts as off, which saves the passes as well as the glow.
    bool bloomOn = bloom && bloom->active && bloom->intensity > 0;
    GLuint glow =
        bloomOn ? bloom_->Run(scene_.colorTexture(), width, height, *bloom, sceneFormat_, stats_) : 0;

    final_.Bind();
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    compositeProgram_->Use();
    compositeProgram_->Set("uScene", 0);
    compositeProgram_->Set("uBloom", 1);
    compositeProgram_->Set("uBloomOn", bloomOn ? 1.0f : 0.0f);
    compositeProgram_->Set("uBloomTint", bloomOn ? Rgb(bloom->color) * bloom->intensity : glm::vec3(0.0f));
    glActiveTexture(GL_TEXTURE1);
    // With bloom off, unit 1 still gets a valid texture, the scene itself, while uBloomOn and the
    // tint are zero.
    glBindTexture(GL_TEXTURE_2D, glow ? glow : scene_.colorTexture());
    // Unit 0 is selected last because the material texture binds elsewhere in this class go to
    // whichever unit is active.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene_.colorTexture());
    glBindVertexArray(fullscreenVao_);
    // One triangle covers the whole picture, and no vertex buffer is set up for it.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    stats_.triangles += 1;

    if (!overlays.empty()) {
        OverlayContext context{width, height, textures_, frame_, stats_};
        for (OverlayPass* pass : overlays) {
            // Set again before each pass, so that one overlay's framebuffer, depth, culling or
            // blending changes don't reach the next.
            final_.Bind();
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            pass->Draw(context);
        }
        // A scissor rectangle left on by an overlay would clip later clears and blits.
        glDisable(GL_SCISSOR_TEST);
    }
    glBindVertexArray(0);
    // The cache's counter runs on from frame to frame, so the frame's own uploads are the
    // difference.
    stats_.meshUploads = static_cast<int>(meshes_.uploads() - uploadsBefore);
    // The caches are collected only when the frame number is a multiple of 120, about every two
    // seconds at 60 frames a second.
    if (frame_ % 120 == 0) {
        meshes_.Collect(frame_);
        textures_.Collect(frame_);
    }
}

void SceneRenderer::RenderShadowMap() {
    int size = QualitySettings::shadowResolution();
    // The map is rebuilt only when the setting changes, and the old objects are deleted first,
    // since its storage can't be resized.
    if (size != shadowSize_) {
        if (shadowMap_) glDeleteTextures(1, &shadowMap_);
        if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
        glGenTextures(1, &shadowMap_);
        glBindTexture(GL_TEXTURE_2D, shadowMap_);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, size, size);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Lookups now return the result of comparing a reference depth with the stored one, not
        // the depth itself, so shaders must read the map through a shadow sampler.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
        GLenum none = GL_NONE;
        // The framebuffer has depth only, so colour output and reading are switched off.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        shadowSize_ = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, size, size);
    // glClear leaves the depth buffer alone while the depth mask is off, so the mask comes first.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // With culling off both sides of a triangle cast, so single-sided and open meshes throw
    // shadows from either direction.
    glDisable(GL_CULL_FACE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, so that lit surfaces don't shadow
    // themselves in stripes.
    glPolygonOffset(2.0f, 4.0f);
    const auto& instances = drawList_.instances();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // The matrices of the whole list go up at once; each batch then picks its range through
    // firstInstance.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(glm::mat4)),
                 instances.data(), GL_STREAM_DRAW);
    shadowProgram_->Use();
    shadowProgram_->Set("uViewProjection", drawList_.shadow().viewProjection);
    // DrawInstanced counts every call it makes, so the difference is the number of shadow draws,
    // with empty meshes left out.
    int before = stats_.drawCalls;
    for (const MeshBatch& batch : drawList_.shadowCasters())
        DrawInstanced(batch);
    stats_.shadowDrawCalls += stats_.drawCalls - before;
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::RenderCamera(const CameraView& view, bool firstCamera) {
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The first camera always starts from a clean picture; later ones keep what earlier ones drew unless they
    // clear to their colour.
    bool solid = view.clearFlags == CameraClearFlags::SolidColor;
    if (solid || firstCamera) {
        // A first camera that doesn't clear to a solid colour starts from black.
        Color c = solid ? view.background : Color::black;
        glClearColor(c.r, c.g, c.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (view.clearFlags == CameraClearFlags::Depth) {
        // Earlier cameras' colours stay, but their depths no longer hide what this camera draws.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    const auto& instances = drawList_.instances();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(glm::mat4)),
                 instances.data(), GL_STREAM_DRAW);
    // Opaque things go first and fill the depth buffer; transparent batches and effects are then
    // hidden behind them without having to write depth.
    DrawBatches(drawList_.opaque(), view);
    DrawBatches(drawList_.transparent(), view);
    DrawEffects(view);
    // The last material may have left depth writing off and blending on, which would spoil the
    // next clear or pass.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::ApplyMaterialState(const Material& material) {
    if (material.doubleSided())
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    switch (material.blend()) {
    case BlendMode::Opaque:
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        break;
    case BlendMode::Transparent:
        glEnable(GL_BLEND);
        // Colour is mixed by source alpha: 0.8 at alpha 0.5 over 0.2 gives 0.5. Alpha adds up as
        // coverage: 0.5 over 0.5 gives 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Depth is still tested but not written, so a transparent surface doesn't hide what is
        // drawn behind it afterwards.
        glDepthMask(GL_FALSE);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        // Adds light without darkening what is there: 0.8 at alpha 0.5 over 0.3 gives 0.7. The
        // target's alpha stays unchanged.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        glDepthMask(GL_FALSE);
        break;
    }
}

// Both callers make the program current first and call this only for programs compiled with FOG.
void SceneRenderer::SetFog(ShaderProgram& program, const CameraView& view) {
    program.Set("uFogColor", Rgb(RenderSettings::fogColor()));
    program.Set("uFogRange", glm::vec2(RenderSettings::fogStartDistance(), RenderSettings::fogEndDistance()));
    program.Set("uCameraPosition", view.position);
}

void SceneRenderer::DrawBatches(const std::vector<MeshBatch>& batches, const CameraView& view) {
    const ShadowView& shadow = drawList_.shadow();
    Light* sun = Light::sun();
    bool fogOn = RenderSettings::fog();
    // Uniforms stay with a GL program, so the per-camera ones are set only when the program
    // changes between batches.
    ShaderProgram* current = nullptr;
    for (const MeshBatch& batch : batches) {
        const Material& material = *batch.material;
        bool lit = material.shading() == ShadingMode::Lit;
        bool textured = material.mainTexture() != nullptr;
        // Shadows need a lit material, a shadow view for this camera and a batch that receives
        // them; otherwise a program without the lookup is chosen.
        bool shadows = lit && shadow.enabled && batch.receiveShadows;
        bool fog = fogOn && material.fog();
        ShaderProgram& program = MeshProgram(lit, textured, shadows, fog);
        if (&program != current) {
            program.Use();
            current = &program;
            program.Set("uViewProjection", view.viewProjection);
            if (lit) {
                // A light shines along its local +z, so the direction to it is the opposite: an
                // unrotated sun gives (0, 0, -1). Without a sun the light colour is black and only
                // the ambient term is left.
                glm::vec3 toLight =
                    sun ? -(sun->transform().rotation() * glm::vec3(0, 0, 1)) : glm::vec3(0, 1, 0);
                program.Set("uToLight", toLight);
                program.Set("uLightColor", sun ? Rgb(sun->color()) * sun->intensity() : glm::vec3(0.0f));
                program.Set("uAmbient", Rgb(RenderSettings::ambientLight()));
            }
            if (shadows) {
                // Takes a world position to the light's clip space and then to map coordinates, so
                // a clip value of -1 becomes 0 and 0 becomes 0.5.
                program.Set("uShadowMatrix", kShadowBias * shadow.viewProjection);
                program.Set("uShadowStrength", shadow.strength);
                program.Set("uShadowMap", 1);
                // The shadow map stays on unit 1, and unit 0 is made active again for the material
                // texture bound below.
                glActiveTexture(GL_TEXTURE1);
                glBindTexture(GL_TEXTURE_2D, shadowMap_);
                glActiveTexture(GL_TEXTURE0);
            }
            if (fog) SetFog(program, view);
            if (textured) program.Set("uTexture", 0);
        }
        // Colour, texture and blend state belong to the material, so they are set for every batch
        // even when the program stays the same.
        program.Set("uColor", material.color().ToVec4());
        if (textured) glBindTexture(GL_TEXTURE_2D, textures_.Get(material.mainTexture().get(), frame_));
        ApplyMaterialState(material);
        DrawInstanced(batch);
    }
}

void SceneRenderer::DrawInstanced(const MeshBatch& batch) {
    const GpuMesh& gpu = meshes_.Get(*batch.mesh, frame_);
    // An empty mesh is skipped before it is counted, so the figures hold only calls really made.
    if (gpu.indexCount == 0) return;
    glBindVertexArray(gpu.vao);
    // glVertexAttribPointer records the buffer bound at the time of the call, so the instance
    // buffer must be bound before the loop.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // ES 3.0 has no base-instance draw, so the attribute pointers are moved instead. A matrix
    // takes 64 bytes: firstInstance 10 starts at byte 640, and its four columns at 640, 656, 672
    // and 688.
    size_t offset = static_cast<size_t>(batch.firstInstance) * sizeof(glm::mat4);
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(GpuMeshCache::kInstanceMatrix + i, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              reinterpret_cast<void*>(offset + i * sizeof(glm::vec4)));
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.instanceCount));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int64_t>(gpu.indexCount / 3) * batch.instanceCount;
}

void SceneRenderer::DrawEffects(const CameraView& view) {
    const auto& draws = drawList_.effectDraws();
    // Returning early leaves the effect buffers untouched when there is nothing to draw.
    if (draws.empty()) return;
    const auto& vertices = drawList_.effectVertices();
    const auto& indices = drawList_.effectIndices();
    effects_.Bind();
    // All effect geometry of the camera is uploaded once, and each draw takes its own index range
    // from it.
    effects_.StreamVertices(vertices.data(), vertices.size() * sizeof(EffectVertex));
    effects_.SetIndices(indices.data(), indices.size() * sizeof(uint32_t));
    bool fogOn = RenderSettings::fog();
    ShaderProgram* current = nullptr;
    for (const EffectDraw& draw : draws) {
        bool fog = fogOn && draw.material->fog();
        ShaderProgram& program = EffectProgram(fog);
        if (&program != current) {
            program.Use();
            current = &program;
            program.Set("uViewProjection", view.viewProjection);
            program.Set("uTexture", 0);
            if (fog) SetFog(program, view);
        }
        program.Set("uColor", draw.material->color().ToVec4());
        // A texture given with the draw itself wins over the material's.
        const Texture2D* texture = draw.texture ? draw.texture : draw.material->mainTexture().get();
        glBindTexture(GL_TEXTURE_2D, textures_.Get(texture, frame_));
        ApplyMaterialState(*draw.material);
        // The last argument is a byte offset into the index buffer: firstIndex 12 starts at byte
        // 48.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(draw.firstIndex) * sizeof(uint32_t)));
        ++stats_.drawCalls;
        stats_.triangles += draw.indexCount / 3;
    }
    // Unbinding keeps later index buffer binds from changing the effects' vertex array.
    glBindVertexArray(0);
}

void SceneRenderer::Present(int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, final_.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Stretches the picture to the window's drawable size with linear filtering, since the two
    // sizes may differ, as on high-density displays.
    glBlitFramebuffer(0, 0, final_.width(), final_.height(), 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::RenderPicture(const Camera& camera, Texture2D& picture) {
    const int width = picture.width(), height = picture.height();
    // If the target can't be made, the picture keeps its old pixels.
    if (!picture_.Ensure(width, height, GL_RGBA8, true)) return;
    ++frame_;
    CameraView view = CameraView::Of(camera);
    // The picture's own shape replaces the camera's aspect, so nothing is stretched: 256 by 128
    // gives 2. Projection and viewProjection depend on it and must be recomputed before Build
    // receives the view.
    view.aspect = static_cast<float>(width) / static_cast<float>(height);
    view.projection =
        glm::perspectiveLH_NO(glm::radians(view.fieldOfView), view.aspect, view.nearPlane, view.farPlane);
    view.viewProjection = view.projection * view.view;
    glFrontFace(GL_CW);
    // Reuses Render's draw list, whose contents are replaced; Render builds it afresh for each
    // camera.
    drawList_.Build(view, QualitySettings::shadowResolution());
    if (drawList_.shadow().enabled) RenderShadowMap();
    picture_.Bind();
    // Passing true forces a full clear whatever the camera's flags. The result is read straight
    // from this target, without multisampling, bloom, composite or overlays.
    RenderCamera(view, true);
    // Four bytes per pixel, multiplied as size_t so that large pictures don't overflow int.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture_.framebuffer());
    // Rows are written without padding, matching the size of the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    picture.SetPixelData(std::move(pixels));
}

std::shared_ptr<Texture2D> SceneRenderer::ReadPixels() {
    // The framebuffer name is 0 until a Render has created final_, so there is no frame to read
    // yet.
    if (final_.framebuffer() == 0) return nullptr;
    auto picture = std::make_shared<Texture2D>(final_.width(), final_.height(), "frame");
    std::vector<uint8_t> pixels(static_cast<size_t>(final_.width()) * static_cast<size_t>(final_.height()) *
                                4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, final_.framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, final_.width(), final_.height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    picture->SetPixelData(std::move(pixels));
    return picture;
}

// Programs, render targets and the shadow map are kept; only cached meshes and textures are
// dropped.
void SceneRenderer::ClearCaches() {
    meshes_.Clear();
    textures_.Clear();
}
