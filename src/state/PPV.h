#pragma once
// Applies the bloom switch to the post-effect volume of the office and race scenes.

#include "platform/core/Behaviour.h"

struct Bloom;

class PPV : public Behaviour {
public:
    // Listens to the bloom switch, takes the bloom settings of the volume on this object and applies the
    // stored flag (threshold 1 in the office, 0.9 on the road).
    void Awake() override;
    void OnDestroy() override;
    // Bloom on exactly when the flag is; the threshold stays as it is.
    void UpdateStatus();

    Bloom* bloomLayer = nullptr;
};
