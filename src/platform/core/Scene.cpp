/*
 * Forwards a scene's root query to the World, keeping no list itself.
 */
#include "platform/core/Scene.h"

#include "platform/core/World.h"

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    return World::Get().RootsOf(*this);
}
