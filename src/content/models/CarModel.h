#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/math/Color.h"

class Mesh;

// The look of one car: its proportions, roof line, paint and add-ons, and the low-poly meshes they make.
// Lengths are in metres, the car's nose points along +z, its wheels stand on y = 0.
class CarModel {
public:
    // Name of the meshes ("<name>Body", "<name>Wheel").
    std::string name = "Car";
    // Main paint.
    Color paint{0.8f, 0.8f, 0.8f, 1};
    // Second colour: stripes, wing and trim.
    Color trim{0.15f, 0.15f, 0.15f, 1};
    // Overall length and width of the body.
    float length = 4.2f;
    float width = 1.75f;
    // Height of the body's underside, the nose, the waist line and the tail.
    float clearance = 0.22f;
    float noseHeight = 0.68f;
    float beltHeight = 0.86f;
    float tailHeight = 0.86f;
    // Length of the bonnet from the nose to the windscreen's foot, and the boot at the back.
    float hoodLength = 1.25f;
    float trunkLength = 0.95f;
    // Roof line: the windscreen's run, the flat roof, the rear window's run, the roof's height.
    float windshieldRun = 0.7f;
    float roofLength = 1.1f;
    float rearWindowRun = 0.45f;
    float roofHeight = 1.38f;
    // How far the cabin's sides lean in at the foot and at the roof.
    float cabinInset = 0.1f;
    float roofInset = 0.28f;
    // No roof: a cockpit, a low windscreen and roll hoops instead of a cabin.
    bool openTop = false;
    // Height of a rear wing above the tail (0: none).
    float wingHeight = 0;
    // A stripe over bonnet, roof and boot in the trim colour.
    bool stripe = false;
    // A scoop on the bonnet.
    bool hoodScoop = false;
    // A bar of lamps on the roof and mud flaps behind the wheels.
    bool rallyKit = false;
    // Wheels: radius, tyre width, distance between the axles, distance between the wheel centres across.
    float wheelRadius = 0.33f;
    float wheelWidth = 0.24f;
    float wheelBase = 2.5f;
    float track = 1.5f;

    // The body without wheels.
    std::shared_ptr<Mesh> BuildBody() const;
    // One wheel, centred on its axle (the x axis).
    std::shared_ptr<Mesh> BuildWheel() const;
    // Where the tail lamps sit (the right one; the left one mirrors x), for the brake-light sprites.
    glm::vec3 TailLampPosition() const;
    // Where the bottom of the rear right tyre touches the ground (the left one mirrors x).
    glm::vec3 RearContactPoint() const;
};
