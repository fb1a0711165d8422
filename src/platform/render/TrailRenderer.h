#pragma once
#include <deque>

#include "platform/render/EffectRenderer.h"

// How a trail's ribbon is turned.
enum class TrailAlignment {
    View,        // faces the camera (smoke, light streaks)
    TransformUp, // lies flat across the object's up direction (skid marks on the road)
};

// A ribbon along the path the object has moved over the last `time` seconds of game time: skid marks behind
// the wheels. While emitting it records a point whenever the object has moved minVertexDistance; points older
// than time fall away.
class TrailRenderer : public EffectRenderer {
public:
    // Seconds a point of the trail lasts.
    float time() const { return time_; }
    // Sets how long the trail lasts (positive).
    void SetTime(float seconds);
    // Width at the newest end.
    float startWidth() const { return startWidth_; }
    // Sets the width at the newest end (not negative).
    void SetStartWidth(float width);
    // Width at the oldest end.
    float endWidth() const { return endWidth_; }
    // Sets the width at the oldest end (not negative).
    void SetEndWidth(float width);
    // Sets both widths to the same value.
    void SetWidth(float width) {
        SetStartWidth(width);
        SetEndWidth(width);
    }
    // Colour at the newest end.
    const Color& startColor() const { return startColor_; }
    // Sets the colour at the newest end.
    void SetStartColor(const Color& color) { startColor_ = color; }
    // Colour at the oldest end.
    const Color& endColor() const { return endColor_; }
    // Sets the colour at the oldest end.
    void SetEndColor(const Color& color) { endColor_ = color; }
    // Distance the object moves before a new point is recorded.
    float minVertexDistance() const { return minVertexDistance_; }
    // Sets the distance between recorded points (positive).
    void SetMinVertexDistance(float distance);
    // How the ribbon is turned.
    TrailAlignment alignment() const { return alignment_; }
    // Sets how the ribbon is turned.
    void SetAlignment(TrailAlignment alignment) { alignment_ = alignment; }
    // Whether new points are recorded.
    bool emitting() const { return emitting_; }
    // Starts or stops recording; what was laid stays until it ages away.
    void SetEmitting(bool emitting);
    // Removes every point at once.
    void Clear();
    // Number of recorded points.
    int positionCount() const { return static_cast<int>(points_.size()); }
    // A recorded point's world position (0 is the oldest).
    glm::vec3 GetPosition(int index) const;

    // Engine use: ages the points and records the object's position.
    void Simulate(float seconds);
    Bounds bounds() const override { return bounds_; }
    void BuildGeometry(EffectGeometry& out, const EffectView& view) const override;
    const Texture2D* texture() const override;

protected:
    void OnLiveChanged(bool live) override;

private:
    struct Point {
        glm::vec3 position;
        glm::vec3 up;
        float age;
        bool startsStretch; // not joined to the point before (emission was off in between)
    };
    float time_ = 5;
    float startWidth_ = 1;
    float endWidth_ = 1;
    Color startColor_ = Color::white;
    Color endColor_ = Color::white;
    float minVertexDistance_ = 0.1f;
    TrailAlignment alignment_ = TrailAlignment::View;
    bool emitting_ = true;
    bool breakNext_ = false;
    std::deque<Point> points_;
    Bounds bounds_;
};
