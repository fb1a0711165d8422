/*
 * Simulates a wheel as a downward ray with a spring, a spin and two friction curves. A step runs
 * in three passes: Cast finds the ground and counts the wheel on its body, ComputeForces turns
 * velocities into an impulse it only stores, and ApplyForces hands that to Bullet. All wheels of a
 * body must finish one pass before the next starts, because the mass share needs the full count
 * and the velocities must predate any push. Compression, spin and contact stay in members between
 * passes and also feed the pose and ground queries.
 */
#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

using BulletConvert::ToBullet;
using BulletConvert::ToGlm;

namespace {
// Slips are speeds divided by the rolling speed, but never by less than this: a car at rest still grips
// against the slightest creep instead of dividing by nothing.
constexpr float kSlipReferenceSpeed = 1.0f;
} // namespace

void WheelCollider::ThrowOutOfRange(const char* what, float value) const {
    throw std::invalid_argument("WheelCollider on \"" + name() + "\": " + what + " " + std::to_string(value) +
                                " is out of range");
}

void WheelCollider::SetRadius(float radius) {
    // Zero must stay out because the wheel's inertia, which radius and mass both enter, is a
    // divisor; the negated test also stops NaN.
    if (!(radius > 0.0f)) ThrowOutOfRange("radius", radius);
    radius_ = radius;
}

void WheelCollider::SetMass(float mass) {
    if (!(mass > 0.0f)) ThrowOutOfRange("mass", mass);
    mass_ = mass;
}

void WheelCollider::SetSuspensionDistance(float distance) {
    if (!(distance >= 0.0f)) ThrowOutOfRange("suspension distance", distance);
    suspensionDistance_ = distance;
    // Keeps compression within the shortened travel, so GetWorldPose cannot place the wheel above
    // its centre before the next cast.
    compression_ = std::min(compression_, distance);
}

void WheelCollider::SetForceAppPointDistance(float distance) {
    forceAppPointDistance_ = distance;
}

void WheelCollider::SetCenter(glm::vec3 center) {
    center_ = center;
}

void WheelCollider::SetSuspensionSpring(const JointSpring& spring) {
    // All three checks precede the assignment, so a rejected spring leaves the old one in force.
    if (!(spring.spring >= 0.0f)) ThrowOutOfRange("spring", spring.spring);
    if (!(spring.damper >= 0.0f)) ThrowOutOfRange("damper", spring.damper);
    if (!(spring.targetPosition >= 0.0f && spring.targetPosition <= 1.0f))
        ThrowOutOfRange("target position", spring.targetPosition);
    suspensionSpring_ = spring;
}

void WheelCollider::SetForwardFriction(const WheelFrictionCurve& curve) {
    forwardFriction_ = curve;
}

void WheelCollider::SetSidewaysFriction(const WheelFrictionCurve& curve) {
    sidewaysFriction_ = curve;
}

void WheelCollider::SetMotorTorque(float torque) {
    // Only a changed value wakes the body, so setting the same torque every frame does not keep a
    // parked car awake.
    if (torque != motorTorque_) WakeBody();
    motorTorque_ = torque;
}

void WheelCollider::SetBrakeTorque(float torque) {
    if (!(torque >= 0.0f)) ThrowOutOfRange("brake torque", torque);
    if (torque != brakeTorque_) WakeBody();
    brakeTorque_ = torque;
}

void WheelCollider::SetSteerAngle(float degrees) {
    if (degrees != steerAngle_) WakeBody();
    steerAngle_ = degrees;
}

void WheelCollider::SetWheelDampingRate(float rate) {
    if (!(rate >= 0.0f)) ThrowOutOfRange("wheel damping rate", rate);
    wheelDampingRate_ = rate;
}

float WheelCollider::rpm() const {
    return spin_ * 60.0f / (2.0f * Mathf::PI);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_ || !ground_) return false;
    hit = hit_;
    // The pointer comes from the Ref just tested, not from the raw one stored at the cast.
    hit.collider = ground_.get();
    return true;
}

void WheelCollider::GetWorldPose(glm::vec3& position, glm::quat& rotation) const {
    const Transform& t = transform();
    // With travel 0.3 and compression 0.1 the wheel hangs 0.2 below its centre.
    position = t.TransformPoint(center_) - t.up() * (suspensionDistance_ - compression_);
    // Read right to left: the wheel spins about its axle, then steers, then follows the object.
    rotation = t.rotation() * Quat::AngleAxis(steerAngle_, Vec::up) * Quat::AngleAxis(spinAngle_, Vec::right);
}

void WheelCollider::OnLiveChanged(bool live) {
    if (live)
        PhysicsSystem::Get().WheelLive(*this);
    else if (registered_)
        PhysicsSystem::Get().WheelGone(*this);
}

void WheelCollider::OnDetached() {
    if (registered_) PhysicsSystem::Get().WheelGone(*this);
}

void WheelCollider::WakeBody() {
    if (body_) body_->WakeUp();
}

void WheelCollider::Cast() {
    // Cleared first, so an early return here or in ComputeForces cannot let ApplyForces repeat the
    // previous step's impulse.
    pushes_ = false;
    if (!body_ || !body_->scene_) {
        grounded_ = false;
        ground_.reset();
        return;
    }
    const Transform& t = transform();
    glm::vec3 up = t.up();
    PhysicsScene::Filter filter;
    filter.hitTriggers = false;
    filter.ignore = body_->body_.get();
    filter.collidesWithLayer = gameObject().layer();
    RaycastHit hit;
    grounded_ =
        body_->scene_->Raycast(t.TransformPoint(center_), -up, suspensionDistance_ + radius_, filter, hit);
    if (!grounded_) {
        compression_ = 0.0f;
        ground_.reset();
        hit_ = WheelHit();
        return;
    }
    // With travel 0.3 and radius 0.5 the ray is 0.8 long: a hit at 0.7 compresses by 0.1, and hits
    // nearer than 0.5 stay at the full 0.3.
    compression_ = Mathf::Clamp(suspensionDistance_ + radius_ - hit.distance, 0.0f, suspensionDistance_);
    ground_ = Ref<Collider>(hit.collider);
    hit_.collider = hit.collider;
    hit_.point = hit.point;
    hit_.normal = hit.normal;
    // ComputeForces divides the body's mass by this count.
    ++body_->groundedWheels_;
}

void WheelCollider::Spin(float seconds) {
    // Inertia of a solid disc: 20 kg at radius 0.5 gives 2.5, so a torque of 100 over 0.02 s adds
    // 0.8 rad/s.
    float inertia = 0.5f * mass_ * radius_ * radius_;
    spin_ += motorTorque_ / inertia * seconds;
    // The brake moves the spin towards zero and stops there, so a strong brake cannot turn the
    // wheel backwards.
    spin_ = Mathf::MoveTowards(spin_, 0.0f, brakeTorque_ / inertia * seconds);
    // Dividing instead of subtracting keeps the spin's sign however large the rate or the step.
    spin_ /= 1.0f + wheelDampingRate_ / inertia * seconds;
    spinAngle_ = std::fmod(spinAngle_ + spin_ * seconds * Mathf::Rad2Deg, 360.0f);
}

void WheelCollider::ComputeForces(float seconds) {
    if (!grounded_ || !body_ || !body_->simulated()) {
        Spin(seconds);
        return;
    }
    btRigidBody& rb = *body_->body_;
    const Transform& t = transform();
    glm::vec3 up = t.up();
    glm::vec3 normal = hit_.normal;
    glm::vec3 point = hit_.point + up * forceAppPointDistance_;
    // Bullet expects the point relative to the centre of mass, in world axes.
    glm::vec3 velocity = ToGlm(rb.getVelocityInLocalPoint(ToBullet(point) - rb.getCenterOfMassPosition()));
    Collider* ground = ground_.get();
    // On a moving body only the motion relative to it counts, so a car can rest on a moving
    // platform without slipping.
    if (Rigidbody* below = ground ? ground->attachedRigidbody() : nullptr)
        velocity -= below->GetPointVelocity(hit_.point);

    // Each grounded wheel takes its share of the body: no wheel may undo more than its share of a motion, so
    // the four together never overshoot however stiff the spring or the grip.
    float share = 1.0f / static_cast<float>(std::max(1, body_->groundedWheels_));
    // The effective mass this wheel may act on in a direction: a denominator of 0.004 with four
    // grounded wheels gives 0.25 / 0.004 = 62.5 kg. A zero denominator means the body cannot be
    // pushed that way and yields 0.
    auto massAlong = [&](const glm::vec3& direction) {
        btScalar denominator = rb.computeImpulseDenominator(ToBullet(point), ToBullet(direction));
        return denominator > 0 ? share / static_cast<float>(denominator) : 0.0f;
    };

    // Suspension: the spring pushes beyond its target travel, the damper against the compression speed.
    float target = suspensionSpring_.targetPosition * suspensionDistance_;
    float compressionSpeed = -glm::dot(velocity, up);
    float springImpulse = suspensionSpring_.spring * (compression_ - target) * seconds;
    // The impulse that would just cancel this wheel's share of the compression speed; the damper
    // can stop the motion but not reverse it.
    float damperLimit = massAlong(up) * std::fabs(compressionSpeed);
    float damperImpulse =
        Mathf::Clamp(suspensionSpring_.damper * compressionSpeed * seconds, -damperLimit, damperLimit);
    // The ground can only push, so a net pull from a rebounding damper or an undershot target
    // becomes zero load, and with it zero grip.
    float loadImpulse = std::max(0.0f, springImpulse + damperImpulse);
    float load = loadImpulse / seconds;

    glm::vec3 heading = Quat::AngleAxis(steerAngle_, up) * t.forward();
    // Flattens the steered heading onto the ground plane; if it is parallel to the normal nothing
    // is left, and the next line derives a direction from the right axis.
    glm::vec3 forward = Vec::Normalized(heading - normal * glm::dot(heading, normal));
    if (forward == glm::vec3(0.0f)) forward = Vec::Normalized(glm::cross(t.right(), normal));
    glm::vec3 side = Vec::Normalized(glm::cross(normal, forward));
    float along = glm::dot(velocity, forward);
    float across = glm::dot(velocity, side);
    float reference = std::max(std::fabs(along), kSlipReferenceSpeed);

    // Rolling: the motor and the brake act on the wheel's spin, and the tyre's grip pulls the spin and the
    // body's speed along the ground towards each other (so a free wheel simply rolls along).
    float inertia = 0.5f * mass_ * radius_ * radius_;
    // Same order as in Spin, but the angle is advanced only after the grip has corrected the spin.
    spin_ += motorTorque_ / inertia * seconds;
    spin_ = Mathf::MoveTowards(spin_, 0.0f, brakeTorque_ / inertia * seconds);
    spin_ /= 1.0f + wheelDampingRate_ / inertia * seconds;
    // At 10 m/s with the rim turning at 9 m/s the slip is 0.1.
    float forwardSlip = (along - spin_ * radius_) / reference;
    float forwardLimit = forwardFriction_.Evaluate(forwardSlip) * forwardFriction_.stiffness * load * seconds;
    float bodyForward = massAlong(forward);
    // Wheel and body combined as one mass at the contact: radius 0.5 and inertia 2.5 make the
    // wheel count as 10 kg, and with 62.5 kg of body the pair is about 8.6 kg. A body mass of 0 is
    // treated as immovable.
    float pairMass = 1.0f / (radius_ * radius_ / inertia + (bodyForward > 0.0f ? 1.0f / bodyForward : 0.0f));
    // Unclamped, this impulse makes rim and ground speed equal in one step; the clamp is where the
    // tyre starts to slide.
    float forwardImpulse = Mathf::Clamp(pairMass * (spin_ * radius_ - along), -forwardLimit, forwardLimit);
    // The opposite reaction on the wheel, which slows a driven spin and speeds up a dragged one.
    spin_ -= forwardImpulse * radius_ / inertia;
    spinAngle_ = std::fmod(spinAngle_ + spin_ * seconds * Mathf::Rad2Deg, 360.0f);

    // Sideways: grip against the slide, up to the curve's value at the slip.
    float sidewaysSlip = across / reference;
    float sideLimit = sidewaysFriction_.Evaluate(sidewaysSlip) * sidewaysFriction_.stiffness * load * seconds;
    float sideImpulse = Mathf::Clamp(-massAlong(side) * across, -sideLimit, sideLimit);

    impulse_ = up * loadImpulse + forward * forwardImpulse + side * sideImpulse;
    impulsePoint_ = point;
    pushes_ = true;
    hit_.forwardDir = forward;
    hit_.sidewaysDir = side;
    hit_.force = load;
    hit_.forwardSlip = forwardSlip;
    hit_.sidewaysSlip = sidewaysSlip;
}

void WheelCollider::ApplyForces() {
    if (!pushes_ || !body_ || !body_->body_) return;
    btRigidBody& rb = *body_->body_;
    rb.applyImpulse(ToBullet(impulse_), ToBullet(impulsePoint_) - rb.getCenterOfMassPosition());
    Collider* ground = ground_.get();
    Rigidbody* below = ground ? ground->attachedRigidbody() : nullptr;
    if (below && below->simulated()) {
        btRigidBody& other = *below->body_;
        // The ground body gets the opposite impulse at the contact itself, without the application
        // height added for the car.
        other.applyImpulse(ToBullet(-impulse_), ToBullet(hit_.point) - other.getCenterOfMassPosition());
        other.activate(true);
    }
}
