#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

// What a camera clears its view to before drawing.
enum class CameraClearFlags {
    SolidColor, // the background colour
    Depth,      // only the depth: draws over what earlier cameras drew
    Nothing,
};

// A perspective view of the world. Cameras draw in order of their depth; the main camera is the first live
// camera whose object is tagged "MainCamera". It looks along its transform's forward (+z), up is +y.
class Camera : public Component {
public:
    // Vertical field of view in degrees.
    float fieldOfView() const { return fieldOfView_; }
    // Sets the vertical field of view (limited to 1 .. 179 degrees).
    void SetFieldOfView(float degrees);
    // Distance of the near clipping plane.
    float nearClipPlane() const { return near_; }
    // Sets the near plane distance (positive, below the far plane).
    void SetNearClipPlane(float distance);
    // Distance of the far clipping plane.
    float farClipPlane() const { return far_; }
    // Sets the far plane distance (beyond the near plane).
    void SetFarClipPlane(float distance);
    // The clear colour.
    const Color& backgroundColor() const { return background_; }
    // Sets the clear colour.
    void SetBackgroundColor(const Color& color) { background_ = color; }
    // What is cleared before drawing.
    CameraClearFlags clearFlags() const { return clearFlags_; }
    // Sets what is cleared before drawing.
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    // Drawing order among cameras (lower first).
    float depth() const { return depth_; }
    // Sets the drawing order.
    void SetDepth(float depth) { depth_ = depth; }
    // Bit mask of the object layers the camera draws (all by default).
    uint32_t cullingMask() const { return cullingMask_; }
    // Sets the layers drawn.
    void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }

    // Width over height of the view (the screen's).
    float aspect() const;
    // Width of the view in pixels (the screen's).
    int pixelWidth() const;
    // Height of the view in pixels (the screen's).
    int pixelHeight() const;
    // The view matrix (world to camera space, camera looking along +z).
    glm::mat4 worldToCameraMatrix() const;
    // The projection matrix (camera space to clip space).
    glm::mat4 projectionMatrix() const;
    // World point to screen pixels (y up); z is the distance in front of the camera.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // Screen pixels (y up) and a distance in front of the camera to a world point.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    // World point to the view's 0 .. 1 square (y up); z is the distance in front of the camera.
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    // The world direction through a screen point (pixels, y up), from the camera's position.
    glm::vec3 ScreenPointToDirection(glm::vec2 screen) const;

    // The first live camera tagged "MainCamera", or nullptr.
    static Camera* main();
    // Every live camera, in drawing order.
    static std::vector<Camera*> allCameras();

protected:
    void OnLiveChanged(bool live) override;

private:
    float fieldOfView_ = 60;
    float near_ = 0.3f;
    float far_ = 1000;
    Color background_{0.19f, 0.30f, 0.47f, 1};
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    float depth_ = 0;
    uint32_t cullingMask_ = 0xffffffffu;
};
