#pragma once
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

// A sound player on a game object. Its play position advances with real time whether or not a sound device
// exists, so the game behaves the same headless. Disabling the source stops it; a source that plays on awake
// starts whenever it becomes enabled.
class AudioSource : public Component {
public:
    // The clip played.
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Sets the clip; a playing source stops.
    void SetClip(std::shared_ptr<AudioClip> clip);
    // Loudness, 0 .. 1.
    float volume() const { return volume_; }
    // Sets the loudness, limited to 0 .. 1.
    void SetVolume(float volume);
    // Playback speed and pitch factor (2 plays an octave higher in half the time), limited to -3 .. 3;
    // negative plays backwards.
    float pitch() const { return pitch_; }
    // Sets the pitch factor.
    void SetPitch(float pitch);
    // Whether the clip starts over when it ends.
    bool loop() const { return loop_; }
    // Sets looping.
    void SetLoop(bool loop) { loop_ = loop; }
    // Whether the source is silenced (it goes on playing, unheard).
    bool mute() const { return mute_; }
    // Silences or unsilences the source.
    void SetMute(bool mute) { mute_ = mute; }
    // Whether the source plays whenever it becomes enabled.
    bool playOnAwake() const { return playOnAwake_; }
    // Sets play-on-awake.
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Play position in seconds.
    float time() const;
    // Moves the play position (seconds, limited to the clip); kept for the next Play when stopped.
    void SetTime(float seconds);
    // Play position in sample frames.
    int timeSamples() const { return static_cast<int>(position_); }
    // Moves the play position in sample frames.
    void SetTimeSamples(int samples);

    // Starts the clip: from the start when it is already playing or paused, otherwise from the play position.
    void Play();
    // Holds the clip at its play position.
    void Pause();
    // Goes on from where Pause held it.
    void UnPause();
    // Stops and rewinds to the start.
    void Stop();
    // Whether the clip is playing (not paused, not stopped).
    bool isPlaying() const { return playing_ && !paused_; }

    // Engine use: advances the play position by seconds of real time.
    void Advance(double seconds);
    // Engine use: grows whenever the position jumps (play, seek), so the mixer follows.
    uint64_t seekVersion() const { return seekVersion_; }
    // Engine use: the play position in sample frames, with its fraction.
    double position() const { return position_; }
    // Engine use: whether the source is paused by Pause.
    bool paused() const { return paused_; }

protected:
    void OnLiveChanged(bool live) override;

private:
    void Seek(double frames);

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0;
    uint64_t seekVersion_ = 0;
};
