#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// The software mixer behind the sound device: 48 kHz stereo float. The frame loop publishes what every source
// should sound like (Publish); the device's thread renders from the newest published state (Render). The two
// sides meet only in a lock-free triple buffer, so neither ever waits for the other.
class AudioMixer {
public:
    // Output sample frames per second.
    static constexpr int kOutputRate = 48000;
    // Output channels (left, right).
    static constexpr int kOutputChannels = 2;

    // What one playing source should sound like.
    struct Voice {
        uint64_t id = 0;                                  // the source's instance id
        std::shared_ptr<const std::vector<float>> buffer; // the clip's interleaved samples
        int channels = 1;
        int frequency = kOutputRate;
        int frames = 0;
        double position = 0; // play position in clip frames when published
        uint64_t seekVersion = 0;
        float gain = 1; // volume, 0 when muted
        float pitch = 1;
        bool loop = false;
        bool running = true; // false while paused: holds its position
    };
    // Everything the device thread needs for one state of the game.
    struct Snapshot {
        std::vector<Voice> voices;
        float masterVolume = 1;
        bool masterPause = false;
    };

    AudioMixer();
    // Frame loop: the snapshot to fill (reused, cleared of the previous contents).
    Snapshot& BeginPublish();
    // Frame loop: hands the filled snapshot to the device thread.
    void Publish();
    // Device thread (or the frame loop without a device): mixes frames stereo frames into out.
    void Render(float* out, int frames);
    // Frame loop without a device: forgets the mixer's own play positions, so that the next mix takes every
    // sound up where the game's source of it plays.
    void Restart() { mixing_.clear(); }

private:
    struct MixVoice {
        uint64_t id;
        uint64_t seekVersion;
        double position;
        bool finished;
        bool seen;
    };
    std::array<Snapshot, 3> snapshots_;
    static constexpr uint8_t kFresh = 4;
    std::atomic<uint8_t> middle_{1};
    uint8_t back_ = 0;
    uint8_t front_ = 2;
    std::vector<MixVoice> mixing_;
};
