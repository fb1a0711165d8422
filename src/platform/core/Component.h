#pragma once
#include <string>
#include <vector>

#include "platform/core/Object.h"

class Transform;

// Something attached to a game object. Components live exactly as long as their object (or until they are
// destroyed on their own).
class Component : public Object {
public:
    ~Component() override;

    // The object this component is attached to.
    GameObject& gameObject() const { return *gameObject_; }
    // The object's transform.
    Transform& transform() const;
    // A component's name is its object's name.
    const std::string& name() const override;
    // Renames the object.
    void SetName(std::string name) override;
    // Whether the object carries this tag.
    bool CompareTag(const std::string& tag) const;

    // Whether the component is switched on (a disabled component is skipped by the engine).
    bool enabled() const { return enabled_; }
    // Switches the component on or off; behaviours receive OnEnable / OnDisable when it matters.
    void SetEnabled(bool enabled);
    // Whether the component is enabled, its object is active in the hierarchy and it has woken up.
    bool isActiveAndEnabled() const { return live_; }

    // Forwarders to the object.
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

protected:
    Component() = default;

    // Engine-side: right after the component was added to its object.
    virtual void OnAttached() {}
    // Engine-side: the component became live (awake, enabled, active in the hierarchy) or stopped being so.
    virtual void OnLiveChanged(bool live) { (void)live; }
    // Engine-side: just before the component is really destroyed.
    virtual void OnDetached() {}
    // Engine-side: Awake for behaviours.
    virtual void OnAwake() {}
    // Engine-side: OnDestroy for behaviours (only for components that woke up).
    virtual void OnTornDown() {}
    // Engine-side: the object was deactivated (or destroyed) while the component was live.
    virtual void OnDeactivated() {}

private:
    friend class World;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool pendingAwake_ = false;
    bool tornDown_ = false;
};

// The forwarders above are defined in GameObject.h, once GameObject is complete.
#include "platform/core/GameObject.h"
