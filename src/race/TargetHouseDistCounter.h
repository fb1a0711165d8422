#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Animator;
class AudioSource;
class CarManager;
class GameObject;
class RaceManager;
class RoadGenerator;
class Text;

// The on-screen distance to the next target house. It appears when the car comes within 300 m of the point
// 25 m before the house, counts down smoothly, and shows a happy face when the tofu is delivered or a sad
// one when the car has passed the point by more than 100 m; then it moves on to the next house.
class TargetHouseDistCounter : public Behaviour {
public:
    // Hides itself, empties the labels, listens for deliveries and mutes its sounds unless sound is on.
    void Start() override;
    // Follows the car toward the current house while the counter is not finishing a house.
    void Update() override;
    // Stops listening for deliveries.
    void OnDestroy() override;
    // A delivery happened: the current house is done.
    void CompleteDelivery();

    // The race driver; set on the scene object.
    Ref<RaceManager> raceManager;
    // The player's car controller; set on the scene object.
    Ref<CarManager> carManager;
    // The road generator, which records where the houses stand; set on the scene object.
    Ref<RoadGenerator> roadGenerator;
    // The counter's interface group, shown and hidden as a whole.
    Ref<Transform> globalGroup;
    // The shadow label of the distance.
    Ref<Text> backgroundText;
    // The distance label.
    Ref<Text> counterText;
    // Shown after a delivery.
    Ref<GameObject> faceOk;
    // Shown after a miss.
    Ref<GameObject> faceFail;
    // Plays "TargetHouseCounterShow"; on the counter's own object.
    Ref<Animator> animator;
    // The current house's position has been read.
    bool initialized = false;
    // The car's speed, read every frame.
    float carSpeed = 0;
    // Distance to the current target point in metres.
    int dist = 0;
    // The last distance seen.
    int lastDist = kFarAway;
    // Track position of the target point in road steps: the house's position less 5.
    int targetPos = 0;
    // The car's race progress in metres.
    int currentPos = 0;
    // Below this distance the counter is shown.
    int distLimit = 300;
    // Below this distance (the car is past the point by more than 100 m) the delivery is missed.
    int failDistLimit = -100;
    // Distance still to be counted down smoothly.
    float diff = 0;
    // The distance on display.
    float commit = 0;
    // Share of the car's speed at which the shown distance runs down.
    float smoothFactor = 0.5f;
    // The counter is on screen.
    bool active = false;
    // The counter has finished with a house and waits for its hide.
    bool disabled = false;
    // Index of the target house being approached (0 = the run's first house).
    int currentHouseId = 0;
    // Played when the counter appears.
    Ref<AudioSource> audioAlarm;
    // Played after a delivery.
    Ref<AudioSource> audioCompleted;
    // Played after a miss.
    Ref<AudioSource> audioFailed;
    // What lastDist holds before the first measurement of a house.
    static constexpr int kFarAway = 100000;

private:
    void Show(bool show);
    void SmoothCountdown();
    void Missed();
    void FinishHouse(AudioSource* sound, GameObject* face);
    Sequence EndSequence(Ref<GameObject> face);
    void SetLabels(const std::string& text);
    int shownMetres = -1;
};
