/*
 * Photographs cars, office rooms and mission landscapes, built as 3D models, into sprite textures.
 * Car, Room and Mission look a sprite up by key and create a blank one the first time, so a caller
 * may hold a picture before it is drawn. RenderAll later builds a small set for each subject, and
 * Shoot renders it into the texture of that same cached sprite, so sprites handed out earlier get
 * their image without being fetched again. The caches are static and shared by the getters and
 * RenderAll; without a graphics context the sprites simply stay blank.
 */
#include "content/office/ModelPictures.h"

#include <chrono>
#include <map>
#include <tuple>

#include "content/models/CarLooks.h"
#include "content/models/CarModel.h"
#include "content/models/LowPolyMesh.h"
#include "content/models/ModelObjects.h"
#include "content/models/NatureModels.h"
#include "content/models/RoadObjectModels.h"
#include "content/office/OfficeRoomModels.h"
#include "content/office/TrackPreviewTable.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quat.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

namespace ModelPictures {

namespace {
using Palette::Rgb;
using Palette::Shade;

// The studio is far below the world on a layer of its own, so no other camera ever sees it.
constexpr int kStudioLayer = 31;
const glm::vec3 kStudio{0, -3000, 0};

// The sprite covers the whole texture and pivots at its centre. Its texture is the one Shoot later
// renders into.
std::shared_ptr<Sprite> Empty(int width, int height, const std::string& name) {
    auto texture = std::make_shared<Texture2D>(width, height, name);
    return Sprite::Create(texture, Rect{0, 0, static_cast<float>(width), static_cast<float>(height)},
                          {0.5f, 0.5f}, 100, glm::vec4(0.0f), name);
}

// Gives the one sprite of a key. The size and name count only when the key is first asked for;
// later calls return the stored sprite whatever they pass.
template <class Key>
std::shared_ptr<Sprite> Cached(std::map<Key, std::shared_ptr<Sprite>>& cache, const Key& key, int width,
                               int height, const std::string& name) {
    // The index operator inserts a null pointer for an unknown key, and the reference lets the
    // next line fill that same slot.
    auto& sprite = cache[key];
    if (!sprite) sprite = Empty(width, height, name);
    return sprite;
}

// The cache is a local static, so it exists from the first call on, even if that call comes while
// other globals are still being set up.
std::map<std::string, std::shared_ptr<Sprite>>& Cars() {
    static std::map<std::string, std::shared_ptr<Sprite>> cache;
    return cache;
}
std::map<std::pair<int, int>, std::shared_ptr<Sprite>>& Rooms() {
    static std::map<std::pair<int, int>, std::shared_ptr<Sprite>> cache;
    return cache;
}
// The key holds everything that tells two mission pictures apart; a new trait of the landscape has
// to join it, or different landscapes would share one sprite.
std::map<std::tuple<int, int, bool, bool>, std::shared_ptr<Sprite>>& Missions() {
    static std::map<std::tuple<int, int, bool, bool>, std::shared_ptr<Sprite>> cache;
    return cache;
}

// The pictures' studio objects stand on a layer of their own, which only the studio camera sees.
GameObject& Child(Transform& parent, const std::string& name, glm::vec3 position = glm::vec3(0.0f),
                  glm::quat rotation = Quat::identity) {
    GameObject& object = ModelObjects::Child(parent, name, position, rotation);
    object.SetLayer(kStudioLayer);
    return object;
}

using ModelObjects::AddMesh;

// Builds a car from one body and a single wheel mesh shared by four objects. `at` is the point on
// the ground under the car's middle and `yaw` is in degrees.
void AddCar(Transform& parent, const std::string& id, glm::vec3 at, float yaw,
            const std::shared_ptr<Material>& material) {
    const CarModel look = CarLooks::For(id);
    GameObject& car = Child(parent, id, at, Quat::Euler(0, yaw, 0));
    AddMesh(Child(car.transform(), "Body"), look.BuildBody(), material);
    const std::shared_ptr<Mesh> wheel = look.BuildWheel();
    // Wheels sit half the track to each side and half the wheelbase to front and back. Their
    // centres are raised by the radius, so the tyres just touch the height of `at`.
    const float x = look.track * 0.5f, z = look.wheelBase * 0.5f, r = look.wheelRadius;
    for (glm::vec3 p : {glm::vec3(-x, r, z), glm::vec3(x, r, z), glm::vec3(-x, r, -z), glm::vec3(x, r, -z)})
        AddMesh(Child(car.transform(), "Wheel", p), wheel, material);
}

// A studio set: a root under which a subject is built, a camera and a light; taken down by Shoot.
struct Studio {
    GameObject* root = nullptr;
    Camera* camera = nullptr;
    // Stands outside `root`, so it has to be switched off and destroyed on its own.
    GameObject* light = nullptr;
};

// Sets up camera and light for one shot. `eye` and `target` are relative to the studio's origin,
// as are the subjects placed under the root. Each Open needs a matching Shoot before the next one,
// since all sets use the same place and layer.
Studio Open(glm::vec3 eye, glm::vec3 target, float fieldOfView, Color background) {
    Studio studio;
    studio.root = &GameObject::Create("PictureStudio");
    studio.root->SetLayer(kStudioLayer);
    studio.root->transform().SetPosition(kStudio);
    GameObject& view = Child(studio.root->transform(), "PictureCamera");
    view.transform().SetPosition(kStudio + eye);
    view.transform().LookAt(kStudio + target);
    studio.camera = &view.AddComponent<Camera>();
    studio.camera->SetFieldOfView(fieldOfView);
    studio.camera->SetBackgroundColor(background);
    // The mask lets through the studio layer alone, so whatever is built for a picture must carry
    // that layer, which Child sets. The unsigned 1 matters because the shift reaches the top bit,
    // 31.
    studio.camera->SetCullingMask(1u << kStudioLayer);
    studio.camera->SetDepth(-100);
    studio.light = &GameObject::Create("PictureLight");
    Light& sun = studio.light->AddComponent<Light>();
    sun.SetColor(Rgb(255, 244, 230));
    sun.SetIntensity(1.1f);
    studio.light->transform().SetRotation(Quat::Euler(50, 30, 0));
    return studio;
}

void Shoot(Studio& studio, const std::shared_ptr<Sprite>& picture) {
    // The picture is only drawn from now on: kept packed it is a small part of its size.
    if (Graphics::RenderPicture(*studio.camera, *picture->texture())) picture->texture()->Pack();
    // Switched off before being destroyed, so that neither the set nor its light can show in the
    // next shot, which is taken at the same spot.
    studio.root->SetActive(false);
    studio.light->SetActive(false);
    Object::Destroy(*studio.root);
    Object::Destroy(*studio.light);
}

// A biome without a case of its own gets the grass colour.
Color GroundOf(Biome biome) {
    switch (biome) {
    case Biome::Desert:
        return Rgb(222, 184, 128);
    case Biome::Winter:
        return Rgb(236, 242, 250);
    case Biome::Grass:
    default:
        return Rgb(116, 180, 76);
    }
}

// The landscape of a mission with its road running away from the camera.
std::shared_ptr<Mesh> MissionGround(RoadType road, Biome biome) {
    LowPolyMesh m;
    m.Box({0, -0.1f, 20}, {200, 0.2f, 90}, GroundOf(biome));
    // Two bands of hills along the far end, hazier the farther, so the picture's horizon is a line of hills
    // against the sky instead of the ground's flat edge.
    const Color sky = Rgb(186, 220, 240);
    for (int row = 0; row < 2; ++row) {
        const float haze = row == 0 ? 0.4f : 0.6f;
        const Color hills = Color::Lerp(GroundOf(biome), sky, haze);
        // The sizes cycle through five values from 9 to 15, and the second row is shifted by 7,
        // about half the spacing of 15, so its hills show between those of the first. Nothing is
        // random, so each run gives the same skyline.
        for (int i = 0; i < 14; ++i) {
            const float x = -96.0f + static_cast<float>(i) * 15.0f + static_cast<float>(row) * 7.0f;
            const float r = 9.0f + static_cast<float>((i * 7 + row * 3) % 5) * 1.5f;
            m.Lump({x, -1.0f, 66.0f + static_cast<float>(row) * 14.0f}, r, 0.2f, 0.32f,
                   static_cast<uint32_t>(40 + i + row * 20), hills, Shade(hills, 0.9f));
        }
    }
    const float width = road == RoadType::OneWay ? 4.5f : road == RoadType::TwoWay ? 8.0f : 15.0f;
    // The layers are stacked in height so they don't flicker against each other: the ground ends
    // at 0, the verge at 0.04, the asphalt at 0.08 and the paint at 0.10. The verge is one unit
    // wider than the asphalt, half a unit on each side.
    m.Box({0, 0.02f, 20}, {width + 1.0f, 0.04f, 90}, Rgb(200, 196, 186));
    m.Box({0, 0.05f, 20}, {width, 0.06f, 90}, Rgb(70, 72, 80));
    const int lanes = road == RoadType::OneWay ? 1 : road == RoadType::TwoWay ? 2 : 4;
    // Draws the lines between lanes, so a one-way road gets none. With four lanes on a width of 15
    // they fall at -3.75, 0 and 3.75; the one at 0 is the middle, wider and yellow. On a two-way
    // road the middle line is wider too, but white.
    for (int line = 1; line < lanes; ++line) {
        const float x = -width / 2 + width * static_cast<float>(line) / static_cast<float>(lanes);
        const bool middle = line * 2 == lanes;
        for (int dash = 0; dash < 18; ++dash)
            m.Box({x, 0.09f, -20.0f + dash * 5.0f}, {middle ? 0.25f : 0.15f, 0.02f, 2.4f},
                  middle && road == RoadType::FourWay ? Rgb(250, 200, 60) : Rgb(250, 250, 250));
    }
    // These pieces are 5 long at a spacing of 5, so they join into a solid edge line, unlike the
    // 2.4 long dashes between lanes.
    for (float side : {-1.0f, 1.0f})
        for (int dash = 0; dash < 18; ++dash)
            m.Box({side * (width / 2 - 0.25f), 0.09f, -20.0f + dash * 5.0f}, {0.15f, 0.02f, 5.0f},
                  Rgb(240, 240, 240));
    return m.Build("MissionGround");
}
} // namespace

// An id that CarLooks::Ids() doesn't list is accepted too, but RenderAll draws nothing into its
// sprite.
std::shared_ptr<Sprite> Car(const std::string& vehicleId) {
    return Cached(Cars(), vehicleId, kCarWidth, kCarHeight, "CarPicture/" + vehicleId);
}

std::shared_ptr<Sprite> Room(int room, int level) {
    return Cached(Rooms(), std::make_pair(room, level), kRoomWidth, kRoomHeight,
                  "RoomPicture/" + std::to_string(room) + "/" + std::to_string(level));
}

std::shared_ptr<Sprite> Mission(RoadType road, Biome biome, bool obstacle, bool traffic) {
    return Cached(Missions(),
                  std::make_tuple(static_cast<int>(road), static_cast<int>(biome), obstacle, traffic),
                  kMissionWidth, kMissionHeight,
                  "MissionPicture/" + std::to_string(static_cast<int>(road)) +
                      std::to_string(static_cast<int>(biome)) + (obstacle ? "o" : "") + (traffic ? "t" : ""));
}

// Draws every picture in one go and returns the number of shots taken, or 0 without a graphics
// context. CarLooks::Ids() must hold at least one car, as the garage and the traffic pick from it.
int RenderAll() {
    if (!Graphics::hasContext()) return 0;
    const auto started = std::chrono::steady_clock::now();
    // The scene's ambient light and fog are global, so they are kept here and put back after the
    // last shot.
    const Color ambient = RenderSettings::ambientLight();
    const bool fog = RenderSettings::fog();
    RenderSettings::SetAmbientLight(Rgb(150, 146, 150));
    RenderSettings::SetFog(false);
    auto material = std::make_shared<Material>("Pictures");
    int drawn = 0;

    for (const std::string& id : CarLooks::Ids()) {
        Studio studio = Open({4.6f, 2.4f, 5.4f}, {0, 0.55f, 0}, 32, Rgb(214, 228, 240));
        // The car stands in a corner of the garage as the office shows it: the grey floor with the bay's
        // yellow markings and two walls behind it, rather than on a disc in empty space.
        LowPolyMesh bay;
        bay.Box({0, -0.1f, 0}, {9, 0.2f, 9}, Rgb(150, 152, 158));
        for (float side : {-1.4f, 1.4f})
            bay.Box({side, 0.005f, 0}, {0.1f, 0.02f, 5.2f}, Rgb(250, 210, 60));
        // The walls stand on the negative x and z sides because the camera looks in from the
        // positive ones.
        bay.Box({-3.2f, 1.6f, 0}, {0.2f, 3.4f, 9}, Rgb(236, 236, 240));
        bay.Box({0, 1.6f, -3.2f}, {9, 3.4f, 0.2f}, Rgb(226, 226, 232));
        bay.Box({0, 0.15f, -3.08f}, {9, 0.3f, 0.05f}, Rgb(60, 60, 66));
        AddMesh(Child(studio.root->transform(), "Bay"), bay.Build("PictureBay"), material);
        AddCar(studio.root->transform(), id, {0, 0, 0}, 0, material);
        Shoot(studio, Car(id));
        ++drawn;
    }

    // The number is both the cast to OfficeRoomModels::Room and the key of Room(), so the two must
    // keep the same numbering, with 4 as the garage.
    for (int room = 1; room <= 4; ++room) {
        for (int level = 1; level <= OfficeRoomModels::kLevels; ++level) {
            Studio studio = Open({-4, 5.5f, -15.5f}, {-4, 1.4f, -4}, 40, Rgb(186, 220, 240));
            const auto kind = static_cast<OfficeRoomModels::Room>(room);
            AddMesh(Child(studio.root->transform(), "Shell"), OfficeRoomModels::Shell(kind), material);
            AddMesh(Child(studio.root->transform(), "Look"), OfficeRoomModels::Look(kind, level), material);
            if (room == 4) {
                // The garage with the first car in its bay, from level 6 square on the lift's platform.
                const bool onLift = level >= 6;
                AddCar(studio.root->transform(), CarLooks::Ids().front(),
                       {-5.25f, onLift ? 0.85f : 0.35f, onLift ? -6.0f : -6.23f}, onLift ? 180 : 150,
                       material);
            }
            Shoot(studio, Room(room, level));
            ++drawn;
        }
    }

    for (const TrackPreview::Preview& entry : TrackPreviewTable::Entries()) {
        Studio studio = Open({0, 9, -12}, {0, 0, 12}, 45, Rgb(186, 220, 240));
        AddMesh(Child(studio.root->transform(), "Ground"), MissionGround(entry.roadType, entry.biome),
                material);
        // Keeps the trees clear of the asphalt, whose half width is 7.5 with four lanes and at
        // most 4 otherwise.
        const float edge = entry.roadType == RoadType::FourWay ? 10.0f : 7.0f;
        for (int i = 0; i < 10; ++i) {
            const float side = i % 2 ? 1.0f : -1.0f;
            // Trees alternate sides and step outward in threes while moving away from the camera.
            // On a two-way road tree 4 stands at x = -(7 + 3) = -10 and z = -2 + 22 = 20.
            const glm::vec3 at{side * (edge + (i % 3) * 3.0f), 0, -2.0f + i * 5.5f};
            AddMesh(Child(studio.root->transform(), "Tree", at, Quat::Euler(0, i * 47.0f, 0)),
                    NatureModels::Tree(entry.biome, i % 3 == 0 ? 1 : 0), material);
        }
        if (entry.obstacle)
            AddMesh(Child(studio.root->transform(), "Obstacle", {1.2f, 0, 10}),
                    RoadObjectModels::ObstacleRock(), material);
        if (entry.traffic) {
            // The left car faces the camera and the right one drives away from it. The remainder
            // keeps the index in range for a short list: with two cars, indices 1 and 2 become 1
            // and 0.
            AddCar(studio.root->transform(), CarLooks::Ids()[1 % CarLooks::Ids().size()], {-1.8f, 0, 8}, 180,
                   material);
            AddCar(studio.root->transform(), CarLooks::Ids()[2 % CarLooks::Ids().size()], {1.8f, 0, 16}, 0,
                   material);
        }
        // Entries that agree in these four values lead to the same sprite, so the later shot draws
        // over the earlier one.
        Shoot(studio, Mission(entry.roadType, entry.biome, entry.obstacle, entry.traffic));
        ++drawn;
    }

    RenderSettings::SetAmbientLight(ambient);
    RenderSettings::SetFog(fog);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
            .count();
    Debug::Log("Drew " + std::to_string(drawn) + " pictures of the models in " + std::to_string(ms) + " ms");
    return drawn;
}

} // namespace ModelPictures
