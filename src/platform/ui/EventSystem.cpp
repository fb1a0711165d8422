/*
 * Queues input and later turns it into callbacks on interface objects. ProcessQueued drains the
 * queue in order: pointer events go through a raycast and a per-pointer record, while text and
 * keys go to the selected object. The record carries the press, drag and hover targets from one
 * event to the next, so down, move and up must arrive under the same pointer id. Handlers are
 * found by climbing from the hit object to the nearest parent that accepts the event, and targets
 * are held through Ref and looked up again at each use.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

namespace {
// The event may be a mask of several bits, and a handler accepting any of them is listed; inactive
// or disabled components are left out.
std::vector<PointerHandler*> HandlersOn(GameObject& object, unsigned event) {
    std::vector<PointerHandler*> out;
    for (const auto& c : object.components()) {
        auto* handler = dynamic_cast<PointerHandler*>(c.get());
        if (handler && (handler->handledPointerEvents() & event) && c->isActiveAndEnabled())
            out.push_back(handler);
    }
    return out;
}

// The nearest object from start upwards that takes the event.
GameObject* FindHandler(GameObject* start, unsigned event) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
        if (!HandlersOn(t->gameObject(), event).empty()) return &t->gameObject();
    return nullptr;
}

// Every matching handler on the target is called, not just the first. Pass a single event bit
// here, because a combined mask matches no case.
void Execute(GameObject* target, unsigned event, PointerEventData& data) {
    if (!target) return;
    for (PointerHandler* h : HandlersOn(*target, event)) {
        switch (event) {
        case PointerHandler::kPointerDown:
            h->OnPointerDown(data);
            break;
        case PointerHandler::kPointerUp:
            h->OnPointerUp(data);
            break;
        case PointerHandler::kPointerClick:
            h->OnPointerClick(data);
            break;
        case PointerHandler::kPointerEnter:
            h->OnPointerEnter(data);
            break;
        case PointerHandler::kPointerExit:
            h->OnPointerExit(data);
            break;
        case PointerHandler::kInitializePotentialDrag:
            h->OnInitializePotentialDrag(data);
            break;
        case PointerHandler::kBeginDrag:
            h->OnBeginDrag(data);
            break;
        case PointerHandler::kDrag:
            h->OnDrag(data);
            break;
        case PointerHandler::kEndDrag:
            h->OnEndDrag(data);
            break;
        default:
            break;
        }
    }
}

// The object and handler of the event nearest to start, executed; returns the object that took it.
GameObject* ExecuteHierarchy(GameObject* start, unsigned event, PointerEventData& data) {
    GameObject* target = FindHandler(start, event);
    Execute(target, event, data);
    return target;
}
} // namespace

EventSystem& EventSystem::current() {
    static EventSystem system;
    return system;
}

void EventSystem::Reset() {
    queue_.clear();
    pointers_.clear();
    released_.clear();
    selected_.reset();
}

void EventSystem::SubmitPointer(int pointerId, glm::vec2 position, Phase phase) {
    queue_.push_back({Queued::Kind::Pointer, pointerId, position, phase, {}, {}});
}

void EventSystem::SubmitText(std::string text) {
    queue_.push_back({Queued::Kind::Text, 0, {}, Phase::Began, std::move(text), {}});
}

void EventSystem::SubmitKey(TextInputReceiver::EditKey key) {
    queue_.push_back({Queued::Kind::Key, 0, {}, Phase::Began, {}, key});
}

GameObject* EventSystem::Raycast(glm::vec2 point) const {
    const auto& targets = UiSystem::Get().hitTargets();
    // Walks the list from the back, since what is drawn later lies on top.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        Graphic& g = *it->graphic;
        // The list dates from the last rebuild, so a graphic may have been disabled or marked for
        // destruction since then.
        if (!g.enabled() || !g.gameObject().activeInHierarchy() || g.destroyRequested()) continue;
        // The part of a graphic cut off by its clip area does not catch pointers, and the search
        // goes on to what lies beneath.
        if (it->clipped && !it->clip.Contains(point)) continue;
        if (g.rectTransform().ContainsScreenPoint(point)) return &g.gameObject();
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // Any negative id means pointer 0. A pointer without a record counts as being over nothing.
    const PointerEventData* data = pointer(pointerId < 0 ? 0 : pointerId);
    return data && Raycast(data->position) != nullptr;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    // Selecting the same object again sends no callbacks.
    if (selected_.get() == object) return;
    GameObject* old = selected_.get();
    // Switched before the callbacks run, so OnDeselect and OnSelect handlers that ask for the
    // selection already see the new one.
    selected_ = Ref<GameObject>(object);
    if (old)
        for (Selectable* s : old->GetComponents<Selectable>())
            s->OnDeselect();
    if (object)
        for (Selectable* s : object->GetComponents<Selectable>())
            s->OnSelect();
}

bool EventSystem::textInputActive() const {
    GameObject* selected = selected_.get();
    if (!selected || !selected->activeInHierarchy()) return false;
    for (const auto& c : selected->components())
        if (dynamic_cast<TextInputReceiver*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

void EventSystem::ProcessQueued() {
    // Fingers lifted last frame were kept so that game code could still ask about them.
    for (int id : released_) {
        auto it = pointers_.find(id);
        // A finger that was lifted and put down again with the same id in one batch is pressed
        // again, so its record is kept.
        if (it != pointers_.end() && !it->second.pressed) pointers_.erase(it);
    }
    released_.clear();
    if (queue_.empty()) return;
    // Brings the layout and hit targets up to date before any raycast; frames without input skip
    // this cost.
    UiSystem::Get().Rebuild();
    // Takes the batch out first, so events that handlers submit while it runs wait for the next
    // call instead of changing the list being walked.
    auto queue = std::move(queue_);
    queue_.clear();
    for (Queued& q : queue) {
        if (q.kind == Queued::Kind::Pointer) {
            HandlePointer(q.pointerId, q.position, q.phase);
            continue;
        }
        // Read afresh for each event because an earlier one may move the selection: a tap on a
        // field followed by text in the same batch types into that field.
        GameObject* selected = selected_.get();
        if (!selected || !selected->activeInHierarchy()) continue;
        for (const auto& c : selected->components()) {
            auto* receiver = dynamic_cast<TextInputReceiver*>(c.get());
            if (!receiver || !c->isActiveAndEnabled()) continue;
            if (q.kind == Queued::Kind::Text)
                receiver->OnTextInput(q.text);
            else
                receiver->OnEditKey(q.key);
        }
    }
}

void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* hit) {
    // Hover belongs to the nearest object that handles entering or leaving, so moving between two
    // plain children of one button sends neither event.
    GameObject* entered = FindHandler(hit, PointerHandler::kPointerEnter | PointerHandler::kPointerExit);
    if (entered == data.pointerEnter.get()) return;
    // The old object is told before the record changes, so its exit handler still sees itself in
    // pointerEnter.
    if (GameObject* old = data.pointerEnter.get()) Execute(old, PointerHandler::kPointerExit, data);
    data.pointerEnter = Ref<GameObject>(entered);
    if (entered) Execute(entered, PointerHandler::kPointerEnter, data);
}

void EventSystem::HandlePointer(int id, glm::vec2 position, Phase phase) {
    auto [it, added] = pointers_.try_emplace(id);
    PointerEventData& data = it->second;
    data.pointerId = id;
    // A new pointer has no earlier position and so starts with no movement; afterwards a move from
    // (10, 10) to (14, 7) gives (4, -3).
    data.delta = added ? glm::vec2(0.0f) : position - data.position;
    data.position = position;
    GameObject* hit = Raycast(position);

    switch (phase) {
    case Phase::Began: {
        data.pressed = true;
        data.dragging = false;
        data.eligibleForClick = true;
        data.delta = glm::vec2(0.0f);
        data.pressPosition = position;
        HandleEnterExit(data, hit);
        // The selection follows the nearest Selectable at or above the hit, so pressing where
        // there is none clears it.
        Selectable* selectable = hit ? hit->GetComponentInParent<Selectable>() : nullptr;
        SetSelectedGameObject(selectable ? &selectable->gameObject() : nullptr);
        GameObject* press = ExecuteHierarchy(hit, PointerHandler::kPointerDown, data);
        // An object that takes clicks but not pointer down must still be remembered, because the
        // release compares against it.
        if (!press) press = FindHandler(hit, PointerHandler::kPointerClick);
        data.pointerPress = Ref<GameObject>(press);
        data.rawPointerPress = Ref<GameObject>(hit);
        // Looked up apart from the press target, so a list can own the drag while a button inside
        // it owns the press.
        GameObject* drag = FindHandler(hit, PointerHandler::kDrag);
        data.pointerDrag = Ref<GameObject>(drag);
        if (drag) Execute(drag, PointerHandler::kInitializePotentialDrag, data);
        break;
    }
    case Phase::Moved:
    case Phase::Stationary: {
        HandleEnterExit(data, hit);
        if (!data.pressed) break;
        GameObject* drag = data.pointerDrag.get();
        // Measured from where the press began, not from the last event: with a threshold of 10,
        // moves of 6 and then 5 pixels the same way start the drag at 11.
        if (drag && !data.dragging && glm::distance(position, data.pressPosition) >= dragThreshold_) {
            data.dragging = true;
            Execute(drag, PointerHandler::kBeginDrag, data);
            // A drag taken by something else (a list under its buttons) cancels the press.
            if (data.pointerPress && data.pointerPress.get() != drag) {
                // Pointer up is sent now, so the object does not stay pressed during the drag.
                // Clearing the target afterwards means the release sends it neither a second
                // pointer up nor a click.
                Execute(data.pointerPress.get(), PointerHandler::kPointerUp, data);
                data.pointerPress.reset();
                data.eligibleForClick = false;
            }
        }
        // The move that begins a drag also sends its first drag event; a pointer that has not
        // moved sends none.
        if (data.dragging && drag && data.delta != glm::vec2(0.0f))
            Execute(drag, PointerHandler::kDrag, data);
        break;
    }
    case Phase::Ended:
    case Phase::Canceled: {
        // A release without a press under way changes nothing, so a repeated end is harmless.
        if (!data.pressed) break;
        GameObject* press = data.pointerPress.get();
        if (press) Execute(press, PointerHandler::kPointerUp, data);
        GameObject* clickHandler = FindHandler(hit, PointerHandler::kPointerClick);
        // A click needs the release to resolve to the same object that took the press. A cancelled
        // pointer still sends pointer up and end drag, but no click.
        if (press && press == clickHandler && data.eligibleForClick && phase == Phase::Ended)
            Execute(press, PointerHandler::kPointerClick, data);
        if (data.dragging && data.pointerDrag)
            Execute(data.pointerDrag.get(), PointerHandler::kEndDrag, data);
        // Cleared after the callbacks, so they can still read the press and drag state.
        data.pressed = false;
        data.dragging = false;
        data.eligibleForClick = false;
        data.pointerPress.reset();
        data.rawPointerPress.reset();
        data.pointerDrag.reset();
        // A lifted finger leaves the screen; the mouse stays where it is.
        if (id != 0) {
            // Hover ends at once, but the record stays until the next ProcessQueued call so that
            // it can still be queried.
            HandleEnterExit(data, nullptr);
            released_.push_back(id);
        }
        break;
    }
    }
}
