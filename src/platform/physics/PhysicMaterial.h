#pragma once
#include <memory>
#include <string>

// Surface values of a collider: friction and bounciness. Shared by the colliders that use it; the car reads
// the static friction of what its wheels touch to tell road from loose ground.
class PhysicMaterial {
public:
    // A material with the default values (static and dynamic friction 0.6, bounciness 0).
    PhysicMaterial() = default;
    // A named material with the default values.
    explicit PhysicMaterial(std::string name) : name_(std::move(name)) {}

    // The material's name.
    const std::string& name() const { return name_; }
    // Renames the material.
    void SetName(std::string name) { name_ = std::move(name); }
    // Friction at rest, exactly as set.
    float staticFriction() const { return staticFriction_; }
    // Sets the friction at rest; negative is an error.
    void SetStaticFriction(float friction);
    // Friction while sliding (what the solver uses), exactly as set.
    float dynamicFriction() const { return dynamicFriction_; }
    // Sets the friction while sliding; negative is an error.
    void SetDynamicFriction(float friction);
    // How much of the speed a bounce keeps, 0..1.
    float bounciness() const { return bounciness_; }
    // Sets the bounciness; outside 0..1 is an error.
    void SetBounciness(float bounciness);

    // The material of colliders that were given none.
    static const std::shared_ptr<PhysicMaterial>& Default();
    // Restores the default material's values (fresh-process state).
    static void ResetDefault();

private:
    std::string name_ = "Default";
    float staticFriction_ = 0.6f;
    float dynamicFriction_ = 0.6f;
    float bounciness_ = 0.0f;
};
