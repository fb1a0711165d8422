#include "content/scenes/TrackScene.h"

#include <memory>

#include "content/race/RaceScreenBuilder.h"
#include "content/race/RaceTemplates.h"
#include "content/sounds/CarSounds.h"
#include "content/sounds/RaceMusic.h"
#include "content/sounds/RaceSounds.h"
#include "content/templates/CarTemplates.h"
#include "content/templates/RoadTemplates.h"
#include "content/ui/Theme.h"
#include "office/FillBar.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/CommandLine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/math/Quat.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/PostProcessProfile.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Button.h"
#include "race/MusicManager.h"
#include "race/RaceAutopilot.h"
#include "race/RaceInterface.h"
#include "race/RaceManager.h"
#include "race/RaceTutorial.h"
#include "race/RaceTutorialAutopilot.h"
#include "race/TargetHouseDistCounter.h"
#include "race/TofuBoxThrower.h"
#include "road/RoadGenerator.h"
#include "state/PPV.h"
#include "state/VarKeeper.h"
#include "terrain/TerrainGenerator.h"
#include "vehicle/CarManager.h"
#include "vehicle/MainCamera.h"
#include "vehicle/ScreenUtil.h"
#include "vehicle/SteeringPanelScript.h"

namespace TrackScene {

namespace {
// The look of a landscape beyond the ambient tint the race driver sets: fog, sky and sun. Where the race
// driver's ambient holds a fill of sky light (grass, desert) the sun is weaker by about as much.
struct Landscape {
    Color fog, sun;
    float sunIntensity;
};

Landscape LandscapeOf(Biome biome) {
    switch (biome) {
    case Biome::Desert:
        return {Color::FromBytes(244, 206, 160), Color::FromBytes(255, 236, 205), 0.7f};
    case Biome::Winter:
        return {Color::FromBytes(214, 226, 242), Color::FromBytes(240, 244, 255), 0.95f};
    case Biome::Grass:
        break;
    }
    return {Color::FromBytes(176, 214, 236), Color::FromBytes(255, 240, 215), 0.7f};
}

// What the screenshot copy of the scene wires its camera tool to.
struct Built {
    RaceManager& driver;
    GameObject& raceInterface;
    Camera& camera;
};

Built Build() {
    int mission = VarKeeper::GetCurrentMission();
    Biome biome = VarKeeper::GetMissionBiome(mission);
    const Landscape look = LandscapeOf(biome);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(look.fog);
    RenderSettings::SetFogStartDistance(120);
    RenderSettings::SetFogEndDistance(420);

    GameObject& sun = GameObject::Create("Directional Light");
    sun.transform().SetRotation(Quat::Euler(48, -35, 0));
    Light& light = sun.AddComponent<Light>();
    light.SetColor(look.sun);
    light.SetIntensity(look.sunIntensity);
    light.SetShadows(LightShadows::Hard);

    GameObject& view = GameObject::Create("Main Camera");
    view.SetTag("MainCamera");
    Camera& camera = view.AddComponent<Camera>();
    camera.SetFieldOfView(50);
    camera.SetNearClipPlane(0.5f);
    camera.SetFarClipPlane(450);
    camera.SetBackgroundColor(look.fog);
    view.AddComponent<AudioListener>();

    GameObject& post = GameObject::Create("PostProcessVolume");
    auto profile = std::make_shared<PostProcessProfile>();
    Bloom& bloom = profile->AddBloom();
    bloom.active = VarKeeper::GetBloomStatus();
    auto& volume = post.AddComponent<PostProcessVolume>();
    volume.SetProfile(profile);
    post.AddComponent<PPV>();

    RaceScreenBuilder::Parts screen = RaceScreenBuilder::Build();

    // The race driver's object: the car's sounds first (the car controller takes its object's sources in
    // order: engine, road screech, ground screech), then the race driver, whose run start must come before
    // the car's own start, then the car, the generators and the chase camera.
    GameObject& driverObject = GameObject::Create("RaceManager");
    for (const char* clip : {CarSounds::kEngine, CarSounds::kRoadScreech, CarSounds::kGroundScreech}) {
        auto& source = driverObject.AddComponent<AudioSource>();
        source.SetClip(Resources::LoadAsset<AudioClip>(clip));
        source.SetLoop(true);
        source.SetPlayOnAwake(false);
    }
    auto& driver = driverObject.AddComponent<RaceManager>();
    auto& car = driverObject.AddComponent<CarManager>();
    // Below 2, so that a car stuck at a standstill is offered the repair button.
    car.maxSpeedToTurn = 0;
    // Tyre smoke big enough to read from the chase camera: a slide of 10 puffs 1.5 m clouds.
    car.particleIntensity = 3;
    GameObject& hits = GameObject::Create("CarHits");
    for (int i = 1; i <= 3; ++i) {
        auto& hit = hits.AddComponent<AudioSource>();
        hit.SetClip(Resources::LoadAsset<AudioClip>(CarSounds::HitPath(i)));
        hit.SetPlayOnAwake(false);
        car.carHits.emplace_back(hit);
    }
    auto& road = driverObject.AddComponent<RoadGenerator>();
    RoadTemplates::SetOnGenerator(road);
    road.trafficCars = RaceTemplates::TrafficCars();
    driverObject.AddComponent<TerrainGenerator>();
    auto& chase = driverObject.AddComponent<MainCamera>();
    // Closer than the component's own offset, so the car reads well on a phone in portrait.
    chase.mainCameraOffset = {0, -60, 42};
    chase.cameraRotationOffset = -16;
    driver.raceInterface = screen.raceInterface;
    driver.PPV = volume;
    chase.raceManager = driver;
    car.raceManager = driver;
    car.raceInterface = screen.raceInterface;
    car.raceProgressFillBar = screen.progressBar;
    screen.tutorial->raceManager = driver;

    // The repair button puts the car back on the road.
    Ref<CarManager> carRef = car;
    Ref<RaceInterface> screenRef = screen.raceInterface;
    screen.repairButton->GetComponent<Button>()->onClick().Subscribe([carRef, screenRef] {
        if (screenRef) screenRef->HideRepairButtton();
        if (carRef) carRef->RestartCar();
    });

    GameObject& musicObject = GameObject::Create("MusicManager");
    auto& musicSource = musicObject.AddComponent<AudioSource>();
    musicSource.SetLoop(true);
    musicSource.SetPlayOnAwake(false);
    musicSource.SetVolume(0.2f);
    auto& music = musicObject.AddComponent<MusicManager>();
    music.raceMusic = RaceMusic::Tracks();

    GameObject& throwerObject = GameObject::Create("TofuBoxThrower");
    auto& throwSound = throwerObject.AddComponent<AudioSource>();
    throwSound.SetClip(Resources::LoadAsset<AudioClip>(RaceSounds::kThrow));
    throwSound.SetPlayOnAwake(false);
    throwerObject.AddComponent<TofuBoxThrower>().tofuBoxTemplate = &Resources::Load(RaceTemplates::kTofuBox);

    RaceInterface& ui = *screen.raceInterface;
    ui.raceManager = driver;
    ui.carManager = car;
    ui.musicManager = music;
    TargetHouseDistCounter& counter = *screen.counter;
    counter.raceManager = driver;
    counter.carManager = car;
    counter.roadGenerator = road;

    auto& steering = GameObject::Create("SteeringPanel").AddComponent<SteeringPanelScript>();
    steering.breakButton = screen.brakeButton;
    steering.inactiveBreakBackground = Theme::kBrakeBack;
    steering.activeBreakBackground = Theme::kBrakeBackPressed;
    steering.inactiveBreak = Theme::kBrakeArrow;
    steering.activeBreak = Theme::kBrakeArrowPressed;

    // The autoplay drives its runs with the autopilot too; it reads through the race tutorial itself, with
    // touches on the tutorial's buttons.
    const LaunchOptions& options = CommandLine::current();
    if (options.autopilot || options.autoplayRuns) {
        GameObject& autopilot = GameObject::Create("Autopilot");
        autopilot.AddComponent<RaceAutopilot>().raceInterface = screen.raceInterface;
        if (!options.autoplayRuns)
            autopilot.AddComponent<RaceTutorialAutopilot>().raceTutorial = screen.tutorial;
    }
    return {driver, screen.raceInterface->gameObject(), camera};
}
} // namespace

void Register() {
    RaceTemplates::Register();
    RaceSounds::Register();
    RaceMusic::Register();
    SceneManager::RegisterScene(sceneName, [](Scene&) { Build(); });
    // The same run with the screenshot camera: space freezes it and hides the race screen, the mouse and
    // W, A, S, D fly the camera.
    SceneManager::RegisterScene(screenshotSceneName, [](Scene&) {
        Built run = Build();
        auto& tool = GameObject::Create("ScreenUtil").AddComponent<ScreenUtil>();
        tool.rm = run.driver;
        tool.raceInterface = run.raceInterface;
        tool.camera = run.camera;
    });
}

} // namespace TrackScene
