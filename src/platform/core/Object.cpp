/*
 * Gives each object a fresh id and a shared slot that its destructor empties, so handles outliving
 * the object read null. Destroy and persistence requests pass to World.
 */
#include "platform/core/Object.h"

#include "platform/core/World.h"

namespace {
uint64_t nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++), slot_(std::make_shared<ObjectSlot>()) {
    slot_->target = this;
}

Object::~Object() {
    slot_->target = nullptr;
}

void Object::Destroy(GameObject& object, float delay) {
    World::Get().RequestDestroy(object, delay);
}

void Object::Destroy(Component& component, float delay) {
    World::Get().RequestDestroy(component, delay);
}

void Object::DontDestroyOnLoad(GameObject& object) {
    World::Get().MoveToPersistent(object);
}
