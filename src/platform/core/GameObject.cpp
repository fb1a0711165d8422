/*
 * Builds game objects, attaches components to them and searches them by type, name or tag. Each
 * object owns its components, with the transform at the front, while the world owns the objects
 * and handles activation and newly attached components. Component searches pass over those already
 * marked for destruction and test types through a plain function pointer, which lets the header's
 * templates share this code. The static finders scan the world's object list in its own order.
 */
#include "platform/core/GameObject.h"

#include <stdexcept>

#include "platform/core/Transform.h"
#include "platform/core/World.h"

// The transform is linked by hand rather than through Attach, so World::Attached is not called for
// it. The scene pointer is still null here.
GameObject::GameObject(std::string name) {
    SetName(std::move(name));
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform->gameObject_ = this;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name) {
    return World::Get().CreateObject(std::move(name));
}

// Relatives would keep pointing at the old transform, so one with a parent or children is refused.
// The last assignment frees the old transform, which invalidates references taken to it earlier.
void GameObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    if (transform_->childCount() > 0 || transform_->parent())
        throw std::logic_error("GameObject::CreateWith: the transform of \"" + name() +
                               "\" is already in use");
    transform->gameObject_ = this;
    transform_ = transform.get();
    components_.front() = std::move(transform);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw std::invalid_argument("GameObject::SetLayer: layer " + std::to_string(layer) + " of \"" +
                                    name() + "\" is outside 0..31");
    if (layer == layer_) return;
    const int previous = layer_;
    layer_ = layer;
    // The hook runs after the field has changed, so it sees the new layer on the object and gets
    // the old one as an argument. Setting the same layer again never reaches it.
    if (layerHook_) layerHook_(*this, previous);
}

void GameObject::SetActive(bool active) {
    World::Get().SetActive(*this, active);
}

// The owner is set and the component stored before the world is told, because waking it may use
// its object or add further components. The returned reference survives growth of the vector,
// since only the owning pointers move.
Component& GameObject::Attach(std::unique_ptr<Component> component) {
    if (destroyRequested()) throw std::logic_error("AddComponent: \"" + name() + "\" is being destroyed");
    component->gameObject_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    World::Get().Attached(ref);
    return ref;
}

// Starts with this object, then climbs. Inactive objects are searched too.
Component* GameObject::FindInParents(bool (*match)(Component*)) const {
    for (const Transform* t = transform_; t; t = t->parent())
        for (const auto& c : t->gameObject().components_)
            if (!c->destroyRequested() && match(c.get())) return c.get();
    return nullptr;
}

// An inactive object ends the search of its whole subtree unless includeInactive is set. With
// firstOnly, out must be empty at the start, because a non-empty out is what stops the walk over
// the children.
void GameObject::CollectInChildren(std::vector<Component*>& out, bool includeInactive, bool firstOnly,
                                   bool (*match)(Component*)) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (c->destroyRequested() || !match(c.get())) continue;
        out.push_back(c.get());
        if (firstOnly) return;
    }
    for (Transform* child : transform_->children()) {
        child->gameObject().CollectInChildren(out, includeInactive, firstOnly, match);
        if (firstOnly && !out.empty()) return;
    }
}

// Splits at the first slash only: "a/b/c" looks for a root named "a" and passes "b/c" to its
// transform. If that root lacks the path, later roots with the same name are still tried.
GameObject* GameObject::Find(const std::string& name) {
    size_t slash = name.find('/');
    std::string rootName = slash == std::string::npos ? name : name.substr(0, slash);
    for (const auto& object : World::Get().objects()) {
        if (object->destroyRequested() || !object->activeInHierarchy() || !object->scene().isLoaded())
            continue;
        if (slash == std::string::npos) {
            if (object->name() == name) return object.get();
            continue;
        }
        if (object->transform().parent() || object->name() != rootName) continue;
        Transform* found = object->transform().Find(std::string_view(name).substr(slash + 1));
        // The root was checked for activity, but a descendant may be switched off itself, so it is
        // checked separately.
        if (found && found->gameObject().activeInHierarchy()) return &found->gameObject();
    }
    return nullptr;
}

// Objects in a scene that is not loaded are skipped, even when active.
GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (const auto& object : World::Get().objects())
        if (!object->destroyRequested() && object->activeInHierarchy() && object->scene().isLoaded() &&
            object->tag_ == tag)
            return object.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (const auto& object : World::Get().objects())
        if (!object->destroyRequested() && object->activeInHierarchy() && object->scene().isLoaded() &&
            object->tag_ == tag)
            out.push_back(object.get());
    return out;
}
