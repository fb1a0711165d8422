#include "content/templates/CarTemplates.h"

#include <cmath>
#include <memory>

#include "content/models/CarLooks.h"
#include "content/models/ModelObjects.h"
#include "content/models/PickupMeshes.h"
#include "content/sounds/CarSounds.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/math/Quat.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AnimatorController.h"
#include "vehicle/CarScript.h"
#include "vehicle/SkidTrail.h"
#include "vehicle/WheelColliderController.h"

namespace {

// Car set-up shared by every model; the looks differ, the handling comes from the catalogue stats.
// Every force of the car's controller scales with its mass, so the mass sets only how hard it hits: at
// 3 t a head-on crash at full speed into oncoming traffic costs about a tenth of the cargo, as the damage
// table means it to, where a 1 t car lost one per cent. The springs carry the weight the same way.
constexpr float kMass = 3000;
constexpr float kSuspensionDistance = 0.3f;
const JointSpring kSuspension{150000, 15000, 0.5f};

// Height of a wheel collider's centre above the car's origin: with the car's weight on the springs the
// wheel stands on the ground at y = 0.
float WheelColliderHeight(float radius) {
    float restCompression =
        kSuspension.targetPosition * kSuspensionDistance + kMass * 9.81f / 4 / kSuspension.spring;
    return radius + kSuspensionDistance - restCompression;
}
// The wheel colliders carry the car this share of the way from its middle to the visible axles: their
// sideways grip then holds the car on its line without standing as stiffly against the turning torque, also
// on the terrain, which grips five times harder than the road. The quick cars, whose steering is stronger and
// whose top speed is higher, have theirs further apart, so that a tap of the steering at full speed still
// only bends their path.
float GripBaseShare(const std::string& vehicleId) {
    for (const char* gentle : {"toyota_carina", "kinu_hatch", "yuba_wagon"})
        if (vehicleId == gentle) return 0.6f;
    return 0.85f;
}
// Low and a little forward: the car neither tips over in a slide nor spins out on its own.
const glm::vec3 kCenterOfMass{0, 0.15f, 0.1f};

using ModelObjects::AddMesh;
using ModelObjects::Child;

// The drift multiplier and its description pop up large and settle.
std::shared_ptr<const AnimatorController> DriftTextController() {
    auto idle = std::make_shared<AnimationClip>("DriftTextIdle", 0.1f);
    idle->KeyScale("", 0, 1.0f);
    auto pop = std::make_shared<AnimationClip>("DriftMultiplierCounter", 0.35f);
    pop->KeyScale("", 0, 1.7f, Ease::OutBack).KeyScale("", 0.35f, 1.0f);
    auto controller = std::make_shared<AnimatorController>("DriftText");
    controller->AddState("Idle", idle);
    controller->AddState("DriftMultiplierCounter", pop);
    return controller;
}

// A caught pickup rises from the roof, turns and fades away by switching itself off.
std::shared_ptr<const AnimationClip> CaughtClip() {
    auto clip = std::make_shared<AnimationClip>("Caught", 0.8f);
    clip->AddKey("", AnimationClip::Property::LocalPosition, 0, glm::vec4(0, 1.6f, 0, 0), Ease::OutQuad)
        .AddKey("", AnimationClip::Property::LocalPosition, 0.8f, glm::vec4(0, 4.5f, 0, 0))
        .AddKey("", AnimationClip::Property::LocalRotation, 0, glm::vec4(0, 0, 0, 0))
        .AddKey("", AnimationClip::Property::LocalRotation, 0.8f, glm::vec4(0, 540, 0, 0))
        .KeyScale("", 0, 1.0f)
        .KeyScale("", 0.6f, 1.2f)
        .KeyScale("", 0.8f, 0.2f)
        .KeyActive("", 0.8f, false);
    return clip;
}

// A soft round glow for the brake and reversing lights.
std::shared_ptr<Sprite> GlowSprite() {
    const int size = 32;
    auto texture = std::make_shared<Texture2D>(size, size, "CarLightGlow");
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / size * 2 - 1;
            float dy = (static_cast<float>(y) + 0.5f) / size * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            texture->SetPixel(x, y, {1, 1, 1, d >= 1 ? 0.0f : (1 - d) * (1 - d)});
        }
    texture->Apply();
    // 32 pixels at 64 per metre: a glow half a metre across.
    return Sprite::Create(texture, Rect{0, 0, static_cast<float>(size), static_cast<float>(size)},
                          {0.5f, 0.5f}, 64, glm::vec4(0.0f), "CarLightGlow");
}

// What every car template shares, made once when the templates are registered.
struct CarAssets {
    std::shared_ptr<Material> material = std::make_shared<Material>("Car");
    std::shared_ptr<Sprite> glow = GlowSprite();
    std::shared_ptr<const AnimatorController> driftText = DriftTextController();
    std::shared_ptr<const AnimationClip> caught = CaughtClip();
    std::shared_ptr<Mesh> coin = PickupMeshes::Coin(0.6f);
    std::shared_ptr<Mesh> star = PickupMeshes::Star(0.8f);
};

// One car's own meshes.
struct CarMeshes {
    std::shared_ptr<Mesh> body;
    std::shared_ptr<Mesh> wheel;
};

void CaughtPool(Transform& car, const std::string& name, const std::shared_ptr<Mesh>& mesh,
                const CarAssets& assets, int count) {
    GameObject& pool = Child(car, name);
    for (int i = 0; i < count; ++i) {
        GameObject& item = Child(pool.transform(), name + std::to_string(i), {0, 1.6f, 0});
        AddMesh(item, mesh, assets.material);
        item.AddComponent<Animation>().AddClip(assets.caught);
        item.SetActive(false);
    }
}

TextMesh& DriftText(Transform& car, const std::string& name, float height, int fontSize, const Color& color) {
    // Tilted back toward the chase camera, which looks down on the car from behind.
    GameObject& object = Child(car, name, {0, height, -0.5f}, Quat::Euler(45, 0, 0));
    auto& text = object.AddComponent<TextMesh>();
    text.SetFontSize(fontSize);
    // Letters fontSize / 10 metres tall: readable from the chase camera high above the road.
    text.SetCharacterSize(1.0f);
    text.SetAnchor(TextAnchor::MiddleCenter);
    text.SetAlignment(TextAlignment::Center);
    text.SetColor(color);
    // The race screen shows the drift at its top, readable over any car and landscape (RaceDriftDisplay);
    // these texts keep the drift's words but are not drawn over the car.
    text.SetEnabled(false);
    return text;
}

ParticleSystem& Smoke(GameObject& object) {
    auto& smoke = object.AddComponent<ParticleSystem>();
    smoke.SetPlayOnAwake(false);
    // Thick and lasting, so that a drift leaves a cloud the chase camera sees from high above.
    smoke.SetStartLifetime(1.6f);
    smoke.SetEmissionRate(90);
    smoke.SetShapeAngle(30);
    smoke.SetShapeRadius(0.3f);
    smoke.SetEndSizeFactor(4);
    smoke.SetStartColor(Color::FromBytes(255, 255, 255, 180));
    return smoke;
}

ParticleSystem& Dirt(GameObject& object) {
    auto& dirt = object.AddComponent<ParticleSystem>();
    dirt.SetPlayOnAwake(false);
    dirt.SetStartLifetime(0.8f);
    dirt.SetEmissionRate(30);
    dirt.SetShapeAngle(30);
    dirt.SetShapeRadius(0.1f);
    dirt.SetGravityModifier(1);
    dirt.SetEndSizeFactor(1.5f);
    return dirt;
}

WheelFrictionCurve ForwardGrip() {
    return {0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
}

// The car turns by the torque of its controller, not by steered wheels, so every wheel's sideways grip also
// works against the turn. The tyres are soft, so the grip builds up over a wide slip and the torque can swing
// the car round a bend; and the front tyres let go well before the rear ones, so a car steered hard at speed
// slides into a drift with its tail held, and straightens out once the steering is let go instead of
// spinning.
WheelFrictionCurve FrontSidewaysGrip() {
    return {0.4f, 0.6f, 1.5f, 0.4f, 1.0f};
}

WheelFrictionCurve RearSidewaysGrip() {
    return {0.4f, 1.2f, 1.5f, 1.2f, 1.0f};
}

void WheelColliderChild(Transform& parent, const std::string& name, glm::vec3 position, float radius,
                        bool front) {
    GameObject& object = Child(parent, name, position);
    object.SetLayer(CarTemplates::kLayer);
    auto& wheel = object.AddComponent<WheelCollider>();
    wheel.SetRadius(radius);
    wheel.SetMass(60);
    wheel.SetSuspensionDistance(kSuspensionDistance);
    wheel.SetSuspensionSpring(kSuspension);
    wheel.SetForwardFriction(ForwardGrip());
    wheel.SetSidewaysFriction(front ? FrontSidewaysGrip() : RearSidewaysGrip());
    object.AddComponent<WheelColliderController>();
}

GameObject& BuildCar(const std::string& id, const CarModel& look, const CarMeshes& meshes,
                     const CarAssets& assets) {
    GameObject& root = GameObject::Create(look.name);
    root.SetLayer(CarTemplates::kLayer);
    root.SetTag(CarTemplates::kTag);
    Transform& car = root.transform();

    auto& body = root.AddComponent<Rigidbody>();
    body.SetMass(kMass);
    // Held upright and straight until the race screen frees the car after the countdown.
    body.SetConstraints(RigidbodyConstraints::FreezeRotation);
    auto& box = root.AddComponent<BoxCollider>();
    float bottom = look.clearance + 0.15f;
    box.SetCenter({0, (bottom + look.roofHeight) * 0.5f, 0});
    box.SetSize({look.width, look.roofHeight - bottom, look.length});
    auto& engine = root.AddComponent<AudioSource>();
    engine.SetClip(Resources::LoadAsset<AudioClip>(CarSounds::kEngine));
    engine.SetLoop(true);
    engine.SetPlayOnAwake(false);
    root.AddComponent<CarScript>();

    Child(car, "CenterOfMass", kCenterOfMass);

    GameObject& carBody = Child(car, "CarBody");
    AddMesh(carBody, meshes.body, assets.material);
    GameObject& lights = Child(carBody.transform(), "BackLights");
    glm::vec3 lamp = look.TailLampPosition() + glm::vec3(0, 0, -0.05f);
    for (int i = 0; i < 2; ++i) {
        glm::vec3 at = i == 0 ? glm::vec3(-lamp.x, lamp.y, lamp.z) : lamp;
        auto& glow =
            Child(lights.transform(), "backlight" + std::to_string(i + 1), at).AddComponent<SpriteRenderer>();
        glow.SetSprite(assets.glow);
        glow.SetBillboard(true);
        glow.SetColor(Color::FromBytes(255, 57, 40, 200));
    }
    lights.SetActive(false);

    const std::shared_ptr<Mesh>& wheelMesh = meshes.wheel;
    float halfTrack = look.track * 0.5f, halfBase = look.wheelBase * 0.5f, r = look.wheelRadius;
    AddMesh(Child(car, "front_wheel_left", {-halfTrack, r, halfBase}), wheelMesh, assets.material);
    AddMesh(Child(car, "front_wheel_right", {halfTrack, r, halfBase}), wheelMesh, assets.material);
    AddMesh(Child(car, "back_wheel_left", {-halfTrack, r, -halfBase}), wheelMesh, assets.material);
    AddMesh(Child(car, "back_wheel_right", {halfTrack, r, -halfBase}), wheelMesh, assets.material);

    GameObject& wheels = Child(car, "WheelColliders");
    float h = WheelColliderHeight(r);
    float gripBase = halfBase * GripBaseShare(id);
    WheelColliderChild(wheels.transform(), "FrontLeftWheelCollider", {-halfTrack, h, gripBase}, r, true);
    WheelColliderChild(wheels.transform(), "FrontRightWheelCollider", {halfTrack, h, gripBase}, r, true);
    WheelColliderChild(wheels.transform(), "BackLeftWheelCollider", {-halfTrack, h, -gripBase}, r, false);
    WheelColliderChild(wheels.transform(), "BackRightWheelCollider", {halfTrack, h, -gripBase}, r, false);

    // Smoke and dirt blow back and up from where the tyres touch the road.
    glm::quat backUp = Quat::Euler(-25, 180, 0);
    glm::vec3 rear = look.RearContactPoint() + glm::vec3(0, 0.05f, 0);
    Smoke(Child(car, "LeftSkidGenerator", {-rear.x, rear.y, rear.z}, backUp));
    Smoke(Child(car, "RightSkidGenerator", rear, backUp));
    GameObject& dirt = Child(car, "DirtParticles");
    Dirt(Child(dirt.transform(), "frontLeftParticle", {-halfTrack, 0.05f, halfBase}, backUp));
    Dirt(Child(dirt.transform(), "frontRightParticle", {halfTrack, 0.05f, halfBase}, backUp));
    Dirt(Child(dirt.transform(), "backLeftParticle", {-halfTrack, 0.05f, -halfBase}, backUp));
    Dirt(Child(dirt.transform(), "backRightParticle", {halfTrack, 0.05f, -halfBase}, backUp));

    // The burst of a crash: the car's controller moves it to the contact and throws it.
    auto& sparks =
        Child(car, "HitSparks", {0, 0.6f, 0}, Quat::Euler(-90, 0, 0)).AddComponent<ParticleSystem>();
    sparks.SetPlayOnAwake(false);
    sparks.SetEmissionRate(0);
    sparks.SetStartLifetime(0.55f);
    sparks.SetStartSpeed(9);
    sparks.SetStartSize(0.35f);
    sparks.SetShapeAngle(70);
    sparks.SetShapeRadius(0.3f);
    sparks.SetGravityModifier(1.5f);
    sparks.SetEndSizeFactor(0.3f);

    CaughtPool(car, "CatchedCoins", assets.coin, assets, 4);
    CaughtPool(car, "CatchedStars", assets.star, assets, 4);

    DriftText(car, "current_drift_score", 3.0f, 14, Color::white);
    TextMesh& multiplier =
        DriftText(car, "current_drift_multiplier", 4.6f, 11, Color::FromBytes(255, 200, 40));
    multiplier.gameObject().AddComponent<Animator>().SetController(assets.driftText);
    TextMesh& description = DriftText(car, "current_drift_desc", 5.9f, 9, Color::FromBytes(255, 140, 60));
    description.gameObject().AddComponent<Animator>().SetController(assets.driftText);
    return root;
}

GameObject& BuildSkidTrail() {
    GameObject& root = GameObject::Create("SkidTrail");
    auto& trail = root.AddComponent<TrailRenderer>();
    auto& marks = root.AddComponent<SkidTrail>();
    // The marks stay for persistTime and fade out over fadeDuration.
    trail.SetTime(marks.persistTime + marks.fadeDuration);
    trail.SetWidth(0.24f);
    trail.SetAlignment(TrailAlignment::TransformUp);
    trail.SetMinVertexDistance(0.3f);
    trail.SetStartColor({0.08f, 0.08f, 0.08f, 0.7f});
    trail.SetEndColor({0.08f, 0.08f, 0.08f, 0});
    trail.SetShadowCastingMode(ShadowCastingMode::Off);
    return root;
}

} // namespace

std::string CarTemplates::PathFor(const std::string& vehicleId) {
    return "Vehicles/" + vehicleId;
}

void CarTemplates::Register() {
    CarSounds::Register();
    auto assets = std::make_shared<const CarAssets>();
    for (const std::string& id : CarLooks::Ids()) {
        CarModel look = CarLooks::For(id);
        CarMeshes meshes{look.BuildBody(), look.BuildWheel()};
        Resources::Register(PathFor(id), [id, look, meshes, assets](World&) -> GameObject& {
            return BuildCar(id, look, meshes, *assets);
        });
    }
    Resources::Register("SkidTrail", [](World&) -> GameObject& { return BuildSkidTrail(); });
}

const Template& CarTemplates::ForVehicle(const std::string& vehicleId) {
    if (!Resources::Has(PathFor(vehicleId))) Register();
    return Resources::Load(PathFor(vehicleId));
}
