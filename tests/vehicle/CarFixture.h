#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "state/Biome.h"
#include "state/RoadType.h"
#include "support/EngineFixture.h"

class CarManager;
class GameObject;
class MeshCollider;
class RaceInterface;
class RaceManager;
class RoadGenerator;
class RoadSegmentScript;

// A race scene cut down to what the car needs: the real stores and car templates, a race driver object
// with the car controller, a road generator whose segment list the test fills, a race screen with a repair
// button and the windows, and flat grounds of chosen friction.
class CarTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the race driver's object for a run of this road kind and landscape with the catalogue car
    // `vehicle` active, and sets the car up (InitialCar). Nothing has run a frame yet.
    void MakeRace(RoadType roadType = RoadType::TwoWay, Biome biome = Biome::Grass,
                  const std::string& vehicle = "momen_coupe");
    // Runs the first frame (the car's start) and lets the race run: controls on, time running.
    void StartRun();
    // A static flat ground: a square of halfSize around center, with a surface of this static friction.
    static MeshCollider& AddGround(glm::vec3 center, glm::vec2 halfSize, float staticFriction,
                                   int layer = 13);
    // A road segment record with `steps` centre points from `start` along `step`, appended to the road list.
    RoadSegmentScript& AddSegment(int id, int raceProgress, glm::vec3 start, int steps,
                                  glm::vec3 step = glm::vec3(0, 0, 5));
    // Runs frames for about this many seconds of the virtual clock.
    static void RunSeconds(float seconds);
    // The car's yaw in degrees, in (-180, 180].
    float Yaw() const;

    RaceManager* race = nullptr;
    CarManager* car = nullptr;
    RoadGenerator* road = nullptr;
    RaceInterface* screen = nullptr;
    GameObject* repairButton = nullptr;
    GameObject* canvasRace = nullptr;
    GameObject* canvasRaceComplete = nullptr;
};
