#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

// A vertical scroll view: the player drags its content up and down inside the viewport (which usually
// carries a mask). It glides on after a flick, springs back when pulled past an end, and keeps a linked
// scroll bar in step both ways. Position 0 shows the top of the content, 1 the bottom.
class ScrollRect : public Behaviour, public PointerHandler {
public:
    // What happens at the ends.
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect();
    // The moving content.
    RectTransform* content() const { return content_.get(); }
    // Sets the moving content.
    void SetContent(RectTransform* content) { content_ = Ref<RectTransform>(content); }
    // The visible window (this object's rectangle when unset).
    RectTransform& viewport() const;
    // Sets the visible window.
    void SetViewport(RectTransform* viewport) { viewport_ = Ref<RectTransform>(viewport); }
    // The linked scroll bar.
    Scrollbar* verticalScrollbar() const { return scrollbar_.get(); }
    // Links a scroll bar (its value follows the position and moves it).
    void SetVerticalScrollbar(Scrollbar* scrollbar);
    // What happens at the ends.
    MovementType movementType() const { return movement_; }
    // Sets what happens at the ends.
    void SetMovementType(MovementType type) { movement_ = type; }
    // Whether the content glides on after release.
    bool inertia() const { return inertia_; }
    // Lets the content glide on after release, or not.
    void SetInertia(bool value) { inertia_ = value; }
    // Part of the gliding speed left after one second (0..1).
    float decelerationRate() const { return deceleration_; }
    // Sets the part of the speed left after one second.
    void SetDecelerationRate(float rate) { deceleration_ = rate; }
    // Scroll position, 0 at the top to 1 at the bottom.
    float verticalNormalizedPosition() const;
    // Scrolls to a position (0 top, 1 bottom).
    void SetVerticalNormalizedPosition(float position);
    // Gliding speed in units per second (positive: content moves up).
    float velocity() const { return velocity_; }
    // Raised with the position when it changes.
    Event<float>& onValueChanged() { return onValueChanged_; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    float Overflow() const;
    float Offset() const;
    void SetOffset(float offset);
    float PointerY(glm::vec2 screenPoint) const;
    void SyncScrollbar();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    Ref<Scrollbar> scrollbar_;
    EventToken scrollbarToken_;
    MovementType movement_ = MovementType::Elastic;
    bool inertia_ = true;
    float deceleration_ = 0.135f;
    float elasticity_ = 0.1f;
    float velocity_ = 0;
    float elasticVelocity_ = 0;
    bool dragging_ = false;
    float dragStartPointer_ = 0;
    float dragStartOffset_ = 0;
    float previousOffset_ = 0;
    float lastReported_ = -1;
    Event<float> onValueChanged_;
};
