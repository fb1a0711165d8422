#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "support/EngineFixture.h"

class Mesh;
class MeshCollider;
class Rigidbody;

// Counts the contact and trigger messages its object receives and keeps the last collision.
class ContactRecorder : public Behaviour {
public:
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    int collisionEnters = 0, collisionStays = 0, collisionExits = 0;
    int triggerEnters = 0, triggerStays = 0, triggerExits = 0;
    Collision firstEnter;
    bool hasEnter = false;
    std::vector<std::string> log; // "enter:name", "exit:name", ... for triggers and collisions
};

// A test world at 60 fixed steps per second, with helpers that build grounds, boxes and balls.
class PhysicsTest : public EngineTest {
protected:
    void SetUp() override;

    // A flat square of triangles at height y, halfSize metres each way from the origin.
    static std::shared_ptr<Mesh> FlatMesh(float halfSize, float y = 0.0f, int cells = 4);
    // A static object holding a mesh collider of a flat square.
    static MeshCollider& MakeGround(const std::string& name, int layer = 0, float halfSize = 50.0f,
                                    float y = 0.0f);
    // A dynamic box of the given size and mass.
    static Rigidbody& MakeBox(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f),
                              float mass = 1.0f, int layer = 0);
    // Back to a fresh process within a test (for tables of cases), again at 60 steps per second.
    static void ResetWorld();
    // Runs frames until the time has passed (one fixed step per frame).
    static void RunSeconds(float seconds);
};
