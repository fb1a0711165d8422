#include "content/ads/HouseAdScreen.h"

#include <array>
#include <string>

#include "content/VehicleCatalogue.h"
#include "content/office/ModelPictures.h"
#include "content/sprites/GameSprites.h"
#include "content/ui/SortingOrders.h"
#include "content/ui/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/services/RewardedAds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/CanvasRescale.h"
#include "shell/HouseAdCountdown.h"
#include "state/TextKeeper.h"

namespace HouseAdScreen {
namespace {
using namespace UiKit;

// The roads a promotion may show: their board titles and the mission kinds whose pictures show them.
struct PromotedRoad {
    // A text key; Present turns it into the shown words through TextKeeper while it builds the ad.
    const char* title;
    RoadType road;
    Biome biome;
    bool obstacle;
    bool traffic;
    Color ground; // behind the picture while it is not drawn (headless)
};
const std::array<PromotedRoad, 6> kRoads = {{
    {"MISSION_TITLE_TWOWAY_GRASS", RoadType::TwoWay, Biome::Grass, false, false,
     Color::FromBytes(98, 178, 84)},
    {"MISSION_TITLE_ONEWAY_DESERT", RoadType::OneWay, Biome::Desert, false, false,
     Color::FromBytes(226, 178, 98)},
    {"MISSION_TITLE_TWOWAY_WINTER", RoadType::TwoWay, Biome::Winter, false, false,
     Color::FromBytes(170, 204, 232)},
    {"MISSION_TITLE_TRAFFIC_GRASS", RoadType::TwoWay, Biome::Grass, false, true,
     Color::FromBytes(98, 178, 84)},
    {"MISSION_TITLE_OBSTACLE_DESERT", RoadType::TwoWay, Biome::Desert, true, false,
     Color::FromBytes(226, 178, 98)},
    {"MISSION_TITLE_ONEWAY_WINTER", RoadType::OneWay, Biome::Winter, false, false,
     Color::FromBytes(170, 204, 232)},
}};

// A rectangle centred on one anchor point of its parent.
RectTransform& Rect(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size) {
    return Box(name, parent, anchor, {0.5f, 0.5f}, position, size);
}

Ref<GameObject> Present(const std::string&, std::function<void()> close) {
    GameSprites::Build();
    // Each ad shows the next car on the next road; the game's own random numbers are left alone.
    static int shown = 0;
    std::vector<VarKeeper::Vehicle> cars = VehicleCatalogue::Cars();
    const VarKeeper::Vehicle& car = cars[static_cast<size_t>(shown) % cars.size()];
    size_t road = static_cast<size_t>(shown) % kRoads.size();
    ++shown;

    GameObject& root = GameObject::CreateWith<RectTransform>("HouseAd");
    Object::DontDestroyOnLoad(root);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetSortingOrder(SortingOrders::kAd);
    root.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(0.5f);
    root.AddComponent<CanvasRescale>().tabletMatch = 1;
    auto& canvasRect = static_cast<RectTransform&>(root.transform());

    RectTransform& back = Fill("Backdrop", canvasRect);
    Picture(back, "Sprites/GradientVertical", kNight); // also catches every touch meant for the game
    // The ad's content stays inside the safe area; the backdrop covers the whole screen.
    RectTransform& screen = SafeRoot(canvasRect);

    Label(Rect("Title", screen, {0.5f, 1}, {0, -260}, {1000, 170}), "SOY ROAD", 130, kOrange,
          TextAnchor::MiddleCenter, {.fit = false});
    const PromotedRoad& promoted = kRoads[road];
    Label(Rect("Road", screen, {0.5f, 1}, {0, -420}, {1000, 100}),
          TextKeeper::GetLocalizationValue(promoted.title), 64, kCream, TextAnchor::MiddleCenter,
          {.fit = false});

    // The road in its landscape, drawn from the 3D models at start-up, with the car in front of it.
    RectTransform& landscape = Rect("Landscape", screen, {0.5f, 0.5f}, {0, 170}, {1080, 540});
    Picture(landscape, "Sprites/White", promoted.ground);
    RectTransform& roadRect = Rect("RoadPicture", landscape, {0.5f, 0.5f}, {0, 0}, {1080, 675});
    landscape.gameObject().AddComponent<RectMask2D>();
    roadRect.gameObject().AddComponent<Image>().SetSprite(
        ModelPictures::Mission(promoted.road, promoted.biome, promoted.obstacle, promoted.traffic));
    RectTransform& carFrame = Rect("CarFrame", screen, {0.5f, 0.5f}, {0, -375}, {780, 510});
    Picture(carFrame, "Sprites/PanelShade", kCream, true);
    RectTransform& carRect = Rect("Car", carFrame, {0.5f, 0.5f}, {0, 6}, {720, 450});
    carRect.gameObject().AddComponent<Image>().SetSprite(ModelPictures::Car(car.id));
    Label(Rect("CarName", screen, {0.5f, 0.5f}, {0, -705}, {1000, 110}),
          TextKeeper::GetLocalizationValue(car.id), 78, kCream, TextAnchor::MiddleCenter, {.fit = false});

    // The time left, as a number and a bar along the bottom.
    RectTransform& barFrame = Rect("Bar", screen, {0.5f, 0}, {0, 110}, {800, 28});
    Picture(barFrame, "Sprites/BarFrame", Color{1, 1, 1, 0.25f}, true);
    RectTransform& barFill = Rect("Fill", barFrame, {0.5f, 0.5f}, {0, 0}, {800, 28});
    Image& fill = Picture(barFill, "Sprites/White", kOrange);
    fill.SetType(Image::Type::Filled);
    fill.SetFillMethod(Image::FillMethod::Horizontal);
    auto& countdown = root.AddComponent<HouseAdCountdown>();
    countdown.bar = &fill;
    countdown.label = &Label(Rect("SecondsLeft", screen, {0, 1}, {120, -120}, {140, 140}), "", 72, kCream,
                             TextAnchor::MiddleCenter, {.fit = false});

    RectTransform& closeButton = Rect("CloseButton", screen, {1, 1}, {-110, -120}, {150, 150});
    Picture(closeButton, "Sprites/Circle", Color{1, 1, 1, 0.2f});
    Picture(Rect("Icon", closeButton, {0.5f, 0.5f}, {0, 0}, {90, 90}), "Icons/close", kCream)
        .SetRaycastTarget(false);
    closeButton.gameObject().AddComponent<Button>().onClick().Subscribe(std::move(close));
    return Ref<GameObject>(&root);
}
} // namespace

void Register() {
    // No ad is built here; sprites and canvas are made when Present is called.
    RewardedAds::SetPresenter(Present);
}
} // namespace HouseAdScreen
