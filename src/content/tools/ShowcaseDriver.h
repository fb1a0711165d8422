#pragma once
#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "state/Biome.h"
#include "state/RoadType.h"

class RoadGenerator;
class TerrainGenerator;
class Transform;

// The road showcases' driver, on the object with the road and terrain generators: the camera drives down the
// centre line at a steady speed, looking ahead, and tells the road where it is.
class ShowcaseDriver : public Behaviour {
public:
    // Sets up a run of this road kind and landscape (1700 steps, eight houses, obstacles at difficulty 3) and
    // builds its first straight segments.
    void Awake() override;
    // Starts the streaming of the road around the driver.
    void Start() override;
    // Moves the driver and the camera on along the centre line.
    void Update() override;

    // The road kind and landscape of the run.
    RoadType roadType = RoadType::TwoWay;
    Biome biome = Biome::Grass;
    // The camera that follows.
    Ref<Transform> camera;
    // Metres per second.
    float speed = 22;

private:
    Ref<RoadGenerator> road;
    Ref<TerrainGenerator> terrain;
    int segmentId = 1;
    int point = 0;
    float distance = 0;
    glm::vec3 smoothed{0.0f};
};
