#pragma once
#include <memory>
#include <string>

class AudioClip;

// The synthesised sounds of the player's car: the engine loop, the tyre screeches on the road and on loose
// ground, and three collision thumps. Each is made once and kept under "Sounds/...".
class CarSounds {
public:
    // Resource paths of the clips.
    static constexpr const char* kEngine = "Sounds/CarEngine";
    static constexpr const char* kRoadScreech = "Sounds/TyreScreechRoad";
    static constexpr const char* kGroundScreech = "Sounds/TyreScreechGround";
    // "Sounds/CarHit1" ... "Sounds/CarHit3".
    static std::string HitPath(int i);

    // Synthesises every clip and registers it under its path (again on every call).
    static void Register();

    // An engine at pitch 1 (80 Hz firing, a growl of harmonics), one second that loops without a seam.
    static std::shared_ptr<AudioClip> Engine();
    // A rubber squeal on asphalt, two seconds that loop.
    static std::shared_ptr<AudioClip> RoadScreech();
    // A crunch of gravel and dirt under a sliding tyre, two seconds that loop.
    static std::shared_ptr<AudioClip> GroundScreech();
    // A collision thump with a crunch of metal; variants 0, 1, 2 differ in weight and tone.
    static std::shared_ptr<AudioClip> Hit(int variant);
};
