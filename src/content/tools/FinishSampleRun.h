#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class RaceInterface;

// Finishes the results showcase's sample run once the race driver's run start has cleared the counters: it
// sets the run's counters and tells the race screen the car reached the finish.
class FinishSampleRun : public Behaviour {
public:
    // The counters of the sample run.
    struct SampleRun {
        int tofuRequired;
        int score;
        float drift;
        int cargoHealth;
        int delivered;
        int stars;
        int coins;
    };

    // Finishes the run one frame after the start.
    void Start() override;

    // The run to finish with.
    SampleRun run{};
    // The race screen that shows its results.
    Ref<RaceInterface> screen;

private:
    Sequence Finish();
};
