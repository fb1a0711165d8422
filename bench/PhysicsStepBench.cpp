// One physics step of a scene shaped like a delivery run: the car on four wheels driving down the road,
// 34 road segments and 18 ground segments as mesh colliders, 10 traffic boxes driving along, 300 pickups.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Mesh.h"

namespace {
constexpr int kRoadSegments = 34;
constexpr float kSegmentLength = 50.0f; // ten 5 m road steps
constexpr float kRoadHalfWidth = 7.5f;
constexpr int kGroundColumns = 3, kGroundRows = 6; // 18 ground segments under and beside the road
constexpr float kGroundSize = 290.0f;
constexpr int kGroundCells = 20;
constexpr int kTraffic = 10;
constexpr int kPickups = 300;
// 34 segments of 50 m make 1700 m of road, and the run ends at 1550 m, so the car still has road
// beneath it when it is sent back.
constexpr float kRunLength = kRoadSegments * kSegmentLength - 150.0f;

// Counts the hits reported to the car, as the car's collision forwarder does.
class HitCounter : public Behaviour {
public:
    // Only contacts that push the car upwards count as hits.
    void OnCollisionEnter(const Collision& collision) override { hits += collision.impulse.y > 0 ? 1 : 0; }
    // Counts every trigger entered. The coins stay in place after being touched, so the total
    // keeps growing over successive runs.
    void OnTriggerEnter(Collider&) override { ++pickups; }
    int hits = 0, pickups = 0;
};

// Takes world coordinates and returns heights between -1.0 and 0.2.
float Hill(float x, float z) {
    return 0.6f * std::sin(x * 0.05f) * std::cos(z * 0.04f) - 0.4f;
}

// The vertices are already in world space, so the segment objects stay at the origin. The last row
// of one segment has the same z, and therefore the same height, as the first row of the next,
// which leaves no step at the joint.
std::shared_ptr<Mesh> RoadMesh(int segment) {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> triangles;
    const int rows = 11, columns = 4;
    float z0 = segment * kSegmentLength;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            float z = z0 + r * kSegmentLength / (rows - 1);
            vertices.emplace_back(-kRoadHalfWidth + c * 2.0f * kRoadHalfWidth / (columns - 1),
                                  0.05f * std::sin(z * 0.01f), z);
        }
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c) {
            // a is a vertex and b the one behind it in the next row. For r = 1, c = 2 they are 6
            // and 10, giving triangles 6, 10, 7 and 7, 10, 11.
            uint32_t a = r * columns + c, b = a + columns;
            triangles.insert(triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    auto mesh = std::make_shared<Mesh>("road");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

// The x and z of the vertices are local to the segment, but the height is sampled at the world
// position, with origin.y holding the world z. The object must therefore be placed at the same
// origin, and neighbouring segments then meet at equal heights.
std::shared_ptr<Mesh> GroundMesh(glm::vec2 origin) {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> triangles;
    float cell = kGroundSize / kGroundCells;
    // The loops include the last index because 20 cells need 21 vertices per row, which is also
    // the row stride used for the indices below.
    for (int r = 0; r <= kGroundCells; ++r)
        for (int c = 0; c <= kGroundCells; ++c) {
            float x = c * cell, z = r * cell;
            vertices.emplace_back(x, Hill(origin.x + x, origin.y + z), z);
        }
    for (int r = 0; r < kGroundCells; ++r)
        for (int c = 0; c < kGroundCells; ++c) {
            uint32_t a = r * (kGroundCells + 1) + c, b = a + kGroundCells + 1;
            triangles.insert(triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    auto mesh = std::make_shared<Mesh>("ground");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

// Owns the set-up and driving of the simulated run. The constructor resets the engine, builds the
// colliders and bodies and lets them settle; after that each Step applies forces and advances the
// physics once. Restart reuses the same bodies, so nothing is rebuilt between runs.
class RaceScene {
public:
    RaceScene() {
        Engine::SetHeadless(true);
        Physics::Install();
        Engine::Reset();
        Time::SetFixedDeltaTime(1.0f / 60.0f);
        auto road = std::make_shared<PhysicMaterial>("Road");
        road->SetStaticFriction(1.0f);
        auto offRoad = std::make_shared<PhysicMaterial>("OffRoad");
        offRoad->SetStaticFriction(5.2f);

        for (int i = 0; i < kRoadSegments; ++i) {
            GameObject& segment = GameObject::Create("RoadSegment");
            segment.SetLayer(13);
            auto& collider = segment.AddComponent<MeshCollider>();
            collider.SetSharedMesh(RoadMesh(i));
            collider.SetSharedMaterial(road);
        }
        for (int i = 0; i < kGroundColumns * kGroundRows; ++i) {
            // Columns start at x = -435, -145 and 145, so the middle one is centred on the road.
            // The integer division picks the row; six rows reach from z = -10 to 1730, past both
            // ends of the road.
            glm::vec2 origin((i % kGroundColumns - 1.5f) * kGroundSize,
                             (i / kGroundColumns) * kGroundSize - 10.0f);
            GameObject& ground = GameObject::Create("GroundSegment");
            ground.SetLayer(12);
            ground.transform().SetPosition({origin.x, 0, origin.y});
            auto& collider = ground.AddComponent<MeshCollider>();
            collider.SetSharedMesh(GroundMesh(origin));
            collider.SetSharedMaterial(offRoad);
        }
        for (int i = 0; i < kPickups; ++i) {
            GameObject& coin = GameObject::Create("Coin");
            // Coins cycle through x = -4, 0 and 4, about 5.17 m apart in z. Every third one lies
            // on the line the car is steered towards.
            coin.transform().SetPosition({(i % 3 - 1) * 4.0f, 1.0f, 20.0f + i * (kRunLength / kPickups)});
            auto& sphere = coin.AddComponent<SphereCollider>();
            sphere.SetIsTrigger(true);
        }
        for (int i = 0; i < kTraffic; ++i) {
            GameObject& car = GameObject::Create("TrafficCar");
            car.SetLayer(16);
            car.transform().SetPosition({i % 2 ? 3.5f : -3.5f, 0.8f, 40.0f + i * 25.0f});
            car.AddComponent<BoxCollider>().SetSize({1.8f, 1.4f, 4.0f});
            auto& body = car.AddComponent<Rigidbody>();
            body.SetMass(800.0f);
            // Keeps the boxes upright and pointing along the road while Step pushes them.
            body.SetConstraints(RigidbodyConstraints::FreezeRotation);
            traffic_.push_back(&body);
        }
        BuildCar();
        // Two simulated seconds let the car drop onto its wheels and the traffic get moving before
        // anything is measured.
        for (int i = 0; i < 120; ++i)
            Step();
    }

    // The game's part of a fixed step (engine force and steering of the car, traffic keeping its speed), then
    // the physics.
    void Step() {
        glm::vec3 forward = car_->transform().forward();
        // Speed is measured along the car's own direction. Below 20 m/s the push amounts to 6 m/s²
        // for its 1000 kg.
        if (glm::dot(car_->velocity(), forward) < 20.0f) car_->AddForce(forward * 6000.0f);
        // Steer back to the middle of the road.
        float heading = std::atan2(forward.x, forward.z);
        // The target heading points back to x = 0 and reaches its limit of 0.3 rad at 6 m off
        // centre.
        float wanted = std::clamp(-0.05f * car_->position().x, -0.3f, 0.3f);
        // The torque is proportional to the heading error, and the yaw rate term damps it so that
        // the car doesn't swing from side to side. At x = 4 with heading 0 and no rotation, wanted
        // is -0.2 and the torque -4000.
        car_->AddTorque({0, (wanted - heading) * 20000.0f - car_->angularVelocity().y * 4000.0f, 0});
        for (Rigidbody* body : traffic_)
            if (body->velocity().z < 12.0f) body->AddForce({0, 0, 6000.0f});
        // Comes last so that the forces added above act in this very step.
        PhysicsSystem::Get().FixedStep();
    }

    // The car's counters, to see that the scene does what a run does.
    const HitCounter& counter() const { return *car_->GetComponent<HitCounter>(); }
    // The car's height above the road.
    float carHeight() const { return car_->position().y; }
    // Whether the run reached the end of the road (and everything has to go back to the start).
    bool AtEnd() const { return car_->position().z > kRunLength; }

    // The positions repeat those used by the constructor and BuildCar, so a change to the starting
    // layout has to be made in both places. Traffic starts at the 12 m/s that Step maintains.
    void Restart() {
        car_->SetPosition({0, 0.6f, 2.0f});
        car_->SetVelocity({0, 0, 15});
        for (size_t i = 0; i < traffic_.size(); ++i) {
            traffic_[i]->SetPosition({i % 2 ? 3.5f : -3.5f, 0.8f, 40.0f + i * 25.0f});
            traffic_[i]->SetVelocity({0, 0, 12});
        }
    }

private:
    void BuildCar() {
        GameObject& root = GameObject::Create("Car");
        root.SetLayer(17);
        root.transform().SetPosition({0, 0.6f, 2.0f});
        auto& box = root.AddComponent<BoxCollider>();
        box.SetSize({1.8f, 0.6f, 4.0f});
        box.SetCenter({0, 0.2f, 0});
        car_ = &root.AddComponent<Rigidbody>();
        car_->SetMass(1000.0f);
        // A centre of mass below the body's origin makes the car less prone to tipping over.
        car_->SetCenterOfMass({0, -0.3f, 0});
        root.AddComponent<HitCounter>();
        GameObject& holder = GameObject::Create("WheelColliders");
        // Passing false keeps the local transform, so the holder sits at the car's origin and the
        // wheel positions below are offsets from it.
        holder.transform().SetParent(&root.transform(), false);
        for (glm::vec3 at : {glm::vec3(-0.8f, 0, 1.3f), glm::vec3(0.8f, 0, 1.3f), glm::vec3(-0.8f, 0, -1.3f),
                             glm::vec3(0.8f, 0, -1.3f)}) {
            GameObject& object = GameObject::Create("Wheel");
            object.SetLayer(17);
            object.transform().SetParent(&holder.transform(), false);
            object.transform().SetLocalPosition(at);
            auto& wheel = object.AddComponent<WheelCollider>();
            wheel.SetRadius(0.35f);
            // Practically no drive comes from the wheels; the car is moved by the force in Step.
            wheel.SetMotorTorque(0.000001f);
        }
        car_->SetVelocity({0, 0, 15});
    }

    // Plain pointers to components of the engine's objects; this class never deletes them.
    Rigidbody* car_ = nullptr;
    std::vector<Rigidbody*> traffic_;
};

// The scene is built before the loop and Restart runs with the timer paused, so the measured time
// is that of the steps. The counters are read before Engine::Reset because they still go through
// the car's pointer.
void BM_PhysicsStepOfARace(benchmark::State& state) {
    RaceScene scene;
    int runs = 0;
    for (auto _ : state) {
        scene.Step();
        if (scene.AtEnd()) {
            state.PauseTiming();
            scene.Restart();
            ++runs;
            state.ResumeTiming();
        }
    }
    state.counters["runs"] = runs;
    state.counters["pickups"] = scene.counter().pickups;
    state.counters["carHeight"] = scene.carHeight();
    Engine::Reset();
}
BENCHMARK(BM_PhysicsStepOfARace)->Unit(benchmark::kMillisecond);
} // namespace
