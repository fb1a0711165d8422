#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SequenceRunner.h"

// The engine's container of everything alive: every game object and component, the loaded scenes, the
// behaviours in calling order and the timed sequences. There is one World; Engine drives it.
class World {
public:
    // The one world.
    static World& Get();

    // The scene new objects go to: the one being built, else the active scene.
    Scene& targetScene();
    // The active scene.
    Scene& activeScene() { return *active_; }
    // The set of objects that survive scene loads.
    Scene& persistentScene() { return *persistent_; }
    // Root objects of a scene, in creation order.
    std::vector<GameObject*> RootsOf(const Scene& scene) const;
    // Every live object, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // The timed sequences of all behaviours.
    SequenceRunner& sequences() { return sequences_; }

    // Opens a construction batch: components added until the matching EndBatch wake up together at its end,
    // after the builder has set their fields (scenes and templates are built in batches).
    void BeginBatch() { ++batchDepth_; }
    // Closes a construction batch; the outermost one wakes up what was built.
    void EndBatch();

    // Every component of type T in live objects, in creation order.
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // The first component of type T in a live object, or nullptr.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;

    // Engine use by GameObject, Component, Transform and Object.
    GameObject& CreateObject(std::string name);
    void Attached(Component& component);
    void RefreshLive(Component& component, bool deactivating);
    void SetActive(GameObject& object, bool active);
    void OnParentChanged(GameObject& object);
    void QueueStart(Behaviour& behaviour);
    void RequestDestroy(GameObject& object, float delay);
    void RequestDestroy(Component& component, float delay);
    void MoveToPersistent(GameObject& object);
    int RootIndex(const GameObject& object) const;

    // Frame phases, called by Engine in this order.
    void FlushStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void EndOfFrame();
    // Tells every live behaviour that the application went to the background or came back.
    void BroadcastApplicationPause(bool paused);

    // Scene changes, used by SceneManager.
    // Tears down the active scene at once and makes a fresh, empty scene of this name active.
    Scene& BeginSceneReplacement(const std::string& name);
    // Creates a scene that is built but not yet running (a background load).
    Scene& CreateStagingScene(const std::string& name);
    // Runs builder with new objects going into scene, in one batch.
    void BuildInto(Scene& scene, const std::function<void(Scene&)>& builder);
    // Replaces the active scene by a built staging scene and wakes its objects up.
    void ActivateStagingScene(Scene& scene);
    // Drops a staging scene that will not be activated.
    void DiscardStagingScene(Scene& scene);
    // Called when a scene is torn down (engine modules drop their per-scene data).
    std::function<void(Scene&)> onSceneUnloading;
    // Called when a scene has been loaded and its objects woke up.
    std::function<void(Scene&)> onSceneLoaded;
    // Called when an object tree has been moved to the persistent set.
    std::function<void(GameObject&)> onMovedToPersistent;

    // Destroys everything at once and starts over with an empty active scene (fresh-process state).
    void Reset();

private:
    World();
    void TearDown(GameObject& object);
    void TearDown(Component& component);
    void TearDownScene(Scene& scene);
    void PropagateActive(GameObject& object, bool parentActive);
    void SetSceneRecursive(GameObject& object, Scene& scene);
    void Wake(GameObject& object);
    void FreeDestroyed();
    template <class F> void ForEachLiveBehaviour(std::vector<Behaviour*>& list, F&& call);
    void LiveChanged(Component& component, bool live);
    static void PlaceInList(std::vector<Behaviour*>& list, Behaviour& behaviour, bool live);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;
    // The live behaviours in calling order, so a frame phase never looks at the idle ones (the pools hold
    // thousands); the version counts the changes, which may happen while a phase walks a list.
    std::vector<Behaviour*> liveBehaviours_;
    // The live behaviours with a hook of their own for each per-step phase, in calling order too.
    std::vector<Behaviour*> liveFixedUpdates_;
    std::vector<Behaviour*> liveUpdates_;
    std::vector<Behaviour*> liveLateUpdates_;
    uint64_t liveVersion_ = 0;
    uint64_t nextBehaviourOrder_ = 0;
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    struct Delayed {
        Ref<Object> target;
        double at;
    };
    std::vector<Delayed> delayed_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<Scene>> staging_;
    std::vector<std::unique_ptr<Scene>> dying_;
    Scene* building_ = nullptr;
    SequenceRunner sequences_;
    int batchDepth_ = 0;
    bool anyTornDown_ = false;
};

template <class T> std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& object : objects_) {
        if (object->destroyRequested() || !object->scene().isLoaded()) continue;
        if (!includeInactive && !object->activeInHierarchy()) continue;
        for (const auto& c : object->components())
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyRequested()) out.push_back(t);
    }
    return out;
}

template <class T> T* World::FindObjectOfType(bool includeInactive) const {
    for (const auto& object : objects_) {
        if (object->destroyRequested() || !object->scene().isLoaded()) continue;
        if (!includeInactive && !object->activeInHierarchy()) continue;
        for (const auto& c : object->components())
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyRequested()) return t;
    }
    return nullptr;
}
