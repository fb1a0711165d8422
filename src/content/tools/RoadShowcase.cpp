/*
 * Builds three scenes from one recipe that differs only in road type and biome. The biome picks
 * the ambient, fog and sun colours; the road generator, the terrain generator and the
 * ShowcaseDriver then share one object. The driver receives the road type, the biome and the
 * camera's transform, and Build itself neither places the camera nor starts the road.
 */
#include "content/tools/RoadShowcase.h"

#include "content/tools/ShowcaseDriver.h"

#include <glm/geometric.hpp>

#include "content/templates/RoadTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "race/RaceManager.h"
#include "road/RoadGenerator.h"
#include "road/RoadSegmentScript.h"
#include "terrain/TerrainGenerator.h"

namespace RoadShowcase {

namespace {

struct Landscape {
    Color ambient, fog, sun;
};

// Grass shares its case with default, so a biome without colours of its own gets the grass look
// instead of failing.
Landscape LandscapeOf(Biome biome) {
    switch (biome) {
    case Biome::Desert:
        return {Color::FromBytes(150, 120, 100), Color::FromBytes(244, 206, 160),
                Color::FromBytes(255, 236, 205)};
    case Biome::Winter:
        return {Color::FromBytes(120, 140, 175), Color::FromBytes(214, 226, 242),
                Color::FromBytes(240, 244, 255)};
    case Biome::Grass:
    default:
        return {Color::FromBytes(120, 112, 104), Color::FromBytes(176, 214, 236),
                Color::FromBytes(255, 240, 215)};
    }
}

void Build(RoadType roadType, Biome biome) {
    const Landscape look = LandscapeOf(biome);
    RenderSettings::SetAmbientLight(look.ambient);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(look.fog);
    // The camera looks to the horizon from 9 m up: the ground is made only some 110 to 220 m around the road,
    // so the haze closes before that and the ground's edge melts into the sky of the same colour.
    RenderSettings::SetFogStartDistance(40);
    RenderSettings::SetFogEndDistance(200);

    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetRotation(Quat::Euler(48, -35, 0));
    Light& light = sun.AddComponent<Light>();
    light.SetColor(look.sun);
    light.SetIntensity(0.95f);

    GameObject& view = GameObject::Create("Main Camera");
    Camera& camera = view.AddComponent<Camera>();
    camera.SetFieldOfView(60);
    camera.SetNearClipPlane(0.5f);
    // The fog is already complete at 200, so whatever the far plane cuts off at 450 has the plain
    // fog colour and the cut does not show.
    camera.SetFarClipPlane(450);
    // Must stay the same colour as the fog, or distant ground would stand out against the sky.
    camera.SetBackgroundColor(look.fog);

    GameObject& race = GameObject::Create("RaceManager");
    RoadGenerator& road = race.AddComponent<RoadGenerator>();
    RoadTemplates::SetOnGenerator(road);
    // Comes after SetOnGenerator so that the list is empty whatever was set before, which leaves
    // the generator no traffic cars to place.
    road.trafficCars.clear();
    race.AddComponent<TerrainGenerator>();
    auto& driver = race.AddComponent<ShowcaseDriver>();
    driver.roadType = roadType;
    driver.biome = biome;
    driver.camera = view.transform();
}

} // namespace

void Register() {
    // Done once for all three scenes and before any of them can be built, since Build only sets
    // the templates on its generator and does not register them.
    RoadTemplates::Register();
    SceneManager::RegisterScene("RoadShowcase", [](Scene&) { Build(RoadType::TwoWay, Biome::Grass); });
    SceneManager::RegisterScene("RoadShowcaseDesert", [](Scene&) { Build(RoadType::OneWay, Biome::Desert); });
    SceneManager::RegisterScene("RoadShowcaseWinter",
                                [](Scene&) { Build(RoadType::FourWay, Biome::Winter); });
}

} // namespace RoadShowcase
