#include "race/AutopilotLane.h"

#include <algorithm>
#include <cmath>

namespace {
// Steps per run of bounds: a road segment has 5 to 15 steps, and the driver looks at seven of them.
constexpr size_t kRunSteps = 8;
// Room left for rounding when a run's bound rules it out: far more than single precision loses over a track.
constexpr float kBoundSlack = 0.05f;

glm::vec2 Flat(glm::vec3 v) {
    return {v.x, v.z};
}

// Whether a candidate at distance d and index i beats the best so far: the nearer, or the earlier of two
// equally near, as a walk from the first point would find.
bool Beats(float d, size_t i, float best, size_t bestIndex) {
    return d < best || (d == best && i < bestIndex);
}
} // namespace

AutopilotLane::AutopilotLane(std::vector<glm::vec3> points) : points_(std::move(points)) {
    Renew();
}

void AutopilotLane::Extend(const glm::vec3* first, size_t count) {
    if (count == 0) return;
    points_.insert(points_.end(), first, first + count);
    Renew();
}

void AutopilotLane::TrimFront(size_t count) {
    if (count == 0) return;
    points_.erase(points_.begin(), points_.begin() + static_cast<long>(std::min(count, points_.size())));
    Renew();
}

void AutopilotLane::Clear() {
    points_.clear();
    Renew();
}

void AutopilotLane::Renew() {
    static unsigned long long revisions = 0;
    revision_ = ++revisions;
    const size_t steps = points_.size() < 2 ? 0 : points_.size() - 1;
    stepLengths_.resize(steps);
    walked_.resize(steps);
    headings_.resize(steps);
    pointWalked_.resize(points_.size());
    float walked = 0, exact = 0;
    if (!points_.empty()) pointWalked_[0] = 0;
    for (size_t k = 0; k < steps; ++k) {
        glm::vec2 ab = Flat(points_[k + 1]) - Flat(points_[k]);
        float length = glm::length(ab);
        stepLengths_[k] = std::max(length, 1e-4f);
        walked_[k] = walked;
        walked += stepLengths_[k];
        exact += length;
        pointWalked_[k + 1] = exact;
        headings_[k] = glm::degrees(std::atan2(ab.x, ab.y));
    }

    runs_.clear();
    for (size_t first = 0; first < steps; first += kRunSteps) {
        Run run;
        run.first = first;
        run.last = std::min(first + kRunSteps, steps);
        // The first step reaches back and the last one on without end.
        run.open = first == 0 || run.last == steps;
        glm::vec2 low = Flat(points_[first]), high = low;
        for (size_t i = first; i <= run.last; ++i) {
            low = glm::min(low, Flat(points_[i]));
            high = glm::max(high, Flat(points_[i]));
        }
        run.centre = (low + high) * 0.5f;
        for (size_t i = first; i <= run.last; ++i)
            run.radius = std::max(run.radius, glm::distance(run.centre, Flat(points_[i])));
        runs_.push_back(run);
    }
    runBounds_.resize(runs_.size());
    pointAlong_.resize(points_.size());
    for (size_t i = 0; i < points_.size(); ++i)
        pointAlong_[i] = PlaceOf(points_[i]).along;
}

size_t AutopilotLane::NearestRun(glm::vec2 q) const {
    size_t nearest = 0;
    for (size_t r = 0; r < runs_.size(); ++r) {
        runBounds_[r] = glm::distance(q, runs_[r].centre) - runs_[r].radius;
        if (runBounds_[r] < runBounds_[nearest]) nearest = r;
    }
    return nearest;
}

size_t AutopilotLane::Nearest(glm::vec3 position) const {
    if (points_.size() < 2) return 0;
    const glm::vec2 q = Flat(position);
    float best = 1e30f;
    size_t bestIndex = 0;
    auto measure = [&](const Run& run) {
        for (size_t i = run.first; i <= run.last; ++i) {
            float d = glm::distance(Flat(points_[i]), q);
            if (Beats(d, i, best, bestIndex)) best = d, bestIndex = i;
        }
    };
    size_t nearest = NearestRun(q);
    measure(runs_[nearest]);
    // Every point of a run lies within its bound, the open ones too.
    for (size_t r = 0; r < runs_.size(); ++r)
        if (r != nearest && runBounds_[r] <= best + kBoundSlack) measure(runs_[r]);
    return bestIndex;
}

float AutopilotLane::StepDistance(size_t k, glm::vec2 q, float* share) const {
    glm::vec2 a = Flat(points_[k]), b = Flat(points_[k + 1]);
    glm::vec2 ab = b - a;
    float length = stepLengths_[k];
    float t = glm::dot(q - a, ab) / (length * length);
    // The ends of the lane reach on straight, so a point behind or beyond it still has a place.
    if (k > 0) t = std::max(t, 0.0f);
    if (k + 2 < points_.size()) t = std::min(t, 1.0f);
    *share = t;
    return glm::distance(q, a + ab * t);
}

AutopilotLane::Place AutopilotLane::PlaceOf(glm::vec3 position) const {
    Place place;
    if (points_.size() < 2) return place;
    const glm::vec2 q = Flat(position);
    float best = 1e30f, bestShare = 0;
    size_t bestStep = 0;
    bool found = false;
    auto measure = [&](const Run& run) {
        for (size_t k = run.first; k < run.last; ++k) {
            float t = 0;
            float d = StepDistance(k, q, &t);
            if (found ? Beats(d, k, best, bestStep) : d < best)
                best = d, bestShare = t, bestStep = k, found = true;
        }
    };
    size_t nearest = NearestRun(q);
    measure(runs_[nearest]);
    for (size_t r = 0; r < runs_.size(); ++r)
        if (r != nearest && (runs_[r].open || runBounds_[r] <= best + kBoundSlack)) measure(runs_[r]);
    if (!found) return place;
    const glm::vec2 a = Flat(points_[bestStep]), b = Flat(points_[bestStep + 1]);
    const glm::vec2 ab = b - a;
    place.along = walked_[bestStep] + bestShare * stepLengths_[bestStep];
    // Right of the lane: z forward, x right.
    float cross = ab.y * (q.x - a.x) - ab.x * (q.y - a.y);
    place.side = cross >= 0 ? best : -best;
    place.heading = headings_[bestStep];
    return place;
}

glm::vec3 AutopilotLane::PointAt(float along, glm::vec3* right) const {
    if (points_.size() < 2) {
        if (right) *right = glm::vec3(1, 0, 0);
        return points_.empty() ? glm::vec3(0.0f) : points_.front();
    }
    // The first step whose end lies at or past `along`; the last step for anything beyond, or for no length.
    const size_t lastStep = points_.size() - 2;
    size_t k = lastStep;
    if (!std::isnan(along)) {
        auto end = std::lower_bound(pointWalked_.begin() + 1,
                                    pointWalked_.begin() + static_cast<long>(lastStep) + 1, along);
        k = static_cast<size_t>(end - (pointWalked_.begin() + 1));
    }
    const float walked = pointWalked_[k];
    glm::vec3 a = points_[k], b = points_[k + 1];
    float step = std::max(glm::distance(Flat(b), Flat(a)), 1e-4f);
    glm::vec3 d = (b - a) / step;
    if (right) *right = glm::normalize(glm::vec3(d.z, 0, -d.x) + glm::vec3(1e-6f, 0, 0));
    // Beyond either end the lane goes on straight.
    return a + d * (along - walked);
}

glm::vec3 AutopilotLane::PointAhead(glm::vec3 position, float distance) const {
    if (points_.empty()) return position;
    size_t i = Nearest(position);
    glm::vec3 from = position;
    float left = distance;
    for (size_t k = i + 1; k < points_.size(); ++k) {
        float step = glm::distance(Flat(points_[k]), Flat(from));
        if (step >= left) return from + (points_[k] - from) * (left / std::max(step, 1e-4f));
        left -= step;
        from = points_[k];
    }
    return points_.back();
}
