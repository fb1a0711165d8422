/*
 * Records where an object has been and turns that path into a ribbon that narrows or widens and
 * changes colour with age. Simulate ages the points, drops expired ones, records the current
 * position and refreshes the bounds; BuildGeometry then reads the points without changing them.
 * The points run from oldest to newest, and a flag on a point separates it from the stretch
 * before. Changes to the widths reach the bounds at the next Simulate.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/core/Transform.h"
#include "platform/render/RenderRegistry.h"

void TrailRenderer::SetTime(float seconds) {
    // The negated test also refuses NaN. BuildGeometry divides by time_, so it must stay above
    // zero.
    if (!(seconds > 0))
        throw std::invalid_argument("TrailRenderer \"" + name() + "\": time " + std::to_string(seconds) +
                                    " must be positive");
    time_ = seconds;
}

void TrailRenderer::SetStartWidth(float width) {
    startWidth_ = std::max(width, 0.0f);
}
void TrailRenderer::SetEndWidth(float width) {
    endWidth_ = std::max(width, 0.0f);
}

void TrailRenderer::SetMinVertexDistance(float distance) {
    if (!(distance > 0))
        throw std::invalid_argument("TrailRenderer \"" + name() + "\": vertex distance " +
                                    std::to_string(distance) + " must be positive");
    minVertexDistance_ = distance;
}

void TrailRenderer::SetEmitting(bool emitting) {
    // A new stretch starts where the object is now, not joined to where it stopped emitting; the old marks
    // stay until they age away.
    if (emitting && !emitting_) breakNext_ = true;
    emitting_ = emitting;
}

void TrailRenderer::Clear() {
    points_.clear();
    // No break needs to be remembered: Simulate marks the first point of an empty trail as the
    // start of a stretch anyway.
    breakNext_ = false;
}

glm::vec3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount())
        throw std::out_of_range("TrailRenderer::GetPosition: index " + std::to_string(index) + " of " +
                                std::to_string(positionCount()));
    return points_[static_cast<size_t>(index)].position;
}

void TrailRenderer::Simulate(float seconds) {
    for (Point& p : points_)
        p.age += seconds;
    // Points further back are never older than the front one, so the loop can stop at the first
    // that is still young enough.
    while (!points_.empty() && points_.front().age >= time_)
        points_.pop_front();
    if (emitting_) {
        glm::vec3 here = transform().position();
        glm::vec3 up = transform().up();
        // The newest point is provisional until it is minVertexDistance_ from the one before it.
        // With 0.1 and positions 0, 0.04, 0.09, 0.13, 0.17, the second point moves from 0.04 to
        // 0.13 and stays there, and 0.17 becomes a third. A point that starts a stretch is not
        // moved, so the stretch keeps its beginning.
        bool headFollows =
            !breakNext_ && points_.size() >= 2 && !points_.back().startsStretch &&
            glm::distance(points_[points_.size() - 2].position, points_.back().position) < minVertexDistance_;
        if (headFollows) {
            points_.back() = {here, up, 0.0f,
                              false}; // the head follows the object until it has moved far enough
        } else if (breakNext_ || points_.empty() || glm::distance(points_.back().position, here) > 0) {
            points_.push_back({here, up, 0.0f, breakNext_ || points_.empty()});
            breakNext_ = false;
        }
    }
    if (points_.empty()) {
        bounds_ = {transform().position(), glm::vec3(0.0f)};
        return;
    }
    glm::vec3 lo = points_.front().position, hi = lo;
    for (const Point& p : points_) {
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
    }
    // The points lie on the ribbon's centre line, so the box grows by half the larger width on
    // every side.
    float w = std::max(startWidth_, endWidth_) * 0.5f;
    bounds_ = Bounds::FromMinMax(lo - glm::vec3(w), hi + glm::vec3(w));
}

void TrailRenderer::BuildGeometry(EffectGeometry& out, const EffectView& view) const {
    size_t n = points_.size();
    // One point makes no ribbon, and n - 1 is a divisor below.
    if (n < 2) return;
    uint32_t previousLeft = 0, previousRight = 0;
    for (size_t i = 0; i < n; ++i) {
        const Point& p = points_[i];
        bool joined = i > 0 && !p.startsStretch;
        bool joinedNext = i + 1 < n && !points_[i + 1].startsStretch;
        // The direction runs from the previous point to the next, but does not reach across a
        // break. At the end of a stretch the point itself stands in for the missing neighbour; a
        // stretch of one point gets a zero direction.
        glm::vec3 along = points_[joinedNext ? i + 1 : i].position - points_[joined ? i - 1 : i].position;
        glm::vec3 normal = alignment_ == TrailAlignment::View ? view.position - p.position : p.up;
        glm::vec3 side = glm::cross(along, normal);
        float length = glm::length(side);
        // A zero direction, or one parallel to the normal, has no sideways direction; the ribbon
        // shrinks to zero width there instead of dividing by almost zero.
        side = length > 1e-6f ? side / length : glm::vec3(0.0f);
        // 0 at the newest point, 1 at the oldest.
        float t = std::clamp(p.age / time_, 0.0f, 1.0f);
        float half = 0.5f * (startWidth_ + (endWidth_ - startWidth_) * t);
        Color c = Color::LerpUnclamped(startColor_, endColor_, t);
        // The texture coordinate follows the point's index, 0 at the oldest and 1 at the newest,
        // not the distance travelled.
        float u = static_cast<float>(i) / static_cast<float>(n - 1);
        uint32_t left = out.AddVertex(p.position - side * half, c, {u, 0});
        uint32_t right = out.AddVertex(p.position + side * half, c, {u, 1});
        // The first point of a stretch adds its two vertices but no triangles, which leaves the
        // gap to the stretch before.
        if (joined) {
            out.AddTriangle(previousLeft, left, right);
            out.AddTriangle(previousLeft, right, previousRight);
        }
        previousLeft = left;
        previousRight = right;
    }
}

const Texture2D* TrailRenderer::texture() const {
    return nullptr;
}

void TrailRenderer::OnLiveChanged(bool live) {
    Renderer::OnLiveChanged(live);
    RenderRegistry::Set(RenderRegistry::trails(), this, live);
    // Gives the trail a valid box at the object until the next Simulate computes one from the
    // points.
    if (live) bounds_ = {transform().position(), glm::vec3(0.0f)};
}
