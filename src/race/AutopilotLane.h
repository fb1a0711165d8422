#pragma once
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

// The lane the autopilot keeps: a line of points in driving order, with what its lookups need kept beside
// it — the length walked up to every point, the heading of every step, and round bounds of runs of steps so
// that a lookup measures only the steps that can be nearest. The tables are renewed when the lane grows at
// its far end or loses points behind the car, never by a lookup. Every lookup gives exactly what a walk over
// every point would give: the first of equally near steps or points wins.
class AutopilotLane {
public:
    // Where a point lies seen from the lane: metres along it from its first point and metres to the right.
    struct Place {
        float along = 0;
        float side = 0;
        float heading = 0; // the lane's heading there, degrees about world up
    };

    AutopilotLane() = default;
    // A lane through these points (a road laid out in one go, as the tests do).
    AutopilotLane(std::vector<glm::vec3> points); // NOLINT(google-explicit-constructor)

    // Adds points at the far end of the lane.
    void Extend(const glm::vec3* first, size_t count);
    // Drops the first `count` points; lengths along the lane are then measured from the new first point.
    void TrimFront(size_t count);
    // Drops every point.
    void Clear();

    // The points, in driving order.
    const std::vector<glm::vec3>& points() const { return points_; }
    // Number of points.
    size_t size() const { return points_.size(); }
    // Whether the lane has no point.
    bool empty() const { return points_.empty(); }
    // Point i.
    const glm::vec3& operator[](size_t i) const { return points_[i]; }
    // The first and the last point.
    const glm::vec3& front() const { return points_.front(); }
    const glm::vec3& back() const { return points_.back(); }

    // A number that no other state of any lane has had: it changes whenever the points do.
    unsigned long long revision() const { return revision_; }

    // Index of the point nearest to position, on the ground (x and z).
    size_t Nearest(glm::vec3 position) const;
    // Where position lies seen from the lane; the lane's ends reach on straight.
    Place PlaceOf(glm::vec3 position) const;
    // The point of the lane `along` metres from its first point, and the lane's right-hand direction there.
    glm::vec3 PointAt(float along, glm::vec3* right = nullptr) const;
    // The point `distance` ahead along the lane from its point nearest to position.
    glm::vec3 PointAhead(glm::vec3 position, float distance) const;
    // How far along the lane point i itself lies, as PlaceOf finds it.
    float AlongOfPoint(size_t i) const { return pointAlong_[i]; }
    // Heading of the lane at point i, in degrees about world up (the last point takes its step's).
    float HeadingAt(size_t i) const { return headings_[i < headings_.size() ? i : headings_.size() - 1]; }

private:
    // Bounds of a run of steps: every point on them lies within `radius` of `centre`; the runs at the lane's
    // ends reach on without bound.
    struct Run {
        glm::vec2 centre{0.0f};
        float radius = 0;
        size_t first = 0, last = 0; // steps first .. last - 1, points first .. last
        bool open = false;
    };
    void Renew();
    // Distance from q to the foot on step k, and the foot's share of the step.
    float StepDistance(size_t k, glm::vec2 q, float* share) const;
    // The runs in the order a lookup at q measures them: the nearest bound first, then the rest in lane
    // order, with the nearest bound's index.
    size_t NearestRun(glm::vec2 q) const;

    std::vector<glm::vec3> points_;
    std::vector<float> stepLengths_; // length of every step, at least 0.1 mm
    std::vector<float> walked_;      // sum of the step lengths before every step
    std::vector<float> pointWalked_; // sum of the exact step lengths up to every point
    std::vector<float> headings_;    // heading of every step
    std::vector<float> pointAlong_;  // where every point lies along the lane
    std::vector<Run> runs_;
    unsigned long long revision_ = 0;
    mutable std::vector<float> runBounds_;
};
