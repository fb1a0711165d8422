#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

// Frame of reference for Rotate and Translate.
enum class Space { World, Self };

// Position, rotation and scale of a game object, relative to its parent. World values are derived and cached.
class Transform : public Component {
public:
    ~Transform() override;

    // World position.
    glm::vec3 position() const;
    // Moves the object to a world position.
    void SetPosition(glm::vec3 position);
    // Position relative to the parent.
    glm::vec3 localPosition() const { return localPosition_; }
    // Sets the position relative to the parent.
    void SetLocalPosition(glm::vec3 position);
    // World rotation.
    glm::quat rotation() const;
    // Sets the world rotation.
    void SetRotation(glm::quat rotation);
    // Rotation relative to the parent.
    glm::quat localRotation() const { return localRotation_; }
    // Sets the rotation relative to the parent.
    void SetLocalRotation(glm::quat rotation);
    // World rotation as Euler angles in degrees, each in [0, 360).
    glm::vec3 eulerAngles() const;
    // Sets the world rotation from Euler angles in degrees (z, then x, then y).
    void SetEulerAngles(glm::vec3 degrees);
    // Local rotation as Euler angles in degrees.
    glm::vec3 localEulerAngles() const;
    // Sets the local rotation from Euler angles in degrees.
    void SetLocalEulerAngles(glm::vec3 degrees);
    // Scale relative to the parent.
    glm::vec3 localScale() const { return localScale_; }
    // Sets the scale relative to the parent.
    void SetLocalScale(glm::vec3 scale);
    // Approximate world scale (exact without rotated, non-uniformly scaled parents).
    glm::vec3 lossyScale() const;
    // Sets local position and rotation in one go.
    void SetLocalPositionAndRotation(glm::vec3 position, glm::quat rotation);
    // Sets world position and rotation in one go.
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);

    // World direction of +z.
    glm::vec3 forward() const;
    // World direction of +x.
    glm::vec3 right() const;
    // World direction of +y.
    glm::vec3 up() const;
    // Turns the object so that +z points along a world direction.
    void SetForward(glm::vec3 direction);

    // The parent, or nullptr for a root.
    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    // The topmost ancestor (itself for a root).
    Transform& root();
    // Whether this is other or one of its descendants.
    bool IsChildOf(const Transform& other) const;
    // Number of direct children.
    int childCount() const { return static_cast<int>(children_.size()); }
    // Direct child by index (in sibling order).
    Transform& GetChild(int index) const;
    // Descendant by a path of child names ("wheels/front_left"), or nullptr.
    Transform* Find(std::string_view path) const;
    // Makes every child a root (keeping world poses).
    void DetachChildren();
    // Position among the parent's children.
    int GetSiblingIndex() const;
    // Moves among the parent's children.
    void SetSiblingIndex(int index);
    // Moves to the front of the parent's children.
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Moves to the back of the parent's children.
    void SetAsLastSibling();

    // Turns +z toward a world point.
    void LookAt(glm::vec3 worldPoint, glm::vec3 worldUp = glm::vec3(0, 1, 0));
    // Turns the object by Euler angles in degrees, about its own or the world axes.
    void Rotate(glm::vec3 eulerDegrees, Space space = Space::Self);
    // Turns the object about an axis by degrees.
    void Rotate(glm::vec3 axis, float degrees, Space space = Space::Self);
    // Turns the object about a world axis through a world point.
    void RotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
    // Moves the object, along its own or the world axes.
    void Translate(glm::vec3 offset, Space space = Space::Self);

    // Local point to world point.
    glm::vec3 TransformPoint(glm::vec3 point) const;
    // Local direction to world direction (rotation only).
    glm::vec3 TransformDirection(glm::vec3 direction) const;
    // Local vector to world vector (rotation and scale).
    glm::vec3 TransformVector(glm::vec3 vector) const;
    // World point to local point.
    glm::vec3 InverseTransformPoint(glm::vec3 point) const;
    // World direction to local direction (rotation only).
    glm::vec3 InverseTransformDirection(glm::vec3 direction) const;
    // World vector to local vector (rotation and scale).
    glm::vec3 InverseTransformVector(glm::vec3 vector) const;
    // Local-to-world matrix.
    const glm::mat4& localToWorldMatrix() const;
    // World-to-local matrix.
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

    // Whether the world pose changed since the flag was last cleared.
    bool hasChanged() const { return hasChanged_; }
    // Sets or clears the changed flag.
    void SetHasChanged(bool changed) { hasChanged_ = changed; }
    // Counter that grows with every change of the world pose.
    uint64_t poseVersion() const { return poseVersion_; }

    // Told of each watched transform whose world pose changes, as it changes (also when an ancestor moves).
    using PoseHook = void (*)(Transform& transform);
    // Installs the pose hook of the engine module that keeps copies of world poses (nullptr: none).
    static void SetPoseHook(PoseHook hook) { poseHook_ = hook; }
    // Counts one more engine-side copy of this transform's pose; the pose hook hears of watched ones only.
    void AddPoseWatcher() { ++poseWatchers_; }
    // Counts one copy fewer.
    void RemovePoseWatcher() {
        if (poseWatchers_ > 0) --poseWatchers_;
    }

    // Direct children in sibling order.
    const std::vector<Transform*>& children() const { return children_; }
    // Whether this is an interface transform (a rectangle laid out in its parent's).
    bool isRectTransform() const { return isRectTransform_; }

protected:
    // Interface transforms re-lay themselves out when their parent changes.
    virtual void OnParentChanged() {}
    // Set by interface transforms when they are made, so that layouts tell them apart without a cast.
    bool isRectTransform_ = false;

private:
    friend class World;
    friend class GameObject;
    void MarkDirty();
    void UpdateWorld() const;
    void DetachFromParent();

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable glm::mat4 localToWorld_{1.0f};
    mutable glm::quat worldRotation_{1, 0, 0, 0};
    mutable bool dirty_ = true;
    bool hasChanged_ = true;
    uint64_t poseVersion_ = 0;
    uint32_t poseWatchers_ = 0;
    inline static PoseHook poseHook_ = nullptr;
};
