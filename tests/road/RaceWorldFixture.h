#pragma once
#include <functional>

#include "content/templates/RoadTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "race/RaceManager.h"
#include "road/RoadFixture.h"
#include "road/RoadGenerator.h"
#include "road/RoadSegmentScript.h"
#include "state/VarKeeper.h"
#include "terrain/TerrainGenerator.h"

// A race object set up the way the race driver does it: the race context from a mission, the road and
// terrain generators with the game's templates, and the four straight segments of the start. The car is a
// bare transform whose road segment id the test sets.
class RaceWorldTest : public RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        TerrainGenerator::ResetStatics();
        RoadTemplates::Register();
    }
    void TearDown() override {
        TerrainGenerator::ResetStatics();
        RoadTest::TearDown();
    }

    // The mission of the run.
    struct Run {
        RoadType roadType = RoadType::TwoWay;
        Biome biome = Biome::Grass;
        int tofu = 2;
        int length = 450;
        bool obstacles = false;
        int difficulty = 1;
    };

    // Sets the run up and builds the four straight segments at once.
    void StartRun(const Run& run) {
        RaceManager::raceLength = run.length;
        RaceManager::biome = run.biome;
        RaceManager::roadType = run.roadType;
        RaceManager::tofuRequired = run.tofu;
        GameObject& object = GameObject::Create("RaceManager");
        race = &object.AddComponent<RaceManager>();
        road = &object.AddComponent<RoadGenerator>();
        terrain = &object.AddComponent<TerrainGenerator>();
        RoadTemplates::SetOnGenerator(*road);
        road->trafficCars.clear();
        VarKeeper::Mission mission;
        mission.TofuRequired = run.tofu;
        mission.Obstacle = run.obstacles;
        mission.TrackDifficulty = run.difficulty;
        road->Initial(mission);
        terrain->Initial();
        road->GenerateRoad(4, true);
        car = &GameObject::Create("Car").transform();
    }

    // Starts the initial track on the race driver, streaming around the test's car.
    void StartInitialTrack() {
        race->StartSequence(road->InitialTrackGenerator(*car, [this] { return carSegment; }));
    }

    // Runs frames until done() or the frame budget is spent; false when it never happened.
    bool RunUntil(const std::function<bool()>& done, int budget = 20000) {
        for (int i = 0; i < budget; ++i) {
            if (done()) return true;
            Engine::RunFrames(1);
        }
        return done();
    }

    // Ids of the segments in the list, oldest first.
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const Ref<RoadSegmentScript>& s : road->RoadSegmentList)
            ids.push_back(s->segmentIndex);
        return ids;
    }

    RaceManager* race = nullptr;
    RoadGenerator* road = nullptr;
    TerrainGenerator* terrain = nullptr;
    Transform* car = nullptr;
    int carSegment = 1;
};
