#pragma once
#include <cstdint>

// Frame and fixed-step timing. Game time is scaled by the time scale; real time is not.
class Time {
public:
    // Seconds of game time since the last frame (the fixed step inside FixedUpdate).
    static float deltaTime();
    // Real seconds since the last frame, capped at maximumDeltaTime.
    static float unscaledDeltaTime() { return static_cast<float>(unscaledDelta_); }
    // Seconds of game time per fixed physics step.
    static float fixedDeltaTime() { return static_cast<float>(fixedDelta_); }
    // Sets the fixed physics step; must be positive.
    static void SetFixedDeltaTime(float seconds);
    // The longest real frame time the game accounts for (1/3 s): a stall does not become a leap.
    static float maximumDeltaTime() { return static_cast<float>(kMaximumDelta); }
    // Factor of game time over real time: 0 pauses, 1 is normal.
    static float timeScale() { return static_cast<float>(timeScale_); }
    // Sets the time scale; must not be negative.
    static void SetTimeScale(float scale);
    // Game seconds since start-up, at the start of this frame.
    static float time() { return static_cast<float>(time_); }
    // Real seconds since start-up, at the start of this frame (capped frame times added up).
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    // Game time of the current (or last) fixed step.
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    // Real seconds since start-up (the virtual clock when headless).
    static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
    // Frames begun since start-up.
    static uint64_t frameCount() { return frameCount_; }
    // Fixed steps run since start-up.
    static uint64_t fixedStepCount() { return fixedStepCount_; }
    // Frames per second the loop sleeps to (0 or less: as fast as possible).
    static int targetFrameRate() { return targetFrameRate_; }
    // Sets the frame rate the loop sleeps to.
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // Whether the engine is inside the fixed steps of the frame.
    static bool inFixedTimeStep() { return inFixedStep_; }

    // Double-precision clocks for the engine's own waits.
    static double timeAsDouble() { return time_; }
    static double realtimeAsDouble() { return realtime_; }

    // Engine use: starts a frame that took realDelta seconds of real time.
    static void BeginFrame(double realDelta);
    // Engine use: takes the next fixed step out of the accumulator, if it holds one.
    static bool TakeFixedStep();
    // Engine use: marks the end of the fixed steps of this frame.
    static void EndFixedSteps() { inFixedStep_ = false; }
    // Restores the state of a fresh start (tests).
    static void Reset();

private:
    static constexpr double kMaximumDelta = 1.0 / 3.0;
    static inline double unscaledDelta_ = 0;
    static inline double delta_ = 0;
    static inline double fixedDelta_ = 0.02;
    static inline double timeScale_ = 1;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double fixedTime_ = 0;
    static inline double realtime_ = 0;
    static inline double accumulator_ = 0;
    static inline uint64_t frameCount_ = 0;
    static inline uint64_t fixedStepCount_ = 0;
    static inline int targetFrameRate_ = -1;
    static inline bool inFixedStep_ = false;
};
