#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class GameObject;
class RaceInterface;

// Plays whole delivery runs the way a player does, for --autoplay and the soak run: in the office it closes
// the greeting, buys each room level and car that has become affordable, opens the mission board, pages to a
// mission that the storage and the car allow and starts it; the race autopilot drives; it taps through the
// race tutorial and the results and goes back to the office. When no mission can be started it waits in the
// office for the production and mission clocks. Everything happens through touches on the real buttons.
//
// It lives on a long-lived object. Headless, where the frames run on a virtual clock, it also moves the
// device's UTC clock on with the frames, so that the clocks that count real time (production, missions)
// see the time that the virtual frames stand for; and when it has to wait for them, it leaves the game in
// the background for a while and comes back, instead of running an hour of frames.
class Autoplay : public Behaviour {
public:
    // A room level or a car bought in the office before a run.
    struct Purchase {
        // "office", "tofu", "storage", "garage", or the car's id.
        std::string what;
        // The room's new level (0 for a car).
        int level = 0;
        // What it cost.
        int cost = 0;
    };
    // What one run came to, as its report says.
    struct RunReport {
        // 1 for the first run of this autoplay.
        int run = 0;
        // The board position of the mission driven, and what it asked.
        int mission = 0;
        int roadType = 0;
        int biome = 0;
        int trackLength = 0;
        int difficulty = 0;
        int required = 0;
        // Boxes delivered, whether the finish was reached (false: the cargo was destroyed), the run's score.
        int delivered = 0;
        bool completed = false;
        int score = 0;
        // The money and experience totals the results window paid (0 for a failed run).
        int coinsEarned = 0;
        int expEarned = 0;
        // The store as the run was started (after the purchases) and back in the office afterwards.
        int moneyBefore = 0, moneyAfter = 0;
        float expBefore = 0, expAfter = 0;
        int levelBefore = 0, levelAfter = 0;
        // Missions on the board as the run was started and as its results were paid (or it failed).
        int boardBefore = 0, boardAfter = 0;
        // The purchases made in the office before the run.
        std::vector<Purchase> bought;
        // Seconds spent waiting in the office for tofu or a mission before the run could start.
        double waitedSeconds = 0;
        // The process's resident memory now and at its peak, in megabytes.
        double rssMegabytes = 0;
        double peakRssMegabytes = 0;
    };

    // Runs to play; set when created.
    int runs = 1;
    // Hears each run's report as the player is back in the office; main prints it.
    std::function<void(const RunReport&)> onRunReported;

    // The autoplay on a long-lived object, to play `runs` runs from the office that is opening.
    static Autoplay& Create(int runs);
    // The report as one line of JSON.
    static std::string ToJson(const RunReport& report);

    // Headless: takes the device clock in hand.
    void Awake() override;
    // Starts playing.
    void Start() override;
    // Headless: moves the device clock on with the frames.
    void Update() override;

    // Whether every run has been played, or the autoplay had to stop.
    bool done() const { return finished_ || !failure_.empty(); }
    // Why the autoplay stopped before its runs were played (empty while all is well).
    const std::string& failure() const { return failure_; }
    // Runs reported so far.
    int runsPlayed() const { return runsPlayed_; }

    // Seconds of real time (virtual headless) a wait for something on screen may take before the autoplay
    // gives up: a panel opening, a scene loading, a button coming in.
    static constexpr float kScreenPatience = 20;
    // Seconds a race may take from its start to its results.
    static constexpr float kRacePatience = 1800;
    // Seconds the office may stand still (no tofu made, no mission added) while no mission can start.
    static constexpr float kClockPatience = 3600;
    // Headless, how long the player stays away each time while waiting for tofu or a mission.
    static constexpr int kAwaySeconds = 30;

private:
    // What to press, and whether the press has taken effect. (The sequences below take these, and their
    // texts, as named values: the compiler mishandles temporaries made inside an awaited call.)
    using Finder = std::function<GameObject*()>;
    using Check = std::function<bool()>;

    Sequence Play();
    Sequence OfficeVisit(RunReport& report);
    Sequence CloseGreetings();
    Sequence BuyWhatIsAffordable(RunReport& report);
    Sequence BuyRoomLevel(int room, RunReport& report, bool& bought);
    Sequence BuyCar(RunReport& report, bool& bought);
    Sequence StartMission(RunReport& report, bool& started);
    Sequence WaitForTheClocks(RunReport& report);
    Sequence DriveRun(RunReport& report);
    Sequence BackToOffice(RunReport& report);

    // Shows an office room (1 office, 2 tofu, 3 storage, 4 garage) with its action panel.
    Sequence ShowRoom(int room);
    // Presses what `find` finds once it can be pressed, until `done` holds: a tap, then a short wait for its
    // effect, a few times over; gives up (the autoplay stops) with `what` when the button never comes in or
    // its press never takes effect.
    Sequence Press(Finder find, Check done, std::string what);
    // Closes an office panel with its close button.
    Sequence ClosePanel(Ref<GameObject> panel);
    // Waits until `ready` holds; after `seconds` of real time the autoplay stops with `what`.
    Sequence WaitFor(Check ready, float seconds, std::string what);
    // A finger put down on an object's middle and lifted a frame later.
    Sequence Tap(glm::vec2 at);

    void Fail(const std::string& why);
    bool OfficeOpen() const;
    bool OnMainScreen() const;

    std::string failure_;
    bool finished_ = false;
    int runsPlayed_ = 0;
    // Headless: the UTC second that the virtual clock's zero stands for.
    bool clockInHand_ = false;
    int64_t clockOrigin_ = 0;
};
