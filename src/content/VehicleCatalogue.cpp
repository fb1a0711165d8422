#include "content/VehicleCatalogue.h"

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
    // id, speed, acceleration, control, tofu capacity, price, garage level
    return {
        Car("toyota_carina", 3, 3, 4, 4, 0, 1),       Car("kinu_hatch", 4, 5, 5, 6, 2500, 1),
        Car("momen_coupe", 5, 6, 5, 8, 6000, 2),      Car("yuba_wagon", 4, 4, 6, 12, 12000, 3),
        Car("okara_roadster", 7, 7, 7, 10, 20000, 4), Car("natto_rally", 7, 8, 9, 14, 32000, 4),
        Car("miso_gt", 9, 8, 8, 16, 48000, 5),        Car("shoyu_turbo", 10, 10, 9, 20, 70000, 6),
    };
}
