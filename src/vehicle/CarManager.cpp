/*
 * Builds the player's car for a run and drives it: engine, steering and grip forces, wheel dirt,
 * sounds, skid trails, drift timing, hits and progress along the road. InitialCar has to come
 * first, since Start, FixedUpdate and Update return while carRigidbody is empty. The physics step
 * measures slideSpeed, mySpeed and onGround; the frame step reads them for trails, smoke and drift
 * scoring, and leaves two screech counters that the next physics step turns into volume. A
 * sequence begun in Start follows the road, puts a strayed car back and, at the finish, hands over
 * to the drive-off.
 */
#include "vehicle/CarManager.h"
#include "vehicle/MainCamera.h"

#include <cmath>
#include <stdexcept>

#include "office/FillBar.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/math/Vec.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Animator.h"
#include "race/RaceInterface.h"
#include "race/RaceManager.h"
#include "road/RoadGenerator.h"
#include "road/RoadSegmentScript.h"
#include "shell/AudioManager.h"
#include "state/TextKeeper.h"
#include "state/VarKeeper.h"
#include "vehicle/CarTuning.h"
#include "vehicle/TrackSearch.h"
#include "vehicle/WheelColliderController.h"

namespace {

// Collision layers: SetCarLayerCollisions switches the player's layer against the other three.
constexpr int kPlayerLayer = 17;
constexpr int kTrafficLayer = 16;
constexpr int kRoadObjectLayer = 18;
constexpr int kHardObstacleLayer = 19;
// Above this sideways friction a wheel is on loose ground; exactly the terrain's value is off-road.
constexpr float kLooseGroundFriction = 5;
// GroundStep compares a wheel's friction with this by ==, so the terrain has to report this very
// float. A friction of 5.1 would raise dirt but cost no speed.
constexpr float kOffRoadFriction = 5.2f;
// With two wheels on the terrain onGround is exactly this, and from here down the drift is not scored.
constexpr float kOffRoadDriftLimit = 0.74f;

// Finds a child by path and the part on it, and throws if either is missing. The parts
// FetchCarParts binds through it can therefore be used in the physics step without a null test.
template <class T> T& Require(Transform& root, const std::string& path) {
    Transform* t = root.Find(path);
    T* found = t ? t->gameObject().GetComponent<T>() : nullptr;
    if (!found)
        throw std::runtime_error("CarManager: the car has no \"" + path + "\" with the part it needs");
    return *found;
}

// Throws while the car is being bound, so a model lacking a needed child stops there with its path
// in the message instead of failing in the middle of a drive.
Transform& RequireTransform(Transform& root, const std::string& path) {
    Transform* t = root.Find(path);
    if (!t) throw std::runtime_error("CarManager: the car has no \"" + path + "\"");
    return *t;
}

// Direct children only, in their order under the parent; grandchildren are not collected.
std::vector<Ref<GameObject>> ChildrenOf(Transform& parent) {
    std::vector<Ref<GameObject>> out;
    for (int i = 0; i < parent.childCount(); ++i)
        out.emplace_back(parent.GetChild(i).gameObject());
    return out;
}

// Switches on the first inactive object of the pool. When all are active already nothing happens,
// so a pool of three shows at most three at once; an object is free again once it has been
// deactivated.
void ActivateFirstIdle(const std::vector<Ref<GameObject>>& pool) {
    for (const Ref<GameObject>& object : pool)
        if (object && !object->activeSelf()) {
            object->SetActive(true);
            return;
        }
}

} // namespace

// In audioSources index 0 is the engine, 1 the road screech and 2 the ground screech. An index
// past the end gives nullptr, so an object with fewer sources lacks that sound and nothing else.
AudioSource* CarManager::Source(const std::vector<Ref<AudioSource>>& list, size_t i) const {
    return i < list.size() ? list[i].get() : nullptr;
}

// Makes the two skid trails and collects the audio sources. The trails start without emitting;
// InitialCar later hangs them on the car. If the SkidTrail resource is absent, skidTrail keeps its
// value and SkidTrailStep leaves early when that is null.
void CarManager::Awake() {
    if (Resources::Has("SkidTrail")) {
        skidTrail = &Resources::Load("SkidTrail");
        GameObject& left = Instantiate(*skidTrail);
        GameObject& right = Instantiate(*skidTrail);
        skidTrailLeft = left.transform();
        skidTrailRight = right.transform();
        skidTrailLeftComponent = left.GetComponentInChildren<TrailRenderer>(true);
        skidTrailRightComponent = right.GetComponentInChildren<TrailRenderer>(true);
        for (TrailRenderer* trail : {skidTrailLeftComponent.get(), skidTrailRightComponent.get()})
            if (trail) {
                trail->SetEmitting(false);
                trail->Clear();
            }
    }
    audioSources.clear();
    for (AudioSource* source : GetComponents<AudioSource>())
        audioSources.emplace_back(source);
    // The ground screech starts a second into its clip, so it does not sound like the road screech.
    if (AudioSource* ground = Source(audioSources, 2)) ground->SetTime(1);
    // The sound setting is applied through the mute flag, not the volume, because EngineSound and
    // TyreSound write new volumes in the physics steps and would undo a zero volume.
    bool mute = !VarKeeper::GetSoundStatus();
    for (auto* list : {&audioSources, &carHits})
        for (const Ref<AudioSource>& source : *list)
            if (source) source->SetMute(mute);
}

// Turns the vehicle's stats into driving values, builds its model and binds the parts, then places
// and colours it for the road and biome. With no model it logs an error and returns before
// carRigidbody is set here.
void CarManager::InitialCar() {
    throttle = 1;
    CarTuning tuning =
        CarTuning::FromStats(VarKeeper::GetActiveVehicleSpeed(), VarKeeper::GetActiveVehicleAcceleration(),
                             VarKeeper::GetActiveVehicleControl(), RaceManager::biome);
    maxSpeedStat = tuning.maxSpeedStat;
    power = tuning.power;
    turnSpeed = tuning.turnSpeed;
    carGrip = tuning.carGrip;

    std::string* levels[] = {&driftDescLevel2, &driftDescLevel3, &driftDescLevel4,
                             &driftDescLevel5, &driftDescLevel6, &driftDescLevel7,
                             &driftDescLevel8, &driftDescLevel9, &driftDescLevel10};
    // The array starts at level 2, so index 0 reads DRIFT_LEVEL_2 and index 8 reads
    // DRIFT_LEVEL_10.
    for (int i = 0; i < 9; ++i)
        *levels[i] = TextKeeper::GetLocalizationValue("DRIFT_LEVEL_" + std::to_string(i + 2));

    lastDriftMultiplier = 0;
    curHitSound = Random::Range(0, 3);
    // A run left during a blink would otherwise keep the car untouchable by traffic and obstacles.
    SetCarLayerCollisions(true);
    maxSpeed = maxSpeedStat;

    const Template* model = VarKeeper::GetActiveVehicleModel();
    if (!model) {
        Debug::LogError("InitialCar: the active vehicle \"" + VarKeeper::GetActiveVehicle() +
                        "\" has no car");
        return;
    }
    // The position given here is provisional; the start lane is set further down from the road
    // kind. The identity rotation matters, because carUp is read from this unturned car.
    GameObject& built = Instantiate(*model, glm::vec3(7.5f, 1, 1), Quat::identity);
    car = built;
    FetchCarParts();
    // The engine sound is the car's own: its clip comes from the audio source of the car's template.
    if (AudioSource* engine = Source(audioSources, 0)) {
        if (auto* own = built.GetComponent<AudioSource>()) engine->SetClip(own->clip());
        engine->Play();
    }
    // The tyre screeches loop with the engine from the start, silent until a slide gives them a volume.
    for (size_t i : {1u, 2u})
        if (AudioSource* screech = Source(audioSources, i)) {
            screech->SetVolume(0);
            screech->Play();
        }

    carFwd = glm::vec3(0, 0, 1);
    carRigidbody->SetCenterOfMass(centerOfMass->localPosition());
    // Taken once, while the car is unrotated, so it equals the car's own up axis. DrivingForces
    // passes it on as a relative torque axis and so need not refresh it as the car turns.
    carUp = carTransform->up();
    carMass = carRigidbody->mass();

    roadType = RaceManager::roadType;
    biome = RaceManager::biome;
    // Sideways start position by road kind: 2.6 on a one-way road, 7.5 on a two-way road and 17.5
    // on the remaining kind.
    float x = roadType == RoadType::OneWay ? 2.6f : roadType == RoadType::TwoWay ? 7.5f : 17.5f;
    carTransform->SetPosition({x, 1, 1});

    // One dirt colour per landscape, shared by the four wheel emitters, the rear smoke on loose
    // ground and the dust of a ground hit.
    switch (biome) {
    case Biome::Grass:
        dirtSmokeColor = Color::FromBytes(32, 15, 5, 180);
        break;
    case Biome::Desert:
        dirtSmokeColor = Color::FromBytes(140, 82, 34, 180);
        break;
    case Biome::Winter:
        dirtSmokeColor = Color::FromBytes(75, 64, 59, 180);
        break;
    }
    for (ParticleSystem* dirt :
         {frontLeftParticle.get(), frontRightParticle.get(), backLeftParticle.get(), backRightParticle.get()})
        dirt->SetStartColor(dirtSmokeColor);
    whiteSmokeColor = Color::FromBytes(255, 255, 255, 180);

    raceLength = RaceManager::raceLength;
    // As children of the car the trails share the local space of the skid generators, which lets
    // SkidTrailStep copy local positions straight across.
    for (Transform* trail : {skidTrailLeft.get(), skidTrailRight.get()})
        if (trail) trail->SetParent(carTransform.get());

    // Unsubscribing first keeps a single handler when InitialCar runs again on the same object;
    // otherwise each run would add another.
    RaceManager::OnGamePaused.Unsubscribe(this);
    RaceManager::OnGamePaused.Subscribe(this, [this] { MuteSound(); });
}

// Binds the members to the children of the freshly built car by path. Missing parts throw, except
// the two rear wheel models and HitSparks, which are optional. It has to run before anything in
// InitialCar touches carRigidbody or the particles.
void CarManager::FetchCarParts() {
    Transform& root = car->transform();
    carTransform = root;
    carRigidbody = car->GetComponent<Rigidbody>();
    if (!carRigidbody) throw std::runtime_error("CarManager: the car has no rigid body");
    centerOfMass = RequireTransform(root, "CenterOfMass");
    rearLeftSkidGenerator = RequireTransform(root, "LeftSkidGenerator");
    rearRightSkidGenerator = RequireTransform(root, "RightSkidGenerator");
    // The skid generators do two jobs: their transforms mark where the trails start, and the
    // particle systems on the same objects give the rear smoke.
    leftParticle = Require<ParticleSystem>(root, "LeftSkidGenerator");
    rightParticle = Require<ParticleSystem>(root, "RightSkidGenerator");
    carBodyTransform = RequireTransform(root, "CarBody");
    carBody = carBodyTransform->gameObject();
    leftWheel = RequireTransform(root, "front_wheel_left");
    rightWheel = RequireTransform(root, "front_wheel_right");
    visibleWheels = {leftWheel->gameObject(), rightWheel->gameObject()};
    for (const char* rear : {"back_wheel_left", "back_wheel_right"})
        if (Transform* wheel = root.Find(rear)) visibleWheels.emplace_back(wheel->gameObject());
    frontLeftWheelCollider = Require<WheelCollider>(root, "WheelColliders/FrontLeftWheelCollider");
    frontRightWheelCollider = Require<WheelCollider>(root, "WheelColliders/FrontRightWheelCollider");
    backLeftWheelCollider = Require<WheelCollider>(root, "WheelColliders/BackLeftWheelCollider");
    backRightWheelCollider = Require<WheelCollider>(root, "WheelColliders/BackRightWheelCollider");
    frontLeftWheelColliderController =
        Require<WheelColliderController>(root, "WheelColliders/FrontLeftWheelCollider");
    frontRightWheelColliderController =
        Require<WheelColliderController>(root, "WheelColliders/FrontRightWheelCollider");
    backLeftWheelColliderController =
        Require<WheelColliderController>(root, "WheelColliders/BackLeftWheelCollider");
    backRightWheelColliderController =
        Require<WheelColliderController>(root, "WheelColliders/BackRightWheelCollider");
    frontLeftParticle = Require<ParticleSystem>(root, "DirtParticles/frontLeftParticle");
    frontRightParticle = Require<ParticleSystem>(root, "DirtParticles/frontRightParticle");
    backLeftParticle = Require<ParticleSystem>(root, "DirtParticles/backLeftParticle");
    backRightParticle = Require<ParticleSystem>(root, "DirtParticles/backRightParticle");
    // Cleared first so that a car without HitSparks does not keep a reference to an earlier car's
    // sparks.
    hitSparks.reset();
    if (Transform* sparks = root.Find("HitSparks"))
        hitSparks = sparks->gameObject().GetComponent<ParticleSystem>();
    backLights = RequireTransform(root, "CarBody/BackLights").gameObject();
    backLight1 = Require<SpriteRenderer>(root, "CarBody/BackLights/backlight1");
    backLight2 = Require<SpriteRenderer>(root, "CarBody/BackLights/backlight2");
    coinCatchedPool = ChildrenOf(RequireTransform(root, "CatchedCoins"));
    starCatchedPool = ChildrenOf(RequireTransform(root, "CatchedStars"));
    currentDriftScore = Require<TextMesh>(root, "current_drift_score");
    currentDriftMultiplier = Require<TextMesh>(root, "current_drift_multiplier");
    currentDriftDesc = Require<TextMesh>(root, "current_drift_desc");
    currentDriftMultiplierAnimator = Require<Animator>(root, "current_drift_multiplier");
    currentDriftDescAnimator = Require<Animator>(root, "current_drift_desc");
}

// The car enters the race already moving at maxSpeed along world z. Without a car neither the road
// watcher nor the velocity is set up.
void CarManager::Start() {
    if (!carRigidbody) return;
    StartSequence(LookingCurrentRoadSegmentId());
    carRigidbody->SetVelocity({0, 0, maxSpeed});
}

// The handler captures this, so it has to be gone before the object is, or the next pause would
// call into a destroyed component.
void CarManager::OnDestroy() {
    RaceManager::OnGamePaused.Unsubscribe(this);
}

// Braking is a throttle of -2, so it pushes backward with twice the force of normal driving. While
// breakEnabled is false the call is ignored and the throttle keeps its last value.
void CarManager::UseBreak(bool active) {
    if (!breakEnabled) return;
    throttle = active ? -2.0f : 1.0f;
}

void CarManager::EnableRotation() {
    if (carRigidbody) carRigidbody->SetConstraints(RigidbodyConstraints::None);
    breakEnabled = true;
}

// Freezes the body's rotation and locks the brake input together; EnableRotation releases both.
void CarManager::DisableRotation() {
    if (carRigidbody) carRigidbody->SetConstraints(RigidbodyConstraints::FreezeRotation);
    breakEnabled = false;
}

// s is a fraction of maxSpeedStat, so 0.5 halves the limit. The value holds until the next physics
// step, where GroundStep works the limit out again from the ground under the wheels.
void CarManager::SetMaxSpeed(float s) {
    maxSpeed = maxSpeedStat * s;
}

glm::vec3 CarManager::GetPlayerPosition() const {
    return carRigidbody ? carRigidbody->position() : glm::vec3(0.0f);
}

// --- Physics step ---

void CarManager::FixedUpdate() {
    if (RaceManager::gamePaused || !carRigidbody) return;
    PhysicsStep(Time::deltaTime());
}

// The order matters. Body lean and smoke use the slide and speed of the previous step,
// DrivingForces then measures new ones, and GroundStep and the sounds work from those. The speed
// limit GroundStep sets takes effect in the next step's DrivingForces.
void CarManager::PhysicsStep(float dt) {
    // Braking time builds up to about 4 seconds and drains twice as fast as it grew. It feeds the
    // nose-down lean: 1 second at speed 16 gives 4 degrees, 2 seconds at speed 20 would give 10
    // and is held at 5.
    if (throttle < 0 && brakeTimer < 4) brakeTimer += dt;
    if (throttle >= 0 && brakeTimer > 0) brakeTimer = std::max(brakeTimer - 2 * dt, 0.0f);

    // The body leans nose-down while braking and outward in a slide; the front wheels point into the slide.
    float pitch = std::min(brakeTimer * mySpeed * 0.25f, 5.0f);
    carBodyTransform->SetLocalRotation(Quat::RotateTowards(
        carBodyTransform->localRotation(), Quat::Euler(pitch, 0, -0.25f * slideSpeed), 60 * dt));
    glm::quat wheelTurn = Quat::Euler(0, 1.4f * slideSpeed, 0);
    for (Transform* wheel : {leftWheel.get(), rightWheel.get()})
        wheel->SetLocalRotation(Quat::RotateTowards(wheel->localRotation(), wheelTurn, 60 * dt));

    absSlideSpeed = slideIntensity = std::fabs(slideSpeed);
    for (ParticleSystem* smoke : {leftParticle.get(), rightParticle.get()}) {
        smoke->SetStartSize(slideIntensity * 0.05f * particleIntensity);
        smoke->SetStartSpeed(slideIntensity * 0.2f * particleIntensity);
    }

    DrivingForces(dt);
    GroundStep();
    EngineSound();
    TyreSound();
}

// The car is driven by its rear wheels: with both in the air there is no engine push, no screech
// and no new slide.
bool CarManager::AnyRearWheelGrounded() const {
    return backLeftWheelColliderController->WheelIsGrounded() ||
           backRightWheelColliderController->WheelIsGrounded();
}

// Splits the velocity into forward and sideways parts and answers with engine push, steering
// torque and a sideways grip force. Forces are scaled by mass, so heavy and light cars with equal
// stats accelerate alike.
void CarManager::DrivingForces(float dt) {
    myRight = carTransform->right();
    velo = carRigidbody->velocity();
    flatVelo = glm::vec3(velo.x, 0, velo.z);
    dir = carTransform->TransformDirection(carFwd);
    // The heading is flattened to the ground plane so that a nose pointing up or down does not
    // make the engine lift the car or press it down.
    flatDir = Vec::Normalized(glm::vec3(dir.x, 0, dir.z));
    // Signed sideways speed: positive when the car drifts toward its right, negative toward its
    // left. Smoke, trails, screech and drift scoring all start from this value.
    slideSpeed = glm::dot(myRight, flatVelo);
    mySpeed = glm::length(flatVelo);
    engineForce = flatDir * throttle * power * carMass;
    carRigidbodyForwardVelo = carTransform->InverseTransformDirection(velo).z;

    // Standing or rolling backward, the car steers the other way for the same input.
    actualTurn = carRigidbodyForwardVelo > 0 ? horizontal : -horizontal;
    // Beyond the skid threshold the slide shifts the steering by a fiftieth of its speed, kept
    // within -1 to 1. Steering 0.5 with a slide of 10 to the right becomes 0.3; with the same
    // slide to the left it becomes 0.7.
    if (slideSpeed > minimumSlideSpeedToDoSkidTrail)
        actualTurn = std::max(actualTurn - std::fabs(slideSpeed / 50), -1.0f);
    else if (slideSpeed < -minimumSlideSpeedToDoSkidTrail)
        actualTurn = std::min(actualTurn + std::fabs(slideSpeed / 50), 1.0f);
    turnVec = carUp * turnSpeed * carMass * 800.0f * actualTurn;
    // Grip is 100 at a standstill and moves evenly to carGrip at speed 50; at speed 25 it lies
    // halfway between the two.
    actualGrip = Mathf::Lerp(100, carGrip, mySpeed * 0.02f);
    // Points against the slide and grows with it, so a car that does not slide feels none of this
    // force.
    imp = -myRight * slideSpeed * carMass * actualGrip;

    // Braking slows the car, then drives it backward until it rolls back at 7 units per second.
    if (mySpeed < maxSpeed && AnyRearWheelGrounded() && (throttle >= 0 || carRigidbodyForwardVelo > -7))
        carRigidbody->AddForce(engineForce * dt);

    if (throttle >= 0) {
        if (backLights->activeSelf()) backLights->SetActive(false);
    } else {
        // Red while the car still rolls forward under braking, white once it stands or rolls back.
        const Color& lights = carRigidbodyForwardVelo > 0 ? redBackLights : whiteBackLights;
        backLight1->SetColor(lights);
        backLight2->SetColor(lights);
        if (!backLights->activeSelf()) backLights->SetActive(true);
    }

    // Steering torque needs a speed above maxSpeedToTurn and a slide inside the minimumSlideSpeed
    // band; in a stronger slide only the grip force goes on working. Below maxSpeedToTurn the step
    // ends here, which also skips the grip, the drag and the stuck timer.
    if (mySpeed > maxSpeedToTurn && -minimumSlideSpeed < slideSpeed && slideSpeed < minimumSlideSpeed)
        carRigidbody->AddRelativeTorque(turnVec * dt);
    else if (mySpeed < maxSpeedToTurn)
        return;

    carRigidbody->AddForce(imp * dt);
    // Slow cars keep their spin longer; a standing car keeps the last drag.
    if (mySpeed > 0) carRigidbody->SetAngularDrag(maxSpeedStat / mySpeed);

    // Time spent below speed 2 adds up, and past 2 seconds the repair button is offered. Reaching
    // speed 2 clears the timer and withdraws the button; the flag makes that happen once, not on
    // each moving step.
    if (mySpeed < 2) {
        carStuckTimerEnabled = true;
        carStuckTimer += dt;
        if (carStuckTimer > 2 && raceInterface && !raceInterface->IsRepairButtonActive())
            raceInterface->ShowRepairButtton();
    } else if (carStuckTimerEnabled) {
        carStuckTimer = 0;
        carStuckTimerEnabled = false;
        if (raceInterface && raceInterface->IsRepairButtonActive()) raceInterface->HideRepairButtton();
    }
}

// Raises dirt under wheels on loose ground and lowers the speed limit for wheels on the terrain.
// Each grounded wheel there takes 0.13 off onGround: one leaves 0.87, two 0.74, four 0.48, so a
// car fully off the road is limited to 48 percent of maxSpeedStat.
void CarManager::GroundStep() {
    onGround = 1;
    // The floor of 8 keeps dirt visible when driving straight: size 0.24 and speed 1.2 even with
    // no slide.
    slideSpeedToGenDirt = std::max(std::fabs(slideSpeed), 8.0f);
    struct Wheel {
        WheelColliderController* controller;
        ParticleSystem* dirt;
        bool front;
    };
    const Wheel wheels[] = {
        {frontLeftWheelColliderController.get(), frontLeftParticle.get(), true},
        {frontRightWheelColliderController.get(), frontRightParticle.get(), true},
        {backLeftWheelColliderController.get(), backLeftParticle.get(), false},
        {backRightWheelColliderController.get(), backRightParticle.get(), false},
    };
    for (const Wheel& w : wheels) {
        float friction = w.controller->GetWheelFriction();
        // Front wheels count only above speed 1, so a car standing on the terrain throws no dirt
        // in front and loses only the share of its rear wheels.
        if (w.controller->WheelIsGrounded() && friction > kLooseGroundFriction && (!w.front || mySpeed > 1)) {
            w.dirt->SetStartSize(slideSpeedToGenDirt * 0.03f);
            w.dirt->SetStartSpeed(slideSpeedToGenDirt * 0.15f);
            w.dirt->Play();
            if (friction == kOffRoadFriction) onGround -= 0.13f;
        } else {
            w.dirt->Stop();
        }
    }
    // Two or more wheels on the terrain end the drift at once, and every step after.
    if (onGround <= kOffRoadDriftLimit && raceManager) raceManager->ResetCurrentDriftScore();
    // A lower limit does not brake the car; it stops the engine push until the speed has fallen
    // below it.
    maxSpeed = onGround * maxSpeedStat;
}

// --- Sounds ---

void CarManager::EngineSound() {
    AudioSource* engine = Source(audioSources, 0);
    if (!engine) return;
    if (mySpeed > 1) {
        engine->SetVolume(0.7f);
        // With 5 gears and a maxSpeedStat of 50, speed 27 gives 32 / 50 * 5 = 3.2, so third gear,
        // and a pitch of 27 / 3 * 10 / 50 = 1.8. The lower bound of 1 also keeps the pitch formula
        // from dividing by zero.
        gear = std::max(static_cast<int>((mySpeed + static_cast<float>(gears)) / maxSpeedStat *
                                         static_cast<float>(gears)),
                        1);
        if (gear >= gears) {
            // In top gear the engine howls with the slide and wavers a little.
            gear = gears;
            gearFactor = std::fabs(slideSpeed * 0.12f) + Random::Range(-1.5f, -1.0f);
        } else {
            gearFactor = 0;
        }
        engine->SetPitch(mySpeed / static_cast<float>(gear) * (gearFactor + 10) / maxSpeedStat);
    } else {
        engine->SetVolume(1);
        engine->SetPitch(0.3f);
    }
}

// Each counter starts at 2 in SkidTrailStep and loses 1 per rear wheel on the other kind of
// surface. Both wheels on the road silence the ground screech, both on loose ground silence the
// road screech, and one on each lets both sound.
void CarManager::TyreSound() {
    AudioSource* road = Source(audioSources, 1);
    AudioSource* ground = Source(audioSources, 2);
    if (!road || !ground) return;
    if (AnyRearWheelGrounded()) {
        // Right at the skid threshold this is 2, so the road screech begins at volume 0.1 and the
        // ground screech at 0.08.
        float screech = std::fabs(slideSpeed) - minimumSlideSpeedToDoSkidTrail + 2;
        road->SetVolume(tireScreechRoad > 0 ? screech * 0.05f : 0);
        ground->SetVolume(tireScreechGround > 0 ? screech * 0.04f : 0);
    } else {
        road->SetVolume(0);
        ground->SetVolume(0);
    }
}

// Runs when the game pauses. FixedUpdate does nothing during a pause, so the zero volumes stay;
// after it the next physics step sets engine and tyre volumes again.
void CarManager::MuteSound() {
    for (const Ref<AudioSource>& source : audioSources)
        if (source) source->SetVolume(0);
}

// Passes the hit to the cargo first, so cargo is handled even when the car has no hit sounds.
void CarManager::CarHit(int h) {
    if (RaceManager::gamePaused) return;
    if (raceManager) raceManager->HitCargo(h);
    if (carHits.empty()) return;
    // Moves on by a random step so that hits vary, then wraps: with three clips, index 2 plus a
    // step of 1 gives 3, which becomes 0.
    curHitSound += Random::Range(1, 3);
    if (curHitSound > static_cast<int>(carHits.size()) - 1) curHitSound -= static_cast<int>(carHits.size());
    if (AudioSource* hit = Source(carHits, static_cast<size_t>(curHitSound))) {
        // Every hit that costs cargo is clearly heard, the harder the louder; a harmless touch stays silent.
        hit->SetVolume(HitVolume(h));
        hit->Play();
    }
}

// A hit of 1 gives 0.46, a hit of 5 gives 0.7, and from 10 upward the volume stays at 1.
float CarManager::HitVolume(int h) {
    return h > 0 ? std::min(0.4f + static_cast<float>(h) * 0.06f, 1.0f) : 0.0f;
}

// Adds sparks and camera shake at the contact point before CarHit does the cargo and the sound. A
// hit of 3 emits 22 particles and shakes by 1.25; a hit of 0 shows nothing but is still passed on.
// The pause test is repeated here because the effects come before the one in CarHit.
void CarManager::CarHitAt(int h, glm::vec3 point, bool terrain) {
    if (RaceManager::gamePaused) return;
    if (h > 0) {
        if (hitSparks) {
            // Sparks off metal and stone, dust off the ground; more of them the harder the hit.
            hitSparks->transform().SetPosition(point);
            hitSparks->SetStartColor(terrain ? dirtSmokeColor : Color::FromBytes(255, 196, 70, 255));
            hitSparks->SetStartSize(terrain ? 1.2f : 0.35f);
            hitSparks->Emit(10 + 4 * h);
        }
        if (MainCamera* chase = RaceManager::mainCamera.get())
            chase->Shake(0.5f + 0.25f * static_cast<float>(h));
    }
    CarHit(h);
}

// --- Skid trails and drift ---

void CarManager::Update() {
    if (RaceManager::gamePaused || !carRigidbody) return;
    SkidTrailStep(Time::deltaTime());
}

// Called once per rear wheel while sliding. It colours that wheel's smoke by its surface and takes
// one off the counter of the screech that does not belong there.
void CarManager::SetRearSmoke(WheelColliderController* wheel, ParticleSystem* smoke) {
    if (wheel->GetWheelFriction() > kLooseGroundFriction) {
        smoke->SetStartColor(dirtSmokeColor);
        tireScreechRoad -= 1;
    } else {
        smoke->SetStartColor(whiteSmokeColor);
        tireScreechGround -= 1;
    }
}

void CarManager::SetSkidTrailsEmitting(bool emitting) {
    for (TrailRenderer* trail : {skidTrailLeftComponent.get(), skidTrailRightComponent.get()})
        if (trail) trail->SetEmitting(emitting);
}

// Runs per frame on the slide measured by the last physics step. leavingSkidTrail remembers
// whether a trail is being drawn, so emitters are started once at the beginning of a slide and
// stopped once at its end, while the score is fed on each frame between.
void CarManager::SkidTrailStep(float dt) {
    // Both counters are refilled before the early return, so TyreSound does not work with the last
    // slide's values. Without a trail resource there is no rear smoke and no drift scoring from
    // here.
    tireScreechRoad = tireScreechGround = 2;
    if (!skidTrail) return;

    bool trailOn = false;
    bool sliding =
        (slideSpeed > minimumSlideSpeedToDoSkidTrail || slideSpeed < -minimumSlideSpeedToDoSkidTrail) &&
        AnyRearWheelGrounded();
    if (sliding) {
        SetRearSmoke(backLeftWheelColliderController.get(), leftParticle.get());
        SetRearSmoke(backRightWheelColliderController.get(), rightParticle.get());
        if (onGround > kOffRoadDriftLimit && raceManager) raceManager->IncreaseCurrentDriftScore(slideSpeed);
        skidTrailTimeout = 0;
        trailOn = true;
    } else if (skidTrailTimeout < skidTrailTimeoutLimit) {
        // The trail and the scoring run on for a third of a second after a slide.
        if (onGround > kOffRoadDriftLimit && raceManager) raceManager->IncreaseCurrentDriftScore(slideSpeed);
        skidTrailTimeout += 3 * dt;
        trailOn = true;
    }

    if (skidTrailLeft) skidTrailLeft->SetLocalPosition(rearLeftSkidGenerator->localPosition());
    if (skidTrailRight) skidTrailRight->SetLocalPosition(rearRightSkidGenerator->localPosition());

    if (trailOn && !leavingSkidTrail) {
        // A new slide within a second of the last one carries its drift on.
        driftScoreTimeoutEnabled = false;
        SetSkidTrailsEmitting(true);
        leftParticle->Play();
        rightParticle->Play();
        leavingSkidTrail = true;
    }
    if (!trailOn) {
        // Counted before the block below starts the wait, so the frame that ends the trail adds
        // nothing to it. A new slide switches the wait off, and the drift continues.
        if (driftScoreTimeoutEnabled) driftScoreTimeout += dt;
        if (leavingSkidTrail) {
            driftScoreTimeoutEnabled = true;
            driftScoreTimeout = 0;
            leftParticle->Stop();
            rightParticle->Stop();
            SetSkidTrailsEmitting(false);
            leavingSkidTrail = false;
        }
        // One second after the slide the drift is banked.
        if (driftScoreTimeoutEnabled && driftScoreTimeout > 1) {
            driftScoreTimeoutEnabled = false;
            driftScoreTimeout = 0;
            if (raceManager) raceManager->ResetCurrentDriftScore();
        }
    }
}

// Texts exist for the even multipliers from 2 to 18: multiplier m uses level m / 2 + 1, so 8 shows
// level 5. Another value, such as 3, leaves the description as it is.
void CarManager::ShowDriftDescription(int multiplier) {
    const std::string* text = nullptr;
    switch (multiplier) {
    case 2:
        text = &driftDescLevel2;
        break;
    case 4:
        text = &driftDescLevel3;
        break;
    case 6:
        text = &driftDescLevel4;
        break;
    case 8:
        text = &driftDescLevel5;
        break;
    case 10:
        text = &driftDescLevel6;
        break;
    case 12:
        text = &driftDescLevel7;
        break;
    case 14:
        text = &driftDescLevel8;
        break;
    case 16:
        text = &driftDescLevel9;
        break;
    case 18:
        text = &driftDescLevel10;
        break;
    default:
        return;
    }
    if (currentDriftDesc) currentDriftDesc->SetText(*text);
    if (currentDriftDescAnimator) currentDriftDescAnimator->Play("DriftMultiplierCounter", 0, 0);
}

// Shows the running drift above the car. A score of 0 ends it and blanks the three texts; the
// stored score then becomes 0, so the next drift is written out from its first point.
void CarManager::SetCurrentDriftScore(int score, int multiplier) {
    if (score != 0) {
        // The score is formatted only when it changed, not on every frame of a drift.
        if (currentDriftScore && score != shownDriftScore)
            currentDriftScore->SetText(NumberFormat::N0(score));
        // The multiplier is redrawn and animated only when it changes, because restarting the
        // animation on each call would hold it at its first frame.
        if (multiplier > 1 && multiplier != lastDriftMultiplier) {
            if (currentDriftMultiplier) {
                // Appended, not "x" + std::to_string(...): GCC 12 at -O3 warns falsely (-Wrestrict) on that.
                std::string shown = "x";
                shown += std::to_string(multiplier);
                currentDriftMultiplier->SetText(shown);
            }
            if (currentDriftMultiplierAnimator)
                currentDriftMultiplierAnimator->Play("DriftMultiplierCounter", 0, 0);
            ShowDriftDescription(multiplier);
        }
    } else {
        for (TextMesh* text : {currentDriftScore.get(), currentDriftMultiplier.get(), currentDriftDesc.get()})
            if (text) text->SetText("");
    }
    shownDriftScore = score;
    lastDriftMultiplier = multiplier;
}

// --- Effects ---

void CarManager::StopParticles() {
    for (ParticleSystem* p : {frontLeftParticle.get(), frontRightParticle.get(), backLeftParticle.get(),
                              backRightParticle.get(), leftParticle.get(), rightParticle.get()})
        if (p) p->Stop();
    leavingSkidTrail = false;
}

void CarManager::AnimateCatchedCoin() {
    ActivateFirstIdle(coinCatchedPool);
}

void CarManager::AnimateCatchedStar() {
    ActivateFirstIdle(starCatchedPool);
}

// --- Track watcher, restart and finish ---

void CarManager::SetCarLayerCollisions(bool collide) {
    for (int layer : {kTrafficLayer, kRoadObjectLayer, kHardObstacleLayer})
        Physics::IgnoreLayerCollision(kPlayerLayer, layer, !collide);
}

// id is a place in the road's segment list and progress the race points before that segment.
// Progress 12 with the car at point 3 gives (12 + 3) * 5 = 75, capped at raceLength * 5. A
// progress of 0 or less leaves the stored value and just refreshes the bar.
void CarManager::SetCurrentRaceDistance(int id, int progress) {
    RoadGenerator* road = RaceManager::roadGenerator.get();
    if (progress > 0) {
        if (id < 0 || !road || id >= static_cast<int>(road->RoadSegmentList.size())) return;
        const RoadSegmentScript* segment = road->RoadSegmentList[static_cast<size_t>(id)].get();
        if (!segment || segment->centerLane.empty()) return;
        currentRaceProgress =
            (progress + TrackSearch::PointAlong(segment->centerLane, carTransform->position())) * 5;
    }
    currentRaceProgress = std::min(currentRaceProgress, raceLength * 5);
    if (raceProgressFillBar)
        raceProgressFillBar->StartMove(static_cast<float>(currentRaceProgress), 0,
                                       static_cast<float>(raceLength * 5));
}

// Looks once per frame for the car's segment, updates progress, brings a strayed car back and
// checks for the finish. segmentIndex identifies a segment, while listPosition is its present
// place in the list; the first is remembered and the second looked up again each frame.
Sequence CarManager::LookingCurrentRoadSegmentId() {
    int cursegmid = 0;
    while (true) {
        RoadGenerator* road = RaceManager::roadGenerator.get();
        if (road && carTransform) {
            const auto& segments = road->RoadSegmentList;
            glm::vec3 position = carTransform->position();

            // currentRoadSegmentId only grows, so driving back does not move the restart point
            // back. The progress below uses the nearest segment instead and can fall again.
            TrackSearch::NearestSegment nearest = TrackSearch::FindNearestSegment(segments, position);
            if (nearest.listPosition >= 0 && nearest.segmentIndex > currentRoadSegmentId)
                currentRoadSegmentId = nearest.segmentIndex;
            // If the remembered segment is no longer found, the last known list position stays in
            // use.
            if (int at = TrackSearch::FindListPosition(segments, currentRoadSegmentId); at >= 0)
                cursegmid = at;
            SetCurrentRaceDistance(nearest.listPosition,
                                   nearest.listPosition >= 0
                                       ? segments[static_cast<size_t>(nearest.listPosition)]->raceProgress
                                       : 0);

            TrackSearch::NearestPoint point = TrackSearch::FindNearestPoint(segments, cursegmid, position);
            // Farther than 40 from the road points counts as lost. Distances of kFar or more are
            // left out, so they do not trigger a restart.
            if (point.distance > 40 && point.distance < TrackSearch::kFar) RestartCar();

            if (auto finish = road->GetFinishPosition();
                finish && cursegmid + point.segmentOffset >= (*finish)[0] && point.index >= (*finish)[1] &&
                !RaceManager::gamePaused) {
                // Returning right after this ends the watcher, so the race is completed once and
                // RestartCar can no longer be called from here while the drive-off moves the car.
                if (raceInterface) raceInterface->RaceCompleted();
                StartSequence(MoveAfterFinish());
                co_return;
            }
        }
        co_await Wait::Frame();
    }
}

// Puts the car at the start of the farthest segment it has reached, at rest and facing along the
// centre lane, ends the current drift and begins the blink. It needs two lane points, since the
// heading comes from the first to the second.
void CarManager::RestartCar() {
    // A blink still running is ended before a new one starts; two at once would fight over the
    // car's visibility, and the older one would turn collisions back on too early.
    StopSequence(blinking);
    RoadGenerator* road = RaceManager::roadGenerator.get();
    if (!road || !carRigidbody) return;
    int at = TrackSearch::FindListPosition(road->RoadSegmentList, currentRoadSegmentId);
    if (at < 0) return;
    const RoadSegmentScript& segment = *road->RoadSegmentList[static_cast<size_t>(at)];
    if (segment.centerLane.size() < 2) return;

    AudioManager::PlayButonClick();
    carRigidbody->SetVelocity(glm::vec3(0.0f));
    carRigidbody->SetAngularVelocity(glm::vec3(0.0f));
    glm::vec3 p0 = segment.centerLane[0], p1 = segment.centerLane[1];
    // Both points are set to height 1, so the car is turned level even on a sloping lane.
    glm::vec3 from(p0.x, 1, p0.z), to(p1.x, 1, p1.z);
    carTransform->SetPositionAndRotation(from, Quat::LookRotation(to - from));
    if (raceManager) raceManager->ResetCurrentDriftScore();
    // The car stands still where it was put back: without a fresh stuck timer the repair offer would come
    // straight back before the player could drive off.
    carStuckTimer = 0;
    carStuckTimerEnabled = false;
    if (raceInterface && raceInterface->IsRepairButtonActive()) raceInterface->HideRepairButtton();
    blinking = StartSequence(bodyBlinking());
}

// Nine passes of 0.3 seconds make 2.7 seconds without collisions against traffic, road objects and
// hard obstacles. Odd passes show the car and even ones hide it, so it begins and ends visible.
Sequence CarManager::bodyBlinking() {
    SetCarLayerCollisions(false);
    for (int pass = 1; pass <= 9; ++pass) {
        ShowCar(pass % 2 == 1);
        co_await Wait::Seconds(0.3f);
    }
    SetCarLayerCollisions(true);
    ShowCar(true);
}

void CarManager::ShowCar(bool shown) {
    // The whole car blinks: a hidden body over four wheels left standing reads as a broken car.
    if (carBody) carBody->SetActive(shown);
    for (const Ref<GameObject>& wheel : visibleWheels)
        if (wheel) wheel->SetActive(shown);
}

// Takes over from the physics after the finish: the velocities are zeroed and the transform is
// moved directly each frame. The loop has no end of its own and runs for as long as the sequence
// does.
Sequence CarManager::MoveAfterFinish() {
    SetSkidTrailsEmitting(false);
    if (!carRigidbody) co_return;
    carRigidbody->SetVelocity(glm::vec3(0.0f));
    carRigidbody->SetAngularVelocity(glm::vec3(0.0f));
    StopParticles();
    // Used when the road has no usable last segment: a point one unit ahead, so the car starts off
    // straight.
    glm::vec3 target = carTransform->position() + carTransform->forward();
    if (RoadGenerator* road = RaceManager::roadGenerator.get();
        road && !road->RoadSegmentList.empty() && road->RoadSegmentList.back() &&
        !road->RoadSegmentList.back()->centerLane.empty())
        target = road->RoadSegmentList.back()->centerLane.front();
    while (true) {
        float dt = Time::deltaTime();
        // The length test skips turning when the car is practically on the target, where the
        // difference gives no direction to look in.
        glm::vec3 toTarget = target - carTransform->position();
        if (glm::dot(toTarget, toTarget) > 1e-6f)
            carTransform->SetRotation(
                Quat::Slerp(carTransform->rotation(), Quat::LookRotation(toTarget), 5 * dt));
        // The drive-off runs at 60 percent of the current limit: with a maxSpeed of 50 that is 30
        // units per second.
        carTransform->Translate(carTransform->forward() * (dt * maxSpeed * 0.6f), Space::World);
        co_await Wait::Frame();
    }
}
