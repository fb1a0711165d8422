#include "shell/Autoplay.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "office/BuyUpgradeButton.h"
#include "office/CanvasMissions.h"
#include "office/CanvasShop.h"
#include "office/OfficeTutorial.h"
#include "office/UIOfficeManager.h"
#include "office/UIOfficeRoomsPanel.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "race/RaceInterface.h"
#include "race/RaceManager.h"
#include "race/RaceResults.h"
#include "race/RaceTutorial.h"
#include "shell/InterfaceTouch.h"
#include "shell/LoadSceneScript.h"
#include "shell/RunBench.h"
#include "shell/ScreenParts.h"
#include "state/VarKeeper.h"

namespace {
using ScreenParts::Child;
using ScreenParts::GreetingButton;
using ScreenParts::kOfficeRooms;
using ScreenParts::kOrdersButton;
using ScreenParts::kResultsOffice;
using ScreenParts::kResultsTitle;
using ScreenParts::MessageButton;
using ScreenParts::OfficeRoom;
using ScreenParts::RaceTutorialButton;
using ScreenParts::Shown;

constexpr const char* kOfficeScene = "OfficeScene";
constexpr const char* kTrackScene = "TrackScene";
// The finger the autoplay touches the screen with (the desktop's mouse is finger 0).
constexpr int64_t kFinger = 7;

constexpr int kOfficeRoom = 1;
constexpr int kGarageRoom = 4;
constexpr const char* kShopButton = "OfficeInterface/GeneralCanvas/Actions/GarageActions/Content/ShopButton";
constexpr const char* kFailOffice = "RaceInterface/CanvasRaceFail/Panel/Office";
// More purchases than this in one visit would mean a purchase that does not take.
constexpr int kPurchasesPerVisit = 12;

double Now() {
    return Time::realtimeAsDouble();
}
std::string ActiveScene() {
    return SceneManager::GetActiveScene().name();
}

// The loading screen covers the screen while a scene changes.
bool Loading() {
    LoadSceneScript* overlay = LoadSceneScript::instance.get();
    return overlay && Shown(overlay->background);
}

// The office's panels that cover its main screen.
std::vector<const OfficePanel*> Panels(const UIOfficeManager& m) {
    return {&m.canvasUpgradeStorage,   &m.canvasUpgradeTofu, &m.canvasUpgradeOffice, &m.canvasUpgradeGarage,
            &m.canvasMissions,         &m.canvasShop,        &m.canvasGarage,        &m.canvasSettings,
            &m.canvasRestoreCloudSave, &m.canvasSupport,     &m.canvasLanguage,      &m.canvasSpeedUp};
}

} // namespace

Autoplay& Autoplay::Create(int runs) {
    GameObject& object = GameObject::Create("Autoplay");
    Object::DontDestroyOnLoad(object);
    Autoplay& autoplay = object.AddComponent<Autoplay>();
    autoplay.runs = runs;
    return autoplay;
}

std::string Autoplay::ToJson(const RunReport& r) {
    nlohmann::ordered_json bought = nlohmann::ordered_json::array();
    for (const Purchase& p : r.bought)
        bought.push_back({{"what", p.what}, {"level", p.level}, {"cost", p.cost}});
    const auto round1 = [](double v) { return std::round(v * 10) / 10; };
    nlohmann::ordered_json line = {
        {"run", r.run},
        {"mission", r.mission},
        {"road", r.roadType},
        {"biome", r.biome},
        {"length", r.trackLength},
        {"difficulty", r.difficulty},
        {"required", r.required},
        {"delivered", r.delivered},
        {"completed", r.completed},
        {"score", r.score},
        {"coins_earned", r.coinsEarned},
        {"exp_earned", r.expEarned},
        {"money_before", r.moneyBefore},
        {"money_after", r.moneyAfter},
        {"exp_before", r.expBefore},
        {"exp_after", r.expAfter},
        {"level_before", r.levelBefore},
        {"level", r.levelAfter},
        {"board_before", r.boardBefore},
        {"board_after", r.boardAfter},
        {"bought", bought},
        {"waited_s", round1(r.waitedSeconds)},
        {"rss_mb", round1(r.rssMegabytes)},
        {"peak_rss_mb", round1(r.peakRssMegabytes)},
    };
    return line.dump();
}

void Autoplay::Awake() {
    // Headless, a frame stands for 1/60 s however fast it runs; the clocks that count the device's seconds
    // follow the frames from the moment the autoplay begins.
    clockInHand_ = Engine::headless();
    if (clockInHand_) clockOrigin_ = Application::UtcNow() - static_cast<int64_t>(std::floor(Now()));
}

void Autoplay::Start() {
    StartSequence(Play());
}

void Autoplay::Update() {
    if (clockInHand_) Application::SetUtcNowOverride(clockOrigin_ + static_cast<int64_t>(std::floor(Now())));
}

void Autoplay::Fail(const std::string& why) {
    if (!failure_.empty()) return;
    failure_ = "run " + std::to_string(runsPlayed_ + 1) + ": " + why;
    Debug::LogError("Autoplay: " + failure_);
}

bool Autoplay::OfficeOpen() const {
    return ActiveScene() == kOfficeScene && UIOfficeManager::instance && !Loading();
}

bool Autoplay::OnMainScreen() const {
    UIOfficeManager* m = UIOfficeManager::instance.get();
    if (!OfficeOpen() || !m || m->constructing() || !Shown(m->generalCanvas)) return false;
    for (const OfficePanel* panel : Panels(*m))
        if (Shown(panel->canvas)) return false;
    return !MessageButton();
}

Sequence Autoplay::WaitFor(Check ready, float seconds, std::string what) {
    const double end = Now() + seconds;
    while (!ready()) {
        if (Now() > end) {
            Fail(what);
            co_return;
        }
        co_await Wait::Frame();
    }
}

Sequence Autoplay::Tap(glm::vec2 at) {
    InterfaceTouch::Down(kFinger, at);
    co_await Wait::Frame();
    InterfaceTouch::Up(kFinger, at);
    co_await Wait::Frame();
    // The lifted finger is a click in the frame after it is read.
    co_await Wait::Frame();
}

Sequence Autoplay::Press(Finder find, Check done, std::string what) {
    // A press may land while its button is still sliding in, or under a passing cover; it is tried again.
    const Check ready = [&find, &done] { return done() || InterfaceTouch::Pressable(find()); };
    const std::string missing = what + " never came up on the screen";
    for (int attempt = 0; attempt < 3 && failure_.empty() && !done(); ++attempt) {
        co_await WaitFor(ready, kScreenPatience, missing);
        if (!failure_.empty() || done()) co_return;
        const glm::vec2 at = InterfaceTouch::Centre(*find());
        co_await Tap(at);
        const double until = Now() + 2;
        while (!done() && Now() < until)
            co_await Wait::Frame();
    }
    if (failure_.empty() && !done()) Fail("pressing " + what + " did nothing");
}

Sequence Autoplay::ClosePanel(Ref<GameObject> panel) {
    const Finder find = [panel] {
        GameObject* close = Child(panel, "Header/CloseButton");
        return close ? close : Child(panel, "CloseButton");
    };
    const Check closed = [this] { return OnMainScreen(); };
    const std::string what = "the close button of " + (panel ? panel->name() : std::string("a panel"));
    co_await Press(find, closed, what);
}

Sequence Autoplay::ShowRoom(int room) {
    auto* rooms = World::Get().FindObjectOfType<UIOfficeRoomsPanel>();
    if (!rooms) {
        Fail("the office has no room buttons");
        co_return;
    }
    if (rooms->GetActiveRoom() == room) co_return;
    const Ref<UIOfficeRoomsPanel> panel = rooms;
    const std::string path = kOfficeRooms[room - 1].button;
    const Finder find = [path] { return InterfaceTouch::Find(path); };
    const Check shown = [panel, room] { return panel && panel->GetActiveRoom() == room; };
    const std::string what = std::string("the ") + kOfficeRooms[room - 1].name + " room button";
    co_await Press(find, shown, what);
    // The room's actions slide in from below.
    co_await Wait::Realtime(1);
}

Sequence Autoplay::Play() {
    for (int run = 1; run <= runs && failure_.empty(); ++run) {
        RunReport report;
        report.run = run;
        co_await OfficeVisit(report);
        if (!failure_.empty()) break;
        co_await DriveRun(report);
        if (!failure_.empty()) break;
        co_await BackToOffice(report);
        if (!failure_.empty()) break;
        report.rssMegabytes = RunBench::CurrentRssMegabytes();
        report.peakRssMegabytes = RunBench::PeakRssMegabytes();
        ++runsPlayed_;
        if (onRunReported) onRunReported(report);
    }
    finished_ = failure_.empty();
}

Sequence Autoplay::OfficeVisit(RunReport& report) {
    const Check open = [this] { return OfficeOpen(); };
    const std::string closed = "the office did not open";
    co_await WaitFor(open, kScreenPatience, closed);
    if (!failure_.empty()) co_return;
    // The display car drops in, the actions slide up, and a new player's greeting comes a second later.
    co_await Wait::Realtime(2);
    co_await CloseGreetings();
    co_await BuyWhatIsAffordable(report);
    for (bool started = false; failure_.empty() && !started;) {
        co_await StartMission(report, started);
        if (!started && failure_.empty()) co_await WaitForTheClocks(report);
    }
}

Sequence Autoplay::CloseGreetings() {
    if (GreetingButton()) {
        const Finder ok = [] { return GreetingButton(); };
        const Check gone = [] { return !GreetingButton(); };
        const std::string what = "the greeting's OK button";
        co_await Press(ok, gone, what);
    }
    if (MessageButton()) {
        const Finder ok = [] { return MessageButton(); };
        const Check gone = [] { return !MessageButton(); };
        const std::string what = "the message's OK button";
        co_await Press(ok, gone, what);
    }
}

Sequence Autoplay::BuyWhatIsAffordable(RunReport& report) {
    // What the player sees: a marker on a room button for a level that can be bought, one on the shop
    // button for a car. Rooms are looked at left to right; a screen that will not sell is not opened again
    // in this visit.
    bool skipped[5] = {};
    for (int purchases = 0; purchases < kPurchasesPerVisit && failure_.empty(); ++purchases) {
        UIOfficeManager* m = UIOfficeManager::instance.get();
        if (!m) break;
        int room = 0;
        for (int r = 1; r <= 4 && !room; ++r)
            if (!skipped[r] && Shown(m->*kOfficeRooms[r - 1].marker)) room = r;
        const bool car = !room && !skipped[0] && Shown(m->carAvailableGarage);
        if (!room && !car) break;
        bool bought = false;
        if (room) {
            co_await BuyRoomLevel(room, report, bought);
            skipped[room] = !bought;
        } else {
            co_await BuyCar(report, bought);
            skipped[0] = !bought;
        }
    }
}

Sequence Autoplay::BuyRoomLevel(int room, RunReport& report, bool& bought) {
    const OfficeRoom& entry = kOfficeRooms[room - 1];
    co_await ShowRoom(room);
    if (!failure_.empty() || !UIOfficeManager::instance) co_return;
    const Ref<GameObject> canvas = (UIOfficeManager::instance.get()->*entry.panel).canvas;
    const std::string path = entry.upgradeButton;
    const Finder upgrade = [path] { return InterfaceTouch::Find(path); };
    const Check open = [canvas] { return Shown(canvas); };
    const std::string upgradeWhat = std::string("the upgrade button of the ") + entry.name + " room";
    co_await Press(upgrade, open, upgradeWhat);
    if (!failure_.empty()) co_return;
    co_await Wait::Realtime(0.6f); // the screen slides in
    const Ref<GameObject> buy = ScreenParts::UpgradeBuyButton(canvas);
    // The screen opens on the next level; its buy button is usable when the money and the level allow it.
    if (!InterfaceTouch::Pressable(buy.get())) {
        co_await ClosePanel(canvas);
        co_return;
    }
    const int money = VarKeeper::GetPlayerMoney();
    const Finder buyButton = [buy] { return buy.get(); };
    const Check paid = [money] { return VarKeeper::GetPlayerMoney() < money; };
    const std::string buyWhat = std::string("the buy button of the ") + entry.name + " room";
    co_await Press(buyButton, paid, buyWhat);
    if (!failure_.empty()) co_return;
    report.bought.push_back({entry.name, entry.level(), money - VarKeeper::GetPlayerMoney()});
    bought = true;
    // The building is put up around the new level; the main screen comes back when it is done.
    const Check built = [this] { return OnMainScreen(); };
    const std::string unfinished = "the construction never ended";
    co_await WaitFor(built, kScreenPatience + 30, unfinished);
}

Sequence Autoplay::BuyCar(RunReport& report, bool& bought) {
    co_await ShowRoom(kGarageRoom);
    if (!failure_.empty() || !UIOfficeManager::instance) co_return;
    const Ref<GameObject> canvas = UIOfficeManager::instance->canvasShop.canvas;
    const Finder shopButton = [] { return InterfaceTouch::Find(kShopButton); };
    const Check open = [canvas] { return Shown(canvas); };
    const std::string shopWhat = "the shop button";
    co_await Press(shopButton, open, shopWhat);
    if (!failure_.empty()) co_return;
    co_await Wait::Realtime(0.6f);
    const Ref<CanvasShop> shop = canvas ? canvas->GetComponentInChildren<CanvasShop>(true) : nullptr;
    // The shop opens on the cheapest car; a car that carries less than the one driven now would shut the
    // bigger orders out, so the player pages on to one that can be bought and carries at least as much.
    const int carried = VarKeeper::GetActiveVehicleCapacity();
    const std::string buyWhat = "the shop's buy button";
    const std::string nextWhat = "the shop's next arrow";
    while (shop && failure_.empty()) {
        const auto& cars = VarKeeper::GetOutVehicles();
        const int shown = shop->selectedVehicle;
        if (shown < 0 || shown >= static_cast<int>(cars.size())) break;
        const VarKeeper::Vehicle car = cars[static_cast<size_t>(shown)];
        const Ref<GameObject> buy = shop->buttonBuy ? &shop->buttonBuy->gameObject() : nullptr;
        if (InterfaceTouch::Pressable(buy.get()) && car.weight >= carried) {
            const int money = VarKeeper::GetPlayerMoney();
            const Finder buyButton = [buy] { return buy.get(); };
            const Check paid = [money] { return VarKeeper::GetPlayerMoney() < money; };
            co_await Press(buyButton, paid, buyWhat);
            if (!failure_.empty()) co_return;
            report.bought.push_back({car.id, 0, money - VarKeeper::GetPlayerMoney()});
            bought = true;
            break;
        }
        const Ref<GameObject> next = shop->rightArrow;
        if (!InterfaceTouch::Pressable(next.get())) break;
        const Finder arrow = [next] { return next.get(); };
        const Check paged = [shop, shown] { return !shop || shop->selectedVehicle != shown; };
        co_await Press(arrow, paged, nextWhat);
        co_await Wait::Realtime(0.4f); // the pictures slide
    }
    co_await ClosePanel(canvas);
}

Sequence Autoplay::StartMission(RunReport& report, bool& started) {
    started = false;
    co_await ShowRoom(kOfficeRoom);
    if (!failure_.empty() || !UIOfficeManager::instance) co_return;
    const Ref<GameObject> canvas = UIOfficeManager::instance->canvasMissions.canvas;
    const Finder orders = [] { return InterfaceTouch::Find(kOrdersButton); };
    const Check open = [canvas] { return Shown(canvas); };
    const std::string ordersWhat = "the orders button";
    co_await Press(orders, open, ordersWhat);
    if (!failure_.empty()) co_return;
    co_await Wait::Realtime(0.6f);
    const Ref<CanvasMissions> board = ScreenParts::MissionBoard();
    if (!board) {
        Fail("the mission board has no board");
        co_return;
    }
    // From the first mission on, page right to the first one the storage and the car allow.
    const std::string arrowWhat = "a board arrow";
    for (bool forward : {false, true}) {
        for (;;) {
            if (!board || !failure_.empty() || (forward && board->CanStartSelectedMission())) break;
            const Ref<GameObject> next = forward ? board->rightArrow : board->leftArrow;
            if (!InterfaceTouch::Pressable(next.get())) break;
            const int shown = board->selectedMission;
            const Finder arrow = [next] { return next.get(); };
            const Check paged = [board, shown] { return !board || board->selectedMission != shown; };
            co_await Press(arrow, paged, arrowWhat);
            co_await Wait::Realtime(0.4f); // the pictures slide
        }
    }
    if (!failure_.empty() || !board) co_return;
    if (!board->CanStartSelectedMission()) {
        co_await ClosePanel(canvas);
        co_return;
    }
    const int mission = board->selectedMission;
    report.mission = mission;
    report.roadType = static_cast<int>(VarKeeper::GetMissionRoadType(mission));
    report.biome = static_cast<int>(VarKeeper::GetMissionBiome(mission));
    report.trackLength = VarKeeper::GetMissionTrackLength(mission);
    report.difficulty = VarKeeper::GetMissionTrackDifficulty(mission);
    report.required = VarKeeper::GetMissionRequiredTofu(mission);
    report.moneyBefore = VarKeeper::GetPlayerMoney();
    report.expBefore = VarKeeper::GetPlayerExp();
    report.levelBefore = VarKeeper::GetPlayerLvl();
    report.boardBefore = VarKeeper::GetMissionsCount();
    const Ref<GameObject> button =
        board->startMissionButon ? &board->startMissionButon->gameObject() : nullptr;
    const Finder start = [button] { return button.get(); };
    // Once started, the board holds its start button back while the run loads.
    const Check leaving = [board] { return !board || !board->CanStartSelectedMission(); };
    const std::string startWhat = "the start button";
    co_await Press(start, leaving, startWhat);
    if (!failure_.empty()) co_return;
    const Check loaded = [] { return ActiveScene() == kTrackScene; };
    const std::string notLoaded = "the run did not load";
    co_await WaitFor(loaded, kScreenPatience, notLoaded);
    started = failure_.empty();
}

Sequence Autoplay::WaitForTheClocks(RunReport& report) {
    // Nothing to drive: the player waits until a batch of tofu is made or a mission comes in, and looks at
    // the board again.
    const int tofu = VarKeeper::GetTotalTofu();
    const int missions = VarKeeper::GetMissionsCount();
    const Check moved = [tofu, missions] {
        return VarKeeper::GetTotalTofu() != tofu || VarKeeper::GetMissionsCount() != missions;
    };
    const std::string stuck =
        "no mission could be started, and in an hour no tofu was made and no mission came in";
    if (!clockInHand_) {
        // At the window the demo waits in the office, where the countdowns run on the device's clock.
        const double since = Now();
        co_await WaitFor(moved, kClockPatience, stuck);
        report.waitedSeconds += Now() - since;
        co_return;
    }
    // Headless, the player puts the game away for a while and comes back, as often as it takes: the office
    // catches up on the time it was away the way it does on a phone, and the wait costs a few frames instead
    // of an hour of them.
    double away = 0;
    while (!moved()) {
        if (away >= kClockPatience) {
            Fail(stuck);
            co_return;
        }
        Application::NotifyPause(true);
        co_await Wait::Frame();
        clockOrigin_ += kAwaySeconds;
        away += kAwaySeconds;
        Update();
        Application::NotifyPause(false);
        co_await Wait::Frame();
    }
    report.waitedSeconds += away;
}

Sequence Autoplay::DriveRun(RunReport& report) {
    const Check up = [] { return ScreenParts::Race() != nullptr; };
    const std::string missing = "the race screen did not come up";
    co_await WaitFor(up, kScreenPatience, missing);
    if (!failure_.empty()) co_return;
    // The race autopilot drives; the player reads through the race tutorial, closes messages and taps
    // through the counting of the results.
    Ref<RaceInterface> race;
    Ref<RaceTutorial> tutorial;
    const double end = Now() + kRacePatience;
    double nextSkip = 0;
    for (;;) {
        if (!race) { // found once per race scene; looked for again should the scene be built anew
            race = ScreenParts::Race();
            tutorial = race ? World::Get().FindObjectOfType<RaceTutorial>(true) : nullptr;
        }
        if (race && (race->resultsPaid() || race->raceFailed())) break;
        if (Now() > end) {
            Fail("the race did not end within " + std::to_string(static_cast<int>(kRacePatience)) + " s");
            co_return;
        }
        GameObject* button = RaceTutorialButton(tutorial.get());
        if (!button) button = MessageButton();
        if (!button && race && Shown(race->canvasRaceComplete) && Now() >= nextSkip) {
            button = InterfaceTouch::Find(kResultsTitle);
            nextSkip = Now() + 1;
        }
        if (button) {
            const glm::vec2 at = InterfaceTouch::Centre(*button);
            co_await Tap(at);
        } else {
            co_await Wait::Frame();
        }
    }
    report.completed = race->resultsPaid();
    report.delivered = RaceManager::tofuDelivered;
    report.score = RaceManager::totalDriftScore;
    const RaceResults* results = race->raceResults.get();
    report.coinsEarned = report.completed && results ? results->coinTotalValue : 0;
    report.expEarned = report.completed && results ? results->expTotalValue : 0;
    report.boardAfter = VarKeeper::GetMissionsCount();
}

Sequence Autoplay::BackToOffice(RunReport& report) {
    const std::string path = report.completed ? kResultsOffice : kFailOffice;
    const Finder office = [path] { return InterfaceTouch::Find(path); };
    const Check leaving = [] { return Loading() || ActiveScene() != kTrackScene; };
    const Check leavingOrWarned = [leaving] { return leaving() || MessageButton() != nullptr; };
    const std::string officeWhat = "the office button";
    co_await Press(office, leavingOrWarned, officeWhat);
    // Leaving a failed run warns once that its tofu is lost; the player closes the warning and leaves.
    if (failure_.empty() && !leaving() && MessageButton()) {
        const Finder ok = [] { return MessageButton(); };
        const Check gone = [] { return !MessageButton(); };
        const std::string okWhat = "the warning's OK button";
        co_await Press(ok, gone, okWhat);
        co_await Press(office, leaving, officeWhat);
    }
    if (!failure_.empty()) co_return;
    const Check open = [this] { return OfficeOpen(); };
    const std::string closed = "the office did not open after the run";
    co_await WaitFor(open, kScreenPatience, closed);
    if (!failure_.empty()) co_return;
    report.moneyAfter = VarKeeper::GetPlayerMoney();
    report.expAfter = VarKeeper::GetPlayerExp();
    report.levelAfter = VarKeeper::GetPlayerLvl();
}
