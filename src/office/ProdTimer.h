#pragma once
// The tofu production clock of the office.

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class FillBar;
class Image;
class Sprite;
class Text;

// Produces tofu in batches over real time: every tofuProdTime seconds one batch of tofuProdVolume units goes
// into the storage, until it holds storageCapacity units. On opening the office and on coming back from the
// background it first catches up on the batches that fell due meanwhile. It drives the countdown and the two
// bars of the production and storage panels, and stops while the storage is full.
class ProdTimer : public Behaviour {
public:
    // Progress of the current batch; set on the scene object.
    Ref<FillBar> fillBarProd;
    // Storage fullness; set on the scene object.
    Ref<FillBar> fillBarStor;
    // Seconds per batch (a copy of tofuProdTime) and seconds left in the current batch.
    float timer = 0;
    float timerLeft = 0;
    // timerLeft split for display.
    int minutes = 0;
    int seconds = 0;
    // The countdown, or the storage-full text; set on the scene object.
    Ref<Text> timeLeftText;
    // The stock, "stored / capacity"; set on the scene object.
    Ref<Text> storageFullnessText;
    // Look of both bars while producing and while stopped; set on the scene object.
    std::shared_ptr<Sprite> enableSprite;
    std::shared_ptr<Sprite> disableSprite;
    // The bars' images, taken when the timer is created.
    Ref<Image> fillBarProdImage;
    Ref<Image> fillBarStorImage;
    // Raised at every refresh of the display (a batch went in, the language changed, ...).
    Event<> productionCompleteEvent;
    // Whether the countdown runs.
    bool isEnabled = false;

    // Takes the bars' images and follows language changes.
    void Awake() override;
    // Catches up and starts the countdown.
    void Start() override;
    // Catches up again when the application comes back from the background.
    void OnApplicationPause(bool paused) override;
    // Stops following language changes.
    void OnDestroy() override;

    // After an upgrade of the tofu or storage room: takes the new batch time (from the next batch on) and
    // restarts a production that a full storage had stopped.
    void ResumeTimerAfterUpdate();
    // Three batches at once (the rewarded video), stopping when the storage fills.
    void ForceProduction();

    // The one timer of the office scene (empty outside it).
    static inline Ref<ProdTimer> instance;
    // Restores the class-construction state (tests).
    static void ResetStatics();

private:
    void Initial();
    void StartTimer();
    void DisableTimer();
    void UpdateInfo();
    void ShowProducing();
    void ShowStopped();
    void SetProductionBar();
    Sequence Timer();

    SequenceHandle timerSequence_;
};
