#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"

class RaceManager;

// The figures of a whole run for --bench: frame times, the renderer's draw calls and triangles, memory, and
// how the run went (completed or failed, deliveries, score, pickups, cargo, restarts, segments built).
//
// The frame times leave out the first second of game time, while the run sets itself up (the first track
// segments, the ground under them); the speed-up is game time over the wall time of the frame loop, and the
// start-up before the first frame is reported on its own.
class RunBench {
public:
    // Game seconds at the start of a run whose frames are left out of the frame times.
    static constexpr double kSettlingSeconds = 1.0;

    // Starts the wall clock; `startupSeconds` is how long the process took to get to the first frame.
    explicit RunBench(double startupSeconds = 0);
    // Takes the figures of the frame just run.
    void AddFrame();
    // Whether the run has ended: the results have paid the finished run and brought in their buttons, or
    // the cargo was destroyed. Either way the store holds the run's outcome.
    bool RunEnded() const { return paid || failed; }
    // The report as JSON text; with `rendering` the draw-call and triangle figures are included.
    std::string Report(bool rendering) const;
    // Writes the report; false when the file cannot be written.
    bool Write(const std::string& path, bool rendering) const;
    // Peak resident memory of the process in megabytes (0 where it cannot be read).
    static double PeakRssMegabytes();
    // Resident memory of the process now, in megabytes (0 where it cannot be read).
    static double CurrentRssMegabytes();

private:
    void FollowRace();
    std::vector<double> frameMilliseconds, drawCalls, triangles;
    int frames = 0;
    double startupSeconds = 0;
    double wallStart = 0;
    double wallSeconds = 0;
    double simSeconds = 0;
    Ref<RaceManager> race;
    bool completed = false, failed = false, paid = false;
    int restarts = 0;
    int segmentsBuilt = 0;
    bool hasCarPosition = false;
    glm::vec3 lastCarPosition{0.0f};
};
