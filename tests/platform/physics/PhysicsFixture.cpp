/*
 * Supplies the shared parts of the physics tests: a behaviour that records contacts, and helpers
 * that build and step a small world. SetUp and ResetWorld both leave the fixed step at 1/60 s,
 * which RunSeconds reads back to turn a time into a number of frames. Tests build their objects
 * with MakeGround and MakeBox, run frames, then compare the recorder's counters and log.
 */
#include "platform/physics/PhysicsFixture.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"

void ContactRecorder::OnCollisionEnter(const Collision& collision) {
    ++collisionEnters;
    // Later enters still raise the counter and add to the log, but leave the first collision
    // untouched.
    if (!hasEnter) firstEnter = collision;
    hasEnter = true;
    log.push_back("enter:" + collision.collider->name());
}

void ContactRecorder::OnCollisionStay(const Collision&) {
    ++collisionStays;
}

void ContactRecorder::OnCollisionExit(const Collision& collision) {
    ++collisionExits;
    log.push_back("exit:" + collision.collider->name());
}

void ContactRecorder::OnTriggerEnter(Collider& other) {
    ++triggerEnters;
    log.push_back("enter:" + other.name());
}

void ContactRecorder::OnTriggerStay(Collider&) {
    ++triggerStays;
}

void ContactRecorder::OnTriggerExit(Collider& other) {
    ++triggerExits;
    log.push_back("exit:" + other.name());
}

void PhysicsTest::SetUp() {
    EngineTest::SetUp();
    Time::SetFixedDeltaTime(1.0f / 60.0f);
}

std::shared_ptr<Mesh> PhysicsTest::FlatMesh(float halfSize, float y, int cells) {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> triangles;
    // cells must be at least 1, as it is the divisor. With halfSize 50 and 4 cells the step is 25,
    // giving 5 x 5 vertices and 32 triangles.
    float step = 2.0f * halfSize / static_cast<float>(cells);
    for (int row = 0; row <= cells; ++row)
        for (int column = 0; column <= cells; ++column)
            vertices.emplace_back(-halfSize + column * step, y, -halfSize + row * step);
    auto at = [cells](int column, int row) { return static_cast<uint32_t>(row * (cells + 1) + column); };
    for (int row = 0; row < cells; ++row) {
        for (int column = 0; column < cells; ++column) {
            // Both triangles of a cell list their corners so that the cross product of their edges
            // points to +y; swapping two indices would turn the face downwards.
            triangles.insert(triangles.end(), {at(column, row), at(column, row + 1), at(column + 1, row)});
            triangles.insert(triangles.end(),
                             {at(column + 1, row), at(column, row + 1), at(column + 1, row + 1)});
        }
    }
    auto mesh = std::make_shared<Mesh>("flat");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

MeshCollider& PhysicsTest::MakeGround(const std::string& name, int layer, float halfSize, float y) {
    GameObject& ground = GameObject::Create(name);
    ground.SetLayer(layer);
    auto& collider = ground.AddComponent<MeshCollider>();
    collider.SetSharedMesh(FlatMesh(halfSize, y));
    return collider;
}

Rigidbody& PhysicsTest::MakeBox(const std::string& name, glm::vec3 position, glm::vec3 size, float mass,
                                int layer) {
    GameObject& box = GameObject::Create(name);
    box.SetLayer(layer);
    box.transform().SetPosition(position);
    box.AddComponent<BoxCollider>().SetSize(size);
    auto& body = box.AddComponent<Rigidbody>();
    body.SetMass(mass);
    return body;
}

void PhysicsTest::ResetWorld() {
    Engine::Reset();
    Time::SetFixedDeltaTime(1.0f / 60.0f);
}

void PhysicsTest::RunSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.5 s gives 30.5, cut to 30. Without it a quotient
    // just under 30 would lose a frame.
    Engine::RunFrames(static_cast<int>(seconds / Time::fixedDeltaTime() + 0.5f));
}
