#pragma once
// The game's car catalogue, as the start-up scene sets it on the progress store.

#include <vector>

#include "state/VarKeeper.h"

// The eight cars of the shop and garage.
class VehicleCatalogue {
public:
    // Every car with its driving values, capacity, price, garage level and car template; pictures are set by
    // the sprites that carry them.
    static std::vector<VarKeeper::Vehicle> Cars();
};
