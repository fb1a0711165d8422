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

// The engine module of the interface. At the start of each frame it hands the fingers, the mouse, typed text
// and editing keys of the input module to the event system; after the late update it advances the animators,
// lays out every canvas (scalers, layout groups, size fitters) over the screen's current size, builds the
// draw list that its overlay pass draws over the 3D picture, and switches the platform's text input on while
// an input field has the focus. It installs itself, its overlay pass and the font system of 3D text in the
// engine the first time it is needed.
class UiSystem : public EngineSystem {
public:
    // The module (installed in the engine on first use).
    static UiSystem& Get();
    // Installs the module now (the game does at start-up, so that 3D text has its fonts from the first
    // frame) and looks the interface's fonts up, failing with the reason when none is installed; later
    // calls do nothing more.
    static void Install();

    // Screen size in pixels that the canvases cover: the screen's drawing area, followed every frame.
    glm::vec2 screenSize() const;

    // Advances animators and animations by one frame of their clocks.
    void UpdateAnimators();
    // Lays out every canvas and rebuilds the draw list and the pointer targets.
    void Rebuild();
    // What the interface draws, in draw order (rebuilt every frame after the late update; with no picture
    // drawn, rebuilt from the scene as it is when asked for).
    const UiDrawList& drawList();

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
    // Lays out every active root canvas; returns them.
    const std::vector<Canvas*>& LayoutRoots();
    void LayoutCanvas(Canvas& canvas);
    void ArrangeGroups(Transform& node);
    void FitSizes(Transform& node);
    void Visit(Transform& node, const Canvas& batch, VisitState state);
    VisitState InheritedState(Transform& node) const;
    void Emit(Graphic& graphic, const VisitState& state);
    void SubmitInput();

    std::vector<Canvas*> canvases_;
    std::vector<Animator*> animators_;
    std::vector<Animation*> animations_;
    UiDrawList drawList_;
    std::vector<HitTarget> hitTargets_;
    std::vector<UiQuad> scratch_;
    std::vector<Canvas*> roots_;
    bool stale_ = true;
    bool drawListStale_ = true;
    glm::vec2 hoverPosition_{0.0f};
};
