/*
 * Converts between world, viewport and screen coordinates for a perspective camera and keeps live
 * cameras in a shared registry. The matrices are computed on each call from the transform, the
 * lens settings and the current screen size, so nothing has to be refreshed after a change. The
 * two screen-to-world methods skip the matrices and rebuild the ray from the field of view, so
 * they must agree with the projection.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Screen.h"
#include "platform/render/RenderRegistry.h"

void Camera::SetFieldOfView(float degrees) {
    fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetNearClipPlane(float distance) {
    // Each plane is checked against the other's current value, so going from 0.3 .. 1000 to 2000
    // .. 5000 means setting the far plane first.
    if (!(distance > 0) || distance >= far_)
        throw std::invalid_argument("Camera \"" + name() + "\": near plane " + std::to_string(distance) +
                                    " must be positive and below the far plane " + std::to_string(far_));
    near_ = distance;
}

void Camera::SetFarClipPlane(float distance) {
    if (!(distance > near_))
        throw std::invalid_argument("Camera \"" + name() + "\": far plane " + std::to_string(distance) +
                                    " must lie beyond the near plane " + std::to_string(near_));
    far_ = distance;
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // Only position and rotation enter, so the object's scale does not distort the view.
    glm::mat4 pose =
        glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspect(), near_, far_);
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix() * view;
    // Here w equals the depth in front of the camera. A point at depth 0 lands on the viewport's
    // centre instead of dividing by zero; points behind come out mirrored, so callers should check
    // that z is positive.
    glm::vec2 ndc = clip.w != 0 ? glm::vec2(clip) / clip.w : glm::vec2(0.0f);
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

glm::vec3 Camera::ScreenPointToDirection(glm::vec2 screen) const {
    float ndcX = screen.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f;
    float ndcY = screen.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f;
    float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
    // A point on the plane one unit ahead: at 60 degrees and 16:9 the right edge lies at x = 0.577
    // * 1.778, about 1.03.
    glm::vec3 local(ndcX * tanHalf * aspect(), ndcY * tanHalf, 1.0f);
    return glm::normalize(transform().rotation() * local);
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    float ndcX = screen.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f;
    float ndcY = screen.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f;
    float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
    // The z component is depth along the view axis, not length along the ray, which makes this the
    // inverse of WorldToScreenPoint.
    glm::vec3 local(ndcX * tanHalf * aspect() * screen.z, ndcY * tanHalf * screen.z, screen.z);
    return transform().position() + transform().rotation() * local;
}

Camera* Camera::main() {
    for (Camera* c : RenderRegistry::cameras())
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras = RenderRegistry::cameras();
    // Sorts a copy, leaving the registry's order alone; being stable, it keeps cameras of equal
    // depth in registry order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    return cameras;
}

void Camera::OnLiveChanged(bool live) {
    RenderRegistry::Set(RenderRegistry::cameras(), this, live);
}
