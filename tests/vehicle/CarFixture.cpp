/*
 * Builds the small race world in which the vehicle tests drive a car, and gives those tests
 * helpers to lay ground, add road segments, advance time and read the car's heading. SetUp clears
 * the game's static state and opens an empty scene; MakeRace then creates the objects, links them
 * and sets the car up, and StartRun resumes the race and runs a frame. StartRun, AddSegment and
 * Yaw use pointers that MakeRace fills, so it has to come first. AddGround and RunSeconds touch
 * none of them and may be called before it.
 */
#include "vehicle/CarFixture.h"

#include <cmath>

#include "content/ContentRegistry.h"
#include "content/sounds/CarSounds.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/render/Mesh.h"
#include "platform/services/Analytics.h"
#include "race/RaceInterface.h"
#include "race/RaceManager.h"
#include "road/RoadGenerator.h"
#include "road/RoadSegmentScript.h"
#include "shell/AudioManager.h"
#include "state/CloudSaving.h"
#include "state/TextKeeper.h"
#include "state/VarKeeper.h"
#include "vehicle/CarManager.h"

namespace {
// Called from both SetUp and TearDown, so that a test neither inherits static state, such as the
// run's settings MakeRace writes into RaceManager, nor leaves it to the next one.
void ResetGameStatics() {
    VarKeeper::ResetStatics();
    CloudSaving::ResetStatics();
    TextKeeper::ResetStatics();
    RaceManager::ResetStatics();
    AudioManager::ResetStatics();
    RoadGenerator::ResetStatics();
}
} // namespace

void CarTest::SetUp() {
    EngineTest::SetUp();
    ResetGameStatics();
    Analytics::SetSink([](const std::string&, const std::vector<AnalyticsParameter>&) {});
    ContentRegistry::RegisterAll();
    SceneManager::LoadScene(ContentRegistry::startScene);
    // The stores stay; the start-up scene would hand over to the office on the first frame, so each test
    // builds its car in a scene of its own.
    SceneManager::RegisterScene("CarTest", [](Scene&) {});
    SceneManager::LoadScene("CarTest");
}

// Reverses the order of SetUp: the game's statics go first, while the engine base is still up.
void CarTest::TearDown() {
    ResetGameStatics();
    EngineTest::TearDown();
}

// The vehicle is chosen first and the run's static context is filled before InitialCar, because
// the car's setup depends on them: the road kind decides the starting lane, the landscape the
// grip. Objects, components and most links are made inside one batch, so the links already stand
// when EndBatch is reached.
void CarTest::MakeRace(RoadType roadType, Biome biome, const std::string& vehicle) {
    VarKeeper::SetActiveVehicle(vehicle);
    World::Get().BeginBatch();
    repairButton = &GameObject::Create("RepairButton");
    repairButton->SetActive(false);
    canvasRace = &GameObject::Create("CanvasRace");
    canvasRaceComplete = &GameObject::Create("CanvasRaceComplete");
    canvasRaceComplete->SetActive(false);
    screen = &GameObject::Create("RaceInterface").AddComponent<RaceInterface>();
    screen->repairButton = *repairButton;
    screen->canvasRace = *canvasRace;
    screen->canvasRaceComplete = *canvasRaceComplete;

    // The race driver stands apart from the car: on the car's object it would set up the whole road of a run.
    race = &GameObject::Create("RaceContext").AddComponent<RaceManager>();
    GameObject& driver = GameObject::Create("RaceManager");
    // Engine, road screech and ground screech, in that order.
    for (const char* clip : {CarSounds::kEngine, CarSounds::kRoadScreech, CarSounds::kGroundScreech}) {
        auto& source = driver.AddComponent<AudioSource>();
        source.SetPlayOnAwake(false);
        source.SetLoop(true);
        source.SetClip(Resources::LoadAsset<AudioClip>(clip));
    }
    // The controller sits on the same object as the three sources above; the sound tests read them
    // back as audioSources 0, 1 and 2, so their order matters.
    car = &driver.AddComponent<CarManager>();
    road = &driver.AddComponent<RoadGenerator>();
    GameObject& hits = GameObject::Create("CarHits");
    for (int i = 0; i < 3; ++i) {
        auto& hit = hits.AddComponent<AudioSource>();
        hit.SetPlayOnAwake(false);
        // Hit clips are numbered from 1, the loop from 0.
        hit.SetClip(Resources::LoadAsset<AudioClip>(CarSounds::HitPath(i + 1)));
        car->carHits.emplace_back(hit);
    }
    car->raceManager = *race;
    car->raceInterface = *screen;
    race->raceInterface = *screen;
    screen->raceManager = *race;
    screen->carManager = *car;
    World::Get().EndBatch();
    // The run's context as the race driver would set it from the mission.
    RaceManager::roadType = roadType;
    RaceManager::biome = biome;
    RaceManager::raceLength = 100;
    RaceManager::tofuRequired = 2;
    RaceManager::carManager = *car;
    RaceManager::roadGenerator = *road;

    car->InitialCar();
}

void CarTest::StartRun() {
    race->ResumeGame();
    Engine::Frame();
}

// Since halfSize is measured from the center, {20, 20} gives a ground 40 units wide. The default
// layer 13 is the road; tests pass 12 for terrain.
MeshCollider& CarTest::AddGround(glm::vec3 center, glm::vec2 halfSize, float staticFriction, int layer) {
    auto mesh = std::make_shared<Mesh>("Ground");
    mesh->SetVertices(
        {center + glm::vec3(-halfSize.x, 0, -halfSize.y), center + glm::vec3(-halfSize.x, 0, halfSize.y),
         center + glm::vec3(halfSize.x, 0, halfSize.y), center + glm::vec3(halfSize.x, 0, -halfSize.y)});
    // Both triangles share the diagonal from corner 0 to corner 2 and are wound so that the cross
    // product of their edges points up, along +Y.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    GameObject& object = GameObject::Create("Ground");
    object.SetLayer(layer);
    auto& collider = object.AddComponent<MeshCollider>();
    collider.SetSharedMesh(mesh);
    auto material = std::make_shared<PhysicMaterial>("Surface");
    material->SetStaticFriction(staticFriction);
    material->SetDynamicFriction(staticFriction);
    collider.SetSharedMaterial(material);
    return collider;
}

RoadSegmentScript& CarTest::AddSegment(int id, int raceProgress, glm::vec3 start, int steps, glm::vec3 step) {
    auto& segment = GameObject::Create("Segment" + std::to_string(id)).AddComponent<RoadSegmentScript>();
    // Initial receives the point count before the loop writes centerLane by index. Three steps
    // from the origin with the default step give points at z = 0, 5 and 10.
    segment.Initial(steps, id, raceProgress);
    for (int i = 0; i < steps; ++i)
        segment.centerLane[static_cast<size_t>(i)] = start + step * static_cast<float>(i);
    road->RoadSegmentList.emplace_back(segment);
    return segment;
}

// Rounds to the nearest whole frame at 60 per second, so 0.9 s is 54 frames even if the float
// product lands just under it.
void CarTest::RunSeconds(float seconds) {
    int frames = static_cast<int>(std::lround(seconds * 60.0f));
    Engine::RunFrames(frames);
}

// With x as the first argument of atan2, a car facing +Z has yaw 0 and one facing +X has 90. The
// value jumps by 360 where it crosses 180, which matters when two yaws are subtracted.
float CarTest::Yaw() const {
    glm::vec3 f = car->carTransform->forward();
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
}
