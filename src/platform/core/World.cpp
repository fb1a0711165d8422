/*
 * Owns the game objects and takes their components from attaching through waking, going live and
 * teardown to being freed. RefreshLive is the gate for waking: new components, ended batches,
 * activity changes and staged scenes reach it, and it compares their flags with the state they
 * should be in. Behaviours that go live enter lists sorted by order number, which the frame phases
 * walk even while hooks change them. Destruction has two steps: teardown runs the callbacks and
 * marks components, and the memory is released later by EndOfFrame or Reset, so raw pointers stay
 * usable in between.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace {
// OnDestroy handlers may destroy more objects; this many rounds per frame is far beyond any real chain.
constexpr int kMaxDestroyRounds = 64;
} // namespace

World& World::Get() {
    static World world;
    return world;
}

// Both scenes start live, so objects made before the first scene load can wake at once. A staging
// scene gets this flag only in ActivateStagingScene.
World::World()
    : active_(std::make_unique<Scene>("Untitled")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", true)) {
    active_->live_ = true;
    persistent_->live_ = true;
}

Scene& World::targetScene() {
    return building_ ? *building_ : *active_;
}

// Scans all objects and returns a snapshot that callers can walk while hooks create more. Objects
// already marked for destruction are left out.
std::vector<GameObject*> World::RootsOf(const Scene& scene) const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_)
        if (object->scene_ == &scene && !object->transform_->parent_ && !object->destroyRequested())
            roots.push_back(object.get());
    return roots;
}

// Gives 0 for an object that is not among the roots, such as a child, so 0 alone does not prove
// that it is the first root.
int World::RootIndex(const GameObject& object) const {
    auto roots = RootsOf(*object.scene_);
    auto it = std::find(roots.begin(), roots.end(), &object);
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
}

GameObject& World::CreateObject(std::string name) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject& ref = *object;
    ref.scene_ = &targetScene();
    objects_.push_back(std::move(object));
    return ref;
}

// Order numbers only grow and are not reused, which gives each behaviour a fixed, unique place in
// the calling order. OnAttached runs at once even inside a batch; only waking is put off.
void World::Attached(Component& component) {
    if (auto* behaviour = ComponentCast<Behaviour>(&component)) {
        behaviour->order_ = nextBehaviourOrder_++;
        behaviours_.push_back(behaviour);
    }
    component.OnAttached();
    if (batchDepth_ > 0) {
        // The flag also makes RefreshLive refuse the component, so activating the object during
        // the build cannot wake it before its fields are set.
        component.pendingAwake_ = true;
        pendingAwake_.emplace_back(component);
        return;
    }
    RefreshLive(component, false);
}

void World::EndBatch() {
    if (batchDepth_ <= 0) throw std::logic_error("World::EndBatch without BeginBatch");
    if (--batchDepth_ > 0) return;
    // Waking up may build more (a template instantiated in Awake), so take the list as it stands.
    while (!pendingAwake_.empty()) {
        auto pending = std::move(pendingAwake_);
        pendingAwake_.clear();
        // All flags are cleared before the first wake-up, so an OnAwake that activates another
        // object of the same batch finds its components ready to wake. Components destroyed
        // meanwhile are skipped through their empty refs.
        for (auto& ref : pending)
            if (ref) ref->pendingAwake_ = false;
        for (auto& ref : pending)
            if (ref) RefreshLive(*ref, false);
    }
}

// Wakes a component at most once, then switches it live or idle if its flags call for a change. A
// disabled component on an active object still wakes but does not go live. Repeating the call
// without a change of flags runs no callback, except OnDeactivated when deactivating is set.
void World::RefreshLive(Component& c, bool deactivating) {
    GameObject& object = *c.gameObject_;
    auto canWake = [&] {
        return object.activeInHierarchy_ && object.scene_->live_ && !c.pendingAwake_ && !c.tornDown_ &&
               !object.destroyRequested();
    };
    if (canWake() && !c.awoken_) {
        // Set before the call, so that a nested refresh from within OnAwake does not wake the
        // component twice.
        c.awoken_ = true;
        c.OnAwake();
    }
    // The conditions are tested again because OnAwake may have deactivated the object, disabled
    // the component or asked for destruction.
    bool live = canWake() && c.awoken_ && c.enabled_ && !c.destroyRequested();
    if (live != c.live_) {
        c.live_ = live;
        LiveChanged(c, live);
        c.OnLiveChanged(live);
    }
    if (deactivating) c.OnDeactivated();
}

// Removal uses the same phase bits as insertion, so phases_ must not change while the behaviour is
// live, or a list would keep a stale pointer.
void World::LiveChanged(Component& component, bool live) {
    auto* behaviour = ComponentCast<Behaviour>(&component);
    if (!behaviour) return;
    PlaceInList(liveBehaviours_, *behaviour, live);
    const uint8_t phases = behaviour->phases_;
    if (phases & Behaviour::kFixedUpdatePhase) PlaceInList(liveFixedUpdates_, *behaviour, live);
    if (phases & Behaviour::kUpdatePhase) PlaceInList(liveUpdates_, *behaviour, live);
    if (phases & Behaviour::kLateUpdatePhase) PlaceInList(liveLateUpdates_, *behaviour, live);
    ++liveVersion_;
}

// Relies on the list being sorted by unique order numbers. With orders 2, 5, 9, placing 7 finds
// the slot of 9 and inserts before it. Adding a present entry or removing an absent one does
// nothing.
void World::PlaceInList(std::vector<Behaviour*>& list, Behaviour& behaviour, bool live) {
    auto it = std::lower_bound(list.begin(), list.end(), behaviour.order_,
                               [](const Behaviour* b, uint64_t order) { return b->order_ < order; });
    bool present = it != list.end() && *it == &behaviour;
    if (live == present) return;
    if (live)
        list.insert(it, &behaviour);
    else
        list.erase(it);
}

void World::QueueStart(Behaviour& behaviour) {
    if (behaviour.startQueued_ || behaviour.started_) return;
    behaviour.startQueued_ = true;
    startQueue_.emplace_back(behaviour);
}

void World::FlushStarts() {
    // A Start may enable more behaviours; they start in this same flush.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i].get();
        if (!b) continue;
        // Cleared before the checks, so a behaviour that is idle now can be queued again when it
        // next goes live.
        b->startQueued_ = false;
        if (b->started_ || !b->live_) continue;
        b->started_ = true;
        b->Start();
    }
    startQueue_.clear();
}

template <class F> void World::ForEachLiveBehaviour(std::vector<Behaviour*>& list, F&& call) {
    // Behaviours added during this phase wait for the next one (after their Start). The hooks may switch
    // behaviours on and off: the walk goes on in calling order after the last one called, so one that
    // comes live further on is called in this phase and one that comes live behind it is not.
    const uint64_t limit = nextBehaviourOrder_;
    uint64_t version = liveVersion_;
    size_t i = 0;
    for (;;) {
        if (i >= list.size()) break;
        Behaviour* b = list[i];
        if (b->order_ >= limit) break;
        // Live behaviours whose Start has not run yet are passed over.
        if (b->started_ && !b->tornDown_) call(*b);
        if (liveVersion_ == version) {
            ++i;
            continue;
        }
        // The index may no longer fit, so the place is searched again by order number. With orders
        // 1, 3, 5, if 3 switches itself off the list becomes 1, 5; the search after 3 gives index
        // 1, which is 5, where a plain increment would have skipped it. Reading b here needs its
        // memory intact, so a hook must not run EndOfFrame or Reset.
        version = liveVersion_;
        const uint64_t done = b->order_;
        i = static_cast<size_t>(
            std::upper_bound(list.begin(), list.end(), done,
                             [](uint64_t order, const Behaviour* other) { return order < other->order_; }) -
            list.begin());
    }
}

void World::RunFixedUpdate() {
    ForEachLiveBehaviour(liveFixedUpdates_, [](Behaviour& b) { b.FixedUpdate(); });
}

void World::RunUpdate() {
    ForEachLiveBehaviour(liveUpdates_, [](Behaviour& b) { b.Update(); });
}

void World::RunLateUpdate() {
    ForEachLiveBehaviour(liveLateUpdates_, [](Behaviour& b) { b.LateUpdate(); });
}

void World::BroadcastApplicationPause(bool paused) {
    ForEachLiveBehaviour(liveBehaviours_, [paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void World::SetActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    Transform* parent = object.transform_->parent_;
    PropagateActive(object, parent ? parent->gameObject().activeInHierarchy_ : true);
}

// Stops wherever the combined state stays the same: when a parent is switched on, a child with its
// own flag off stays inactive and its subtree is not visited. Components are refreshed before
// children.
void World::PropagateActive(GameObject& object, bool parentActive) {
    bool now = object.activeSelf_ && parentActive;
    if (now == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = now;
    Ref<GameObject> guard(object);
    for (size_t i = 0; i < object.components_.size(); ++i)
        RefreshLive(*object.components_[i], !now);
    if (!guard) return;
    // Callbacks may re-parent children; walk the children as they were.
    std::vector<Ref<GameObject>> children;
    for (Transform* child : object.transform_->children_)
        children.emplace_back(child->gameObject());
    // A child that was moved elsewhere by a callback is skipped. The current state is passed
    // instead of the earlier result, since a callback may have switched this object again.
    for (auto& child : children)
        if (child && child->transform_->parent_ == object.transform_)
            PropagateActive(*child, object.activeInHierarchy_);
}

void World::SetSceneRecursive(GameObject& object, Scene& scene) {
    object.scene_ = &scene;
    for (Transform* child : object.transform_->children_)
        SetSceneRecursive(child->gameObject(), scene);
}

void World::OnParentChanged(GameObject& object) {
    Transform* parent = object.transform_->parent_;
    // The scene is set before activity is propagated, because RefreshLive looks at the live flag
    // of the object's scene. An object that becomes a root keeps its scene.
    if (parent) SetSceneRecursive(object, *parent->gameObject().scene_);
    PropagateActive(object, parent ? parent->gameObject().activeInHierarchy_ : true);
}

// Moves the whole tree from its root, whichever member was passed. A second call does nothing and
// does not notify again.
void World::MoveToPersistent(GameObject& object) {
    GameObject& root = object.transform_->root().gameObject();
    if (root.scene_ == persistent_.get()) return;
    SetSceneRecursive(root, *persistent_);
    if (onMovedToPersistent) onMovedToPersistent(root);
}

// A delayed request does not mark the object, so it keeps running until EndOfFrame finds it due. A
// delay of zero or less queues it now, and repeated requests are dropped.
void World::RequestDestroy(GameObject& object, float delay) {
    if (delay > 0) {
        delayed_.push_back({Ref<Object>(static_cast<Object&>(object)), Time::timeAsDouble() + delay});
        return;
    }
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    destroyObjects_.push_back(&object);
}

void World::RequestDestroy(Component& component, float delay) {
    if (dynamic_cast<Transform*>(&component))
        throw std::invalid_argument("Destroy: the transform of \"" + component.name() +
                                    "\" cannot be destroyed; destroy its game object");
    if (delay > 0) {
        delayed_.push_back({Ref<Object>(static_cast<Object&>(component)), Time::timeAsDouble() + delay});
        return;
    }
    if (component.destroyRequested_) return;
    component.destroyRequested_ = true;
    destroyComponents_.push_back(&component);
}

// The order is fixed: leave the live lists, deactivate, OnTornDown only if the component ever
// woke, then detach. A repeated call on a finished component returns at once, so overlapping
// requests for an object and its component are harmless.
void World::TearDown(Component& c) {
    if (c.tornDown_) return;
    if (c.live_) {
        c.live_ = false;
        LiveChanged(c, false);
        c.OnLiveChanged(false);
    }
    c.OnDeactivated();
    if (c.awoken_) c.OnTornDown();
    c.OnDetached();
    c.tornDown_ = true;
    c.destroyRequested_ = true;
    anyTornDown_ = true;
}

void World::TearDown(GameObject& object) {
    if (object.transform_->tornDown_) return;
    // Marked first, so that callbacks during the teardown cannot wake this object's components
    // again.
    object.destroyRequested_ = true;
    for (size_t i = 0; i < object.components_.size(); ++i)
        TearDown(*object.components_[i]);
    // Copied because callbacks may re-parent children while the loop runs.
    std::vector<Transform*> children = object.transform_->children_;
    for (Transform* child : children)
        TearDown(child->gameObject());
}

void World::TearDownScene(Scene& scene) {
    for (GameObject* root : RootsOf(scene))
        TearDown(*root);
    // Catches objects the root walk did not reach, such as those created by a callback in the
    // meantime.
    for (const auto& object : objects_)
        if (object->scene_ == &scene && !object->destroyRequested()) TearDown(*object);
    scene.live_ = false;
    if (onSceneUnloading) onSceneUnloading(scene);
}

Scene& World::BeginSceneReplacement(const std::string& name) {
    TearDownScene(*active_);
    // The scene is parked instead of freed, because its torn-down objects still point to it until
    // EndOfFrame releases them.
    dying_.push_back(std::move(active_));
    active_ = std::make_unique<Scene>(name);
    active_->live_ = true;
    return *active_;
}

Scene& World::CreateStagingScene(const std::string& name) {
    staging_.push_back(std::make_unique<Scene>(name));
    return *staging_.back();
}

void World::BuildInto(Scene& scene, const std::function<void(Scene&)>& builder) {
    Scene* previous = building_;
    building_ = &scene;
    BeginBatch();
    try {
        builder(scene);
    } catch (...) {
        // Restored before the batch closes, so objects created while waking go to the earlier
        // target. Closing the batch on failure too keeps the depth balanced; otherwise later
        // components would stay pending forever. Whatever was built before the exception stays in
        // the scene.
        building_ = previous;
        EndBatch();
        throw;
    }
    building_ = previous;
    EndBatch();
}

// Needed when a scene turns live: the activity of its objects does not change then, so
// PropagateActive would return without refreshing anything. Inactive objects are visited too, but
// RefreshLive leaves them asleep.
void World::Wake(GameObject& object) {
    Ref<GameObject> guard(object);
    for (size_t i = 0; i < object.components_.size() && guard; ++i)
        RefreshLive(*object.components_[i], false);
    if (!guard) return;
    std::vector<Ref<GameObject>> children;
    for (Transform* child : object.transform_->children_)
        children.emplace_back(child->gameObject());
    for (auto& child : children)
        if (child) Wake(*child);
}

void World::ActivateStagingScene(Scene& scene) {
    auto it = std::find_if(staging_.begin(), staging_.end(), [&](auto& s) { return s.get() == &scene; });
    if (it == staging_.end()) throw std::logic_error("World::ActivateStagingScene: not a staging scene");
    std::unique_ptr<Scene> next = std::move(*it);
    staging_.erase(it);
    TearDownScene(*active_);
    dying_.push_back(std::move(active_));
    active_ = std::move(next);
    // Must come before the wake-up, since RefreshLive refuses components of a scene that is not
    // live.
    active_->live_ = true;
    for (GameObject* root : RootsOf(*active_))
        Wake(*root);
    if (onSceneLoaded) onSceneLoaded(*active_);
}

void World::DiscardStagingScene(Scene& scene) {
    auto it = std::find_if(staging_.begin(), staging_.end(), [&](auto& s) { return s.get() == &scene; });
    if (it == staging_.end()) return;
    TearDownScene(scene);
    dying_.push_back(std::move(*it));
    staging_.erase(it);
}

void World::EndOfFrame() {
    double now = Time::timeAsDouble();
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        if (!it->target) {
            it = delayed_.erase(it);
        } else if (now + 1e-9 >= it->at) {
            Object* target = it->target.get();
            it = delayed_.erase(it);
            if (auto* object = dynamic_cast<GameObject*>(target))
                RequestDestroy(*object, 0);
            else if (auto* component = dynamic_cast<Component*>(target))
                RequestDestroy(*component, 0);
        } else {
            ++it;
        }
    }
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        if (destroyObjects_.empty() && destroyComponents_.empty()) break;
        // Takes the queues as they stand; requests made by callbacks during this round fill the
        // emptied queues and are handled in the next one.
        auto objects = std::move(destroyObjects_);
        auto components = std::move(destroyComponents_);
        destroyObjects_.clear();
        destroyComponents_.clear();
        for (GameObject* object : objects)
            TearDown(*object);
        for (Component* component : components)
            TearDown(*component);
        if (round == kMaxDestroyRounds - 1 && (!destroyObjects_.empty() || !destroyComponents_.empty()))
            Debug::LogError("Destroy: OnDestroy handlers keep destroying objects; the rest waits a frame");
    }
    // Objects are freed before the parked scenes, because they hold pointers to them.
    FreeDestroyed();
    dying_.clear();
}

void World::FreeDestroyed() {
    if (!anyTornDown_) return;
    anyTornDown_ = false;
    // Raw pointers are purged before their targets are freed. The live lists need no purge, as
    // TearDown has already taken the behaviour out of them.
    std::erase_if(behaviours_, [](Behaviour* b) { return b->tornDown_; });
    std::erase_if(startQueue_, [](const Ref<Behaviour>& b) { return !b || b->tornDown_; });
    // Lone components first, then whole objects (children with their parents).
    for (const auto& object : objects_) {
        if (object->destroyRequested_) continue;
        auto& list = object->components_;
        std::erase_if(list, [](const std::unique_ptr<Component>& c) { return c->tornDown_; });
    }
    for (const auto& object : objects_) {
        if (!object->destroyRequested_) continue;
        Transform* t = object->transform_;
        // Only the top of a dying tree is unlinked from a surviving parent; links between dying
        // objects are cut further down.
        if (t->parent_ && !t->parent_->gameObject().destroyRequested_) t->DetachFromParent();
    }
    std::vector<std::unique_ptr<GameObject>> dead;
    std::erase_if(objects_, [&](std::unique_ptr<GameObject>& object) {
        // An object that was requested but not yet torn down stays for a later frame, so its
        // callbacks still run before it is freed.
        if (!object->destroyRequested_ || !object->transform_->tornDown_) return false;
        // Ownership is moved out first, so destructors run only once objects_ is complete and
        // consistent again.
        dead.push_back(std::move(object));
        return true;
    });
    // Cut the hierarchy before freeing so no destructor follows a pointer into a freed object.
    for (auto& object : dead) {
        object->transform_->parent_ = nullptr;
        object->transform_->children_.clear();
    }
    dead.clear();
}

void World::Reset() {
    sequences_.StopAll();
    batchDepth_ = 0;
    building_ = nullptr;
    pendingAwake_.clear();
    for (auto& scene : staging_)
        TearDownScene(*scene);
    TearDownScene(*active_);
    TearDownScene(*persistent_);
    // Whatever is left (an object whose destruction was asked for this frame, one made while the scenes were
    // torn down) is torn down too, so that no component is freed without leaving the systems it joined.
    for (size_t i = 0; i < objects_.size(); ++i)
        TearDown(*objects_[i]);
    destroyObjects_.clear();
    destroyComponents_.clear();
    delayed_.clear();
    // Marks every object and forces the flag below, so FreeDestroyed takes them all and does not
    // return early.
    for (auto& object : objects_)
        object->destroyRequested_ = true;
    anyTornDown_ = true;
    FreeDestroyed();
    objects_.clear();
    behaviours_.clear();
    liveBehaviours_.clear();
    liveFixedUpdates_.clear();
    liveUpdates_.clear();
    liveLateUpdates_.clear();
    // The version is raised, not set back to zero, so a walk can tell that its list changed. Order
    // numbers carry on from before as well.
    ++liveVersion_;
    startQueue_.clear();
    staging_.clear();
    dying_.clear();
    active_ = std::make_unique<Scene>("Untitled");
    active_->live_ = true;
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", true);
    persistent_->live_ = true;
}
