#include "content/VehicleCatalogue.h"

#include "content/templates/CarTemplates.h"

namespace {

VarKeeper::Vehicle Car(const char* id, int speed, int acceleration, int control, int capacity, int cost,
                       int garageLevel) {
    VarKeeper::Vehicle car;
    car.id = id;
    car.speed = speed;
    car.acceleration = acceleration;
    car.control = control;
    car.weight = capacity;
    car.cost = cost;
    car.garageReq = garageLevel;
    return car;
}

} // namespace

std::vector<VarKeeper::Vehicle> VehicleCatalogue::Cars() {
    // id, speed, acceleration, control, tofu capacity, price, garage level; each garage level from 2 to 6
    // opens at least one car, priced a little above that garage level.
    std::vector<VarKeeper::Vehicle> cars = {
        Car("toyota_carina", 3, 3, 4, 4, 0, 1),       Car("kinu_hatch", 4, 5, 5, 6, 2000, 2),
        Car("momen_coupe", 6, 6, 6, 9, 8000, 3),      Car("yuba_wagon", 5, 5, 6, 12, 15000, 4),
        Car("okara_roadster", 7, 8, 7, 10, 24000, 4), Car("natto_rally", 8, 8, 9, 14, 40000, 5),
        Car("miso_gt", 9, 8, 8, 16, 55000, 5),        Car("shoyu_turbo", 10, 10, 9, 20, 100000, 6),
    };
    // Each car drives the template of its own look.
    for (VarKeeper::Vehicle& car : cars)
        car.model = &CarTemplates::ForVehicle(car.id);
    return cars;
}
