// What the page asks the game: the pause when the page is put away, and, for the page's end-to-end test and
// for anyone looking in from the browser's console, the state of the game and where its buttons are. It is
// the page's own view of the game, built only into the browser version.
#include <algorithm>
#include <cmath>
#include <string>

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include "office/CanvasMissions.h"
#include "office/OfficeTutorial.h"
#include "office/UIOfficeManager.h"
#include "office/UIOfficeRoomsPanel.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "race/RaceInterface.h"
#include "race/RaceManager.h"
#include "race/RaceTutorial.h"
#include "shell/InterfaceTouch.h"
#include "shell/LoadSceneScript.h"
#include "shell/ScreenParts.h"
#include "state/TextKeeper.h"
#include "state/VarKeeper.h"
#include "vehicle/CarManager.h"
#include "vehicle/SteeringPanelScript.h"
#include "web/WebBridge.h"

namespace {
using ScreenParts::GreetingButton;
using ScreenParts::kOfficeRooms;
using ScreenParts::kOrdersButton;
using ScreenParts::kResultsOffice;
using ScreenParts::kResultsTitle;
using ScreenParts::MessageButton;
using ScreenParts::OfficeRoom;
using ScreenParts::Race;
using ScreenParts::RaceTutorialButton;
using ScreenParts::Shown;

// The buy button of the room upgrade screen that is open.
GameObject* UpgradeBuyButton() {
    UIOfficeManager* m = UIOfficeManager::instance.get();
    if (!m) return nullptr;
    for (const OfficeRoom& room : kOfficeRooms)
        if (Shown((m->*room.panel).canvas)) return ScreenParts::UpgradeBuyButton((m->*room.panel).canvas);
    return nullptr;
}

// The rooms' levels, the rooms with a level to buy, and whether a room's upgrade screen is open.
nlohmann::json Rooms() {
    nlohmann::json levels = nlohmann::json::object(), buyable = nlohmann::json::array();
    bool screenOpen = false;
    UIOfficeManager* m = UIOfficeManager::instance.get();
    auto* panel = m ? World::Get().FindObjectOfType<UIOfficeRoomsPanel>() : nullptr;
    const int active = panel ? panel->GetActiveRoom() : 0;
    for (const OfficeRoom& room : kOfficeRooms) {
        levels[room.name] = room.level();
        if (m && Shown(m->*room.marker)) buyable.push_back(room.name);
        if (m && Shown((m->*room.panel).canvas)) screenOpen = true;
    }
    return {{"levels", levels},
            {"active", active >= 1 && active <= 4 ? kOfficeRooms[active - 1].name : ""},
            {"buyable", buyable},
            {"upgradeScreen", screenOpen},
            {"constructing", m && m->constructing()}};
}

// What a player taps next in a race: the tutorial's button, a message's, or the results to count them on.
GameObject* RaceNext() {
    RaceInterface* race = Race();
    if (!race) return nullptr;
    if (GameObject* tutorial = RaceTutorialButton(World::Get().FindObjectOfType<RaceTutorial>(true)))
        return tutorial;
    if (GameObject* message = MessageButton()) return message;
    if (Shown(race->canvasRaceComplete) && !race->resultsPaid()) return InterfaceTouch::Find(kResultsTitle);
    return nullptr;
}

GameObject* Target(const std::string& name) {
    if (name == "greeting") return GreetingButton();
    if (name == "message") return MessageButton();
    if (name == "orders") return InterfaceTouch::Find(kOrdersButton);
    if (name == "board-start") {
        CanvasMissions* board = ScreenParts::MissionBoard();
        return board && board->startMissionButon ? &board->startMissionButon->gameObject() : nullptr;
    }
    if (name == "board-next") {
        CanvasMissions* board = ScreenParts::MissionBoard();
        return board ? board->rightArrow.get() : nullptr;
    }
    if (name == "race-next") return RaceNext();
    if (name == "brake") {
        auto* panel = World::Get().FindObjectOfType<SteeringPanelScript>();
        return panel ? panel->breakButton.get() : nullptr;
    }
    if (name == "upgrade-buy") return UpgradeBuyButton();
    for (const OfficeRoom& room : kOfficeRooms) {
        if (name == std::string("room-") + room.name) return InterfaceTouch::Find(room.button);
        if (name == std::string("room-") + room.name + "-upgrade")
            return InterfaceTouch::Find(room.upgradeButton);
    }
    if (name == "results-office") return InterfaceTouch::Find(kResultsOffice);
    return InterfaceTouch::Find(name);
}

// The page's frames from the first office frame on: a long one is a stall the player sees. The first slow
// ones are kept with where their time went.
struct FrameTimes {
    static constexpr double kSlow = 50;
    static constexpr size_t kSlowKept = 16;
    bool counting = false;
    int frames = 0;
    int slow = 0;
    double worst = 0;
    int worstAt = 0;
    std::string worstScene;
    nlohmann::json slowKept = nlohmann::json::array();
};
FrameTimes& Frames() {
    static FrameTimes times;
    return times;
}

const char* Answer(const nlohmann::json& doc) {
    static std::string text;
    text = doc.dump();
    return text.c_str();
}
} // namespace

void WebFrameTimed(double milliseconds, double musicMilliseconds) {
    FrameTimes& t = Frames();
    if (!t.counting) {
        // Counting starts after the first frame that drew the office.
        t.counting = UIOfficeManager::instance.get() != nullptr;
        return;
    }
    ++t.frames;
    if (milliseconds > FrameTimes::kSlow) {
        ++t.slow;
        if (t.slowKept.size() < FrameTimes::kSlowKept) {
            // One game frame per page frame when drawn: the engine's phases of that frame.
            const Engine::FramePhases& p = Engine::lastFramePhases();
            auto ms = [](double seconds) { return std::round(seconds * 10000) / 10; };
            t.slowKept.push_back({{"frame", Time::frameCount()},
                                  {"scene", SceneManager::GetActiveScene().name()},
                                  {"ms", std::round(milliseconds * 10) / 10},
                                  {"fixedSteps", ms(p.fixedSteps)},
                                  {"update", ms(p.update)},
                                  {"render", ms(p.render)},
                                  {"scenes", ms(p.scenes)},
                                  {"music", std::round(musicMilliseconds * 10) / 10}});
        }
    }
    if (milliseconds > t.worst) {
        t.worst = milliseconds;
        t.worstAt = static_cast<int>(Time::frameCount());
        t.worstScene = SceneManager::GetActiveScene().name();
    }
}

extern "C" {
// The page was put away (1) or is shown again (0): a phone's pause, which also stops a race.
EMSCRIPTEN_KEEPALIVE void soyroad_web_pause(int paused) {
    Application::NotifyPause(paused != 0);
}

// The game as the player sees it, as JSON.
EMSCRIPTEN_KEEPALIVE const char* soyroad_web_state() {
    LoadSceneScript* overlay = LoadSceneScript::instance.get();
    CanvasMissions* board = ScreenParts::MissionBoard();
    RaceInterface* race = Race();
    CarManager* car = race ? RaceManager::carManager.get() : nullptr;
    const FrameTimes& t = Frames();
    return Answer({{"screen", {Screen::width(), Screen::height()}},
                   {"framesTimed", t.frames},
                   {"slowFrames", t.slow},
                   {"worstFrameMs", t.worst},
                   {"worstFrameAt", t.worstAt},
                   {"worstFrameScene", t.worstScene},
                   {"slowFrameList", t.slowKept},
                   {"steering", car ? car->horizontal : 0.0f},
                   {"throttle", car ? car->throttle : 0.0f},
                   {"carFree", car && car->breakEnabled},
                   {"paused", RaceManager::gamePaused},
                   {"scene", SceneManager::GetActiveScene().name()},
                   {"language", TextKeeper::instanceRef ? TextKeeper::GetActiveLangName() : ""},
                   {"frame", Time::frameCount()},
                   {"loading", overlay && Shown(overlay->background)},
                   {"office", UIOfficeManager::instance.get() != nullptr},
                   {"greeting", GreetingButton() != nullptr},
                   {"message", MessageButton() != nullptr},
                   {"board", board != nullptr},
                   {"canStart", board && board->CanStartSelectedMission()},
                   {"money", VarKeeper::GetPlayerMoney()},
                   {"exp", VarKeeper::GetPlayerExp()},
                   {"level", VarKeeper::GetPlayerLvl()},
                   {"missions", VarKeeper::GetMissionsCount()},
                   {"completedRaces", VarKeeper::GetCompletedRaces()},
                   {"rooms", Rooms()},
                   {"race", race != nullptr},
                   {"resultsPaid", race && race->resultsPaid()},
                   {"raceFailed", race && race->raceFailed()}});
}

// Where a button is ("greeting", "message", "orders", "board-start", "race-next", "results-office",
// "room-<room>", "room-<room>-upgrade", "upgrade-buy", or a path from a root object) in the page's CSS pixels
// from the canvas's top left, and whether it can be pressed.
EMSCRIPTEN_KEEPALIVE const char* soyroad_web_find(const char* name) {
    GameObject* object = Target(name ? name : "");
    if (!object) return Answer({{"found", false}});
    const glm::vec2 centre = InterfaceTouch::Centre(*object);
    const double cssWidth = EM_ASM_DOUBLE({ return Module.canvas.getBoundingClientRect().width; });
    const double scale = cssWidth > 0 ? Screen::width() / cssWidth : 1.0;
    return Answer({{"found", true},
                   {"pressable", InterfaceTouch::Pressable(object)},
                   {"x", centre.x / scale},
                   {"y", (Screen::height() - centre.y) / scale}});
}
}
