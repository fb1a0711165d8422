/*
 * Builds the traffic cars and the tofu box out of coloured boxes and registers a builder for each
 * under its resource path. Register stores the builders. When a car builder runs, it picks its row
 * of the size table, makes that kind's body mesh once and puts a new car together around it.
 * TrafficCars then looks the registered templates up by the same paths, so Register has to come
 * first. Meshes and materials are shared between the objects built here, so a change to one shows
 * on the others.
 */
#include "content/race/RaceTemplates.h"

#include <memory>
#include <string>

#include "content/race/BoxModelBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"
#include "race/AlarmTrafficLight.h"
#include "race/TrafficCarScript.h"

namespace RaceTemplates {

namespace {

const Color kTyre = Color::FromBytes(38, 36, 40);
const Color kGlass = Color::FromBytes(70, 96, 120);
const Color kLight = Color::FromBytes(255, 236, 180);
const Color kTail = Color::FromBytes(200, 40, 30);

// What sets one traffic car kind apart.
struct Kind {
    const char* name;
    Color paint;
    // Metres, with z running forwards and y = 0 at the bottom of the wheels. A positive
    // cabinOffset moves the cabin towards the headlights, as on the pickup, whose bed needs the
    // room behind it.
    float length, width, bodyHeight, cabinHeight, cabinLength, cabinOffset;
    bool openBed;
};

// The order must match kTrafficCars, because Register uses one index for both.
const Kind kKinds[3] = {
    {"Hatchback", Color::FromBytes(86, 160, 214), 3.9f, 1.8f, 0.7f, 0.65f, 2.2f, -0.35f, false},
    {"Van", Color::FromBytes(236, 232, 220), 4.6f, 2.0f, 0.9f, 1.0f, 3.4f, -0.4f, false},
    {"PickupTruck", Color::FromBytes(200, 84, 58), 4.8f, 1.95f, 0.75f, 0.7f, 1.7f, 0.55f, true},
};

std::shared_ptr<Mesh> CarBody(const Kind& k) {
    BoxModelBuilder b;
    float wheelY = 0.35f, floorY = 0.3f;
    float half = k.length * 0.5f;
    b.Box({0, floorY + k.bodyHeight * 0.5f, 0}, {k.width, k.bodyHeight, k.length}, k.paint);
    float cabinY = floorY + k.bodyHeight + k.cabinHeight * 0.5f;
    b.Cabin({0, cabinY, k.cabinOffset}, {k.width * 0.92f, k.cabinHeight, k.cabinLength}, 0.45f, 0.25f,
            kGlass);
    // The painted roof is 0.9 shorter than the cabin, so cabinLength has to stay above 0.9; the
    // pickup's 1.7 leaves a roof of 0.8.
    b.Box({0, floorY + k.bodyHeight + k.cabinHeight + 0.04f, k.cabinOffset - 0.1f},
          {k.width * 0.86f, 0.08f, k.cabinLength - 0.9f}, k.paint);
    if (k.openBed) {
        // The bed behind the cabin: low walls around an open floor.
        float bedZ = -half + 1.05f;
        // The side walls are a fixed 2.0 long and fit the pickup's numbers: they run from z =
        // -2.35 to -0.35, just short of the cabin's back at -0.3. A longer cabin or another offset
        // needs new wall sizes.
        b.Box({-k.width * 0.46f, floorY + k.bodyHeight + 0.2f, bedZ}, {0.1f, 0.4f, 2.0f}, k.paint);
        b.Box({k.width * 0.46f, floorY + k.bodyHeight + 0.2f, bedZ}, {0.1f, 0.4f, 2.0f}, k.paint);
        b.Box({0, floorY + k.bodyHeight + 0.2f, -half + 0.05f}, {k.width, 0.4f, 0.1f}, k.paint);
    }
    for (float side : {-1.0f, 1.0f}) {
        for (float end : {-1.0f, 1.0f})
            b.Box({side * (k.width * 0.5f - 0.05f), wheelY, end * (half - 0.8f)}, {0.3f, 0.7f, 0.7f}, kTyre);
        // The lamps stand 0.045 proud of the body, so their faces never lie in the same plane as
        // the paint.
        b.Box({side * k.width * 0.3f, floorY + k.bodyHeight * 0.6f, half + 0.02f}, {0.35f, 0.15f, 0.05f},
              kLight);
        b.Box({side * k.width * 0.33f, floorY + k.bodyHeight * 0.6f, -half - 0.02f}, {0.3f, 0.15f, 0.05f},
              kTail);
    }
    return b.Build();
}

std::shared_ptr<Material> VertexColoured() {
    static auto material = std::make_shared<Material>("VertexColoured");
    return material;
}

std::shared_ptr<Material> AlarmGlow() {
    static auto material = [] {
        auto m = std::make_shared<Material>("AlarmGlow", ShadingMode::Unlit, BlendMode::Additive);
        m->SetColor(Color::FromBytes(255, 150, 20));
        return m;
    }();
    return material;
}

GameObject& Child(GameObject& parent, const char* name, glm::vec3 localPosition) {
    GameObject& child = GameObject::Create(name);
    // The layer is copied once, so the parent must have its own layer before it gets children.
    child.SetLayer(parent.layer());
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(localPosition);
    return child;
}

void Draw(GameObject& object, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    object.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
    object.AddComponent<MeshRenderer>().SetSharedMaterial(std::move(material));
}

GameObject& BuildTrafficCar(const Kind& k, const std::shared_ptr<Mesh>& body) {
    GameObject& car = GameObject::Create(std::string("TrafficCar") + k.name);
    car.SetLayer(kTrafficLayer);
    Draw(car, body, VertexColoured());
    auto& rigidbody = car.AddComponent<Rigidbody>();
    // A little heavier than the player's car (3 t), so that a crash stops both.
    rigidbody.SetMass(3600);
    rigidbody.SetAngularDrag(2);
    // The solid body on the root: crashes read the tag the car gives itself.
    float height = 0.3f + k.bodyHeight + k.cabinHeight;
    auto& box = car.AddComponent<BoxCollider>();
    // The box spans from 0.225 above the road to height + 0.075, about the top of the roof. For
    // the hatchback height is 1.65, which gives 0.225 to 1.725.
    box.SetCenter({0, 0.15f + height * 0.5f, 0});
    box.SetSize({k.width, height - 0.15f, k.length});

    // The sensor starts at the front bumper and looks a car length ahead, clear of the road surface.
    GameObject& sensor = Child(car, "FrontSensor", {0, 0, 0});
    auto& trigger = sensor.AddComponent<BoxCollider>();
    trigger.SetIsTrigger(true);
    // The zone begins 0.2 ahead of the body and ends 4.2 ahead, between 0.7 and 1.7 above the
    // road. For the hatchback that is z = 2.15 to 6.15.
    trigger.SetCenter({0, 1.2f, k.length * 0.5f + 2.2f});
    trigger.SetSize({k.width * 0.8f, 1.0f, 4.0f});

    GameObject& centre = Child(car, "CenterOfMass", {0, 0.45f, 0});
    GameObject& alarm = Child(car, "AlarmLights", {0, 0, 0});
    static const std::shared_ptr<Mesh> glow = PrimitiveMeshes::Quad(0.45f, 0.45f, Color::white);
    for (float side : {-1.0f, 1.0f})
        for (float end : {-1.0f, 1.0f}) {
            GameObject& light =
                Child(alarm, "AlarmLight",
                      {side * k.width * 0.38f, 0.3f + k.bodyHeight * 0.6f, end * (k.length * 0.5f + 0.1f)});
            Draw(light, glow, AlarmGlow());
            light.AddComponent<AlarmTrafficLight>();
        }
    // The four lights hang under one parent, so a single switch turns them all on or off, and a
    // new car starts with them off.
    alarm.SetActive(false);

    auto& script = car.AddComponent<TrafficCarScript>();
    script.centerOfMass = centre.transform();
    script.alarmLights = alarm;
    return car;
}

std::shared_ptr<Mesh> TofuBoxMesh() {
    BoxModelBuilder b;
    b.Box({0, 0, 0}, {0.6f, 0.42f, 0.6f}, Color::FromBytes(214, 176, 120));
    b.Box({0, 0.215f, 0}, {0.62f, 0.02f, 0.14f}, Color::FromBytes(190, 60, 40));
    b.Box({0, 0.02f, 0.305f}, {0.3f, 0.18f, 0.02f}, Color::FromBytes(250, 248, 236));
    return b.Build();
}

} // namespace

void Register() {
    for (int i = 0; i < 3; ++i) {
        Resources::Register(kTrafficCars[i], [i](World&) -> GameObject& {
            // The three lambdas come from one expression and share this array, hence the index;
            // each mesh is made on first use and kept for later cars.
            static std::shared_ptr<Mesh> bodies[3];
            if (!bodies[i]) bodies[i] = CarBody(kKinds[i]);
            return BuildTrafficCar(kKinds[i], bodies[i]);
        });
    }
    Resources::Register(kTofuBox, [](World&) -> GameObject& {
        static const std::shared_ptr<Mesh> mesh = TofuBoxMesh();
        GameObject& box = GameObject::Create("TofuBox");
        Draw(box, mesh, VertexColoured());
        // Matches the carton alone; the strip and the label stick out by at most 0.015 and don't
        // collide.
        box.AddComponent<BoxCollider>().SetSize({0.6f, 0.42f, 0.6f});
        // Heavy enough that an impulse of distance squared sends it a few metres per second.
        box.AddComponent<Rigidbody>().SetMass(12);
        return box;
    });
}

std::vector<const Template*> TrafficCars() {
    std::vector<const Template*> cars;
    for (const char* path : kTrafficCars)
        cars.push_back(&Resources::Load(path));
    return cars;
}

} // namespace RaceTemplates
