#pragma once
#include <string>

class Template;

// The templates of the player's car, one per catalogue car ("Vehicles/<id>"), and the skid trail
// ("SkidTrail"). Each car has the parts the car controller looks up: centre of mass, body with back lights,
// visible wheels, four wheel colliders with their friction controllers, tyre smoke and dirt, the caught
// coin and star animations and the drift texts; a rigid body held upright until the race frees it, a box
// collider, the engine sound, layer 17 and the tag "Player".
class CarTemplates {
public:
    // The car body's layer and tag.
    static constexpr int kLayer = 17;
    static constexpr const char* kTag = "Player";

    // Registers every car template and the skid trail (again on every call).
    static void Register();
    // The resource path of the car of catalogue id `vehicleId`.
    static std::string PathFor(const std::string& vehicleId);
    // The template of the car `vehicleId`, registering the templates first if needed.
    static const Template& ForVehicle(const std::string& vehicleId);
};
