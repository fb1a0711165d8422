#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Behaviour;
class Scene;
class Transform;

// An object of the scene graph: a name, a tag, a layer, an activity flag, one transform and ordered
// components. The engine owns every game object; game code keeps Refs.
class GameObject final : public Object {
public:
    ~GameObject() override;

    // Creates an empty object with a transform, in the scene being built (or else the active scene).
    static GameObject& Create(std::string name = "GameObject");
    // Creates an object whose transform is of a derived transform type (interface objects).
    template <class TransformType> static GameObject& CreateWith(std::string name);

    // The object's transform.
    Transform& transform() const { return *transform_; }
    // The object's tag ("Untagged" by default).
    const std::string& tag() const { return tag_; }
    // Sets the tag.
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    // Whether the object carries this tag.
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    // Physics and camera layer, 0..31.
    int layer() const { return layer_; }
    // Sets the layer; outside 0..31 is an error.
    void SetLayer(int layer);
    // Told of each object whose layer changes, after the change, with the layer it had.
    using LayerHook = void (*)(GameObject& object, int previous);
    // Installs the layer hook of the engine module that files objects by layer (nullptr: none).
    static void SetLayerHook(LayerHook hook) { layerHook_ = hook; }
    // The object's own activity flag.
    bool activeSelf() const { return activeSelf_; }
    // Whether the object and all its ancestors are active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activates or deactivates the object (its behaviours get OnEnable / OnDisable).
    void SetActive(bool active);
    // The scene the object belongs to (its root's scene).
    Scene& scene() const { return *scene_; }

    // Adds a component of type T (default-constructed; awakened at once unless a scene or template is being
    // built).
    template <class T> T& AddComponent();
    // The first component of type T, or nullptr.
    template <class T> T* GetComponent() const;
    // Every component of type T, in order.
    template <class T> std::vector<T*> GetComponents() const;
    // The first component of type T on this object or a descendant (depth first; active objects only unless
    // includeInactive).
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    // Every component of type T on this object and its descendants (depth first).
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The first component of type T on this object or an ancestor.
    template <class T> T* GetComponentInParent() const;
    // All components in order (the transform first).
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The first active object with this name, or nullptr; a path "a/b" looks below a root named "a".
    static GameObject* Find(const std::string& name);
    // The first active object with this tag, or nullptr.
    static GameObject* FindWithTag(const std::string& tag);
    // Every active object with this tag.
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

private:
    friend class World;
    friend class Transform;
    GameObject(std::string name);
    Component& Attach(std::unique_ptr<Component> component);
    void ReplaceTransform(std::unique_ptr<Transform> transform);
    Component* FindInParents(bool (*match)(Component*)) const;
    void CollectInChildren(std::vector<Component*>& out, bool includeInactive, bool firstOnly,
                           bool (*match)(Component*)) const;

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    inline static LayerHook layerHook_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
};

template <class TransformType> GameObject& GameObject::CreateWith(std::string name) {
    static_assert(std::is_base_of_v<Transform, TransformType>);
    GameObject& object = Create(std::move(name));
    object.ReplaceTransform(std::make_unique<TransformType>());
    return object;
}

template <class T> T& GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    static_assert(!std::is_base_of_v<Transform, T>, "every object already has its transform");
    auto component = std::make_unique<T>();
    if constexpr (std::is_base_of_v<Behaviour, T>) component->template TakePhasesOf<T>();
    return static_cast<T&>(Attach(std::move(component)));
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyRequested()) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyRequested()) out.push_back(t);
    return out;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<Component*> found;
    CollectInChildren(found, includeInactive, true,
                      [](Component* c) { return ComponentCast<T>(c) != nullptr; });
    return found.empty() ? nullptr : ComponentCast<T>(found.front());
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Component*> found;
    CollectInChildren(found, includeInactive, false,
                      [](Component* c) { return ComponentCast<T>(c) != nullptr; });
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found)
        out.push_back(ComponentCast<T>(c));
    return out;
}

template <class T> T* GameObject::GetComponentInParent() const {
    return ComponentCast<T>(FindInParents([](Component* c) { return ComponentCast<T>(c) != nullptr; }));
}

template <class T> T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T> std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
