#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/Collision.h"
#include "platform/physics/ContactPoint.h"

class Behaviour;
class Collider;
class GameObject;
class PhysicsScene;

// Follows which colliders touch from one physics step to the next and turns that into the enter, stay and
// exit messages of contacts and triggers. Every enter is matched by exactly one exit, also when a collider
// is disabled, deactivated or destroyed while touching.
class ContactTracker {
public:
    // Reads this step's touching pairs out of the worlds and queues their messages.
    void Gather(const std::vector<PhysicsScene*>& scenes);
    // Delivers the queued messages to the behaviours.
    void Dispatch();
    // A collider leaves the world: its pairs end (their exits go out at once, or after the messages being
    // delivered).
    void EndPairsOf(const Collider& collider);
    // Forgets every pair (fresh start).
    void Clear();

private:
    struct Key {
        const Collider* a;
        const Collider* b;
    };
    // A key and where its pair or touch is; lists of these are kept sorted for lookups that allocate nothing.
    struct Indexed {
        Key key;
        size_t index;
    };
    struct Pair {
        Collider* a;
        Collider* b;
        uint64_t id;
        bool trigger;
        bool entered;
        bool seen;
    };
    // What one pair touched with during this step, seen from collider a.
    struct Touch {
        Collider* a;
        Collider* b;
        bool trigger;
        bool merged;
        glm::vec3 impulse;
        glm::vec3 firstPoint;
        bool hasPoint;
        std::vector<ContactPoint> contacts;
    };
    enum class Phase { Enter, Stay, Exit };
    struct Message {
        Phase phase;
        bool trigger;
        Collider* a;
        Collider* b;
        uint64_t pairId;
        int touch; // index into touches_, or -1
    };

    static bool Less(const Indexed& x, const Indexed& y);
    Touch& TouchFor(Collider* first, Collider* second, bool trigger);
    void MergeTouches();
    void RebuildIndex();
    // Position of the pair in pairs_, or pairs_.size() when there is none.
    size_t FindPair(const Collider* a, const Collider* b) const;
    void Deliver(const Message& message);
    void DeliverCollision(const Message& message, bool flipped);
    template <class Call> static void Notify(Collider& self, Call&& call);
    static glm::vec3 PointVelocity(const Collider& collider, const glm::vec3& point, bool beforeStep);

    std::vector<Pair> pairs_; // in the order they began
    std::vector<Indexed> pairKeys_;
    std::vector<Touch> touches_; // this step's, in the order the worlds reported them; slots are reused
    size_t touchCount_ = 0;
    std::vector<Indexed> touchKeys_;
    std::vector<uint64_t> continuing_;
    std::vector<Message> messages_;
    Collision scratch_;
    uint64_t nextId_ = 1;
    bool dispatching_ = false;
};
