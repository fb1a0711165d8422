#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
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
        bool operator==(const Key& other) const { return a == other.a && b == other.b; }
    };
    struct KeyHash {
        size_t operator()(const Key& key) const {
            return std::hash<const void*>()(key.a) * 31u ^ std::hash<const void*>()(key.b);
        }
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

    Touch& TouchFor(Collider* first, Collider* second, bool trigger);
    void RebuildIndex();
    void Deliver(const Message& message);
    void DeliverCollision(const Message& message, bool flipped);
    template <class Call> static void Notify(Collider& self, Call&& call);
    static glm::vec3 PointVelocity(const Collider& collider, const glm::vec3& point, bool beforeStep);

    std::vector<Pair> pairs_;
    std::unordered_map<Key, size_t, KeyHash> pairIndex_;
    std::vector<Touch> touches_;
    size_t touchCount_ = 0;
    std::unordered_map<Key, size_t, KeyHash> touchIndex_;
    std::vector<uint64_t> continuing_;
    std::vector<Message> messages_;
    Collision scratch_;
    uint64_t nextId_ = 1;
    bool dispatching_ = false;
};
