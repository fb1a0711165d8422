/*
 * Ties the scene renderer to the engine's frame loop and carries the public Graphics functions.
 * Each frame simulates particles and trails first, then either draws and presents through
 * SceneRenderer or, without a window, can estimate the draw calls on the CPU. The window and the
 * renderer are made and dropped together, so a null renderer means there is no context. Graphics
 * functions that only ask or close look the system up and cope with its absence, while those that
 * change something create it.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Mesh.h"
#include "platform/render/OverlayPass.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TrailRenderer.h"

RenderSystem::RenderSystem() = default;

RenderSystem::~RenderSystem() {
    // The renderer frees nothing through GL itself; the context, closed last, takes every GL object with it.
    renderer_.reset();
    window_.reset();
}

void RenderSystem::OpenWindow(const WindowOptions& options) {
    // A second call keeps the open window and ignores the new options.
    if (window_) return;
    window_ = std::make_unique<Window>(options);
    // The window comes first because the SceneRenderer constructor already makes GL calls and
    // needs its context.
    renderer_ = std::make_unique<SceneRenderer>();
}

void RenderSystem::CloseWindow() {
    // The GL objects go with the context; the passes make their own afresh in the next one.
    for (auto& [order, pass] : overlays_)
        pass->ForgetGpuObjects();
    // The renderer goes before the window whose context it draws with.
    renderer_.reset();
    window_.reset();
    stats_ = {};
}

void RenderSystem::AfterLateUpdate() {
    float dt = Time::deltaTime();
    auto& systems = RenderRegistry::particleSystems();
    // Indexing with the size read afresh each turn stays valid if Simulate makes the list grow,
    // where iterators could dangle.
    for (size_t i = 0; i < systems.size(); ++i)
        systems[i]->Simulate(dt);
    auto& trails = RenderRegistry::trails();
    for (size_t i = 0; i < trails.size(); ++i)
        trails[i]->Simulate(dt);
}

void RenderSystem::Render() {
    // Without a window the figures of the last count stay in place unless counting is switched on.
    if (!window_) {
        if (countWithoutContext_) CountWithoutContext();
        return;
    }
    // Rebuilt each frame from the sorted overlays; the raw pointers hold because overlays_ keeps
    // shared ownership during the draw.
    overlayOrder_.clear();
    for (auto& [order, pass] : overlays_)
        overlayOrder_.push_back(pass.get());
    renderer_->Render(Screen::width(), Screen::height(), overlayOrder_);
    stats_ = renderer_->stats();
    // An offscreen picture is not presented; it stays in the renderer's final target, where
    // ReadPixels fetches it.
    if (!window_->offscreen()) {
        renderer_->Present(window_->drawableWidth(), window_->drawableHeight());
        window_->Swap();
    }
}

// The draw calls a frame would take, worked out from the draw lists alone (no GPU): one per batch, effect
// run and shadow batch, plus the composite, the overlays' own and, while bloom is on, its passes.
void RenderSystem::CountWithoutContext() {
    stats_ = {};
    for (Camera* camera : Camera::allCameras()) {
        // The same DrawList code as in real drawing does the culling and batching, so these
        // figures follow its decisions.
        countingList_.Build(CameraView::Of(*camera), QualitySettings::shadowResolution());
        stats_.visibleRenderers += countingList_.visibleCount();
        stats_.culledRenderers += countingList_.culledCount();
        auto count = [&](const std::vector<MeshBatch>& batches, bool shadow) {
            for (const MeshBatch& b : batches) {
                ++stats_.drawCalls;
                if (shadow) ++stats_.shadowDrawCalls;
                // Three indices make a triangle: a mesh with 36 indices drawn as 10 instances adds
                // 12 * 10 = 120.
                stats_.triangles += static_cast<int64_t>((*b.mesh)->triangles().size() / 3) * b.instanceCount;
            }
        };
        count(countingList_.opaque(), false);
        count(countingList_.transparent(), false);
        // Shadow batches count in drawCalls as well as in shadowDrawCalls.
        count(countingList_.shadowCasters(), true);
        for (const EffectDraw& e : countingList_.effectDraws()) {
            ++stats_.drawCalls;
            stats_.triangles += e.indexCount / 3;
        }
    }
    ++stats_.drawCalls; // the composite
    for (auto& [order, pass] : overlays_)
        pass->Count(stats_);
}

// The window, the renderer and the overlay passes survive a reset; only settings, caches, figures
// and the counting switch go back.
void RenderSystem::Reset() {
    QualitySettings::Reset();
    if (renderer_) renderer_->ClearCaches();
    stats_ = {};
    countWithoutContext_ = false;
}

namespace {
// Creates and registers the system on first use, then looks it up again because ownership has
// moved to the engine.
RenderSystem& System() {
    if (auto* system = Engine::FindSystem<RenderSystem>()) return *system;
    Engine::AddSystem(std::make_unique<RenderSystem>(), RenderSystem::kOrder);
    return *Engine::FindSystem<RenderSystem>();
}
} // namespace

void Graphics::Install(const WindowOptions& options) {
    RenderSystem& system = System();
    // A headless engine still gets the system, so particles and trails move on without a window.
    if (!Engine::headless()) system.OpenWindow(options);
}

void Graphics::CreateOffscreenContext(int width, int height) {
    RenderSystem& system = System();
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.offscreen = true;
    options.vsync = false;
    system.OpenWindow(options);
    // Render takes its picture size from Screen, so the resolution has to match the offscreen
    // window.
    Screen::SetResolution(width, height);
}

void Graphics::CloseContext() {
    if (auto* system = Engine::FindSystem<RenderSystem>()) system->CloseWindow();
}

bool Graphics::hasContext() {
    auto* system = Engine::FindSystem<RenderSystem>();
    return system && system->hasContext();
}

std::shared_ptr<Texture2D> Graphics::ReadPixels() {
    auto* system = Engine::FindSystem<RenderSystem>();
    return system && system->renderer() ? system->renderer()->ReadPixels() : nullptr;
}

bool Graphics::RenderPicture(const Camera& camera, Texture2D& picture) {
    auto* system = Engine::FindSystem<RenderSystem>();
    if (!system || !system->renderer()) return false;
    system->renderer()->RenderPicture(camera, picture);
    return true;
}

bool Graphics::SaveScreenshot(const std::string& path) {
    auto picture = ReadPixels();
    return picture && picture->SaveAsPng(path);
}

const FrameStats& Graphics::lastFrameStats() {
    // Static, so the returned reference stays valid when there is no system.
    static const FrameStats none;
    auto* system = Engine::FindSystem<RenderSystem>();
    return system ? system->stats() : none;
}

void Graphics::SetCountWithoutContext(bool count) {
    System().SetCountWithoutContext(count);
}

void Graphics::AddOverlayPass(std::shared_ptr<OverlayPass> pass, int order) {
    auto& overlays = System().overlays();
    overlays.emplace_back(order, std::move(pass));
    // Lower orders draw first and so lie underneath. The stable sort keeps equal orders as added:
    // A at 5, B at 1, then C at 5 gives B, A, C.
    std::stable_sort(overlays.begin(), overlays.end(), [](auto& a, auto& b) { return a.first < b.first; });
}

void Graphics::RemoveOverlayPass(const OverlayPass* pass) {
    // Removes each entry that holds this pass, and does nothing when there is none.
    std::erase_if(System().overlays(), [&](auto& entry) { return entry.second.get() == pass; });
}

uint64_t Graphics::meshUploads() {
    auto* system = Engine::FindSystem<RenderSystem>();
    return system && system->renderer() ? system->renderer()->meshUploads() : 0;
}
