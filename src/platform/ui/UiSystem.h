#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/math/Rect.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiDrawList.h"

class Animation;
class Animator;
class Canvas;
class RectTransform;
class Transform;

// The engine module of the interface. Each frame, after the late update, it advances the animators, lays out
// every canvas (scalers, layout groups, size fitters) and builds the draw list that the renderer's overlay
// pass draws after the 3D scene; at the start of the frame it hands the queued pointer and text input to the
// event system. It installs itself in the engine the first time it is needed.
class UiSystem : public EngineSystem {
public:
    // The module (installed in the engine on first use).
    static UiSystem& Get();

    // Screen size in pixels that the canvases cover.
    glm::vec2 screenSize() const { return screenSize_; }
    // Sets the screen size (the window module, or tests); both sides must be positive.
    void SetScreenSize(glm::vec2 size);

    // Advances animators and animations by one frame of their clocks.
    void UpdateAnimators();
    // Lays out every canvas and rebuilds the draw list and the pointer targets.
    void Rebuild();
    // What the interface draws, in draw order (rebuilt every frame after the late update).
    const UiDrawList& drawList() const { return drawList_; }

    // A graphic that catches pointers, with the scissor rectangle it is drawn in.
    struct HitTarget {
        Graphic* graphic;
        bool clipped;
        Rect clip;
    };
    // The graphics that catch pointers, in draw order (the last one is on top); rebuilt first when objects
    // may have gone since the last build.
    const std::vector<HitTarget>& hitTargets();

    // Engine use: canvases, animators and animations register while they exist.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void Register(Animator& animator);
    void Unregister(Animator& animator);
    void Register(Animation& animation);
    void Unregister(Animation& animation);

    void PollEvents() override;
    void AfterLateUpdate() override;
    void EndFrame() override;
    void Reset() override;

private:
    struct VisitState {
        float alpha = 1;
        bool blocksRaycasts = true;
        bool clipped = false;
        Rect clip;
    };
    void LayoutCanvas(Canvas& canvas);
    void ArrangeGroups(Transform& node);
    void FitSizes(Transform& node);
    void Visit(Transform& node, const Canvas& batch, VisitState state);
    VisitState InheritedState(Transform& node) const;
    void Emit(Graphic& graphic, const VisitState& state);

    glm::vec2 screenSize_{1080.0f, 1920.0f};
    std::vector<Canvas*> canvases_;
    std::vector<Animator*> animators_;
    std::vector<Animation*> animations_;
    UiDrawList drawList_;
    std::vector<HitTarget> hitTargets_;
    std::vector<UiQuad> scratch_;
    bool stale_ = true;
};
