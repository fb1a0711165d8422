#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/math/Color.h"
#include "state/Biome.h"
#include "state/RoadType.h"

class Animator;
class AudioSource;
class FillBar;
class GameObject;
class ParticleSystem;
class RaceInterface;
class RaceManager;
class Rigidbody;
class SpriteRenderer;
class Template;
class TextMesh;
class TrailRenderer;
class Transform;
class WheelCollider;
class WheelColliderController;

// The controller of the player's car in the race scene, on the race driver's object. It builds the active
// vehicle's car, drives it with an engine force, a turning torque and a sideways grip on every physics step,
// scores drifts, lays skid trails and smoke, plays the engine, tyre and hit sounds, follows the car along the
// road (progress, off-road restart, finish) and drives it out after the finish.
class CarManager : public Behaviour {
public:
    // --- Tuning (defaults at creation; the three marked "scene" may be set on the scene object) ---
    // Drive factor: 1 drives forward, -2 brakes and then reverses.
    float throttle = 1;
    // Engine force per unit of mass; set from the car's acceleration by InitialCar.
    float power = 700;
    // Sideways grip reached at speed; set from the car's stats by InitialCar.
    float carGrip = 300;
    // The car's top speed on the road; set from the car's speed by InitialCar.
    float maxSpeedStat = 30;
    // The current top speed: lower with wheels off the road, renewed every physics step.
    float maxSpeed = 20;
    // Turning torque per unit of mass; set from the car's stats by InitialCar.
    float turnSpeed = 3.4f;
    // (scene) Horizontal speed at or below which no turning torque is applied.
    float maxSpeedToTurn = 3;
    // (scene) Sideways speed from which on no turning torque is applied.
    float minimumSlideSpeed = 13;
    // (scene) Sideways speed above which the car counts as sliding.
    float minimumSlideSpeedToDoSkidTrail = 5;
    // Factor on the rear tyre smoke's size and speed.
    float particleIntensity = 1;
    // Time counter after a slide; the trail runs on while it is below its limit.
    float skidTrailTimeout = 100;
    // Limit of skidTrailTimeout.
    float skidTrailTimeoutLimit = 1;
    // Share of the wheels not on the off-road terrain: 1 less 0.13 per such wheel.
    float onGround = 1;
    // Rear wheels on the road while sliding (2 when not sliding); the road screech plays while above 0.
    int tireScreechRoad = 2;
    // Rear wheels on loose ground while sliding (2 when not sliding); the ground screech plays while above 0.
    int tireScreechGround = 2;
    // Number of gears of the engine sound.
    int gears = 5;
    // Pitch offset of the engine sound in top gear.
    float gearFactor = 1;
    // Colour of the back lights while braking forward.
    Color redBackLights = Color::FromBytes(255, 57, 40, 200);
    // Colour of the back lights while reversing.
    Color whiteBackLights = Color::FromBytes(255, 255, 255, 200);
    // Whether the brake acts; set when the race screen frees the car at the start.
    bool breakEnabled = false;
    // Steering input: -1 left, 0 straight, 1 right; written by the steering panel.
    float horizontal = 0;

    // --- Worked out by the physics step ---
    // Horizontal speed.
    float mySpeed = 0;
    // Sideways speed, positive when sliding to the car's right.
    float slideSpeed = 0;
    // Steering after mirroring and counter-steer.
    float actualTurn = 0;
    // Sideways grip at the current speed.
    float actualGrip = 0;
    // Forward velocity in the car's own frame.
    float carRigidbodyForwardVelo = 0;
    // Seconds of braking, up to 4; falls twice as fast when released.
    float brakeTimer = 0;
    // |slideSpeed| for the rear smoke.
    float absSlideSpeed = 0;
    // |slideSpeed| for the rear smoke's size and speed.
    float slideIntensity = 0;
    // Slide speed behind the dirt the wheels throw, at least 8.
    float slideSpeedToGenDirt = 0;
    // The car's right, velocity, flat velocity, heading, flat heading, and the step's forces.
    glm::vec3 myRight{0.0f}, velo{0.0f}, flatVelo{0.0f}, dir{0.0f}, flatDir{0.0f};
    glm::vec3 engineForce{0.0f}, turnVec{0.0f}, imp{0.0f};
    // The car's forward in its own frame.
    glm::vec3 carFwd{0, 0, 1};
    // World up of the car at set-up: the axis of the turning torque.
    glm::vec3 carUp{0, 1, 0};
    // Mass of the car's rigid body.
    float carMass = 1;

    // --- Drift and track state ---
    // Whether the skid trail was on in the last frame.
    bool leavingSkidTrail = false;
    // Seconds since the trail went off; the drift is banked after one.
    float driftScoreTimeout = 0;
    // Whether the one-second drift timeout runs.
    bool driftScoreTimeoutEnabled = false;
    // Seconds the car has been nearly standing.
    float carStuckTimer = 0;
    // Whether the stuck timer runs.
    bool carStuckTimerEnabled = false;
    // Multiplier shown last above the car.
    int lastDriftMultiplier = 0;
    // Localized descriptions of the multipliers 2, 4, ... 18.
    std::string driftDescLevel2, driftDescLevel3, driftDescLevel4, driftDescLevel5, driftDescLevel6,
        driftDescLevel7, driftDescLevel8, driftDescLevel9, driftDescLevel10;
    // Highest road segment id the car has reached; only grows.
    int currentRoadSegmentId = 0;
    // Race progress in metres.
    int currentRaceProgress = 0;
    // Track length in road steps.
    int raceLength = 0;
    // Index of the last hit sound played.
    int curHitSound = 0;
    // Gear of the engine sound.
    int gear = 1;
    // Road kind and landscape of the run.
    RoadType roadType = RoadType::OneWay;
    Biome biome = Biome::Grass;
    // Start colour of the dirt the wheels throw, by landscape.
    Color dirtSmokeColor = Color::FromBytes(32, 15, 5, 180);
    // Start colour of the tyre smoke on the road.
    Color whiteSmokeColor = Color::FromBytes(255, 255, 255, 180);

    // --- Set on the scene object ---
    // The race driver.
    Ref<RaceManager> raceManager;
    // The race screen.
    Ref<RaceInterface> raceInterface;
    // The race screen's progress bar.
    Ref<FillBar> raceProgressFillBar;
    // The collision sounds (at least three).
    std::vector<Ref<AudioSource>> carHits;

    // --- Fetched on creation and by InitialCar ---
    // The audio sources of this object: [0] engine, [1] road screech, [2] ground screech.
    std::vector<Ref<AudioSource>> audioSources;
    // The car and its parts.
    Ref<GameObject> car;
    Ref<Transform> carTransform;
    Ref<Rigidbody> carRigidbody;
    Ref<Transform> centerOfMass;
    Ref<Transform> rearLeftSkidGenerator, rearRightSkidGenerator;
    Ref<ParticleSystem> leftParticle, rightParticle;
    Ref<GameObject> carBody;
    Ref<Transform> carBodyTransform;
    Ref<Transform> leftWheel, rightWheel;
    // The visible wheels (the front two and, when the model has them, the rear two): they blink with the
    // body.
    std::vector<Ref<GameObject>> visibleWheels;
    Ref<WheelCollider> frontLeftWheelCollider, frontRightWheelCollider, backLeftWheelCollider,
        backRightWheelCollider;
    Ref<WheelColliderController> frontLeftWheelColliderController, frontRightWheelColliderController,
        backLeftWheelColliderController, backRightWheelColliderController;
    Ref<ParticleSystem> frontLeftParticle, frontRightParticle, backLeftParticle, backRightParticle;
    // The burst thrown where the car hits something (optional on a car model).
    Ref<ParticleSystem> hitSparks;
    Ref<GameObject> backLights;
    Ref<SpriteRenderer> backLight1, backLight2;
    std::vector<Ref<GameObject>> coinCatchedPool, starCatchedPool;
    Ref<TextMesh> currentDriftScore, currentDriftMultiplier, currentDriftDesc;
    Ref<Animator> currentDriftMultiplierAnimator, currentDriftDescAnimator;
    // The skid trail template ("SkidTrail"), or nullptr when there is none.
    const Template* skidTrail = nullptr;
    // The two skid trails behind the rear wheels.
    Ref<Transform> skidTrailLeft, skidTrailRight;
    Ref<TrailRenderer> skidTrailLeftComponent, skidTrailRightComponent;

    // Creation: makes the skid trails, takes the object's audio sources and mutes them when sound is off.
    void Awake() override;
    // Start of the car: starts the track watcher and sets the car moving at its top speed.
    void Start() override;
    // Every frame while the race runs: skid trails, smoke colours and drift scoring.
    void Update() override;
    // Every physics step while the race runs: lean, forces, ground, top speed and sounds.
    void FixedUpdate() override;
    // Stops listening to the pause event.
    void OnDestroy() override;

    // Builds the active vehicle's car at the start of the road and derives its physics from its stats.
    void InitialCar();
    // The brake button: brakes (then reverses) while held; does nothing until the car is freed.
    void UseBreak(bool active);
    // Frees the car: no more movement constraints, and the brake acts.
    void EnableRotation();
    // Holds the car's rotation on all three axes and switches the brake off.
    void DisableRotation();
    // Sets the top speed to a share of the car's own until the next physics step renews it.
    void SetMaxSpeed(float s);
    // Horizontal speed.
    float GetCurrentSpeed() const { return mySpeed; }
    // Sideways speed.
    float GetSlideSpeed() const { return slideSpeed; }
    // Position of the car's rigid body.
    glm::vec3 GetPlayerPosition() const;
    // The highest road segment id reached.
    int GetCurrentRoadSegment() const { return currentRoadSegmentId; }
    // Sets the road segment id reached.
    void SetCurrentRoadSegmentId(int id) { currentRoadSegmentId = id; }

    // Shows the drift in progress above the car: its score, its multiplier and the multiplier's description.
    void SetCurrentDriftScore(int score, int multiplier);
    // A collision shook the cargo by h: tells the race driver and plays a hit sound as loud as the hit.
    void CarHit(int h);
    // A collision at `point` shook the cargo by h: a hit that does damage throws sparks (dust off the
    // terrain) there and shakes the chase camera, then CarHit.
    void CarHitAt(int h, glm::vec3 point, bool terrain);
    // The volume of the hit sound for a hit of damage h.
    static float HitVolume(int h);
    // Silences the engine and tyre sounds until the next running physics step.
    void MuteSound();
    // Stops the dirt and tyre smoke and the running slide.
    void StopParticles();
    // Shows the next idle caught-coin animation above the car.
    void AnimateCatchedCoin();
    // Shows the next idle caught-star animation above the car.
    void AnimateCatchedStar();
    // Puts the car back at the start of its current segment, facing along the road, untouchable for 2.7 s.
    void RestartCar();
    // Works out the race progress from the segment at list position id starting at progress steps.
    void SetCurrentRaceDistance(int id, int progress);

    // The track watcher: follows the car's segment and progress, restarts it off the road, detects the
    // finish.
    Sequence LookingCurrentRoadSegmentId();
    // The grace period after a restart: the body blinks and traffic and obstacles pass through the car.
    Sequence bodyBlinking();
    // Shows or hides the whole visible car: its body and its wheels.
    void ShowCar(bool shown);
    // After the finish: the car rolls on toward the end of the road.
    Sequence MoveAfterFinish();

private:
    AudioSource* Source(const std::vector<Ref<AudioSource>>& list, size_t i) const;
    void FetchCarParts();
    void PhysicsStep(float dt);
    void DrivingForces(float dt);
    void GroundStep();
    void EngineSound();
    void TyreSound();
    void SkidTrailStep(float dt);
    void SetRearSmoke(WheelColliderController* wheel, ParticleSystem* smoke);
    void SetSkidTrailsEmitting(bool emitting);
    bool AnyRearWheelGrounded() const;
    void ShowDriftDescription(int multiplier);
    static void SetCarLayerCollisions(bool collide);

    SequenceHandle blinking;
    int shownDriftScore = 0;
};
