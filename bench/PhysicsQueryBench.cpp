// Rays of roadside placement against a crowded scene: 5000 static colliders (a ground box, trees, rocks,
// signs and pickup triggers along a strip of road) with 10 of them moved before every ray, the way road
// streaming moves furniture into place between the rays that drop it onto the ground. What matters is that
// a query only pays for the colliders that moved since the last one.
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace {
constexpr int kColliders = 5000;
constexpr int kColumns = 50;
constexpr float kSpacing = 4.0f;
constexpr int kRays = 1000;
constexpr int kMovedPerRay = 10;

void BM_PhysicsRaysWithMovesBetween(benchmark::State& state) {
    Engine::SetHeadless(true);
    Physics::Install();
    Engine::Reset();
    GameObject& ground = GameObject::Create("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({2000, 1, 2000});
    std::vector<Transform*> props;
    for (int i = 1; i < kColliders; ++i) {
        GameObject& prop = GameObject::Create("Prop");
        float x = (static_cast<float>(i % kColumns) - kColumns / 2) * kSpacing;
        float z = static_cast<float>(i / kColumns) * kSpacing;
        prop.transform().SetPosition({x, 0.5f, z});
        if (i % 4 == 0)
            prop.AddComponent<SphereCollider>().SetIsTrigger(true);
        else
            prop.AddComponent<BoxCollider>().SetSize({0.5f, 1.0f, 0.5f});
        props.push_back(&prop.transform());
    }
    Physics::SyncTransforms();

    size_t next = 0;
    int hits = 0;
    float nudge = 0.01f;
    for (auto _ : state) {
        for (int ray = 0; ray < kRays; ++ray) {
            for (int m = 0; m < kMovedPerRay; ++m) {
                Transform& prop = *props[next];
                next = (next + 1) % props.size();
                prop.SetPosition(prop.position() + glm::vec3(nudge, 0, 0));
            }
            nudge = -nudge;
            float x = static_cast<float>(ray % 97) * 2.0f - 97.0f;
            float z = static_cast<float>(ray % 101) * 3.9f;
            RaycastHit hit;
            if (Physics::Raycast({x, 50, z}, {0, -1, 0}, hit, 100.0f, Physics::AllLayers,
                                 QueryTriggerInteraction::Ignore))
                ++hits;
        }
    }
    state.counters["hits_per_batch"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    Engine::Reset();
}
} // namespace

BENCHMARK(BM_PhysicsRaysWithMovesBetween)->Unit(benchmark::kMillisecond);
