#pragma once
#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class CarManager;

// On the player's car: turns every collision that begins into a hit on the cargo. Terrain, traffic and
// roadside objects hurt only above a relative speed of 3; hard obstacles (layer 19) always hurt, a little.
class CarScript : public Behaviour {
public:
    // Takes the car controller from the race context.
    void Awake() override;
    // Reports the damage of a collision that begins to the car controller.
    void OnCollisionEnter(const Collision& collision) override;

    // The damage a collision with an object of `layer` does, or nothing when it does not hurt the cargo.
    static std::optional<int> HitDamage(int layer, float relativeSpeed, float impulse, float fixedDeltaTime);

    // The player's car controller.
    Ref<CarManager> carManager;
};
