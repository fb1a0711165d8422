#pragma once
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/JointSpring.h"
#include "platform/physics/WheelFrictionCurve.h"
#include "platform/physics/WheelHit.h"

class Collider;
class PhysicsSystem;
class Rigidbody;

// A wheel of the rigid body above it, cast as a ray: each physics step it looks down along its object's -y
// from its centre for the ground within suspension distance + radius, pushes the body up with its spring
// and damper, rolls freely with its own spin and grips the ground forward and sideways by its friction
// curves. It is not a collider: nothing else collides with it, and its ray ignores its own body's colliders
// and all triggers.
class WheelCollider : public Component {
public:
    // Radius of the wheel in metres (default 0.5).
    float radius() const { return radius_; }
    // Sets the radius; zero or less is an error.
    void SetRadius(float radius);
    // Mass of the wheel (default 20 kg); it sets how quickly the wheel spins up.
    float mass() const { return mass_; }
    // Sets the wheel's mass; zero or less is an error.
    void SetMass(float mass);
    // How far the wheel can travel down from its centre (default 0.3 m).
    float suspensionDistance() const { return suspensionDistance_; }
    // Sets the travel; negative is an error.
    void SetSuspensionDistance(float distance);
    // Height above the ground contact at which the wheel's forces act on the body (default 0).
    float forceAppPointDistance() const { return forceAppPointDistance_; }
    // Sets the height of the force application point.
    void SetForceAppPointDistance(float distance);
    // The wheel's centre with the suspension fully compressed, in the object's local space.
    glm::vec3 center() const { return center_; }
    // Moves the wheel's centre.
    void SetCenter(glm::vec3 center);
    // The suspension: spring, damper and target position.
    const JointSpring& suspensionSpring() const { return suspensionSpring_; }
    // Sets the suspension; a negative spring or damper, or a target outside 0..1, is an error.
    void SetSuspensionSpring(const JointSpring& spring);
    // Grip in the rolling direction.
    const WheelFrictionCurve& forwardFriction() const { return forwardFriction_; }
    // Sets the grip in the rolling direction.
    void SetForwardFriction(const WheelFrictionCurve& curve);
    // Grip sideways.
    const WheelFrictionCurve& sidewaysFriction() const { return sidewaysFriction_; }
    // Sets the grip sideways.
    void SetSidewaysFriction(const WheelFrictionCurve& curve);
    // Torque that drives the wheel (newton metres, positive forward).
    float motorTorque() const { return motorTorque_; }
    // Sets the driving torque.
    void SetMotorTorque(float torque);
    // Torque that holds the wheel's spin back (newton metres, not negative).
    float brakeTorque() const { return brakeTorque_; }
    // Sets the braking torque; negative is an error.
    void SetBrakeTorque(float torque);
    // Steering angle in degrees about the object's up axis (positive turns towards +x).
    float steerAngle() const { return steerAngle_; }
    // Sets the steering angle.
    void SetSteerAngle(float degrees);
    // Torque per radian per second that slows the free spin (default 0.25).
    float wheelDampingRate() const { return wheelDampingRate_; }
    // Sets the spin damping; negative is an error.
    void SetWheelDampingRate(float rate);

    // Spin in revolutions per minute (positive rolling forward).
    float rpm() const;
    // Whether the wheel touched the ground at the last physics step.
    bool isGrounded() const { return grounded_; }
    // The rigid body the wheel belongs to, or nullptr.
    Rigidbody* attachedRigidbody() const { return body_; }
    // Fills hit with the ground contact of the last step; false when the wheel is in the air (or what it
    // stood on is gone).
    bool GetGroundHit(WheelHit& hit) const;
    // Pose of the visible wheel: its centre at the suspension's current travel, turned by the steering and
    // the spin.
    void GetWorldPose(glm::vec3& position, glm::quat& rotation) const;

private:
    friend class PhysicsSystem;
    void OnLiveChanged(bool live) override;
    void OnDetached() override;
    void WakeBody();
    void ThrowOutOfRange(const char* what, float value) const;
    // The step's ray cast: finds the ground and the suspension's travel.
    void Cast();
    // Works out the step's suspension and tyre impulses from the body's velocity before any wheel pushed.
    void ComputeForces(float seconds);
    // Applies the impulses worked out by ComputeForces.
    void ApplyForces();
    // Spin without ground: motor, brake and damping only.
    void Spin(float seconds);

    float radius_ = 0.5f;
    float mass_ = 20.0f;
    float suspensionDistance_ = 0.3f;
    float forceAppPointDistance_ = 0.0f;
    glm::vec3 center_{0.0f};
    JointSpring suspensionSpring_;
    WheelFrictionCurve forwardFriction_ = WheelFrictionCurve::Forward();
    WheelFrictionCurve sidewaysFriction_ = WheelFrictionCurve::Sideways();
    float motorTorque_ = 0.0f;
    float brakeTorque_ = 0.0f;
    float steerAngle_ = 0.0f;
    float wheelDampingRate_ = 0.25f;

    // Kept by the physics system while the wheel is live.
    bool registered_ = false;
    size_t registryIndex_ = 0;
    Rigidbody* body_ = nullptr;
    const Transform* parentSeen_ = nullptr;
    const Transform* rootSeen_ = nullptr;
    bool grounded_ = false;
    float compression_ = 0.0f; // suspension travel from fully extended, metres
    float spin_ = 0.0f;        // radians per second
    float spinAngle_ = 0.0f;   // degrees, for the visible wheel
    WheelHit hit_;
    Ref<Collider> ground_;
    glm::vec3 impulse_{0.0f};
    glm::vec3 impulsePoint_{0.0f};
    bool pushes_ = false;
};
