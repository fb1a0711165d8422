#include "content/scenes/ResultsWindowBuilder.h"

#include <string>

#include "content/race/ResultsAnimations.h"
#include "content/scenes/OfficeScene.h"
#include "content/sounds/ResultsSounds.h"
#include "content/sprites/GameSprites.h"
#include "content/ui/UiParts.h"
#include "office/FillBar.h"
#include "office/SkipAnimTouch.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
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
#include "shell/AudioManager.h"
#include "shell/LoadSceneScript.h"
#include "state/TextKeeper.h"

namespace ResultsWindowBuilder {

namespace {
const Color kInk = Color::FromBytes(58, 46, 57);
const Color kMuted = Color::FromBytes(128, 112, 118);
const Color kCream = Color::FromBytes(255, 248, 236);
const Color kOrange = Color::FromBytes(255, 122, 47);
const Color kGreen = Color::FromBytes(61, 190, 90);
const Color kGold = Color::FromBytes(255, 184, 28);
const Color kSky = Color::FromBytes(214, 236, 247);
const Color kBrown = Color::FromBytes(196, 118, 72);
const Color kSteel = Color::FromBytes(120, 132, 146);
const Color kBlue = Color::FromBytes(66, 140, 230);

// The card is 1000 units wide; children are placed from its top edge.
constexpr float kPanelWidth = 1000;
constexpr float kPanelHeight = 1440;

std::string Loc(const char* key) {
    return TextKeeper::GetLocalizationValue(key);
}

RectTransform& Make(const std::string& name, Transform& parent) {
    GameObject& object = GameObject::CreateWith<RectTransform>(name);
    auto& rt = static_cast<RectTransform&>(object.transform());
    rt.SetParent(&parent, false);
    return rt;
}

// A rectangle centred at a position from its parent's centre.
RectTransform& Centered(const std::string& name, Transform& parent, glm::vec2 position, glm::vec2 size) {
    return UiParts::Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

// A rectangle whose top-left corner sits `left` units right of and `top` units below its parent's.
RectTransform& FromTop(const std::string& name, Transform& parent, float left, float top, glm::vec2 size) {
    return UiParts::Rect(name, parent, {0, 1}, {0, 1}, {0, 1}, {left, -top}, size);
}

Image& Picture(RectTransform& rt, const std::string& sprite, Color color, bool sliced = false) {
    Image& image = UiParts::Picture(rt, sprite, color, sliced);
    image.SetRaycastTarget(false);
    return image;
}

// A bold label that shrinks to fit long translations instead of running out of its rectangle.
Text& Label(RectTransform& rt, const std::string& text, int size, Color color, TextAnchor alignment,
            bool wrap = false) {
    return UiParts::FittedLabel(rt, text, size, size / 2, color, alignment, wrap);
}

Button& MakeButton(RectTransform& rt, const std::string& icon, const std::string& text, Color color) {
    Image& face = Picture(rt, "Sprites/Button", color, true);
    face.SetRaycastTarget(true);
    Button& button = rt.gameObject().AddComponent<Button>();
    button.SetTargetGraphic(&face);
    const float height = rt.size().y;
    RectTransform& iconRect = Make("Icon", rt);
    iconRect.Place({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 4}, {height * 0.55f, height * 0.55f});
    Picture(iconRect, icon, Color::white);
    RectTransform& label = Make("Label", rt);
    label.Place({0, 0}, {1, 1}, {0.5f, 0.5f}, {height * 0.3f, 4}, {-height * 0.6f - 40, -20});
    Label(label, text, 44, Color::white, TextAnchor::MiddleCenter);
    return button;
}

AudioSource& Sound(GameObject& object, const char* clip, bool loop = false) {
    auto& source = object.AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetLoop(loop);
    source.SetClip(Resources::LoadAsset<AudioClip>(clip));
    return source;
}

// A bar whose fill image slides inside a mask. The fill is moved by its local position, which counts from
// the mask's centre, so the mask is centred; it starts halfway into a round cap drawn beneath it, which keeps
// the bar round at its start however little it is filled. `vertical` bars fill from the bottom.
FillBar& Bar(RectTransform& frame, Color fillColor, bool vertical) {
    Picture(frame, "Sprites/BarFrame", Color::white, true);
    const float inset = 6;
    const glm::vec2 inner = frame.size() - glm::vec2(2 * inset);
    const float thickness = vertical ? inner.x : inner.y;
    RectTransform& cap = Make("FillStart", frame);
    if (vertical)
        cap.Place({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, inset}, {thickness, thickness});
    else
        cap.Place({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {inset, 0}, {thickness, thickness});
    Picture(cap, "Sprites/BarFill", fillColor, true);
    const glm::vec2 track = vertical ? glm::vec2(thickness, inner.y - thickness / 2)
                                     : glm::vec2(inner.x - thickness / 2, thickness);
    const glm::vec2 trackCentre = vertical ? glm::vec2(0, thickness / 4) : glm::vec2(thickness / 4, 0);
    // Both rectangles' local positions must count from the frame's and the mask's centres.
    RectTransform& mask = Make("Mask", frame);
    mask.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, trackCentre, track);
    mask.gameObject().AddComponent<RectMask2D>();
    RectTransform& fill = Centered("Fill", mask, {0, 0}, track);
    Picture(fill, "Sprites/BarFill", fillColor, true);
    FillBar& bar = fill.gameObject().AddComponent<FillBar>();
    // Empty until the results fill it.
    fill.SetAnchoredPosition(vertical ? glm::vec2(0, -track.y) : glm::vec2(-track.x, 0));
    return bar;
}

// One piece of the delivery scene: a big icon with a vertical fill bar of the boxes it received beside it.
FillBar& Target(RectTransform& piece, const std::string& icon, Color color, Color fillColor) {
    RectTransform& picture = Centered("Icon", piece, {-20, 0}, {200, 200});
    Picture(picture, icon, color);
    RectTransform& frame = Centered("Bar", piece, {110, -10}, {44, 170});
    return Bar(frame, fillColor, true);
}

// A notice of the stars or coins caught: an icon and the count, in a round pill.
RectTransform& Notice(const std::string& name, Transform& parent, float x, const std::string& icon,
                      Color color, Text*& count) {
    RectTransform& notice = Centered(name, parent, {x, 0}, {340, 170});
    Picture(notice, "Sprites/Panel", Color::white, true);
    RectTransform& picture = Centered("Icon", notice, {-80, 0}, {120, 120});
    Picture(picture, icon, color);
    RectTransform& value = Centered("Count", notice, {60, 0}, {170, 140});
    count = &Label(value, "0", 84, kInk, TextAnchor::MiddleCenter);
    notice.gameObject().AddComponent<Animator>().SetController(ResultsAnimations::BonusNotice());
    notice.gameObject().SetActive(false);
    return notice;
}
} // namespace

Parts Build(Transform& root, RaceInterface& screen) {
    GameSprites::Build();
    ResultsSounds::Register();
    Parts parts;

    // The window: a dimmed backdrop and the card.
    RectTransform& window = Make("CanvasRaceComplete", root);
    window.Stretch();
    window.gameObject().AddComponent<CanvasGroup>();
    Picture(window, "Sprites/White", Color{0, 0, 0, 0.45f}).SetRaycastTarget(true);
    auto& windowAnimator = window.gameObject().AddComponent<Animator>();
    windowAnimator.SetController(ResultsAnimations::RaceCompleteWindow());
    RectTransform& panel = Centered("Panel", window, {0, 0}, {kPanelWidth, kPanelHeight});
    Picture(panel, "Sprites/PanelShade", kCream, true);

    RectTransform& title = FromTop("Title", panel, 50, 36, {900, 110});
    Label(title, Loc("RACE_COMPLETE"), 80, kGreen, TextAnchor::MiddleCenter);

    // The player's level and the experience bar.
    RectTransform& arrow = FromTop("LvlUpArrow", panel, 40, 170, {70, 90});
    RectTransform& arrowIcon = Centered("Icon", arrow, {0, 0}, {70, 70});
    Picture(arrowIcon, "Icons/levelup", kGreen);
    auto& arrowAnimator = arrow.gameObject().AddComponent<Animator>();
    arrowAnimator.SetController(ResultsAnimations::LvlUpArrow());
    arrow.gameObject().SetActive(false);
    RectTransform& level = FromTop("PlayerLevel", panel, 115, 170, {300, 90});
    Text& levelText = Label(level, Loc("LEVEL") + " 1", 52, kInk, TextAnchor::MiddleLeft);
    RectTransform& expFrame = FromTop("ExpBar", panel, 430, 183, {520, 64});
    FillBar& expBar = Bar(expFrame, kOrange, false);
    RectTransform& expValue = FromTop("PlayerExp", panel, 430, 170, {520, 90});
    Text& expText = Label(expValue, "0 / 500", 38, kInk, TextAnchor::MiddleCenter);

    // The score and the cargo's health.
    RectTransform& scoreCaption = FromTop("ScoreCaption", panel, 50, 290, {480, 50});
    Label(scoreCaption, Loc("RACE_SCORE"), 36, kMuted, TextAnchor::MiddleLeft);
    RectTransform& score = FromTop("Score", panel, 50, 335, {480, 96});
    Text& scoreText = Label(score, "0", 80, kInk, TextAnchor::MiddleLeft);
    RectTransform& cargoCaption = FromTop("CargoCaption", panel, 560, 290, {390, 50});
    Label(cargoCaption, Loc("RACE_CARGO"), 36, kMuted, TextAnchor::MiddleRight);
    RectTransform& cargoIcon = FromTop("CargoIcon", panel, 620, 345, {80, 80});
    Picture(cargoIcon, "Icons/box", kOrange);
    RectTransform& cargo = FromTop("CargoHealth", panel, 710, 335, {240, 96});
    Text& cargoText = Label(cargo, "100%", 72, kInk, TextAnchor::MiddleRight);

    // The delivery scene: the car tosses its boxes into the house, then the undelivered ones into the trash.
    RectTransform& scene = FromTop("Delivery", panel, 40, 455, {920, 380});
    // The sky belongs to the scene's stage, so it leaves with it.
    RectTransform& stage = Centered("Stage", scene, {0, 0}, {920, 380});
    Picture(stage, "Sprites/Panel", kSky, true);
    stage.gameObject().AddComponent<RectMask2D>();
    RectTransform& ground = Make("Ground", stage);
    ground.Place({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 70});
    // Round at the bottom like the sky card it lies in.
    Picture(ground, "Sprites/Panel", Color::FromBytes(150, 200, 120), true);
    auto& groupAnimator = stage.gameObject().AddComponent<Animator>();
    groupAnimator.SetController(ResultsAnimations::DeliveryGroup());
    RectTransform& house = Centered("House", stage, {900, ResultsAnimations::kGroundY}, {260, 220});
    FillBar& houseBar = Target(house, "Icons/home", kBrown, kGreen);
    RectTransform& trash = Centered("Trash", stage, {900, ResultsAnimations::kGroundY}, {260, 220});
    FillBar& trashBar = Target(trash, "Icons/trash", kSteel, Color::FromBytes(229, 83, 61));
    RectTransform& car = Centered("Car", stage, {-900, ResultsAnimations::kGroundY}, {240, 220});
    RectTransform& body = Centered("Body", car, {0, -10}, {200, 200});
    // The icon's cab is on the left; the car faces its target on the right.
    RectTransform& truck = Centered("Picture", body, {0, 0}, {200, 200});
    truck.SetLocalScale({-1, 1, 1});
    Picture(truck, "Icons/truck", kBlue);
    RectTransform& box = Centered("Box", car, {40, 40}, {72, 72});
    Picture(box, "Icons/box", kOrange);
    box.gameObject().SetActive(false);
    auto& carAnimator = car.gameObject().AddComponent<Animator>();
    carAnimator.SetController(ResultsAnimations::DeliveryCar());

    // The bonus for delivering everything pops up over the scene.
    RectTransform& allDelivered = Centered("AllDelivered", scene, {0, 120}, {860, 130});
    Picture(allDelivered, "Sprites/Panel", Color::white, true);
    RectTransform& allCaption = Centered("Caption", allDelivered, {0, 30}, {820, 56});
    Label(allCaption, Loc("RESULT_ALL_DELIVERED"), 40, kGreen, TextAnchor::MiddleCenter);
    RectTransform& allExp = Centered("Exp", allDelivered, {-190, -30}, {360, 60});
    RectTransform& allExpIcon = Centered("Icon", allExp, {-140, 0}, {54, 54});
    Picture(allExpIcon, "Icons/levelup", kGreen);
    Text& allExpText =
        Label(Centered("Value", allExp, {30, 0}, {280, 60}), "+ 0", 44, kInk, TextAnchor::MiddleLeft);
    RectTransform& allCoins = Centered("Coins", allDelivered, {190, -30}, {360, 60});
    RectTransform& allCoinsIcon = Centered("Icon", allCoins, {-140, 0}, {54, 54});
    Picture(allCoinsIcon, "Icons/coin", kGold);
    Text& allCoinsText =
        Label(Centered("Value", allCoins, {30, 0}, {280, 60}), "+ 0", 44, kInk, TextAnchor::MiddleLeft);
    auto& allAnimation = allDelivered.gameObject().AddComponent<Animation>();
    allAnimation.SetPlayAutomatically(false);
    allAnimation.AddClip(ResultsAnimations::RewardForDeliveredTofu());
    allDelivered.gameObject().SetActive(false);

    // The star and coin notices take the scene's place once it has gone.
    RectTransform& notices = FromTop("Notices", panel, 40, 455, {920, 380});
    Text* starCount = nullptr;
    Text* coinCount = nullptr;
    RectTransform& starNotice = Notice("StarNotice", notices, -220, "Icons/star", kGold, starCount);
    RectTransform& coinNotice = Notice("CoinNotice", notices, 220, "Icons/coin", kGold, coinCount);

    // The table: experience and money, each as reward, bonus and total.
    RectTransform& table = FromTop("Table", panel, 0, 860, {kPanelWidth, 360});
    const float expX = 420, coinX = 710, columnWidth = 250;
    RectTransform& expHead = FromTop("ExpHead", table, expX, 0, {columnWidth, 60});
    Picture(Centered("Icon", expHead, {-90, 0}, {50, 50}), "Icons/levelup", kGreen);
    Label(Centered("Caption", expHead, {35, 0}, {190, 56}), Loc("RESULT_EXPERIENCE"), 34, kMuted,
          TextAnchor::MiddleLeft);
    RectTransform& coinHead = FromTop("CoinHead", table, coinX, 0, {columnWidth, 60});
    Picture(Centered("Icon", coinHead, {-90, 0}, {50, 50}), "Icons/coin", kGold);
    Label(Centered("Caption", coinHead, {35, 0}, {190, 56}), Loc("RESULT_COINS"), 34, kMuted,
          TextAnchor::MiddleLeft);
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
        Label(FromTop(std::string(row.key), table, 50, row.top, {350, 80}), Loc(row.key), 44, kInk,
              TextAnchor::MiddleLeft);
        cells[i][0] = &Label(FromTop(row.exp, table, expX, row.top, {columnWidth, 80}), "0", row.size,
                             row.color, TextAnchor::MiddleCenter);
        cells[i][1] = &Label(FromTop(row.coin, table, coinX, row.top, {columnWidth, 80}), "0", row.size,
                             row.color, TextAnchor::MiddleCenter);
    }
    RectTransform& rule = FromTop("Rule", table, 50, 250, {900, 4});
    Picture(rule, "Sprites/White", Color{kInk.r, kInk.g, kInk.b, 0.2f});

    // What comes in at the end: the bonus video offer and the rating offer where the delivery scene was, and
    // the two buttons at the bottom. The whole offer card asks for the video.
    RectTransform& buttons = Make("Buttons", panel);
    buttons.Stretch();
    buttons.gameObject().AddComponent<CanvasGroup>();
    RectTransform& ad = FromTop("AdOffer", buttons, 40, 470, {920, 190});
    Picture(ad, "Sprites/Button", Color::FromBytes(255, 236, 204), true).SetRaycastTarget(true);
    Button& adButton = ad.gameObject().AddComponent<Button>();
    adButton.SetTargetGraphic(ad.gameObject().GetComponent<Image>());
    RectTransform& adTextRect = FromTop("AdText", ad, 30, 16, {560, 150});
    Text& adText = Label(adTextRect, Loc("AD_BONUS_TEXT"), 38, kInk, TextAnchor::MiddleLeft, true);
    RectTransform& watch = FromTop("Watch", ad, 605, 38, {290, 110});
    Picture(watch, "Sprites/Button", kOrange, true);
    Picture(Centered("Icon", watch, {-98, 4}, {60, 60}), "Icons/video", Color::white);
    Label(Centered("Label", watch, {32, 4}, {190, 80}), Loc("WATCH_AD"), 42, Color::white,
          TextAnchor::MiddleCenter);
    RectTransform& rate = FromTop("RateTheApp", buttons, 40, 680, {920, 140});
    Picture(rate, "Sprites/Panel", Color::FromBytes(226, 238, 255), true);
    Label(FromTop("Text", rate, 30, 10, {580, 120}), Loc("RATE_APP_TEXT"), 34, kInk, TextAnchor::MiddleLeft,
          true);
    Button& rateButton =
        MakeButton(FromTop("RateButton", rate, 630, 18, {260, 104}), "Icons/star", Loc("RATE_APP"), kBlue);
    rate.gameObject().SetActive(false);
    Button& restart = MakeButton(FromTop("Restart", buttons, 40, 1262, {440, 140}), "Icons/refresh",
                                 Loc("RESTART"), kOrange);
    Button& office = MakeButton(FromTop("Office", buttons, 520, 1262, {440, 140}), "Icons/office",
                                Loc("TO_OFFICE"), kGreen);
    buttons.gameObject().SetActive(false);

    // The sounds: the two finish sounds start as they are switched on.
    GameObject& sounds = Make("ResultSounds", window).gameObject();
    AudioSource& finish = Sound(sounds, ResultsSounds::kFinish);
    AudioSource& waiting = Sound(sounds, ResultsSounds::kFinishWaiting, true);
    for (AudioSource* source : {&finish, &waiting}) {
        source->SetPlayOnAwake(true);
        source->SetEnabled(false);
    }
    waiting.SetVolume(0.5f);
    AudioSource& tick = Sound(sounds, ResultsSounds::kCounterTick, true);
    AudioSource& total = Sound(sounds, ResultsSounds::kTotal);
    AudioSource& levelUp = Sound(sounds, ResultsSounds::kLevelUp);
    AudioSource& toss = Sound(sounds, ResultsSounds::kBoxToss);

    // The skip detector watches the whole screen while the results count.
    RectTransform& skip = Make("SkipAnimTouch", root);
    skip.Stretch();
    auto& skipDetector = skip.gameObject().AddComponent<SkipAnimTouch>();
    skip.gameObject().SetActive(false);

    // Restarting drives the same mission again; the office button leaves the delivered run for the office.
    // The rating link comes with the race screen's own operations, the video with the ads.
    Ref<RaceInterface> owner = screen;
    restart.onClick().Subscribe([owner] {
        if (!owner || !owner->raceManager) return;
        AudioManager::PlayButonClick();
        owner->raceManager->RestartGame();
    });
    office.onClick().Subscribe([] {
        AudioManager::PlayButonClick();
        LoadSceneScript::LoadScene(OfficeScene::sceneName);
    });

    window.gameObject().SetActive(false);

    screen.canvasRaceComplete = window.gameObject();
    screen.raceCompleteAnimator = windowAnimator;
    screen.lvlUpArrowAnimator = arrowAnimator;
    screen.lvlUpArrow = arrow.gameObject();
    screen.expBonusNoticeAnimator = starNotice.gameObject().GetComponent<Animator>();
    screen.coinBonusNoticeAnimator = coinNotice.gameObject().GetComponent<Animator>();
    screen.deliveryTofuGroupAnimator = groupAnimator;
    screen.tofuDeliveryCarAnimator = carAnimator;
    screen.rewardForTofuDeliveredAnim = allAnimation;
    screen.totalDriftScoreRaceCompleteText = scoreText;
    screen.playerLevel = levelText;
    screen.playerExp = expText;
    screen.cargoHealthCompletedRace = cargoText;
    screen.expBar = expBar;
    screen.tofuHouseFillBar = houseBar;
    screen.tofuTrashFillBar = trashBar;
    screen.expReward = *cells[0][0];
    screen.coinReward = *cells[0][1];
    screen.expBonus = *cells[1][0];
    screen.coinBonus = *cells[1][1];
    screen.expTotal = *cells[2][0];
    screen.coinTotal = *cells[2][1];
    screen.expBonusNoticeText = *starCount;
    screen.coinBonusNoticeText = *coinCount;
    screen.rewardForDeliveredTofuExp = allExpText;
    screen.rewardForDeliveredTofuCoins = allCoinsText;
    screen.adText = adText;
    screen.adButton = ad.gameObject();
    screen.rateTheApp = rate.gameObject();
    screen.raceFinishSound = finish;
    screen.raceFinishWaiting = waiting;
    screen.rewardCounter = tick;
    screen.rewardCounterTotal = total;
    screen.levelUp = levelUp;
    screen.tofuboxThrow = toss;
    screen.skipAnimTouch = skipDetector;

    parts.window = &window.gameObject();
    parts.restartButton = &restart;
    parts.officeButton = &office;
    parts.adButton = &adButton;
    parts.rateButton = &rateButton;
    return parts;
}

} // namespace ResultsWindowBuilder
