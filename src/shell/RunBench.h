#pragma once
#include <map>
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
// start-up before the first frame is reported on its own, as is the time from the process start to the end of
// the first whole frame of each scene (for the office: how long a player waits for the game to answer).
//
// Besides the real time of a frame, the processor time of the frame loop's thread is taken, which other
// programs on the machine barely disturb. The drive is the part of a race in which the road streams: from one
// second of game time after the race scene appeared (once its first segments are built) until the race is
// finished or lost; its frames are summarised on their own.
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
    // The figures of the frames of one scene (the scene active when the frame began).
    struct SceneFrames {
        std::vector<double> drawCalls, triangles;
        double firstFrameSeconds = 0; // from the process start to the end of the scene's first frame
    };
    std::vector<double> frameMilliseconds, cpuFrameMilliseconds, drawCalls, triangles;
    std::vector<double> driveCpuMilliseconds;
    double driveWorstAtSeconds = 0; // game seconds into the drive of its slowest frame
    std::map<std::string, SceneFrames> scenes;
    std::string frameScene;       // the scene active as the next frame begins
    bool driving = false;         // whether the next frame belongs to the drive
    double raceSeenSeconds = 0;   // game time at the start of the frame the race driver was first seen in
    double frameStartSeconds = 0; // game time at the start of the frame just run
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
