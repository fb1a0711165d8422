#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Object;
class GameObject;
class Component;

// The slot every Ref to one object shares; it is emptied when the object is really destroyed.
struct ObjectSlot {
    Object* target = nullptr;
};

// Base of everything that lives in the scene graph: game objects and their components.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // The object's name (game objects: as given at creation; components: their object's name).
    virtual const std::string& name() const { return name_; }
    // Renames the object.
    virtual void SetName(std::string name) { name_ = std::move(name); }
    // Unique id, never reused within a run of the application.
    uint64_t instanceId() const { return instanceId_; }
    // True once Destroy has been called on this object (or its game object), even before it takes effect.
    bool destroyRequested() const { return destroyRequested_; }

    // Destroys a game object with its children and components at the end of the frame (or after delay
    // seconds of game time).
    static void Destroy(GameObject& object, float delay = 0);
    // Destroys one component at the end of the frame (or after delay seconds of game time).
    static void Destroy(Component& component, float delay = 0);
    // Moves a root object (or the root of the given object) into the set that survives scene loads.
    static void DontDestroyOnLoad(GameObject& object);

    // The shared slot behind Ref; engine use.
    const std::shared_ptr<ObjectSlot>& slot() const { return slot_; }

protected:
    Object();

private:
    friend class World;
    std::string name_;
    uint64_t instanceId_;
    std::shared_ptr<ObjectSlot> slot_;
    bool destroyRequested_ = false;
};
