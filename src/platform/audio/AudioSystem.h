#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/core/EngineSystem.h"

class AudioSource;

// The frame loop's audio step: advances every live source by the frame's real time, then publishes their
// state to the mixer. With a sound device the device's thread mixes; without one (headless, or no device)
// the frame loop mixes the same amount itself when the level of the mix is asked for.
class AudioSystem : public EngineSystem {
public:
    // Runs late in every frame, after the scene has changed its sources.
    static constexpr int kOrder = 900;

    // Opens the sound device unless the engine runs headless.
    AudioSystem();
    ~AudioSystem() override;
    void EndFrame() override;
    void Reset() override;

    // Whether a sound device is open.
    bool hasDevice() const { return device_ != 0; }
    // Peak level (0 .. 1) of what the last frame brings to the mix without a device; the frame loop mixes
    // that share when it is asked for, since nobody hears it.
    float lastPeak();

    // Engine use: a source became live.
    static void Register(AudioSource& source);
    // Engine use: a source stopped being live.
    static void Unregister(AudioSource& source);
    // The live sources.
    static const std::vector<AudioSource*>& sources();

private:
    static void DeviceCallback(void* self, unsigned char* stream, int bytes);
    void PublishSources();

    AudioMixer mixer_;
    unsigned device_ = 0;
    std::vector<float> scratch_;
    double pendingFrames_ = 0;
    float lastPeak_ = 0;
    int unmixedFrames_ = 0; // the last frame's share of the mix, not mixed yet while unmixed_
    bool unmixed_ = false;
    bool skippedMix_ = true; // a frame went by unmixed: the mixer's own play positions are out of date
};
