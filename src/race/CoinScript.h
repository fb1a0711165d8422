#pragma once
#include "race/PickupScript.h"

// A coin on the road; each catch counts one coin of the run.
class CoinScript : public PickupScript {
public:
    // Runs the catch as if the car had touched the coin.
    void CoinCatched() { Catch(); }

protected:
    void Collect() override;
};
