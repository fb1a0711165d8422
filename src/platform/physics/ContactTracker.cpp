/*
 * Turns Bullet's contact points into enter, stay and exit calls on behaviours. Gather collects the
 * points of all given worlds into one touch per collider pair, compares these with the pairs
 * remembered from the step before and queues messages; Dispatch then delivers them. Messages refer
 * to touches by index, so they must go out before the next Gather refills those slots. pairKeys_
 * is a sorted index into pairs_ and has to be rebuilt whenever pairs are added or removed.
 * EndPairsOf ends pairs between steps or from inside a handler.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <functional>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/Rigidbody.h"

using BulletConvert::ToGlm;

namespace {
// Resets a flag however the block is left (a behaviour's handler may throw).
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    // A copy would clear the flag when it is destroyed, while the original block is still running.
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};
} // namespace

// std::less gives a total order even for pointers to unrelated objects, which the built-in
// comparison does not promise. The index breaks ties, so equal pairs sort in the order they were
// added.
bool ContactTracker::Less(const Indexed& x, const Indexed& y) {
    std::less<const Collider*> less;
    if (x.key.a != y.key.a) return less(x.key.a, y.key.a);
    if (x.key.b != y.key.b) return less(x.key.b, y.key.b);
    return x.index < y.index;
}

// Stores the collider that orders first as a, so (A, B) and (B, A) share one touch. Only the
// latest touch is checked for a match; a pair that comes up again later gets a second touch, which
// MergeTouches folds in. The returned reference holds only until the next call, because the vector
// may grow.
ContactTracker::Touch& ContactTracker::TouchFor(Collider* first, Collider* second, bool trigger) {
    if (std::less<const Collider*>()(second, first)) std::swap(first, second);
    // The points of one manifold nearly always belong to the same pair.
    if (touchCount_ > 0) {
        Touch& last = touches_[touchCount_ - 1];
        if (last.a == first && last.b == second) return last;
    }
    // touches_ never shrinks here: touchCount_ says how many slots are in use, and old slots are
    // recycled with their contact memory. Every field must therefore be reset below.
    if (touchCount_ == touches_.size()) touches_.emplace_back();
    Touch& touch = touches_[touchCount_++];
    touch.a = first;
    touch.b = second;
    touch.trigger = trigger;
    touch.merged = false;
    touch.impulse = glm::vec3(0.0f);
    touch.firstPoint = glm::vec3(0.0f);
    touch.hasPoint = false;
    touch.contacts.clear();
    return touch;
}

// Folds touches of the same pair into the earliest one, so that a pair gets one message per step.
// Sorting a separate key list brings duplicates together without disturbing the order in which the
// touches were reported.
void ContactTracker::MergeTouches() {
    touchKeys_.clear();
    for (size_t i = 0; i < touchCount_; ++i)
        touchKeys_.push_back({{touches_[i].a, touches_[i].b}, i});
    std::sort(touchKeys_.begin(), touchKeys_.end(), Less);
    for (size_t i = 1; i < touchKeys_.size(); ++i) {
        const Indexed& previous = touchKeys_[i - 1];
        Indexed& current = touchKeys_[i];
        if (current.key.a != previous.key.a || current.key.b != previous.key.b) continue;
        Touch& into = touches_[previous.index];
        Touch& from = touches_[current.index];
        into.impulse += from.impulse;
        into.contacts.insert(into.contacts.end(), from.contacts.begin(), from.contacts.end());
        from.merged = true;
        // Passing the surviving index along lets a run of duplicates end in one place: for touches
        // 0, 2 and 5 of one pair, 2 merges into 0 and then 5 also merges into 0, not into the
        // retired 2.
        current.index = previous.index;
    }
    size_t kept = 0;
    for (size_t i = 0; i < touchCount_; ++i) {
        if (touches_[i].merged) continue;
        // Swapping closes the gaps while keeping the order of the survivors, and leaves the
        // retired slots with their allocated contact lists for reuse.
        if (kept != i) std::swap(touches_[kept], touches_[i]);
        ++kept;
    }
    touchCount_ = kept;
}

void ContactTracker::RebuildIndex() {
    pairKeys_.clear();
    for (size_t i = 0; i < pairs_.size(); ++i)
        pairKeys_.push_back({{pairs_[i].a, pairs_[i].b}, i});
    std::sort(pairKeys_.begin(), pairKeys_.end(), Less);
}

// Takes the two colliders in either order and returns pairs_.size() when the pair is unknown. The
// probe's index 0 sorts no later than a real entry with the same key, so lower_bound lands on that
// entry if there is one.
size_t ContactTracker::FindPair(const Collider* a, const Collider* b) const {
    if (std::less<const Collider*>()(b, a)) std::swap(a, b);
    Indexed probe{{a, b}, 0};
    auto it = std::lower_bound(pairKeys_.begin(), pairKeys_.end(), probe, Less);
    if (it == pairKeys_.end() || it->key.a != a || it->key.b != b) return pairs_.size();
    return it->index;
}

void ContactTracker::Gather(const std::vector<PhysicsScene*>& scenes) {
    touchCount_ = 0;
    for (PhysicsScene* scene : scenes) {
        btDispatcher* dispatcher = scene->world().getDispatcher();
        int manifolds = dispatcher->getNumManifolds();
        for (int m = 0; m < manifolds; ++m) {
            btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
            int points = manifold->getNumContacts();
            for (int p = 0; p < points; ++p) {
                const btManifoldPoint& point = manifold->getContactPoint(p);
                Collider* first = PhysicsScene::Resolve(manifold->getBody0(), point.m_index0);
                Collider* second = PhysicsScene::Resolve(manifold->getBody1(), point.m_index1);
                if (!first || !second || first == second) continue;
                if (!Physics::LayersCollide(first->gameObject().layer(), second->gameObject().layer()))
                    continue;
                bool trigger = first->isTrigger() || second->isTrigger();
                Touch& touch = TouchFor(first, second, trigger);
                // Bullet gives one point on each surface; the midpoint stands for the contact.
                glm::vec3 where = ToGlm(point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
                if (!touch.hasPoint) touch.firstPoint = where;
                touch.hasPoint = true;
                // Triggers need only the pair and a first point, so they gather no impulse or
                // contacts.
                if (trigger) continue;
                // The solver's impulses on body 0: along the normal (which points from body 1 towards
                // body 0) and along the two friction directions.
                glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
                glm::vec3 impulse = normal * point.m_appliedImpulse +
                                    ToGlm(point.m_lateralFrictionDir1) * point.m_appliedImpulseLateral1 +
                                    ToGlm(point.m_lateralFrictionDir2) * point.m_appliedImpulseLateral2;
                // Impulse and normal are kept as seen from touch.a. If body 0's collider was
                // stored as b, a normal of (0, 1, 0) towards b is saved as (0, -1, 0) towards a,
                // and the impulse changes sign likewise.
                bool flipped = touch.a != first;
                touch.impulse += flipped ? -impulse : impulse;
                touch.contacts.push_back(
                    {where, flipped ? -normal : normal, point.getDistance(), touch.a, touch.b});
            }
        }
    }

    MergeTouches();

    // Compare with the pairs of the last step: exits first, in the order the pairs began, then stays and
    // enters in the order the worlds report them.
    for (Pair& pair : pairs_)
        pair.seen = false;
    std::vector<uint64_t>& continuing = continuing_;
    // Zero marks a touch with no earlier pair, so the numbering of pairs must never hand out 0.
    continuing.assign(touchCount_, 0); // the pair id of a touch that goes on from the last step
    for (size_t i = 0; i < touchCount_; ++i) {
        size_t index = FindPair(touches_[i].a, touches_[i].b);
        if (index == pairs_.size()) continue;
        pairs_[index].seen = true;
        continuing[i] = pairs_[index].id;
    }
    // A pair whose enter was never delivered ends without an exit. The message carries -1 because
    // no touch of this step belongs to it.
    for (const Pair& pair : pairs_)
        if (!pair.seen && pair.entered)
            messages_.push_back({Phase::Exit, pair.trigger, pair.a, pair.b, pair.id, -1});
    // Must follow the exit messages, which read the pairs removed here. Positions in pairs_ shift,
    // so the indices found above are no longer valid; that is why continuing holds ids.
    std::erase_if(pairs_, [](const Pair& pair) { return !pair.seen; });
    for (size_t i = 0; i < touchCount_; ++i) {
        const Touch& touch = touches_[i];
        int index = static_cast<int>(i);
        if (continuing[i]) {
            messages_.push_back({Phase::Stay, touch.trigger, touch.a, touch.b, continuing[i], index});
        } else {
            uint64_t id = nextId_++;
            pairs_.push_back({touch.a, touch.b, id, touch.trigger, false, true});
            messages_.push_back({Phase::Enter, touch.trigger, touch.a, touch.b, id, index});
        }
    }
    // Dispatch looks up pairs before each enter and stay, so the index has to match the new list
    // by then.
    RebuildIndex();
}

// Sends the queued messages in order. A call from inside a handler returns at once; the outer loop
// checks the size each round, so it also reaches messages that handlers append.
void ContactTracker::Dispatch() {
    if (dispatching_) return;
    FlagScope scope(dispatching_);
    for (size_t i = 0; i < messages_.size(); ++i) {
        // Taken as a copy, because a handler that ends a pair appends to messages_ and may move
        // its storage.
        Message message = messages_[i];
        if (message.phase != Phase::Exit) {
            // A pair that ended while the messages were going out (a collider was switched off in a
            // handler) gets no enter or stay after its exit.
            size_t index = FindPair(message.a, message.b);
            // If a handler for one pair switches off a collider that also touches in pair 8, pair
            // 8 is removed and its exit appended; the stay still waiting for 8 is then skipped
            // here. Comparing ids also rules out a newer pair of the same two colliders.
            if (index == pairs_.size() || pairs_[index].id != message.pairId) continue;
            // Set before delivery, so that a handler which ends this very pair still causes an
            // exit to be queued.
            if (message.phase == Phase::Enter) pairs_[index].entered = true;
        }
        try {
            Deliver(message);
        } catch (...) {
            // The remaining messages are dropped, so the next dispatch does not send the delivered
            // ones again.
            messages_.clear();
            throw;
        }
    }
    messages_.clear();
}

// Ends every pair the collider is part of and queues exits for those that were entered. Outside a
// dispatch the exits go out before this returns, together with anything already queued; inside
// one, the running loop sends them.
void ContactTracker::EndPairsOf(const Collider& collider) {
    bool any = false;
    for (const Pair& pair : pairs_) {
        if (pair.a != &collider && pair.b != &collider) continue;
        any = true;
        if (pair.entered) messages_.push_back({Phase::Exit, pair.trigger, pair.a, pair.b, pair.id, -1});
    }
    if (!any) return;
    // The queued exits hold their own copies of what they need from the pair, so it can go before
    // they are delivered.
    std::erase_if(pairs_, [&](const Pair& pair) { return pair.a == &collider || pair.b == &collider; });
    RebuildIndex();
    if (!dispatching_) Dispatch();
}

// Forgets all pairs without sending exits. Called from a handler, it also ends the running
// dispatch, since the loop then finds no messages left.
void ContactTracker::Clear() {
    pairs_.clear();
    pairKeys_.clear();
    touchCount_ = 0;
    messages_.clear();
}

// Calls the behaviours on the collider's object, then those on its rigid body's object. Neither an
// inactive object nor one due for destruction is told.
template <class Call> void ContactTracker::Notify(Collider& self, Call&& call) {
    auto visit = [&](GameObject& object) {
        if (!object.activeInHierarchy() || object.destroyRequested()) return;
        // A handler may add components; the list is read afresh each time round.
        for (size_t i = 0; i < object.components().size(); ++i) {
            auto* behaviour = ComponentCast<Behaviour>(object.components()[i].get());
            // Checked for each behaviour in turn, because an earlier handler in this loop may have
            // requested its destruction.
            if (behaviour && !behaviour->destroyRequested()) call(*behaviour);
        }
    };
    visit(self.gameObject());
    Rigidbody* body = self.attachedRigidbody();
    // A collider on the same object as its body must not notify that object twice.
    if (body && &body->gameObject() != &self.gameObject()) visit(body->gameObject());
}

// Velocity of a body at a point is its linear velocity plus spin crossed with the arm from its
// centre: a spin of (0, 0, 2) and an arm of (1, 0, 0) add (0, 2, 0). Before-step values are used
// for an enter, as the solver has already changed the velocity of a body that is not kinematic.
// Without a body the result is zero.
glm::vec3 ContactTracker::PointVelocity(const Collider& collider, const glm::vec3& point, bool beforeStep) {
    const Rigidbody* body = collider.attachedRigidbody();
    if (!body || !body->body_) return glm::vec3(0.0f);
    if (beforeStep && !body->isKinematic())
        return body->preVelocity_ + glm::cross(body->preAngularVelocity_, point - body->preCenter_);
    return body->GetPointVelocity(point);
}

// Both colliders are told, a first and then b, each with the other one as the argument.
void ContactTracker::Deliver(const Message& message) {
    if (message.trigger) {
        auto send = [&](Collider& self, Collider& other) {
            Notify(self, [&](Behaviour& behaviour) {
                switch (message.phase) {
                case Phase::Enter:
                    behaviour.OnTriggerEnter(other);
                    break;
                case Phase::Stay:
                    behaviour.OnTriggerStay(other);
                    break;
                case Phase::Exit:
                    behaviour.OnTriggerExit(other);
                    break;
                }
            });
        };
        send(*message.a, *message.b);
        send(*message.b, *message.a);
        return;
    }
    DeliverCollision(message, false);
    DeliverCollision(message, true);
}

// Describes the contact from one side. Touches are stored from a's side, so for b the impulse and
// normals are negated and the two colliders of each point change places.
void ContactTracker::DeliverCollision(const Message& message, bool flipped) {
    Collider& self = flipped ? *message.b : *message.a;
    Collider& other = flipped ? *message.a : *message.b;
    // One object is reused for each delivery to save allocating the contact list, so its content
    // lasts only until the next one. Dispatch does not nest, which keeps it from being overwritten
    // while a handler reads it.
    Collision& collision = scratch_;
    collision.collider = &other;
    collision.gameObject = &other.gameObject();
    collision.rigidbody = other.attachedRigidbody();
    collision.contacts.clear();
    if (message.touch >= 0) {
        const Touch& touch = touches_[static_cast<size_t>(message.touch)];
        bool before = message.phase == Phase::Enter;
        // Other minus self: if the other falls at (0, -5, 0) onto a static collider, that collider
        // sees (0, -5, 0) and the falling one sees (0, 5, 0).
        collision.relativeVelocity =
            PointVelocity(other, touch.firstPoint, before) - PointVelocity(self, touch.firstPoint, before);
        collision.impulse = flipped ? -touch.impulse : touch.impulse;
        for (const ContactPoint& c : touch.contacts)
            collision.contacts.push_back(
                flipped ? ContactPoint{c.point, -c.normal, c.separation, c.otherCollider, c.thisCollider}
                        : c);
    } else {
        // An exit has no contact point, so only the linear velocities count and spin is left out;
        // a side without a body adds nothing.
        glm::vec3 velocity(0.0f);
        if (const Rigidbody* body = other.attachedRigidbody()) velocity += body->velocity();
        if (const Rigidbody* body = self.attachedRigidbody()) velocity -= body->velocity();
        collision.relativeVelocity = velocity;
        collision.impulse = glm::vec3(0.0f);
    }
    Notify(self, [&](Behaviour& behaviour) {
        switch (message.phase) {
        case Phase::Enter:
            behaviour.OnCollisionEnter(collision);
            break;
        case Phase::Stay:
            behaviour.OnCollisionStay(collision);
            break;
        case Phase::Exit:
            behaviour.OnCollisionExit(collision);
            break;
        }
    });
}
