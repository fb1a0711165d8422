/*
 * Turns registered builder functions into running scenes, either within one call or spread over
 * several Update passes. A background load is a shared AsyncOperation in one pending list: a pass
 * of Update builds it into a staging scene, a later pass activates it, and then it leaves the
 * list. Both routes end by raising sceneLoaded.
 */
#include "platform/core/SceneManager.h"

#include <map>
#include <stdexcept>

#include "platform/core/Debug.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace {
std::map<std::string, std::function<void(Scene&)>>& Builders() {
    static std::map<std::string, std::function<void(Scene&)>> builders;
    return builders;
}

std::vector<std::shared_ptr<AsyncOperation>>& Pending() {
    static std::vector<std::shared_ptr<AsyncOperation>> pending;
    return pending;
}

// The map's nodes do not move, so the returned reference stays valid while a running builder
// registers further names.
const std::function<void(Scene&)>& BuilderOf(const std::string& name) {
    auto it = Builders().find(name);
    if (it == Builders().end()) throw std::out_of_range("SceneManager: no scene named \"" + name + "\"");
    return it->second;
}
} // namespace

void SceneManager::RegisterScene(const std::string& name, std::function<void(Scene&)> builder) {
    Builders()[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) {
    return Builders().count(name) > 0;
}

void SceneManager::LoadScene(const std::string& name) {
    const auto& builder = BuilderOf(name);
    World& world = World::Get();
    Scene& scene = world.BeginSceneReplacement(name);
    world.BuildInto(scene, builder);
    if (world.onSceneLoaded) world.onSceneLoaded(scene);
    sceneLoaded().Raise(scene);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    BuilderOf(name); // an unknown name fails here, in the caller's frame
    auto operation = std::make_shared<AsyncOperation>();
    operation->sceneName_ = name;
    Pending().push_back(operation);
    return operation;
}

Scene& SceneManager::GetActiveScene() {
    return World::Get().activeScene();
}

Event<Scene&>& SceneManager::sceneLoaded() {
    static Event<Scene&> event;
    return event;
}

void SceneManager::Update() {
    World& world = World::Get();
    // The copy shares the operations with their callers, so progress shows there; a load requested
    // during the pass waits for the next one.
    auto pending = Pending(); // activation may start another load
    for (auto& op : pending) {
        if (op->done_) continue;
        if (!op->built_) {
            // Built in the frame after the request, so whatever shows the loading has been drawn once.
            op->staging_ = &world.CreateStagingScene(op->sceneName_);
            world.BuildInto(*op->staging_, BuilderOf(op->sceneName_));
            op->built_ = true;
            op->progress_ = 0.9f;
            // Puts activation in the next pass at the earliest, even when it was allowed from the
            // start.
            continue;
        }
        if (!op->allowActivation_) continue;
        world.ActivateStagingScene(*op->staging_);
        op->staging_ = nullptr;
        op->progress_ = 1;
        op->done_ = true;
        // Raised after done_ is set, so listeners see a finished operation.
        sceneLoaded().Raise(world.activeScene());
    }
    // Prunes the live list, not the copy, which keeps loads added during the loop.
    std::erase_if(Pending(), [](const auto& op) { return op->done_; });
}

void SceneManager::Reset() {
    Pending().clear();
}
