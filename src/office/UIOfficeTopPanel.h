#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class FillBar;
class Text;

// The top bar of the main screen: player level, experience with its bar, money and tofu in storage.
class UIOfficeTopPanel : public Behaviour {
public:
    // The labels.
    Ref<Text> levelValue;
    Ref<Text> expValue;
    Ref<Text> coinsValue;
    Ref<Text> tofuValue;
    // The experience bar.
    Ref<FillBar> expBar;

    // Follows the language.
    void Awake() override;
    // Fills in every label.
    void Start() override;
    // Refreshes the labels when the store's values changed (a batch of tofu, a purchase, a reward).
    void Update() override;
    // Stops following the language.
    void OnDestroy() override;

    // Fills in every label and sets the experience bar.
    void UpdateLayout();
    // Shows the tofu in storage.
    void UpdateTofuValue();
    // Shows the player's money.
    void UpdateCoinsValue();

private:
    int shownLevel_ = -1;
    int shownMoney_ = -1;
    int shownTofu_ = -1;
    float shownExp_ = -1;
};
