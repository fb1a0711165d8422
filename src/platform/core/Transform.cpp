/*
 * Keeps a node's local position, rotation and scale, and derives world values from them on demand.
 * World-space setters convert through the parent into local values, and MarkDirty then flags the
 * node and its descendants. The next read of a world value rebuilds the cached matrix and rotation
 * in UpdateWorld, which brings the parent up to date first. A node's parent pointer and its
 * parent's child list mirror each other and have to change together.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"
#include "platform/math/Quat.h"

Transform::~Transform() = default;

void Transform::MarkDirty() {
    hasChanged_ = true;
    ++poseVersion_;
    dirty_ = true;
    // Every node of the moved subtree is reported, so that a copy kept of a grandchild is not missed.
    if (poseWatchers_ > 0 && poseHook_) poseHook_(*this);
    // Descends through children that are already dirty too, since hasChanged_, poseVersion_ and
    // the hook have to register every change, not just the first one since the last read.
    for (Transform* child : children_)
        child->MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!dirty_) return;
    // Applied from right to left: scale, rotate, move. With scale 2, no rotation and position (1,
    // 0, 0), the local point (1, 0, 0) lands at (3, 0, 0).
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    if (parent_) {
        localToWorld_ = parent_->localToWorldMatrix() * local;
        // Composed apart from the matrix, whose axes also carry scale. Normalizing keeps rounding
        // errors from building up along deep hierarchies.
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return localToWorld_;
}

glm::vec3 Transform::position() const {
    // The fourth column of the matrix is the translation.
    return glm::vec3(localToWorldMatrix()[3]);
}

void Transform::SetPosition(glm::vec3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetLocalPosition(glm::vec3 position) {
    localPosition_ = position;
    MarkDirty();
}

glm::quat Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

void Transform::SetRotation(glm::quat rotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left. Under a
    // parent turned by 30 degrees about an axis, a world turn of 90 about it is stored as 60.
    SetLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * rotation) : rotation);
}

void Transform::SetLocalRotation(glm::quat rotation) {
    localRotation_ = glm::normalize(rotation);
    MarkDirty();
}

glm::vec3 Transform::eulerAngles() const {
    return Quat::EulerAngles(rotation());
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(Quat::Euler(degrees));
}

glm::vec3 Transform::localEulerAngles() const {
    return Quat::EulerAngles(localRotation_);
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    SetLocalRotation(Quat::Euler(degrees));
}

void Transform::SetLocalScale(glm::vec3 scale) {
    localScale_ = scale;
    MarkDirty();
}

// Multiplies the scales up the chain axis by axis: (2, 1, 1) under (3, 1, 1) gives (6, 1, 1).
// Rotations are ignored, so the result is only approximate for a rotated node under an unevenly
// scaled parent.
glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetLocalPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    localPosition_ = position;
    localRotation_ = glm::normalize(rotation);
    // One call for both values, so the subtree is walked and reported once.
    MarkDirty();
}

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    if (!parent_) return SetLocalPositionAndRotation(position, rotation);
    SetLocalPositionAndRotation(parent_->InverseTransformPoint(position),
                                glm::inverse(parent_->rotation()) * rotation);
}

// The local axes are +Z forward, +X right and +Y up.
glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

void Transform::SetForward(glm::vec3 direction) {
    SetRotation(Quat::LookRotation(direction));
}

// Leaves the local values and the caches alone: until MarkDirty runs, a clean cache still reflects
// the old parent.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf counts the node itself, so this refuses self-parenting too. A cycle would make the
    // walks in MarkDirty and root endless.
    if (parent && parent->IsChildOf(*this))
        throw std::invalid_argument("Transform::SetParent: \"" + name() +
                                    "\" cannot become a child of its own "
                                    "descendant \"" +
                                    parent->name() + "\"");
    // Read before detaching, because these values depend on the old parent.
    glm::vec3 worldPosition = position();
    glm::quat worldRotation = rotation();
    glm::vec3 worldScale = lossyScale();
    DetachFromParent();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
    }
    // Otherwise the local values stay as they are, and the node takes up the same offset under its
    // new parent.
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(worldPosition);
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRotation);
            glm::vec3 parentScale = parent_->lossyScale();
            // Divides the new parent's scale out: a world scale of 6 under a parent of 3 becomes
            // 2. An axis where the parent's scale is 0 gets 0 instead of a division by zero.
            localScale_ = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                                    parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                                    parentScale.z != 0 ? worldScale.z / parentScale.z : 0);
        } else {
            localPosition_ = worldPosition;
            localRotation_ = worldRotation;
            localScale_ = worldScale;
        }
    }
    // Comes before the notifications, so that whoever reacts to them reads the new pose.
    MarkDirty();
    World::Get().OnParentChanged(gameObject());
    OnParentChanged();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw std::out_of_range("Transform::GetChild: \"" + name() + "\" has no child " +
                                std::to_string(index));
    return *children_[index];
}

// Descends one name per path part: "Arm/Hand" looks for a child Arm, then for Hand below it. Among
// children of the same name the first one wins, and a second Arm is not tried when the first has
// no Hand. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // The last part leaves an empty path, which ends the loop; a trailing slash does the same,
        // so "Arm/" finds Arm.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

void Transform::DetachChildren() {
    // Each SetParent call removes the child from children_, which is what ends the loop. Taking
    // the last one avoids shifting the others.
    while (!children_.empty())
        children_.back()->SetParent(nullptr, true);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return World::Get().RootIndex(gameObject());
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // The index refers to the list without this node: moving A to 1 in A, B, C gives B, A, C.
    // Values outside the list go to its nearest end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    OnParentChanged();
}

void Transform::SetAsLastSibling() {
    // Passes one more than the last valid slot; the clamp in SetSiblingIndex brings it back to the
    // end.
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::LookAt(glm::vec3 worldPoint, glm::vec3 worldUp) {
    glm::vec3 direction = worldPoint - position();
    // Compares the squared length: a point closer than 1e-6 gives no usable direction, and the
    // rotation is kept.
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(Quat::LookRotation(direction, worldUp));
}

// A turn multiplied on the right acts about the node's own axes, one on the left about the
// world's. The overload with an axis follows the same rule.
void Transform::Rotate(glm::vec3 eulerDegrees, Space space) {
    glm::quat turn = Quat::Euler(eulerDegrees);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * turn);
    else
        SetRotation(turn * rotation());
}

void Transform::Rotate(glm::vec3 axis, float degrees, Space space) {
    glm::quat turn = Quat::AngleAxis(degrees, axis);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * turn);
    else
        SetRotation(turn * rotation());
}

void Transform::RotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
    glm::quat turn = Quat::AngleAxis(degrees, axis);
    // Turns the offset from the point and adds it back: at (3, 0, 0), half a turn about Y around
    // (1, 0, 0) leads to (-1, 0, 0). The node itself turns by the same amount.
    SetPositionAndRotation(point + turn * (position() - point), turn * rotation());
}

void Transform::Translate(glm::vec3 offset, Space space) {
    // TransformDirection leaves scale out, so the distance moved in world space is the length of
    // offset in both spaces.
    SetPosition(position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

glm::vec3 Transform::TransformPoint(glm::vec3 point) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::TransformDirection(glm::vec3 direction) const {
    return rotation() * direction;
}

// The 0 as fourth component drops the translation but keeps the scale. On an unrotated node of
// scale 2, (1, 0, 0) becomes (2, 0, 0), while TransformDirection returns it unchanged.
glm::vec3 Transform::TransformVector(glm::vec3 vector) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(vector, 0.0f));
}

// Needs an invertible matrix, so no scale from this node up to the root may be 0. The world-space
// position setters rely on this through the parent.
glm::vec3 Transform::InverseTransformPoint(glm::vec3 point) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(point, 1.0f));
}

// Undoes TransformDirection: it only rotates back, so the length stays and a scale of 0 does no
// harm.
glm::vec3 Transform::InverseTransformDirection(glm::vec3 direction) const {
    return glm::inverse(rotation()) * direction;
}

glm::vec3 Transform::InverseTransformVector(glm::vec3 vector) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(vector, 0.0f));
}
