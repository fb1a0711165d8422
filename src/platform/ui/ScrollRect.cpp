/*
 * Scrolls content by moving its anchored position; the scroll offset is not stored but measured
 * from the transforms each time. Drag events set the offset directly, while LateUpdate measures
 * speed during a drag and afterwards springs, clamps or glides. Offsets run from 0 at the top to
 * Overflow() at the bottom, and may lie outside that range unless clamped. SyncScrollbar follows
 * the moves, updating the bar silently and raising the change event.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

ScrollRect::ScrollRect() : PointerHandler(kInitializePotentialDrag | kBeginDrag | kDrag | kEndDrag) {}

RectTransform& ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return *v;
    // The cast is unchecked, so with no viewport set this object itself must have a RectTransform.
    return static_cast<RectTransform&>(transform());
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* scrollbar) {
    // The old subscription has to go before its token is overwritten below.
    if (Scrollbar* old = scrollbar_.get()) old->onValueChanged().Unsubscribe(scrollbarToken_);
    scrollbar_ = Ref<Scrollbar>(scrollbar);
    if (scrollbar)
        scrollbarToken_ = scrollbar->onValueChanged().Subscribe([this](float value) {
            // During a drag the finger decides the position and values from the bar are ignored.
            if (!dragging_) SetVerticalNormalizedPosition(value);
        });
    SyncScrollbar();
}

void ScrollRect::OnDestroy() {
    // The subscribed lambda holds this object's pointer, so it must not outlive the object.
    if (Scrollbar* s = scrollbar_.get()) s->onValueChanged().Unsubscribe(scrollbarToken_);
}

float ScrollRect::Overflow() const {
    RectTransform* content = content_.get();
    if (!content) return 0;
    // Content 500 high at scale 1 in a viewport 300 high can scroll by 200; shorter content gives
    // 0.
    return std::max(0.0f, content->size().y * content->localScale().y - viewport().size().y);
}

// How far the content's top edge has been moved up past the viewport's top edge, in viewport units.
float ScrollRect::Offset() const {
    RectTransform* content = content_.get();
    if (!content) return 0;
    RectTransform& view = viewport();
    // Corner 1 is the top-left one. Measuring it in viewport space makes the result independent of
    // the content's pivot and anchors.
    float contentTop = view.InverseTransformPoint(content->GetWorldCorners()[1]).y;
    return contentTop - view.rect().max().y;
}

void ScrollRect::SetOffset(float offset) {
    RectTransform* content = content_.get();
    if (!content) return;
    float delta = offset - Offset();
    if (delta == 0) return;
    // The content's parent is normally the viewport; convert the move into its parent's units.
    glm::vec3 worldDelta = viewport().TransformVector(glm::vec3(0, delta, 0));
    glm::vec3 local = content->parent() ? content->parent()->InverseTransformVector(worldDelta) : worldDelta;
    content->SetAnchoredPosition(content->anchoredPosition() + glm::vec2(local));
}

float ScrollRect::verticalNormalizedPosition() const {
    float overflow = Overflow();
    // Not clamped: an offset of -20 with an overflow of 200 reads as -0.1.
    return overflow > 0 ? Offset() / overflow : 0;
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    SetOffset(Mathf::Clamp01(position) * Overflow());
    velocity_ = 0;
    SyncScrollbar();
}

float ScrollRect::PointerY(glm::vec2 screenPoint) const {
    return viewport().ScreenPointToLocalPoint(screenPoint).y;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // A press stops the glide at once, even if it never becomes a drag.
    velocity_ = 0;
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    dragging_ = true;
    dragStartPointer_ = PointerY(data.position);
    // OnDrag works from these start values instead of adding up steps, so the rubber-band stretch
    // does not build up from event to event.
    dragStartOffset_ = Offset();
    previousOffset_ = dragStartOffset_;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_) return;
    float wanted = dragStartOffset_ + (PointerY(data.position) - dragStartPointer_);
    float overflow = Overflow();
    float view = viewport().size().y;
    float outside = wanted < 0 ? wanted : wanted > overflow ? wanted - overflow : 0;
    if (outside != 0 && movement_ == MovementType::Clamped) wanted -= outside;
    if (outside != 0 && movement_ == MovementType::Elastic && view > 0) {
        // Pulling past an end stretches less and less, like a rubber band.
        float stretched = (1 - 1 / (std::abs(outside) * 0.55f / view + 1)) * view * Mathf::Sign(outside);
        // Replaces the raw excess with the stretched one: 100 past the end of a viewport 300 high
        // shows as about 46.5.
        wanted += stretched - outside;
    }
    SetOffset(wanted);
    SyncScrollbar();
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // The velocity is left as it is, for LateUpdate to glide on with.
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    float dt = Time::unscaledDeltaTime();
    if (!content_ || dt <= 0) return;
    float offset = Offset();
    if (dragging_) {
        float speed = (offset - previousOffset_) / dt;
        // Smooths the speed over several frames; at 0.02 seconds per frame it moves a fifth of the
        // way to the latest reading.
        velocity_ = Mathf::Lerp(velocity_, speed, dt * 10);
        previousOffset_ = offset;
        SyncScrollbar();
        return;
    }
    float overflow = Overflow();
    float outside = offset < 0 ? offset : offset > overflow ? offset - overflow : 0;
    if (outside != 0 && movement_ == MovementType::Elastic) {
        float target = offset - outside;
        float next = Mathf::SmoothDamp(offset, target, elasticVelocity_, elasticity_, Mathf::Infinity, dt);
        // Snaps within half a unit, so the spring ends exactly on the boundary.
        if (std::abs(next - target) < 0.5f) next = target;
        SetOffset(next);
        velocity_ = 0;
    } else if (outside != 0 && movement_ == MovementType::Clamped) {
        SetOffset(offset - outside);
        velocity_ = 0;
    } else if (inertia_ && std::abs(velocity_) > 1) {
        // The power makes the slowdown independent of frame rate: at rate 0.135 a speed of 1000
        // falls to about 367 after half a second.
        velocity_ *= std::pow(deceleration_, dt);
        SetOffset(offset + velocity_ * dt);
    } else {
        velocity_ = 0;
    }
    SyncScrollbar();
}

void ScrollRect::SyncScrollbar() {
    float position = verticalNormalizedPosition();
    if (Scrollbar* bar = scrollbar_.get()) {
        RectTransform* content = content_.get();
        float contentHeight = content ? content->size().y : 0;
        bar->SetSize(contentHeight > 0 ? Mathf::Clamp01(viewport().size().y / contentHeight) : 1);
        // Notifying here would send the value back into SetVerticalNormalizedPosition and stop the
        // glide.
        bar->SetValueWithoutNotify(position);
    }
    if (position != lastReported_) {
        // Stored before raising, so a listener that sets the same position again does not cause a
        // second event.
        lastReported_ = position;
        onValueChanged_.Raise(position);
    }
}
