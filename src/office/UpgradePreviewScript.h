#pragma once
// A preview picture that slides in and out as a paged screen changes its item.

#include <memory>

#include <glm/vec2.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Image;
class RectTransform;
class Sprite;

// One of the two pictures of a paged screen (missions, room levels, cars). Paging glides the old picture
// off one side of the screen while the new one comes in from the other; a swipe lets both follow the finger
// and then either completes the change or slides them back.
class UpgradePreviewScript : public Behaviour {
public:
    // Whether the picture glides toward newPos.
    bool moving = false;
    // Glide speed factor and the distance at which the glide stops.
    float speed = 120;
    float threshold = 0.1f;
    // Where the glide goes, and how far it still is.
    glm::vec2 newPos{0.0f};
    float dist = 0;
    // The image showing the picture; taken from the same object when none is set on it.
    Ref<Image> image;
    // Resting place in the middle, and the places just off the screen's left and right edges, in the
    // parent's space.
    glm::vec2 centerPos{0.0f};
    glm::vec2 leftPos{0.0f};
    glm::vec2 rightPos{0.0f};
    // Where a swipe started the picture from, where it is, and where a swipe moved it.
    glm::vec2 defaultPos{0.0f};
    glm::vec2 currentPos{0.0f};
    glm::vec2 movePos{0.0f};
    // During a swipe: whether this picture brings in the previous (from the left) or next (from the right)
    // item.
    bool prevUpgrade = false;
    bool nextUpgrade = false;
    // Its own rectangle and its parent's.
    Ref<RectTransform> rt;
    Ref<RectTransform> parentRT;

    // Takes its rectangle, its parent's and its image.
    void Awake() override;
    // Remembers the resting place and works out the two off-screen places.
    void Start() override;
    // Glides toward the target, fast when far and slowing as it arrives.
    void Update() override;

    // Shows `picture`; a null picture keeps the one shown.
    void SetImage(std::shared_ptr<Sprite> picture);
    // Paging with the arrows: dir 1 moves toward the right, -1 toward the left; `show` brings the picture in
    // from the far side, otherwise it leaves from the middle.
    void StartMove(int dir, bool show);
    // A swipe begins toward `dir`: the picture that comes in jumps to its side, the other stays.
    void PrepareSwipeMove(int dir, bool show);
    // Follows the finger's horizontal travel from `startTouch` to `curTouch` (screen pixels).
    void SwipeMove(glm::vec2 startTouch, glm::vec2 curTouch);
    // The finger was lifted: glide on to the prepared places when the item changed, else back.
    void SwipeEnded(bool change);

private:
    void FindSides();
    glm::vec2 Position() const;
    void Place(glm::vec2 position);
    glm::vec2 ParentPoint(glm::vec2 screenPoint) const;

    glm::vec2 restAnchored_{0.0f};
};
