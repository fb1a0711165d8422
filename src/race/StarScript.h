#pragma once
#include "race/PickupScript.h"

// A star on the road; each catch counts one star of the run.
class StarScript : public PickupScript {
public:
    // Runs the catch as if the car had touched the star.
    void StarCatched() { Catch(); }

protected:
    void Collect() override;
};
