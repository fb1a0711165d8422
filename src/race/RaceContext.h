#pragma once
// What every race component shares about the run in progress, without the race driver's code: the road and
// terrain generators, the car and the camera read it through RaceManager (which derives from it) or directly.
#include <functional>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "state/Biome.h"
#include "state/RoadType.h"

class CarManager;
class MainCamera;
class RoadGenerator;
class TerrainGenerator;

// The race context: what the current run is, where the race scene's central components are, whether the race
// is paused, and the race events. The race driver fills it when the race scene is set up. It is static and
// outlives the scene, so a reloaded race scene sees the previous run's values until the new run's set-up
// overwrites them.
class RaceContext {
public:
    // Handler of OnGamePaused: no arguments, no result.
    using GamePaused = std::function<void()>;
    // Handler of OnGameResume and OnTofuTargetDelivered: no arguments, no result.
    using GameResume = std::function<void()>;

    // Track length of the current mission in road steps.
    static inline int raceLength = 450;
    // Landscape of the current mission.
    static inline Biome biome = Biome::Grass;
    // Road kind of the current mission.
    static inline RoadType roadType = RoadType::OneWay;
    // Tofu deliveries the current mission requires.
    static inline int tofuRequired = 0;
    // The chase camera on the race driver's object.
    static inline Ref<MainCamera> mainCamera;
    // The player's car controller on the race driver's object.
    static inline Ref<CarManager> carManager;
    // The road generator on the race driver's object.
    static inline Ref<RoadGenerator> roadGenerator;
    // The terrain generator on the race driver's object.
    static inline Ref<TerrainGenerator> terrainGenerator;
    // The race is paused or its controls are locked; true from the first use until a run resumes.
    static inline bool gamePaused = true;
    // Raised when the race is paused, while gamePaused still reads as before.
    static inline Event<> OnGamePaused;
    // Raised when the race is resumed, while gamePaused still reads as before.
    static inline Event<> OnGameResume;
    // Raised after each tofu delivery.
    static inline Event<> OnTofuTargetDelivered;

    // Landscape of the current mission.
    static Biome GetBiome() { return biome; }
    // Road kind of the current mission.
    static RoadType GetRoadType() { return roadType; }
    // Restores the context to its values at the class's first use and drops every event handler.
    static void ResetContext();
};
