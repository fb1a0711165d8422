#include "race/MusicManager.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "race/RaceManager.h"
#include "state/VarKeeper.h"
#include "vehicle/CarManager.h"

namespace {
// A change of volume starts only when the target is further than this from the volume.
constexpr float kDeadBand = 0.01f;
// Volume units per second of the fade-out at the end of a completed run.
constexpr float kFadeOutSpeed = 0.6f;
} // namespace

void MusicManager::Awake() {
    audioSource = GetComponent<AudioSource>();
    if (!audioSource) return;
    if (!raceMusic.empty())
        audioSource->SetClip(
            raceMusic[static_cast<size_t>(Random::Range(0, static_cast<int>(raceMusic.size())))]);
    // With music off the track still plays, unheard, so switching music on mid-run is not needed.
    audioSource->SetMute(!VarKeeper::GetMusicStatus());
}

void MusicManager::Start() {
    RaceManager::OnGamePaused.Subscribe(this, [this] { GamePaused(); });
    RaceManager::OnGameResume.Subscribe(this, [this] { GameResume(); });
    carManager = RaceManager::carManager;
    minSpeedLowVol = carManager ? carManager->maxSpeedStat * 0.5f : 0;
    following = StartSequence(VolumeFollowing());
}

void MusicManager::OnDestroy() {
    RaceManager::OnGamePaused.Unsubscribe(this);
    RaceManager::OnGameResume.Unsubscribe(this);
}

float MusicManager::CarSpeed() const {
    return carManager ? carManager->mySpeed : 0;
}

float MusicManager::TargetVolume(float speed) const {
    return speed < minSpeedLowVol ? minVolume : maxVolume;
}

Sequence MusicManager::VolumeFollowing() {
    while (true) {
        if (!update) {
            if (!active) co_return;
            reqVolume = TargetVolume(CarSpeed());
            if (audioSource && std::fabs(reqVolume - audioSource->volume()) > kDeadBand) update = true;
        }
        // An adjustment under way finishes even after the following was switched off.
        if (update && audioSource) {
            float volume = audioSource->volume();
            float direction = reqVolume - volume >= 0 ? 1.0f : -1.0f;
            reqVolume = TargetVolume(CarSpeed());
            audioSource->SetVolume(volume + direction * Time::deltaTime() * step);
            if (std::fabs(reqVolume - audioSource->volume()) <= kDeadBand) update = false;
        }
        co_await Wait::Frame();
    }
}

Sequence MusicManager::FadeOut() {
    while (audioSource && audioSource->volume() > 0) {
        audioSource->SetVolume(audioSource->volume() - kFadeOutSpeed * Time::deltaTime());
        co_await Wait::Frame();
    }
}

void MusicManager::StartPlay() {
    raceStart = false;
    if (!audioSource) return;
    audioSource->Play();
    // A start countdown that ended behind the pause window (the game went to the background) leaves the
    // track at its beginning for the resume.
    if (RaceManager::gamePaused) audioSource->Pause();
}

void MusicManager::MuffleMusic() {
    active = false;
    if (audioSource) audioSource->SetVolume(minVolume);
}

void MusicManager::SmoothStopMusic() {
    active = false;
    StopSequence(following);
    StartSequence(FadeOut());
}

void MusicManager::StopPlay() {
    if (audioSource) audioSource->Stop();
}

void MusicManager::GamePaused() {
    if (audioSource) audioSource->Pause();
}

void MusicManager::GameResume() {
    // Before the start countdown has ended there is nothing to resume.
    if (raceStart) return;
    if (audioSource) audioSource->UnPause();
}
