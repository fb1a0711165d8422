#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "race/RaceContext.h"

class PostProcessVolume;
class RaceInterface;

// The race driver of "TrackScene". It reads the current mission, tints the scene for its landscape, starts
// the generators, the car and the camera, and keeps the run's counters: the drift in progress with its
// multiplier, the total score, the cargo health, the caught coins and stars and the delivered tofu.
//
// It owns the race context (its base: RaceManager::raceLength, RaceManager::OnGamePaused, ...), which it
// fills as the race scene is set up. Context and counters outlive the scene, so a reloaded race scene sees
// the previous run's values until the new run's start overwrites them.
class RaceManager : public Behaviour, public RaceContext {
public:
    // The run's total score: the sum of every banked drift.
    static inline int totalDriftScore = 0;
    // Score of the drift in progress.
    static inline float currentDriftScore = 0;
    // currentDriftScore truncated toward zero.
    static inline int currentDriftScoreRound = 0;
    // Multiplier of the drift in progress.
    static inline int scoreMultiplier = 1;
    // Seconds of drifting since the multiplier last rose.
    static inline float scoreMultiTimer = 0;
    // Seconds of drifting the first multiplier rise needs.
    static inline float scoreMultiTimerStepDefaultValue = 2;
    // Seconds of drifting the next multiplier rise needs; one second more after every rise.
    static inline float scoreMultiTimerStep = 2;
    // Score per unit of slide speed and scoring call; set at every run start from the player level.
    static inline float currentDriftScoreFactor = 0.1f;
    // Percentage of the tofu cargo still intact, 0 to 100.
    static inline int cargoHealth = 100;
    // Coins caught in this run.
    static inline int coinsCollected = 0;
    // Stars caught in this run.
    static inline int starsCollected = 0;
    // Tofu deliveries completed in this run.
    static inline int tofuDelivered = 0;

    // Restores every static member to its value at the class's first use and drops every event handler.
    static void ResetStatics();
    // A coin was caught: counts it and shows the catch above the car.
    static void CollectCoin();
    // A star was caught: counts it and shows the catch above the car.
    static void CollectStar();
    // Tofu was delivered at a target house: counts it and raises OnTofuTargetDelivered.
    static void TofuDeliver();
    // Ambient light of a landscape (the whole scene is tinted by it).
    static Color AmbientLightFor(Biome biome);
    // Bloom colour of a landscape.
    static Color BloomColorFor(Biome biome);

    // Scene set-up, before any component's first frame: reads the mission, finds the central components,
    // tints the scene and starts the road with four straight segments.
    void Awake() override;
    // Starts the run-start sequence.
    void Start() override;

    // Whether the race is paused or its controls are locked (the car takes no input and no hits).
    bool IsGamePaused() const { return gamePaused; }
    // Pauses the race: raises OnGamePaused, then locks the controls and stops game time.
    void PauseGame();
    // Resumes the race: raises OnGameResume, then frees the controls and lets game time run.
    void ResumeGame();
    // Locks the controls only; game time keeps running so physics and animations go on (end of a run).
    void PauseControl();
    // Whether the chase camera follows the car.
    bool IsCameraActive() const { return activeCamera; }
    // Lets the chase camera follow the car or stop following it.
    void SetCameraActive(bool active) { activeCamera = active; }

    // One scoring call of the drift in progress at this slide speed (once per rendered frame while drifting):
    // the multiplier rises with the drift's length.
    void IncreaseCurrentDriftScore(float slideSpeed);
    // Banks the drift in progress into the total score and starts a new drift; a drift still at 0 is kept
    // as it is, multiplier and timer included.
    void ResetCurrentDriftScore();
    // Clears the run's counters and the total score, and sets the score factor from the player level.
    void ResetTotalScore();
    // Adds to the total score at once and counts the race screen's display up to it.
    void SetTotalScore(int score);
    // A collision shook the cargo by h percent (while tofu is still to be delivered); banks the drift.
    void HitCargo(int h);
    // Drives the same mission again on a new road: clears the counters and reloads the race scene.
    void RestartGame();
    // The run's total score.
    int GetTotalDriftScore() const { return totalDriftScore; }
    // The whole part of the drift in progress.
    int GetCurrentDriftScoreRound() const { return currentDriftScoreRound; }
    // The cargo's health in percent.
    int GetCargoHealth() const { return cargoHealth; }
    // Coins caught in this run.
    int GetCoins() const { return coinsCollected; }
    // Stars caught in this run.
    int GetStars() const { return starsCollected; }
    // Tofu delivered in this run.
    int GetTofuDelivered() const { return tofuDelivered; }
    // Tofu deliveries the mission requires.
    int GetTofuRequired() const { return tofuRequired; }

    // The race screen; set on the scene object.
    Ref<RaceInterface> raceInterface;
    // The scene's post-processing volume whose bloom colour follows the landscape; set on the scene object.
    Ref<PostProcessVolume> PPV;

    // The chase camera follows the car while this is true; cleared when the cargo is destroyed or the results
    // take over the view.
    bool activeCamera = true;

private:
    Sequence RunStart();
    Sequence AnimateTotalScore(int from, int to);
    void TintScene();
    SequenceHandle totalScoreAnimation;
    // The parts of the race scene on this object, as found when it woke up.
    Ref<CarManager> car;
    Ref<RoadGenerator> road;
    Ref<TerrainGenerator> terrain;
    Ref<MainCamera> chase;
};
