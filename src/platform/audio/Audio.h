#pragma once

// The game's sound: install once, then use AudioSource, AudioClip and AudioListener.
class Audio {
public:
    // Registers the audio system with the frame loop (once; later calls do nothing). Opens the sound device
    // unless the engine runs headless; without a device the mixer runs on the frame loop.
    static void Install();
    // Whether a sound device is open.
    static bool hasDevice();
    // Peak output level (0 .. 1) mixed in the last frame without a device (tests listen through it).
    static float lastOutputPeak();
};
