/*
 * Checks each new value before storing it, so a rejected one throws and leaves the material as it
 * was, and keeps one shared default material that is created on first use.
 */
#include "platform/physics/PhysicMaterial.h"

#include <stdexcept>

namespace {
void Check(bool ok, const std::string& material, const std::string& what, float value) {
    if (!ok)
        throw std::invalid_argument("PhysicMaterial \"" + material + "\": " + what + " " +
                                    std::to_string(value) + " is out of range");
}
} // namespace

void PhysicMaterial::SetStaticFriction(float friction) {
    // NaN fails this comparison too and is rejected like a negative value.
    Check(friction >= 0.0f, name_, "static friction", friction);
    staticFriction_ = friction;
}

void PhysicMaterial::SetDynamicFriction(float friction) {
    Check(friction >= 0.0f, name_, "dynamic friction", friction);
    dynamicFriction_ = friction;
}

void PhysicMaterial::SetBounciness(float bounciness) {
    Check(bounciness >= 0.0f && bounciness <= 1.0f, name_, "bounciness", bounciness);
    bounciness_ = bounciness;
}

const std::shared_ptr<PhysicMaterial>& PhysicMaterial::Default() {
    static const std::shared_ptr<PhysicMaterial> material = std::make_shared<PhysicMaterial>("Default");
    return material;
}

// Assigns into the existing object, so every holder of the shared pointer sees the restored
// values.
void PhysicMaterial::ResetDefault() {
    *Default() = PhysicMaterial("Default");
}
