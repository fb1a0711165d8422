#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"

// Drives the frame loop. One frame: poll events and input; fixed steps while the accumulator holds
// fixedDeltaTime (FixedUpdate of all behaviours, systems' FixedStep, sequences waiting a fixed step);
// Update; timed sequences; LateUpdate; systems' AfterLateUpdate; systems' Render; end-of-frame destroys
// and scene activation; systems' EndFrame.
class Engine {
public:
    // Runs one frame.
    static void Frame();
    // Runs n frames (tests and --frames).
    static void RunFrames(int n);
    // Headless: no window, no GPU, no audio device, and a virtual clock of exactly 1/60 s per frame.
    static void SetHeadless(bool headless);
    // Whether the engine runs headless.
    static bool headless();
    // Adds an engine module to the loop; lower order runs first in every hook.
    static void AddSystem(std::unique_ptr<EngineSystem> system, int order);
    // The registered module of type T, or nullptr.
    template <class T> static T* FindSystem() {
        for (EngineSystem* s : Systems())
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }
    // Destroys every object and scene at once and restores time, random numbers and application flags to a
    // fresh start; registered scenes, templates and systems stay.
    static void Reset();
    // Real seconds the last frame took to compute (without the frame-rate wait).
    static double lastFrameCpuSeconds();
    // Processor seconds the frame loop's thread spent on the last frame (without the frame-rate wait): unlike
    // the real seconds, it does not grow when other programs hold the machine's cores.
    static double lastFrameThreadCpuSeconds();
    // Where the last frame's real seconds went, phase by phase, to tell what a long frame was doing.
    struct FramePhases {
        double fixedSteps = 0; // physics and fixed updates
        double update = 0;     // updates, sequences and late updates
        double render = 0;     // drawing and sound
        double scenes = 0;     // end of frame: destroyed objects, scene loads and unloads
    };
    static const FramePhases& lastFramePhases();

private:
    static std::vector<EngineSystem*> Systems();
};
