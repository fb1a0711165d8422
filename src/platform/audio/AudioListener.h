#pragma once
#include "platform/core/Component.h"

// The ears of the scene. Its static volume and pause act on every sound of the game: the ads silence the game
// with volume 0, the screenshot tools pause everything.
class AudioListener : public Component {
public:
    // Master volume, 0 .. 1.
    static float volume();
    // Sets the master volume, limited to 0 .. 1.
    static void SetVolume(float volume);
    // Whether all sounds are paused (they keep their play positions and output silence).
    static bool pause();
    // Pauses or resumes all sounds.
    static void SetPause(bool pause);
    // Engine use: back to volume 1, not paused.
    static void Reset();
};
