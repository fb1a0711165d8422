/*
 * Registers the factories that build the road's surfaces, roadside props, obstacles, pickups,
 * trees and target houses under resource paths, then hands the resulting templates to the road
 * generator. Small helpers attach the mesh, renderer, collider and layer, and the registering
 * functions wrap them in lambdas that build an object when Resources asks for one. Meshes, and
 * some of the materials, sit in function statics, so they are made on first use and shared by
 * later objects. Register has to run before SetOnGenerator, which looks the same paths up. The two
 * agree through TreePath, HousePath and the path constants of RoadTemplates.
 */
#include "content/templates/RoadTemplates.h"

#include <functional>
#include <memory>
#include <string>

#include "content/models/HouseModels.h"
#include "content/models/LowPolyMesh.h"
#include "content/models/NatureModels.h"
#include "content/models/RoadObjectModels.h"
#include "content/race/RaceAnimations.h"
#include "content/sounds/RaceSounds.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/math/Quat.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/AnimationClip.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AnimatorController.h"
#include "race/CoinScript.h"
#include "race/DropPoint.h"
#include "race/StarScript.h"
#include "road/GroundFit.h"
#include "road/RoadDynamicObject.h"
#include "road/RoadExternalObject.h"
#include "road/RoadGenerator.h"
#include "road/RoadSegmentScript.h"

using Palette::Rgb;

namespace {

constexpr int kTerrainLayer = 12;
// The road and its verge both use this layer, so the layer alone does not tell them apart; their
// physics materials do. Only the open ground is on layer 12.
constexpr int kRoadLayer = 13;
constexpr int kRoadsideLayer = 18;  // hurts above a relative speed of 3, passes through after a reset
constexpr int kObstacleLayer = 19;  // always hurts
constexpr int kKeepClearLayer = 22; // hurts above 3; no tree or rock stands on it

// Surfaces the car tells apart by their static friction.
std::shared_ptr<PhysicMaterial> Friction(const char* name, float staticFriction) {
    auto material = std::make_shared<PhysicMaterial>(name);
    material->SetStaticFriction(staticFriction);
    // Dynamic friction is 1 on road, verge and terrain alike, which leaves the static value as the
    // one number that differs. Verge (5.5) and terrain (5.2) lie close together, so keep them
    // distinct when tuning either.
    material->SetDynamicFriction(1.0f);
    return material;
}
const std::shared_ptr<PhysicMaterial>& RoadSurface() {
    // Made on the first call and then shared, so each road segment's collider refers to the same
    // material object, and a change made to it at run time would reach them together.
    static auto material = Friction("Road", 1.0f);
    return material;
}
const std::shared_ptr<PhysicMaterial>& VergeSurface() {
    static auto material = Friction("Verge", 5.5f);
    return material;
}
const std::shared_ptr<PhysicMaterial>& TerrainSurface() {
    static auto material = Friction("Terrain", 5.2f);
    return material;
}

// One lit, flat-shaded material per look; vertex-coloured models use the white one.
std::shared_ptr<Material> Look(const std::string& name, const Color& color) {
    // Each call makes a new material. To share one, callers keep the result in a static or capture
    // it in a factory lambda instead of calling this for every object.
    auto material = std::make_shared<Material>(name);
    material->SetColor(color);
    return material;
}
const std::shared_ptr<Material>& VertexColoured() {
    static auto material = Look("VertexColoured", Color::white);
    return material;
}

// The landscapes' colours of road, verge and ground.
struct BiomeLook {
    Color dirtRoad, verge, ground;
};
// Colours are filled in by position: dirt road, verge, ground. A biome without a case of its own
// falls through to the grass colours, so a new landscape still gets a valid look.
BiomeLook LookOf(Biome biome) {
    switch (biome) {
    case Biome::Desert:
        // A dark, cool packed-earth track with a pale gravel verge: under the orange desert light a sandy
        // track read as orange on orange.
        return {Rgb(92, 78, 80), Rgb(200, 186, 160), Rgb(232, 194, 128)};
    case Biome::Winter:
        return {Rgb(170, 176, 190), Rgb(222, 230, 240), Rgb(238, 242, 250)};
    case Biome::Grass:
    default:
        return {Rgb(146, 112, 78), Rgb(86, 132, 54), Rgb(104, 156, 66)};
    }
}

// Adds a mesh and a renderer drawing it.
void Draw(GameObject& object, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
          bool shadows = true) {
    // The mesh may be null: Surface passes none, because the generator supplies the geometry
    // later. Shadow casting is left at the renderer's own setting unless the caller turns it off.
    object.AddComponent<MeshFilter>().SetMesh(std::move(mesh));
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(std::move(material));
    if (!shadows) renderer.SetShadowCastingMode(ShadowCastingMode::Off);
}

// Each call adds another collider, so an object can be made of several boxes, as the fallen tree
// and the finish line are. Centre and size are in the object's own axes and grow with its scale.
BoxCollider& Box(GameObject& object, glm::vec3 center, glm::vec3 size) {
    auto& box = object.AddComponent<BoxCollider>();
    box.SetCenter(center);
    box.SetSize(size);
    return box;
}

// A surface the generator gives a new mesh: road, verge, ground, marking.
GameObject& Surface(const char* name, int layer, std::shared_ptr<Material> material,
                    const std::shared_ptr<PhysicMaterial>* physics) {
    GameObject& object = GameObject::Create(name);
    object.SetLayer(layer);
    Draw(object, nullptr, std::move(material), false);
    // A null pointer means no collider at all, as for the painted marking, which is only seen.
    // Otherwise the collider starts without a mesh, just like the filter, and needs one from the
    // generator before anything can touch it.
    if (physics) object.AddComponent<MeshCollider>().SetSharedMaterial(*physics);
    return object;
}

void RegisterSurfaces() {
    Resources::Register("Meshes/RoadSegmentTwoWay", [](World&) -> GameObject& {
        static auto asphalt = Look("Asphalt", Rgb(74, 76, 84));
        GameObject& road = Surface("RoadSegment", kRoadLayer, asphalt, &RoadSurface());
        road.AddComponent<RoadSegmentScript>();
        return road;
    });
    struct Named {
        const char* road;
        const char* verge;
        const char* ground;
        Biome biome;
    };
    // The three materials of a landscape are made here, at registration, and each lambda captures
    // its shared pointer by value. They therefore outlive the loop variable, and segments made
    // from one path share one material.
    for (Named n : {Named{"Meshes/RoadSegmentOneWayGrass", "Meshes/Roadside_grass", "Meshes/Ground_Grass",
                          Biome::Grass},
                    Named{"Meshes/RoadSegmentOneWayDesert", "Meshes/Roadside_desert", "Meshes/Ground_Desert",
                          Biome::Desert},
                    Named{"Meshes/RoadSegmentOneWayWinter", "Meshes/Roadside_winter", "Meshes/Ground_Winter",
                          Biome::Winter}}) {
        const BiomeLook look = LookOf(n.biome);
        auto dirt = Look(std::string("DirtRoad_") + n.road, look.dirtRoad);
        auto verge = Look(std::string("Verge_") + n.verge, look.verge);
        auto ground = Look(std::string("Ground_") + n.ground, look.ground);
        Resources::Register(n.road, [dirt](World&) -> GameObject& {
            GameObject& road = Surface("RoadSegment", kRoadLayer, dirt, &RoadSurface());
            road.AddComponent<RoadSegmentScript>();
            return road;
        });
        Resources::Register(n.verge, [verge](World&) -> GameObject& {
            // The verge is an ordinary surface without a RoadSegmentScript, which only the road
            // pieces carry.
            return Surface("Roadside", kRoadLayer, verge, &VergeSurface());
        });
        Resources::Register(n.ground, [ground](World&) -> GameObject& {
            return Surface("GroundSegment", kTerrainLayer, ground, &TerrainSurface());
        });
    }
    Resources::Register("Meshes/RoadMarking", [](World&) -> GameObject& {
        static auto paint = Look("RoadPaint", Rgb(246, 240, 222));
        // Layer 0 and no physics material: the paint lies on the road without a collider, so
        // wheels meet only the asphalt beneath it.
        return Surface("RoadMarking", 0, paint, nullptr);
    });
}

// The frame in which a knocked-over part stands upright once RoadDynamicObject turns it to its rest pose.
const glm::quat& RestFrame() {
    // Made of quarter turns, so it only swaps axes and flips signs. A box that is straight in the
    // world stays straight in this frame, which Knockable relies on when it converts box sizes.
    static const glm::quat frame = Quat::Inverse(Quat::Euler(-90, -90, 0));
    return frame;
}

// A part that the car knocks over: a child at the root, kinematic body, box triggers in the rest frame.
GameObject& Knockable(GameObject& root, const char* name, std::shared_ptr<Mesh> mesh, glm::vec3 worldCenter,
                      glm::vec3 worldSize) {
    GameObject& part = GameObject::Create(name);
    part.transform().SetParent(&root.transform(), false);
    // This is the opposite turn to RestFrame. The sign models are built with RestFrame applied, so
    // the two cancel and the part stands upright: a mesh point F * v is drawn at inverse(F) * F *
    // v = v. Change the frame in one place only and the signs lie down.
    part.transform().SetLocalRotation(Quat::Inverse(RestFrame()));
    part.SetLayer(kRoadsideLayer);
    Draw(part, std::move(mesh), VertexColoured());
    auto& body = part.AddComponent<Rigidbody>();
    body.SetMass(15);
    // Kinematic, so the part stays where it was placed and gravity does not pull it down. Its box
    // is a trigger, so it reports the car without stopping it.
    body.SetIsKinematic(true);
    // The box is given in the part's own axes, which the rest pose turns upright.
    const glm::vec3 center = RestFrame() * worldCenter;
    // Turning a size can make components negative, and a box needs positive ones, hence the
    // absolute value. The centre keeps its signs because it is a position.
    const glm::vec3 size = glm::abs(RestFrame() * worldSize);
    Box(part, center, size).SetIsTrigger(true);
    part.AddComponent<RoadDynamicObject>();
    return part;
}

// An object with one shared model and, when given, a solid box on a layer.
GameObject& Prop(const char* name, std::shared_ptr<Mesh> mesh, int layer) {
    GameObject& object = GameObject::Create(name);
    object.SetLayer(layer);
    Draw(object, std::move(mesh), VertexColoured());
    return object;
}

// The idle spin and bob of coins and stars.
std::shared_ptr<const AnimatorController> PickupIdle() {
    static std::shared_ptr<const AnimatorController> controller = [] {
        // One loop lasts 2 seconds. Its last keys repeat the first pose, since 360 degrees equals
        // 0 and the height is back at 0, so the loop closes without a jump. The keys set local
        // position outright, so the clip must play on a child and not on the object placed on the
        // road.
        auto clip = std::make_shared<AnimationClip>("CoinIdle", 2.0f, true);
        clip->AddKey("", AnimationClip::Property::LocalRotation, 0, {0, 0, 0, 0});
        clip->AddKey("", AnimationClip::Property::LocalRotation, 1, {0, 180, 0, 0});
        clip->AddKey("", AnimationClip::Property::LocalRotation, 2, {0, 360, 0, 0});
        clip->AddKey("", AnimationClip::Property::LocalPosition, 0, {0, 0, 0, 0}, Ease::InOutQuad);
        clip->AddKey("", AnimationClip::Property::LocalPosition, 1, {0, 0.25f, 0, 0}, Ease::InOutQuad);
        clip->AddKey("", AnimationClip::Property::LocalPosition, 2, {0, 0, 0, 0});
        auto built = std::make_shared<AnimatorController>("Pickup");
        built->AddState("CoinIdle", clip);
        return built;
    }();
    return controller;
}

void RegisterPickup(const char* path, const char* name, std::shared_ptr<Mesh> (*model)(), bool coin) {
    // The lambda keeps name as a bare pointer, so callers must pass text that lives as long as the
    // registration, as the string literals below do.
    Resources::Register(path, [name, model, coin](World&) -> GameObject& {
        static std::shared_ptr<Mesh> mesh = model();
        GameObject& root = GameObject::Create(name);
        // The catch logic sits on the child and parks the root when the pickup is caught.
        GameObject& pickup = GameObject::Create(name);
        // The Animator sits on this child, so the spin and bob are relative to the root, which
        // keeps the place given to it on the road. The trigger box is on the child too and moves
        // with it.
        pickup.transform().SetParent(&root.transform(), false);
        // The coin (or star) leans back 60 degrees about its middle as it spins: from the chase camera high
        // above, a standing one turned edge-on every half turn and flickered between a disc and a sliver.
        GameObject& tilt = GameObject::Create("Tilt");
        tilt.transform().SetParent(&pickup.transform(), false);
        tilt.transform().SetLocalPosition({0, 1.0f, 0});
        tilt.transform().SetLocalRotation(Quat::Euler(60, 0, 0));
        GameObject& face = GameObject::Create("Face");
        face.transform().SetParent(&tilt.transform(), false);
        // Raising Tilt by 1 and lowering Face by 1 puts the pivot at height 1. The mesh point (0,
        // 1, 0) becomes (0, 0, 0) inside Tilt, is unmoved by the 60 degree turn and ends at height
        // 1 again. Change both offsets together, or the pickup swings off its centre.
        face.transform().SetLocalPosition({0, -1.0f, 0});
        Draw(face, mesh, VertexColoured());
        // The box reaches from 0.1 to 1.9 m above the root, and up to 2.15 m at the top of the
        // bob. As a trigger it does not slow the car down.
        Box(pickup, {0, 1.0f, 0}, {1.6f, 1.8f, 1.6f}).SetIsTrigger(true);
        pickup.AddComponent<Animator>().SetController(PickupIdle());
        auto& sound = pickup.AddComponent<AudioSource>();
        // Without this the sound could play as soon as the pickup appears on the road, and not
        // when it is caught.
        sound.SetPlayOnAwake(false);
        if (coin) {
            sound.SetClip(Resources::LoadAsset<AudioClip>(RaceSounds::kCoin));
            pickup.AddComponent<CoinScript>();
        } else {
            sound.SetClip(Resources::LoadAsset<AudioClip>(RaceSounds::kStar));
            pickup.AddComponent<StarScript>();
        }
        return root;
    });
}

void RegisterRoadObjects() {
    Resources::Register("Meshes/RoadObjects/Lamppost", [](World&) -> GameObject& {
        static auto mesh = RoadObjectModels::Lamppost();
        GameObject& lamp = Prop("Lamppost", mesh, kRoadsideLayer);
        Box(lamp, {0, 3.2f, 0}, {0.4f, 6.4f, 0.4f});
        return lamp;
    });
    for (int kind = 0; kind < 3; ++kind) {
        Resources::Register(RoadTemplates::kRoadSigns[kind], [kind](World&) -> GameObject& {
            // The three registrations run the same lambda, so they share this static. One slot per
            // kind keeps their meshes apart, and each slot is filled the first time its kind is
            // built.
            static std::shared_ptr<Mesh> meshes[3];
            if (!meshes[kind]) meshes[kind] = RoadObjectModels::RoadSign(kind, RestFrame());
            GameObject& sign = GameObject::Create("RoadSign");
            Knockable(sign, "SignPost", meshes[kind], {0, 1.4f, 0}, {0.9f, 2.8f, 0.3f});
            return sign;
        });
    }
    Resources::Register(RoadTemplates::kRoadRepairSign, [](World&) -> GameObject& {
        static auto mesh = RoadObjectModels::RepairSign(RestFrame());
        GameObject& sign = GameObject::Create("RoadRepairSign");
        // The box spans heights from -0.65 to 0.55, so the origin lies inside the board and not at
        // its foot, unlike the road signs, whose box starts at 0.
        Knockable(sign, "RepairBoard", mesh, {0, -0.05f, 0}, {1.2f, 1.2f, 0.4f});
        return sign;
    });
    Resources::Register(RoadTemplates::kRoadDamage, [](World&) -> GameObject& {
        static auto mesh = RoadObjectModels::RoadDamage();
        GameObject& patch = Prop("RoadDamage", mesh, kObstacleLayer);
        Box(patch, {0, 0.3f, 0}, {3.6f, 0.6f, 2.6f});
        return patch;
    });
    Resources::Register(RoadTemplates::kBillboard, [](World&) -> GameObject& {
        static auto mesh = RoadObjectModels::Billboard();
        GameObject& board = Prop("Billboard", mesh, kKeepClearLayer);
        Box(board, {0, 4.2f, 0.2f}, {9.4f, 8.4f, 0.6f});
        // It stands on its two posts, which reach 3 m into the ground for the low side of a slope.
        auto& fit = board.AddComponent<GroundFit>();
        // The feet share the box's depth of 0.2 and stand well within its half width of 4.7 m.
        fit.feet = {{-3.2f, 0, 0.2f}, {3.2f, 0, 0.2f}};
        fit.reach = 3.0f;
        return board;
    });
    Resources::Register(RoadTemplates::kObstacleTree, [](World&) -> GameObject& {
        static auto mesh = RoadObjectModels::FallenTree();
        GameObject& tree = Prop("ObstacleTree", mesh, kObstacleLayer);
        // The trunk box runs from x = -11.25 to 0.25, so the tree's origin is at the root end and
        // the trunk lies toward negative x. The second box, from -11.5 to -7.5 and up to 2.3 m,
        // covers the crown.
        Box(tree, {-5.5f, 0.6f, 0}, {11.5f, 1.2f, 1.2f});
        Box(tree, {-9.5f, 1.2f, 0}, {4.0f, 2.2f, 3.6f});
        // The root plate stands on the slope beside the road and the crown rests on the road.
        auto& fit = tree.AddComponent<GroundFit>();
        fit.feet = {{0.3f, 0, 0}, {1.3f, 0, 0}, {-0.7f, 0, 0}, {0.3f, 0, 0.9f}, {0.3f, 0, -0.9f}};
        fit.reach = 0.4f;
        fit.hasTip = true;
        // The tip is under the middle of the crown box. If the model's length changes, move both
        // boxes and this point together.
        fit.tip = {-9.5f, 0, 0};
        return tree;
    });
    Resources::Register(RoadTemplates::kObstacleRock, [](World&) -> GameObject& {
        static auto mesh = RoadObjectModels::ObstacleRock();
        GameObject& rock = Prop("ObstacleRock", mesh, kObstacleLayer);
        auto& sphere = rock.AddComponent<SphereCollider>();
        sphere.SetCenter({0, 1.3f, 0});
        // The sphere is partly sunk: it reaches from -1.2 to 3.8 m, and at ground level its radius
        // is about 2.1 m, the root of 2.5² - 1.3².
        sphere.SetRadius(2.5f);
        return rock;
    });
    Resources::Register(RoadTemplates::kFinishLine, [](World&) -> GameObject& {
        static auto mesh = RoadObjectModels::FinishLine();
        GameObject& finish = Prop("FinishLine", mesh, kKeepClearLayer);
        // The two post boxes hang from the origin down to -5 m, so the object's origin is at their
        // top. They leave 23.4 m free between them, and no collider spans that gap.
        Box(finish, {-12, -2.5f, 0}, {0.6f, 5.0f, 0.6f});
        Box(finish, {12, -2.5f, 0}, {0.6f, 5.0f, 0.6f});
        return finish;
    });
    RegisterPickup(RoadTemplates::kCoin, "Coin", RoadObjectModels::Coin, true);
    RegisterPickup(RoadTemplates::kStar, "Star", RoadObjectModels::Star, false);
}

// The biome's numeric value picks the word, so this list must follow the order of the enum.
// TreePath(Biome::Desert, 1) gives "Nature/TreeDesert1".
std::string TreePath(Biome biome, int kind) {
    const char* names[] = {"Grass", "Desert", "Winter"};
    return std::string("Nature/Tree") + names[static_cast<int>(biome)] + std::to_string(kind);
}

// Registration and lookup both build the path here, so a change to its form stays in step.
// HousePath(Biome::Winter, true, 0) gives "Houses/OneWayWinter0".
std::string HousePath(Biome biome, bool oneWay, int variant) {
    const char* names[] = {"Grass", "Desert", "Winter"};
    return std::string("Houses/") + (oneWay ? "OneWay" : "TwoWay") + names[static_cast<int>(biome)] +
           std::to_string(variant);
}

// A tree or rock beside the road: it drops onto the final ground once the road is flattened.
GameObject& RoadsideObject(const char* name, std::shared_ptr<Mesh> mesh, RoadExternalObject::ObjectT type,
                           glm::vec3 boxCenter, glm::vec3 boxSize) {
    GameObject& object = Prop(name, std::move(mesh), kRoadsideLayer);
    object.SetTag("external_simple_object");
    Box(object, boxCenter, boxSize);
    object.AddComponent<RoadExternalObject>().ObjectType = type;
    return object;
}

void RegisterNature() {
    for (Biome biome : {Biome::Grass, Biome::Desert, Biome::Winter})
        for (int kind = 0; kind < 2; ++kind)
            Resources::Register(TreePath(biome, kind), [biome, kind](World&) -> GameObject& {
                // Sized for three biomes and two kinds. Adding either means enlarging this array,
                // the loops above, the names in TreePath and the lists in SetOnGenerator.
                static std::shared_ptr<Mesh> meshes[3][2];
                auto& mesh = meshes[static_cast<int>(biome)][kind];
                if (!mesh) mesh = NatureModels::Tree(biome, kind);
                return RoadsideObject("Tree", mesh, RoadExternalObject::ObjectT::Tree, {0, 1.5f, 0},
                                      {0.7f, 3.0f, 0.7f});
            });
    Resources::Register(RoadTemplates::kRoadsideRock, [](World&) -> GameObject& {
        static auto mesh = NatureModels::RoadsideRock();
        return RoadsideObject("Rock", mesh, RoadExternalObject::ObjectT::Rock, {0, 0.35f, 0},
                              {1.2f, 0.8f, 1.2f});
    });
}

// Registers twelve houses: three landscapes, two road types and two variants. Each is laid out
// from the drop point at its origin toward positive x, where the yard and the building stand.
void RegisterHouses() {
    for (Biome biome : {Biome::Grass, Biome::Desert, Biome::Winter})
        for (bool oneWay : {false, true})
            for (int variant = 0; variant < 2; ++variant)
                Resources::Register(
                    HousePath(biome, oneWay, variant), [biome, oneWay, variant](World&) -> GameObject& {
                        static std::shared_ptr<Mesh> plots[3];
                        static std::shared_ptr<Mesh> houses[3][2][2];
                        static std::shared_ptr<Mesh> marker = HouseModels::DropMarker();
                        const int b = static_cast<int>(biome);
                        // The plot depends only on the landscape, so its four houses share one
                        // mesh, while the building has a mesh for each combination.
                        if (!plots[b]) plots[b] = HouseModels::Plot(biome);
                        auto& houseMesh = houses[b][oneWay ? 1 : 0][variant];
                        if (!houseMesh) houseMesh = HouseModels::House(biome, oneWay, variant);

                        GameObject& house = GameObject::Create("TargetHouse");
                        // First child: the plot, whose scale and place mark the ground
                        // flattened for the yard.
                        GameObject& plot = GameObject::Create("Plot");
                        plot.transform().SetParent(&house.transform(), false);
                        plot.transform().SetLocalPosition({9.5f, 0, 0});
                        plot.transform().SetLocalScale({1.6f, 1, 1.8f});
                        Draw(plot, plots[b], VertexColoured(), false);
                        // The yard keeps trees and rocks off: they are dropped where the
                        // ground has no object of layer 22 above it, and the car passes
                        // through it.
                        plot.SetLayer(kKeepClearLayer);
                        // The box is scaled with the plot: 10 x 1.6 = 16 m along x and 10 x 1.8 =
                        // 18 m along z. Set 9.5 m out, the yard runs from x = 1.5 to 17.5.
                        Box(plot, {0, 1.5f, 0}, {10, 3, 10}).SetIsTrigger(true);

                        GameObject& building = Prop("House", houseMesh, kKeepClearLayer);
                        // The building hangs from the house and not from the plot, so the plot's
                        // stretching does not distort it.
                        building.transform().SetParent(&house.transform(), false);
                        const float depth = oneWay ? 7.0f : 10.0f;
                        // Unlike the yard, this box is solid. Its near wall is at x = 7.25 on
                        // one-way roads (10.5 - 3.25) and at 6.75 on two-way roads (11 - 4.25).
                        Box(building, {oneWay ? 10.5f : 11.0f, 2.5f, 0},
                            {oneWay ? 6.5f : 8.5f, 5.0f, depth + 0.8f});

                        // Where the tofu is handed over: its sphere reaches the near lane of
                        // the road.
                        GameObject& drop = GameObject::Create("DropPoint");
                        drop.transform().SetParent(&house.transform(), false);
                        Draw(drop, marker, VertexColoured(), false);
                        auto& sphere = drop.AddComponent<SphereCollider>();
                        sphere.SetRadius(oneWay ? 4.0f : 5.0f);
                        sphere.SetCenter({0, 1.0f, 0});
                        sphere.SetIsTrigger(true);
                        GameObject& target = GameObject::Create("DropTarget");
                        target.transform().SetParent(&house.transform(), false);
                        // The target floats 1 m up, just outside the near wall: 0.45 m before it
                        // on one-way roads and 0.15 m on two-way roads. Shift it along with the
                        // building's box, or it ends up inside the house.
                        target.transform().SetLocalPosition({oneWay ? 6.8f : 6.6f, 1.0f, 0});
                        drop.AddComponent<Animator>().SetController(RaceAnimations::DropPoint());
                        drop.AddComponent<DropPoint>().target = target.transform();
                        return house;
                    });
}

} // namespace

namespace RoadTemplates {

void Register() {
    // The pickup factories load their clips when they run, so the sounds are registered ahead of
    // the objects that use them.
    RaceSounds::Register();
    RegisterSurfaces();
    RegisterRoadObjects();
    RegisterNature();
    RegisterHouses();
}

// Fills the generator's lists with plain pointers to templates that Resources holds. The generator
// does not own them, so they are good only as long as Resources keeps those templates.
void SetOnGenerator(RoadGenerator& road) {
    auto load = [](const std::string& path) { return &Resources::Load(path); };
    road.treeTypes = {load(TreePath(Biome::Grass, 0)), load(TreePath(Biome::Grass, 1))};
    road.treeTypesDesert = {load(TreePath(Biome::Desert, 0)), load(TreePath(Biome::Desert, 1))};
    road.treeTypesWinter = {load(TreePath(Biome::Winter, 0)), load(TreePath(Biome::Winter, 1))};
    road.roadSigns = {load(kRoadSigns[0]), load(kRoadSigns[1]), load(kRoadSigns[2])};
    // Gives the two variants of one landscape and road type, in variant order. The false and true
    // below must match the two-way and one-way lists, or houses shaped for one road type would
    // stand along the other.
    auto houses = [&](Biome biome, bool oneWay) {
        return std::vector<const Template*>{load(HousePath(biome, oneWay, 0)),
                                            load(HousePath(biome, oneWay, 1))};
    };
    road.targetHouseGrassTypes = houses(Biome::Grass, false);
    road.targetHouseDesertTypes = houses(Biome::Desert, false);
    road.targetHouseWinterTypes = houses(Biome::Winter, false);
    road.targetHouseOneWayGrassTypes = houses(Biome::Grass, true);
    road.targetHouseOneWayDesertTypes = houses(Biome::Desert, true);
    road.targetHouseOneWayWinterTypes = houses(Biome::Winter, true);
    road.rockObject = load(kRoadsideRock);
    road.coinObject = load(kCoin);
    road.starObject = load(kStar);
    road.finishLineObject = load(kFinishLine);
    road.billboardObject = load(kBillboard);
    road.roadDamageObject = load(kRoadDamage);
    road.roadRepairSignObject = load(kRoadRepairSign);
    road.obstacleTreeObject = load(kObstacleTree);
    road.obstacleRockObject = load(kObstacleRock);
}

} // namespace RoadTemplates
