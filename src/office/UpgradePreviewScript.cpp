#include "office/UpgradePreviewScript.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Screen.h"
#include "platform/math/Vec.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void UpgradePreviewScript::Awake() {
    rt = dynamic_cast<RectTransform*>(&transform());
    if (rt) parentRT = rt->parentRect();
    if (!image) image = gameObject().GetComponent<Image>();
}

void UpgradePreviewScript::Start() {
    // The resting place is kept from the anchor, so it stays right when the screen is laid out (again) after
    // the picture started, as happens for a panel that starts switched off.
    restAnchored_ = rt ? rt->anchoredPosition() : Position();
    FindSides();
    currentPos = centerPos;
}

void UpgradePreviewScript::FindSides() {
    centerPos = rt ? restAnchored_ + rt->AnchorReference() : restAnchored_;
    // Half a screen beyond either edge: the picture's middle there keeps all of it out of sight.
    const float width = static_cast<float>(Screen::width());
    leftPos = {ParentPoint({-width / 2, 0}).x, centerPos.y};
    rightPos = {ParentPoint({1.5f * width, 0}).x, centerPos.y};
}

glm::vec2 UpgradePreviewScript::ParentPoint(glm::vec2 screenPoint) const {
    if (!parentRT) return screenPoint;
    return parentRT->ScreenPointToLocalPoint(screenPoint);
}

glm::vec2 UpgradePreviewScript::Position() const {
    const glm::vec3 p = transform().localPosition();
    return {p.x, p.y};
}

void UpgradePreviewScript::Place(glm::vec2 position) {
    currentPos = position;
    transform().SetLocalPosition({position.x, position.y, transform().localPosition().z});
}

void UpgradePreviewScript::SetImage(std::shared_ptr<Sprite> picture) {
    if (!picture || !image) return;
    image->SetSprite(std::move(picture));
    // A picture that waited clear for its first sprite shows from now on.
    Color color = image->color();
    color.a = 1;
    image->SetColor(color);
}

void UpgradePreviewScript::StartMove(int dir, bool show) {
    // The screen may have turned or changed size since the picture started.
    FindSides();
    if (dir == 1) {
        if (show) {
            Place(leftPos);
            newPos = centerPos;
        } else {
            Place(centerPos);
            newPos = rightPos;
        }
    } else {
        if (show) {
            Place(rightPos);
            newPos = centerPos;
        } else {
            Place(centerPos);
            newPos = leftPos;
        }
    }
    dist = glm::distance(Position(), newPos);
    moving = true;
}

void UpgradePreviewScript::PrepareSwipeMove(int dir, bool show) {
    FindSides();
    moving = false;
    prevUpgrade = false;
    nextUpgrade = false;
    if (dir == 1) {
        if (show) {
            prevUpgrade = true;
            Place(leftPos);
            newPos = centerPos;
        } else {
            newPos = rightPos;
        }
    } else {
        if (show) {
            nextUpgrade = true;
            Place(rightPos);
            newPos = centerPos;
        } else {
            newPos = leftPos;
        }
    }
    defaultPos = Position();
}

void UpgradePreviewScript::SwipeMove(glm::vec2 startTouch, glm::vec2 curTouch) {
    const float dx = ParentPoint(curTouch).x - ParentPoint(startTouch).x;
    movePos = {defaultPos.x + dx, defaultPos.y};
    Place(movePos);
}

void UpgradePreviewScript::SwipeEnded(bool change) {
    if (!change) {
        if (nextUpgrade) {
            newPos = rightPos;
        } else if (prevUpgrade) {
            newPos = leftPos;
        } else {
            newPos = centerPos;
        }
    }
    dist = glm::distance(Position(), newPos);
    moving = true;
}

void UpgradePreviewScript::Update() {
    if (!moving) return;
    glm::vec2 position = Position();
    dist = glm::distance(position, newPos);
    position = Vec::MoveTowards(position, newPos, Time::deltaTime() * std::sqrt(4 * dist) * speed);
    Place(position);
    if (glm::distance(position, newPos) < threshold) moving = false;
}
