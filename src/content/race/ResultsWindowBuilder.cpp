#include "content/race/ResultsWindowBuilder.h"

#include <string>

#include "content/race/ResultsAnimations.h"
#include "content/scenes/OfficeScene.h"
#include "content/sounds/ResultsSounds.h"
#include "content/sprites/GameSprites.h"
#include "content/ui/UiKit.h"
#include "office/FillBar.h"
#include "office/SkipAnimTouch.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/RaceInterface.h"
#include "race/RaceManager.h"
#include "race/RaceResults.h"
#include "shell/AudioManager.h"
#include "shell/LoadSceneScript.h"
#include "state/TextKeeper.h"

namespace ResultsWindowBuilder {

namespace {
using namespace UiKit;

// The delivery scene's own picture colours: the sky, the house, the trash box and the grass.
const Color kSky = Color::FromBytes(214, 236, 247);
const Color kBrown = Color::FromBytes(150, 80, 40);
const Color kSteel = Color::FromBytes(90, 100, 112);
const Color kGrass = Color::FromBytes(150, 200, 120);

// The card is 1000 units wide; children are placed from its top edge.
constexpr float kPanelWidth = 1000;
constexpr float kPanelHeight = 1440;

std::string Loc(const char* key) {
    return TextKeeper::GetLocalizationValue(key);
}

// A rectangle whose top-left corner sits `left` units right of and `top` units below its parent's.
RectTransform& FromTop(const std::string& name, Transform& parent, float left, float top, glm::vec2 size) {
    return TopLeft(name, parent, {left, -top}, size);
}

// The window's bold labels shrink to fit long translations and stay on one line unless told to wrap.
Text& Line(RectTransform& rt, const std::string& text, int size, Color color, TextAnchor alignment,
           bool wrap = false) {
    return Label(rt, text, size, color, alignment, {.wrap = wrap});
}

// A button with an icon at its left and a label written once (the window is rebuilt with its scene).
Button& IconTextButton(RectTransform& rt, const std::string& icon, const std::string& text, Color color) {
    Button& button = ButtonFace(rt, color);
    const float height = rt.size().y;
    RectTransform& iconRect =
        Box("Icon", rt, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 4}, {height * 0.55f, height * 0.55f});
    Decoration(iconRect, icon, Color::white);
    RectTransform& label =
        Box("Label", rt, {0, 0}, {1, 1}, {0.5f, 0.5f}, {height * 0.3f, 4}, {-height * 0.6f - 40, -20});
    Line(label, text, 44, Color::white, TextAnchor::MiddleCenter);
    return button;
}

// One piece of the delivery scene: a big icon with a vertical fill bar of the boxes it received beside it.
FillBar& Target(RectTransform& piece, const std::string& icon, Color color, Color fillColor) {
    Decoration(Centered("Icon", piece, {-20, 0}, {200, 200}), icon, color);
    return RoundedBar(Centered("Bar", piece, {110, -10}, {44, 170}), fillColor, true);
}

// A notice of the stars or coins caught: an icon and the count, in a round pill.
RectTransform& Notice(const std::string& name, Transform& parent, float x, const std::string& icon,
                      Color color, Text*& count) {
    // In the scene's sky, above the house and the trash box that stay below.
    RectTransform& notice = Centered(name, parent, {x, 85}, {320, 150});
    Decoration(notice, "Sprites/Panel", Color::white, true);
    Decoration(Centered("Icon", notice, {-78, 0}, {110, 110}), icon, color);
    count = &Line(Centered("Count", notice, {56, 0}, {160, 130}), "0", 80, kInk, TextAnchor::MiddleCenter);
    notice.gameObject().AddComponent<Animator>().SetController(ResultsAnimations::BonusNotice());
    notice.gameObject().SetActive(false);
    return notice;
}

// The window: a dimmed backdrop that takes every touch, with its animator, and the card with its title.
RectTransform& BuildCard(Transform& root, RaceResults& results) {
    RectTransform& window = Fill("CanvasRaceComplete", root);
    window.gameObject().AddComponent<CanvasGroup>();
    Shade(window, Color{0, 0, 0, 0.45f});
    auto& windowAnimator = window.gameObject().AddComponent<Animator>();
    windowAnimator.SetController(ResultsAnimations::RaceCompleteWindow());
    RectTransform& panel = Centered("Panel", window, {0, 0}, {kPanelWidth, kPanelHeight});
    Decoration(panel, "Sprites/PanelShade", kCream, true);
    results.raceCompleteTitle = Line(FromTop("Title", panel, 50, 36, {900, 110}), Loc("RACE_COMPLETE"), 80,
                                     kGreen, TextAnchor::MiddleCenter);
    results.raceInterface->canvasRaceComplete = window.gameObject();
    results.raceCompleteAnimator = windowAnimator;
    return panel;
}

// The player's level with the level-up arrow, and the experience bar.
void BuildLevel(RectTransform& panel, RaceResults& results) {
    RectTransform& arrow = FromTop("LvlUpArrow", panel, 40, 170, {70, 90});
    Decoration(Centered("Icon", arrow, {0, 0}, {70, 70}), "Icons/levelup", kGreen);
    auto& arrowAnimator = arrow.gameObject().AddComponent<Animator>();
    arrowAnimator.SetController(ResultsAnimations::LvlUpArrow());
    arrow.gameObject().SetActive(false);
    results.lvlUpArrowAnimator = arrowAnimator;
    results.lvlUpArrow = arrow.gameObject();
    results.playerLevel = Line(FromTop("PlayerLevel", panel, 115, 170, {300, 90}), Loc("LEVEL") + " 1", 52,
                               kInk, TextAnchor::MiddleLeft);
    results.expBar = RoundedBar(FromTop("ExpBar", panel, 430, 183, {520, 64}), kOrange, false);
    results.playerExp =
        Line(FromTop("PlayerExp", panel, 430, 170, {520, 90}), "0 / 500", 38, kInk, TextAnchor::MiddleCenter);
}

// The score and the cargo's health.
void BuildScoreAndCargo(RectTransform& panel, RaceResults& results) {
    Line(FromTop("ScoreCaption", panel, 50, 290, {480, 50}), Loc("RACE_SCORE"), 36, kMuted,
         TextAnchor::MiddleLeft);
    results.totalDriftScoreRaceCompleteText =
        Line(FromTop("Score", panel, 50, 335, {480, 96}), "0", 80, kInk, TextAnchor::MiddleLeft);
    Line(FromTop("CargoCaption", panel, 560, 290, {390, 50}), Loc("RACE_CARGO"), 36, kMuted,
         TextAnchor::MiddleRight);
    Decoration(FromTop("CargoIcon", panel, 620, 345, {80, 80}), "Icons/box", kOrange);
    results.cargoHealthCompletedRace =
        Line(FromTop("CargoHealth", panel, 710, 335, {240, 96}), "100%", 72, kInk, TextAnchor::MiddleRight);
}

// The bonus for delivering everything, which pops up over the delivery scene.
void BuildAllDelivered(RectTransform& scene, RaceResults& results) {
    RectTransform& allDelivered = Centered("AllDelivered", scene, {0, 120}, {860, 130});
    Decoration(allDelivered, "Sprites/Panel", Color::white, true);
    Line(Centered("Caption", allDelivered, {0, 30}, {820, 56}), Loc("RESULT_ALL_DELIVERED"), 40, kGreen,
         TextAnchor::MiddleCenter);
    auto amount = [&](const char* name, float x, const char* icon, Color color) -> Text& {
        RectTransform& group = Centered(name, allDelivered, {x, -30}, {360, 60});
        Decoration(Centered("Icon", group, {-140, 0}, {54, 54}), icon, color);
        return Line(Centered("Value", group, {30, 0}, {280, 60}), "+ 0", 44, kInk, TextAnchor::MiddleLeft);
    };
    results.rewardForDeliveredTofuExp = amount("Exp", -190, "Icons/levelup", kGreen);
    results.rewardForDeliveredTofuCoins = amount("Coins", 190, "Icons/coin", kGold);
    auto& allAnimation = allDelivered.gameObject().AddComponent<Animation>();
    allAnimation.SetPlayAutomatically(false);
    allAnimation.AddClip(ResultsAnimations::RewardForDeliveredTofu());
    allDelivered.gameObject().SetActive(false);
    results.rewardForTofuDeliveredAnim = allAnimation;
}

// The delivery scene: the car tosses its boxes into the house, then the undelivered ones into the trash.
void BuildDeliveryScene(RectTransform& panel, RaceResults& results) {
    RectTransform& scene = FromTop("Delivery", panel, 40, 455, {920, 380});
    // The sky belongs to the scene's stage, so it leaves with it.
    RectTransform& stage = Centered("Stage", scene, {0, 0}, {920, 380});
    Decoration(stage, "Sprites/Panel", kSky, true);
    stage.gameObject().AddComponent<RectMask2D>();
    // Round at the bottom like the sky card it lies in.
    Decoration(Box("Ground", stage, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 70}), "Sprites/Panel", kGrass,
               true);
    auto& groupAnimator = stage.gameObject().AddComponent<Animator>();
    groupAnimator.SetController(ResultsAnimations::DeliveryGroup());
    RectTransform& house = Centered("House", stage, {900, ResultsAnimations::kGroundY}, {260, 220});
    results.tofuHouseFillBar = Target(house, "Icons/home", kBrown, kGreen);
    RectTransform& trash = Centered("Trash", stage, {900, ResultsAnimations::kGroundY}, {260, 220});
    results.tofuTrashFillBar = Target(trash, "Icons/trash", kSteel, kRed);
    RectTransform& car = Centered("Car", stage, {-900, ResultsAnimations::kGroundY}, {240, 220});
    RectTransform& body = Centered("Body", car, {0, -10}, {200, 200});
    // The icon's cab is on the left; the car faces its target on the right.
    RectTransform& truck = Centered("Picture", body, {0, 0}, {200, 200});
    truck.SetLocalScale({-1, 1, 1});
    Decoration(truck, "Icons/truck", kDeepBlue);
    RectTransform& box = Centered("Box", car, {40, 40}, {72, 72});
    Decoration(box, "Icons/box", kOrange);
    box.gameObject().SetActive(false);
    auto& carAnimator = car.gameObject().AddComponent<Animator>();
    carAnimator.SetController(ResultsAnimations::DeliveryCar());
    results.deliveryTofuGroupAnimator = groupAnimator;
    results.tofuDeliveryCarAnimator = carAnimator;
    BuildAllDelivered(scene, results);
}

// The star and coin notices pop up over the delivery scene once the car has gone.
void BuildNotices(RectTransform& panel, RaceResults& results) {
    RectTransform& notices = FromTop("Notices", panel, 40, 455, {920, 380});
    Text* starCount = nullptr;
    Text* coinCount = nullptr;
    RectTransform& starNotice = Notice("StarNotice", notices, -220, "Icons/star", kYellow, starCount);
    RectTransform& coinNotice = Notice("CoinNotice", notices, 220, "Icons/coin", kGold, coinCount);
    results.expBonusNoticeAnimator = starNotice.gameObject().GetComponent<Animator>();
    results.coinBonusNoticeAnimator = coinNotice.gameObject().GetComponent<Animator>();
    results.expBonusNoticeText = *starCount;
    results.coinBonusNoticeText = *coinCount;
}

// The table: experience and money, each as reward, bonus and total.
void BuildTable(RectTransform& panel, RaceResults& results) {
    RectTransform& table = FromTop("Table", panel, 0, 860, {kPanelWidth, 360});
    const float expX = 420, coinX = 710, columnWidth = 250;
    auto head = [&](const char* name, float x, const char* icon, Color color, const char* key) {
        RectTransform& rt = FromTop(name, table, x, 0, {columnWidth, 60});
        Decoration(Centered("Icon", rt, {-90, 0}, {50, 50}), icon, color);
        Line(Centered("Caption", rt, {35, 0}, {190, 56}), Loc(key), 34, kMuted, TextAnchor::MiddleLeft);
    };
    head("ExpHead", expX, "Icons/levelup", kGreen, "RESULT_EXPERIENCE");
    head("CoinHead", coinX, "Icons/coin", kGold, "RESULT_COINS");
    struct Row {
        const char* key;
        const char* exp;
        const char* coin;
        float top;
        int size;
        Color color;
    };
    const Row rows[] = {{"REWARD", "ExpReward", "CoinReward", 75, 56, kInk},
                        {"RESULT_BONUS", "ExpBonus", "CoinBonus", 160, 56, kInk},
                        {"RESULT_TOTAL", "ExpTotal", "CoinTotal", 265, 68, kGreen}};
    Text* cells[3][2] = {};
    for (int i = 0; i < 3; ++i) {
        const Row& row = rows[i];
        Line(FromTop(std::string(row.key), table, 50, row.top, {350, 80}), Loc(row.key), 44, kInk,
             TextAnchor::MiddleLeft);
        cells[i][0] = &Line(FromTop(row.exp, table, expX, row.top, {columnWidth, 80}), "0", row.size,
                            row.color, TextAnchor::MiddleCenter);
        cells[i][1] = &Line(FromTop(row.coin, table, coinX, row.top, {columnWidth, 80}), "0", row.size,
                            row.color, TextAnchor::MiddleCenter);
    }
    Decoration(FromTop("Rule", table, 50, 250, {900, 4}), "Sprites/White",
               Color{kInk.r, kInk.g, kInk.b, 0.2f});
    results.expReward = *cells[0][0];
    results.coinReward = *cells[0][1];
    results.expBonus = *cells[1][0];
    results.coinBonus = *cells[1][1];
    results.expTotal = *cells[2][0];
    results.coinTotal = *cells[2][1];
}

// What comes in at the end: the bonus video offer over the sky of the delivery scene (which stays), the
// rating offer over its ground, and the two buttons at the bottom. The whole offer card asks for the video.
void BuildEndButtons(RectTransform& panel, RaceResults& results, Parts& parts) {
    RectTransform& buttons = Fill("Buttons", panel);
    buttons.gameObject().AddComponent<CanvasGroup>();
    RectTransform& ad = FromTop("AdOffer", buttons, 55, 468, {890, 150});
    Image& adFace = Picture(ad, "Sprites/Button", Color::FromBytes(255, 236, 204), true);
    Button& adButton = ad.gameObject().AddComponent<Button>();
    adButton.SetTargetGraphic(&adFace);
    results.adText = Line(FromTop("AdText", ad, 30, 10, {510, 130}), Loc("AD_BONUS_TEXT"), 38, kInk,
                          TextAnchor::MiddleLeft, true);
    // Wide enough for the longest "watch" of the languages at the size of the other buttons' labels.
    RectTransform& watch = FromTop("Watch", ad, 555, 22, {315, 106});
    Decoration(watch, "Sprites/Button", kOrange, true);
    Decoration(Centered("Icon", watch, {-120, 4}, {56, 56}), "Icons/video", Color::white);
    Line(Centered("Label", watch, {30, 4}, {235, 80}), Loc("WATCH_AD"), 42, Color::white,
         TextAnchor::MiddleCenter);

    RectTransform& rate = FromTop("RateTheApp", buttons, 55, 680, {890, 140});
    Decoration(rate, "Sprites/Panel", Color::FromBytes(226, 238, 255), true);
    Line(FromTop("Text", rate, 30, 10, {560, 120}), Loc("RATE_APP_TEXT"), 34, kInk, TextAnchor::MiddleLeft,
         true);
    Button& rateButton = IconTextButton(FromTop("RateButton", rate, 605, 18, {260, 104}), "Icons/star",
                                        Loc("RATE_APP"), kDeepBlue);
    rate.gameObject().SetActive(false);

    Button& restart = IconTextButton(FromTop("Restart", buttons, 40, 1262, {440, 140}), "Icons/refresh",
                                     Loc("RESTART"), kOrange);
    Button& office = IconTextButton(FromTop("Office", buttons, 520, 1262, {440, 140}), "Icons/office",
                                    Loc("TO_OFFICE"), kGreen);
    buttons.gameObject().SetActive(false);

    // Restarting drives the same mission again; the office button leaves the delivered run for the office.
    // The rating link comes with the race screen's own operations, the video with the ads.
    Ref<RaceInterface> owner = results.raceInterface;
    restart.onClick().Subscribe([owner] {
        if (!owner || !owner->raceManager) return;
        AudioManager::PlayButonClick();
        owner->raceManager->RestartGame();
    });
    office.onClick().Subscribe([] {
        AudioManager::PlayButonClick();
        LoadSceneScript::LoadScene(OfficeScene::sceneName);
    });
    results.adButton = ad.gameObject();
    results.rateTheApp = rate.gameObject();
    parts.restartButton = &restart;
    parts.officeButton = &office;
    parts.adButton = &adButton;
    parts.rateButton = &rateButton;
}

// The sounds: the two finish sounds start as they are switched on.
void BuildSounds(Transform& window, RaceResults& results) {
    GameObject& sounds = Fill("ResultSounds", window).gameObject();
    AudioSource& finish = Sound(sounds, ResultsSounds::kFinish);
    AudioSource& waiting = Sound(sounds, ResultsSounds::kFinishWaiting, true);
    for (AudioSource* source : {&finish, &waiting}) {
        source->SetPlayOnAwake(true);
        source->SetEnabled(false);
    }
    waiting.SetVolume(0.5f);
    results.raceFinishSound = finish;
    results.raceFinishWaiting = waiting;
    results.rewardCounter = Sound(sounds, ResultsSounds::kCounterTick, true);
    results.rewardCounterTotal = Sound(sounds, ResultsSounds::kTotal);
    results.levelUp = Sound(sounds, ResultsSounds::kLevelUp);
    results.tofuboxThrow = Sound(sounds, ResultsSounds::kBoxToss);
}

// The skip detector watches the whole screen while the results count.
void BuildSkipDetector(Transform& root, RaceResults& results) {
    RectTransform& skip = Fill("SkipAnimTouch", root);
    results.skipAnimTouch = skip.gameObject().AddComponent<SkipAnimTouch>();
    skip.gameObject().SetActive(false);
}
} // namespace

Parts Build(Transform& root, RaceInterface& screen) {
    GameSprites::Build();
    ResultsSounds::Register();
    auto& results = screen.gameObject().AddComponent<RaceResults>();
    results.raceInterface = screen;
    screen.raceResults = results;
    Parts parts;
    RectTransform& panel = BuildCard(root, results);
    BuildLevel(panel, results);
    BuildScoreAndCargo(panel, results);
    BuildDeliveryScene(panel, results);
    BuildNotices(panel, results);
    BuildTable(panel, results);
    BuildEndButtons(panel, results, parts);
    Transform& window = *panel.parent();
    BuildSounds(window, results);
    BuildSkipDetector(root, results);
    window.gameObject().SetActive(false);
    parts.window = &window.gameObject();
    return parts;
}

} // namespace ResultsWindowBuilder
