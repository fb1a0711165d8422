#pragma once
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"

// Fits a piece of road furniture that stands beside the road (a billboard, the root of a fallen tree) to the
// ground under it: it is placed at height 0, the road's level, while the slopes beside the road rise above
// that. It stands at the ground under the highest of its feet, at most reach above the lowest, so that
// nothing of it floats and legs that reach into the ground meet it on the low side. An object with a tip (a
// fallen tree's crown) is pitched about its own z axis so that the tip rests on the ground or the road under
// it while the feet stay where they stand. A few short downward rays per fit.
class GroundFit : public Behaviour {
public:
    // Sets the object's rotation as placed (before any pitch) and fits it to the ground under it now.
    void Stand(glm::quat rest);
    // Fits the object again from its rest rotation, after the ground under it has changed. Over empty
    // ground (no terrain under any foot) it stays as it is.
    void Fit();
    // The height of the ground or road under a world point (x and z), or false where there is none.
    static bool GroundUnder(glm::vec3 point, float& height);

    // The points the object stands on, in its own axes (y is ignored).
    std::vector<glm::vec3> feet;
    // How far the object may stand above the ground under its lowest foot, in metres.
    float reach = 0.5f;
    // Whether the object rests its tip on the ground too.
    bool hasTip = false;
    // The tip in the object's own axes, along its -x axis.
    glm::vec3 tip{0.0f};
    // The largest pitch in degrees.
    float maxPitch = 25.0f;

private:
    glm::quat rest_{1, 0, 0, 0};
};
