#pragma once
// Test helpers for the sound components: test tones, sound managers built the way a scene builder does, and
// a fixture that starts from fresh sound statics.

#include <memory>
#include <string>

#include "support/EngineFixture.h"

class AudioClip;
class AudioManager;
class AudioSource;
class GameObject;
class OfficeAudioManager;

// A quiet 440 Hz tone of `seconds`, mono at 48 kHz, peaking at 0.5.
std::shared_ptr<AudioClip> TestTone(float seconds = 1);
// A child object `name` of `parent` with a sound source holding a test tone that does not play on awake.
AudioSource& CreateTestSource(GameObject& parent, const std::string& name, bool loop = false);
// An AudioManager on its own object with four test cues, its fields set before it wakes.
AudioManager& CreateAudioManager();
// An OfficeAudioManager on its own object with test cues, ambience loops and music, its fields set before it
// wakes.
OfficeAudioManager& CreateOfficeAudioManager();
// Restores the class-construction state of the sound components and of the flags they read.
void ResetSoundStatics();

// A fresh engine with fresh sound statics; sound and music on unless a test switches them.
class SoundTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
};
