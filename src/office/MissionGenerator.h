#pragma once
// The mission clock of the office.

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class Text;

// Adds a mission to the board every period of real time while the board has room, and on opening the office
// and on returning from the background first catches up on the missions that fell due meanwhile. The period
// grows with the office level: officeLevel x 300 + 200 seconds.
class MissionGenerator : public Behaviour {
public:
    // Seconds per mission and seconds left until the next one.
    float timer = 0;
    float timerLeft = 0;
    // timerLeft split for display.
    int minutes = 0;
    int seconds = 0;
    // Whether the clock runs.
    bool isEnabled = false;
    // Raised after each mission the clock adds.
    Event<> missionGenCompleteEvent;
    // The empty board's message with the time to the next mission; set on the scene object.
    Ref<Text> missionTimerText;
    // The small countdown to the next mission; set on the scene object.
    Ref<Text> missionTimer;

    // Starts with a full period.
    void Awake() override;
    // Catches up and starts the clock.
    void Start() override;
    // Catches up again when the application comes back from the background.
    void OnApplicationPause(bool paused) override;

    // Catches up on the stored mission clock and starts the clock while the board has room (also after an
    // office upgrade and an advertisement reward).
    void Initial();
    // Writes the time to the next mission into whichever of the two labels is shown.
    void UpdateMissionTimerText();

    // The office scene's mission clock (empty outside it).
    static inline Ref<MissionGenerator> instance;
    // Restores the class-construction state (tests).
    static void ResetStatics();

    // The mission period at the current office level, in seconds.
    static float MissionPeriod();

private:
    void StartTimer();
    void DisableTimer();
    Sequence Timer();

    SequenceHandle timerSequence_;
};
