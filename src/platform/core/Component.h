#pragma once
#include <string>
#include <type_traits>
#include <typeinfo>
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

    // Engine use: a small number naming the component's own class, the same for all components of it.
    int typeIndex() const { return typeIndex_ >= 0 ? typeIndex_ : (typeIndex_ = IndexOfType(typeid(*this))); }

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
    static int IndexOfType(const std::type_info& type);
    mutable int typeIndex_ = -1;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool pendingAwake_ = false;
    bool tornDown_ = false;
};

// The component as a T, or nullptr; the same answer as dynamic_cast. Whether a class of component is a T is
// worked out once and remembered, since components are looked up by type many times a frame.
template <class T> T* ComponentCast(Component* component) {
    if (!component) return nullptr;
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return component;
    } else {
        // Per class of component: 0 not asked yet, 1 not a T, 2 a T.
        static std::vector<unsigned char> known;
        const auto index = static_cast<size_t>(component->typeIndex());
        if (index >= known.size()) known.resize(index + 1, 0);
        if (known[index] == 0) known[index] = dynamic_cast<T*>(component) ? 2 : 1;
        if (known[index] == 1) return nullptr;
        if constexpr (requires { static_cast<T*>(component); })
            return static_cast<T*>(component);
        else
            return dynamic_cast<T*>(component);
    }
}

// The forwarders above are defined in GameObject.h, once GameObject is complete.
#include "platform/core/GameObject.h"
