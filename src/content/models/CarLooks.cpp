/*
 * Maps each catalogue car id to a function that makes its look. Each function starts from
 * CarModel's default measures, or in one case from another look, overrides what differs and
 * returns the model by value. Lookup and id list both read one constant table, so they can't
 * disagree. A returned model is the caller's own copy, and changing it affects no other car.
 */
#include "content/models/CarLooks.h"

#include <stdexcept>

namespace {

// The humble three-box saloon every player starts with.
CarModel Saloon() {
    // Just the name and colours are set, so this car has exactly the default proportions of
    // CarModel. A change to those defaults reshapes it, and also the other looks wherever they
    // leave a field alone.
    CarModel m;
    m.name = "Saloon";
    m.paint = {0.9f, 0.85f, 0.7f, 1};
    m.trim = {0.45f, 0.4f, 0.33f, 1};
    return m;
}

// A short, tall hatchback with a steep tailgate.
CarModel Hatch() {
    CarModel m;
    m.name = "Hatch";
    m.paint = {0.5f, 0.8f, 0.68f, 1};
    m.trim = {0.95f, 0.95f, 0.92f, 1};
    m.length = 3.7f;
    m.width = 1.68f;
    m.hoodLength = 0.95f;
    m.trunkLength = 0.3f;
    m.windshieldRun = 0.7f;
    m.roofLength = 1.35f;
    m.rearWindowRun = 0.3f;
    m.roofHeight = 1.45f;
    m.tailHeight = 0.9f;
    m.wheelBase = 2.35f;
    m.track = 1.42f;
    m.wheelRadius = 0.3f;
    return m;
}

// A low coupe with a long sloping rear window.
CarModel Coupe() {
    CarModel m;
    m.name = "Coupe";
    m.paint = {0.74f, 0.12f, 0.13f, 1};
    m.trim = {0.12f, 0.12f, 0.13f, 1};
    m.length = 4.3f;
    m.width = 1.76f;
    m.noseHeight = 0.62f;
    m.beltHeight = 0.8f;
    m.tailHeight = 0.82f;
    // Bonnet, windscreen, roof, rear window and boot add up to 1.45 + 0.75 + 0.7 + 0.85 + 0.55 =
    // 4.3, the whole length, so the rear window's foot lands where the boot starts. Lengthen one
    // and another has to give way.
    m.hoodLength = 1.45f;
    m.trunkLength = 0.55f;
    m.windshieldRun = 0.75f;
    m.roofLength = 0.7f;
    m.rearWindowRun = 0.85f;
    m.roofHeight = 1.28f;
    m.wingHeight = 0.08f;
    return m;
}

// A long estate with the roof carried to the very back.
CarModel Wagon() {
    CarModel m;
    m.name = "Wagon";
    m.paint = {0.86f, 0.64f, 0.18f, 1};
    m.trim = {0.3f, 0.2f, 0.12f, 1};
    m.length = 4.6f;
    m.width = 1.78f;
    m.hoodLength = 1.2f;
    m.trunkLength = 0.3f;
    m.windshieldRun = 0.7f;
    m.roofLength = 2.2f;
    m.rearWindowRun = 0.15f;
    m.roofHeight = 1.44f;
    m.tailHeight = 0.9f;
    m.wheelBase = 2.7f;
    return m;
}

// An open two-seater with a long bonnet.
CarModel Roadster() {
    CarModel m;
    m.name = "Roadster";
    m.paint = {0.28f, 0.58f, 0.92f, 1};
    m.trim = {0.85f, 0.85f, 0.88f, 1};
    m.length = 4.0f;
    m.width = 1.72f;
    m.noseHeight = 0.6f;
    m.beltHeight = 0.78f;
    m.tailHeight = 0.8f;
    m.hoodLength = 1.55f;
    m.trunkLength = 0.75f;
    // BuildBody skips the cabin for an open car, so windshieldRun, roofLength, rearWindowRun and
    // roofHeight have no effect here and stay at their defaults.
    m.openTop = true;
    m.wheelBase = 2.4f;
    m.track = 1.46f;
    return m;
}

// A rally hatchback: stripes, lamp bar and mud flaps.
CarModel Rally() {
    // Keeps the hatchback's boot, windscreen, roof and rear window lengths (0.3, 0.7, 1.35 and
    // 0.3), so editing those in Hatch changes this car too.
    CarModel m = Hatch();
    m.name = "Rally";
    m.paint = {0.95f, 0.45f, 0.1f, 1};
    m.trim = {0.1f, 0.16f, 0.38f, 1};
    m.length = 4.0f;
    m.width = 1.78f;
    m.clearance = 0.3f;
    m.noseHeight = 0.74f;
    m.beltHeight = 0.92f;
    m.tailHeight = 0.96f;
    m.hoodLength = 1.1f;
    m.roofHeight = 1.52f;
    m.stripe = true;
    m.rallyKit = true;
    m.hoodScoop = true;
    m.wheelBase = 2.5f;
    m.track = 1.52f;
    m.wheelRadius = 0.34f;
    return m;
}

// A long, low grand tourer with a fastback and a lip spoiler.
CarModel GrandTourer() {
    CarModel m;
    m.name = "GrandTourer";
    m.paint = {0.42f, 0.2f, 0.58f, 1};
    m.trim = {0.9f, 0.75f, 0.3f, 1};
    m.length = 4.6f;
    m.width = 1.86f;
    m.clearance = 0.18f;
    m.noseHeight = 0.58f;
    m.beltHeight = 0.76f;
    m.tailHeight = 0.8f;
    m.hoodLength = 1.8f;
    m.trunkLength = 0.45f;
    m.windshieldRun = 0.8f;
    m.roofLength = 0.6f;
    m.rearWindowRun = 0.95f;
    m.roofHeight = 1.22f;
    m.stripe = true;
    m.wingHeight = 0.1f;
    m.wheelBase = 2.7f;
    m.track = 1.58f;
    m.wheelRadius = 0.34f;
    return m;
}

// The widest and lowest: a bonnet scoop and a big rear wing.
CarModel Turbo() {
    CarModel m;
    m.name = "Turbo";
    m.paint = {0.1f, 0.1f, 0.12f, 1};
    m.trim = {0.85f, 0.1f, 0.1f, 1};
    m.length = 4.4f;
    m.width = 1.92f;
    m.clearance = 0.16f;
    m.noseHeight = 0.56f;
    m.beltHeight = 0.78f;
    m.tailHeight = 0.84f;
    m.hoodLength = 1.5f;
    m.trunkLength = 0.7f;
    m.windshieldRun = 0.75f;
    m.roofLength = 0.85f;
    m.rearWindowRun = 0.55f;
    m.roofHeight = 1.26f;
    m.hoodScoop = true;
    m.wingHeight = 0.32f;
    m.wheelBase = 2.6f;
    m.track = 1.64f;
    m.wheelRadius = 0.35f;
    // Tyres 0.3 wide on a track of 1.64 reach 0.97 from the middle, just past the body's side at
    // 0.96.
    m.wheelWidth = 0.3f;
    return m;
}

struct Entry {
    const char* id;
    // A function rather than a finished model, so a look is made when it is asked for.
    CarModel (*look)();
};

// The order is the catalogue's, and Ids() passes it on. A car added to VehicleCatalogue needs a
// row here with the same id, or For throws for it.
const Entry kLooks[] = {
    {"toyota_carina", Saloon},    {"kinu_hatch", Hatch},  {"momen_coupe", Coupe},   {"yuba_wagon", Wagon},
    {"okara_roadster", Roadster}, {"natto_rally", Rally}, {"miso_gt", GrandTourer}, {"shoyu_turbo", Turbo},
};

} // namespace

// Compares the text exactly, so upper and lower case differ.
CarModel CarLooks::For(const std::string& vehicleId) {
    for (const Entry& e : kLooks)
        if (vehicleId == e.id) return e.look();
    throw std::out_of_range("CarLooks::For: no look for the car \"" + vehicleId + "\"");
}

std::vector<std::string> CarLooks::Ids() {
    std::vector<std::string> ids;
    for (const Entry& e : kLooks)
        ids.push_back(e.id);
    return ids;
}
