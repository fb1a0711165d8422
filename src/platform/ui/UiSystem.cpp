#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/input/SystemInfo.h"
#include "platform/render/Graphics.h"
#include "platform/render/TextMesh.h"
#include "platform/text/Font.h"
#include "platform/text/WorldTextShaper.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiOverlayPass.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {
// After the behaviours' late update and before the renderer, which runs at a higher order.
constexpr int kSystemOrder = 500;

// The keys that edit the text of a focused field, by their names in Input.
const std::pair<const char*, TextInputReceiver::EditKey> kEditKeys[] = {
    {"backspace", TextInputReceiver::EditKey::Backspace}, {"delete", TextInputReceiver::EditKey::Delete},
    {"left", TextInputReceiver::EditKey::Left},           {"right", TextInputReceiver::EditKey::Right},
    {"home", TextInputReceiver::EditKey::Home},           {"end", TextInputReceiver::EditKey::End},
    {"return", TextInputReceiver::EditKey::Enter},        {"enter", TextInputReceiver::EditKey::Enter},
};

template <class T> void Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
} // namespace

UiSystem& UiSystem::Get() {
    if (UiSystem* system = Engine::FindSystem<UiSystem>()) return *system;
    auto system = std::make_unique<UiSystem>();
    UiSystem& ref = *system;
    Engine::AddSystem(std::move(system), kSystemOrder);
    // The pass asks for the list, so that a list left unbuilt (no picture is drawn) is built for it.
    Graphics::AddOverlayPass(
        std::make_shared<UiOverlayPass>([&ref]() -> const UiDrawList& { return ref.drawList(); }),
        UiOverlayPass::kOrder);
    if (!TextMesh::shaper()) TextMesh::SetShaper(std::make_shared<WorldTextShaper>());
    return ref;
}

void UiSystem::Install() {
    Get();
    // No text can be shown without the fonts, and headless nothing may lay a text out for a long while: a
    // machine without them stops here, with the reason.
    Font::Default();
}

glm::vec2 UiSystem::screenSize() const {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void UiSystem::Register(Canvas& canvas) {
    canvases_.push_back(&canvas);
}
void UiSystem::Unregister(Canvas& canvas) {
    Remove(canvases_, &canvas);
}
void UiSystem::Register(Animator& animator) {
    animators_.push_back(&animator);
}
void UiSystem::Unregister(Animator& animator) {
    Remove(animators_, &animator);
}
void UiSystem::Register(Animation& animation) {
    animations_.push_back(&animation);
}
void UiSystem::Unregister(Animation& animation) {
    Remove(animations_, &animation);
}

void UiSystem::PollEvents() {
    SubmitInput();
    EventSystem::current().ProcessQueued();
}

void UiSystem::SubmitInput() {
    EventSystem& events = EventSystem::current();
    // Every finger that began, moved or ended this frame; a finger that stands still changes nothing.
    bool mouseFingerDown = false;
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch touch = Input::GetTouch(i);
        if (touch.fingerId == 0) mouseFingerDown = true;
        switch (touch.phase) {
        case TouchPhase::Began:
            events.SubmitPointer(touch.fingerId, touch.position, EventSystem::Phase::Began);
            break;
        case TouchPhase::Moved:
            events.SubmitPointer(touch.fingerId, touch.position, EventSystem::Phase::Moved);
            break;
        case TouchPhase::Ended:
            events.SubmitPointer(touch.fingerId, touch.position, EventSystem::Phase::Ended);
            break;
        case TouchPhase::Canceled:
            events.SubmitPointer(touch.fingerId, touch.position, EventSystem::Phase::Canceled);
            break;
        case TouchPhase::Stationary:
            break;
        }
    }
    // On the desktop the mouse is pointer 0 between presses too, so that buttons light up under it.
    glm::vec2 mouse = Input::mousePosition();
    if (!mouseFingerDown && mouse != hoverPosition_ && SystemInfo::deviceType() == DeviceType::Desktop)
        events.SubmitPointer(0, mouse, EventSystem::Phase::Moved);
    hoverPosition_ = mouse;

    if (!events.textInputActive()) return;
    for (const std::string& key : Input::keyPresses())
        for (const auto& [name, editKey] : kEditKeys)
            if (key == name) events.SubmitKey(editKey);
    if (!Input::inputString().empty()) events.SubmitText(Input::inputString());
}

void UiSystem::AfterLateUpdate() {
    UpdateAnimators();
    if (!Graphics::hasContext()) {
        // With no picture drawn the canvases are laid out as ever, and what they would draw and which
        // graphics catch pointers are worked out when asked for.
        LayoutRoots();
        stale_ = true;
        drawListStale_ = true;
    } else {
        Rebuild();
    }
    // The platform's text input (and a phone's on-screen keyboard) is on only while a field takes text.
    Input::SetTextInputActive(EventSystem::current().textInputActive());
}

void UiSystem::EndFrame() {
    // Destroyed objects are freed at the end of the frame; the targets are rebuilt before they are used.
    hitTargets_.clear();
    stale_ = true;
}

void UiSystem::Reset() {
    EventSystem::current().Reset();
    hoverPosition_ = Input::mousePosition();
    drawList_.Clear();
    drawListStale_ = false;
    hitTargets_.clear();
    stale_ = true;
}

const std::vector<UiSystem::HitTarget>& UiSystem::hitTargets() {
    if (stale_) Rebuild();
    return hitTargets_;
}

void UiSystem::UpdateAnimators() {
    // Clip events may create animators; those start with the next frame.
    size_t count = animators_.size();
    for (size_t i = 0; i < count && i < animators_.size(); ++i)
        if (animators_[i]->isActiveAndEnabled()) animators_[i]->UpdateAnimator();
    count = animations_.size();
    for (size_t i = 0; i < count && i < animations_.size(); ++i)
        if (animations_[i]->isActiveAndEnabled()) animations_[i]->UpdateAnimation();
}

void UiSystem::LayoutCanvas(Canvas& canvas) {
    RectTransform& rt = canvas.rectTransform();
    float scale = canvas.scaleFactor();
    glm::vec2 screen = screenSize();
    // Written only when they differ: each write marks the whole interface below as moved.
    if (rt.localRotation() != glm::quat(1, 0, 0, 0)) rt.SetLocalRotation(glm::quat(1, 0, 0, 0));
    if (rt.localScale() != glm::vec3(scale, scale, 1)) rt.SetLocalScale(glm::vec3(scale, scale, 1));
    rt.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, screen * 0.5f, screen / scale);
    // A layout group arranges children at their current widths; fitted sizes then change the arrangement.
    ArrangeGroups(rt);
    FitSizes(rt);
    ArrangeGroups(rt);
}

void UiSystem::ArrangeGroups(Transform& node) {
    if (!node.gameObject().activeInHierarchy()) return;
    if (auto* group = node.gameObject().GetComponent<VerticalLayoutGroup>(); group && group->enabled())
        group->Arrange();
    for (Transform* child : node.children())
        ArrangeGroups(*child);
}

void UiSystem::FitSizes(Transform& node) {
    if (!node.gameObject().activeInHierarchy()) return;
    for (Transform* child : node.children())
        FitSizes(*child);
    if (auto* fitter = node.gameObject().GetComponent<ContentSizeFitter>(); fitter && fitter->enabled())
        fitter->Fit();
}

UiSystem::VisitState UiSystem::InheritedState(Transform& node) const {
    // What the ancestors of a nested canvas that sorts on its own pass down to it.
    VisitState state;
    if (node.parent()) {
        CanvasGroup::State group = CanvasGroup::Effective(node.parent()->gameObject());
        state.alpha = group.alpha;
        state.blocksRaycasts = group.blocksRaycasts;
    }
    for (Transform* t = node.parent(); t; t = t->parent()) {
        auto* mask = t->gameObject().GetComponent<RectMask2D>();
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (!mask || !mask->enabled() || !rt) continue;
        state.clip = state.clipped ? Rect::Intersect(state.clip, rt->worldRect()) : rt->worldRect();
        state.clipped = true;
    }
    return state;
}

const UiDrawList& UiSystem::drawList() {
    if (drawListStale_) Rebuild();
    return drawList_;
}

const std::vector<Canvas*>& UiSystem::LayoutRoots() {
    roots_.clear();
    for (Canvas* canvas : canvases_)
        if (canvas->gameObject().activeInHierarchy() && !canvas->destroyRequested() && canvas->isRootCanvas())
            roots_.push_back(canvas);
    for (Canvas* root : roots_)
        LayoutCanvas(*root);
    return roots_;
}

void UiSystem::Rebuild() {
    const std::vector<Canvas*>& roots = LayoutRoots();

    // The canvases that sort on their own, in hierarchy order, then by sorting order.
    std::vector<Canvas*> batches;
    std::vector<Transform*> stack;
    for (Canvas* root : roots) {
        if (!root->enabled()) continue;
        batches.push_back(root);
        stack.assign(1, &root->transform());
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            if (!t->gameObject().activeInHierarchy()) continue;
            if (t != &root->transform())
                if (auto* nested = t->gameObject().GetComponent<Canvas>();
                    nested && nested->overrideSorting() && nested->enabled())
                    batches.push_back(nested);
            for (auto it = t->children().rbegin(); it != t->children().rend(); ++it)
                stack.push_back(*it);
        }
    }
    std::stable_sort(batches.begin(), batches.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });

    drawList_.Clear();
    hitTargets_.clear();
    stale_ = false;
    drawListStale_ = false;
    for (Canvas* batch : batches) {
        Transform& t = batch->transform();
        VisitState state = InheritedState(t);
        Visit(t, *batch, state);
    }
}

void UiSystem::Visit(Transform& node, const Canvas& batch, VisitState state) {
    GameObject& object = node.gameObject();
    if (!object.activeInHierarchy()) return;
    if (&node != &batch.transform())
        if (auto* nested = object.GetComponent<Canvas>()) {
            if (!nested->enabled()) return;
            if (nested->overrideSorting()) return; // drawn as its own batch
        }
    bool stop = false;
    for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->enabled()) continue;
        if (group->ignoreParentGroups() && !stop) {
            state.alpha = 1;
            state.blocksRaycasts = true;
            stop = true;
        }
        state.alpha *= group->alpha();
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
    }
    for (Graphic* graphic : object.GetComponents<Graphic>())
        if (graphic->enabled()) Emit(*graphic, state);
    if (auto* mask = object.GetComponent<RectMask2D>(); mask && mask->enabled()) {
        Rect area = static_cast<RectTransform&>(node).worldRect();
        state.clip = state.clipped ? Rect::Intersect(state.clip, area) : area;
        state.clipped = true;
    }
    for (size_t i = 0; i < node.children().size(); ++i)
        Visit(*node.children()[i], batch, state);
}

void UiSystem::Emit(Graphic& graphic, const VisitState& state) {
    if (graphic.raycastTarget() && state.blocksRaycasts)
        hitTargets_.push_back({&graphic, state.clipped, state.clip});
    if (state.clipped && state.clip.empty()) return;
    scratch_.clear();
    graphic.PopulateQuads(scratch_);
    const glm::mat4& toWorld = graphic.transform().localToWorldMatrix();
    const Rect* clip = state.clipped ? &state.clip : nullptr;
    for (const UiQuad& quad : scratch_) {
        Color color = quad.color * graphic.tintColor();
        color.a *= state.alpha;
        if (color.a <= 0) continue;
        UiVertex corners[4];
        glm::vec2 lo(1e30f), hi(-1e30f);
        for (int i = 0; i < 4; ++i) {
            glm::vec2 p(toWorld * glm::vec4(quad.position[i], 0.0f, 1.0f));
            corners[i] = {p, quad.uv[i], color};
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        // Quads wholly outside the scissor rectangle are dropped here rather than by the GPU.
        if (clip && (hi.x <= clip->x || hi.y <= clip->y || lo.x >= clip->max().x || lo.y >= clip->max().y))
            continue;
        drawList_.AddQuad(quad.texture, clip, corners);
    }
}
