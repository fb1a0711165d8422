#pragma once
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class AudioClip;
class AudioSource;
class CarManager;

// The race music: one track per run, chosen at random. It starts with the start countdown, pauses and resumes
// with the race, is louder while the car is fast and quieter while it is slow, is muffled when the run fails
// and fades out when the run is completed.
class MusicManager : public Behaviour {
public:
    // Takes its own audio source, chooses the run's track and mutes it unless music is on.
    void Awake() override;
    // Listens to the race's pause and resume, takes the car and starts following its speed.
    void Start() override;
    // Stops listening to the race events.
    void OnDestroy() override;

    // The start countdown ended: the track begins.
    void StartPlay();
    // The run failed: the volume no longer follows the car and drops to the quiet volume.
    void MuffleMusic();
    // The run is completed: the volume no longer follows the car and fades out.
    void SmoothStopMusic();
    // Stops the track.
    void StopPlay();
    // The race was paused: the track holds its place.
    void GamePaused();
    // The race was resumed: the track goes on, if it has been started at all.
    void GameResume();
    // The volume the music heads for at this car speed: quiet below minSpeedLowVol, loud from there on.
    float TargetVolume(float speed) const;

    // The player's car controller (from the race context).
    Ref<CarManager> carManager;
    // The component's own audio source.
    Ref<AudioSource> audioSource;
    // Volume the music moves toward.
    float reqVolume = 0;
    // Speed below which the quiet volume applies: half the car's top speed.
    float minSpeedLowVol = 0;
    // Volume change per second while moving toward reqVolume.
    float step = 0.2f;
    // The volume is being moved toward reqVolume.
    bool update = false;
    // Quiet volume (slow car, failed run).
    float minVolume = 0.2f;
    // Loud volume (fast car).
    float maxVolume = 0.6f;
    // The tracks to choose from; set on the scene object.
    std::vector<std::shared_ptr<AudioClip>> raceMusic;
    // The volume follows the car's speed.
    bool active = true;
    // The music has not been started yet.
    bool raceStart = true;

private:
    Sequence VolumeFollowing();
    Sequence FadeOut();
    float CarSpeed() const;
    SequenceHandle following;
};
