#pragma once
#include <string>
#include <vector>

#include "content/models/CarModel.h"

// The look of every catalogue car: a body style and a paint of its own each.
class CarLooks {
public:
    // The look of the catalogue car `vehicleId`; an unknown id throws std::out_of_range naming it.
    static CarModel For(const std::string& vehicleId);
    // The ids of every car that has a look, in catalogue order.
    static std::vector<std::string> Ids();
};
