/*
 * Shapes are painted by turning each pixel's position into a coverage from 0 to 1, from a signed
 * distance, a sample count or a ready bitmap, and blending the colour over the shared pixel array
 * by that amount. Blend does the bounds check and the mixing for the shapes, while Fill, the clips
 * and the colour bleed write to the array directly. Order matters: a clip cuts just what is
 * already painted, and the bleed belongs after painting and clipping, because it takes its colours
 * from the finished pixels. ToBytes then turns the result into bytes without changing it.
 */
#include "content/sprites/Painter.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "platform/math/Mathf.h"

namespace {
// Signed distance from p to a rounded rectangle (negative inside).
float RoundedRectDistance(glm::vec2 p, glm::vec2 min, glm::vec2 max, float radius) {
    glm::vec2 center = (min + max) * 0.5f;
    glm::vec2 half = (max - min) * 0.5f - glm::vec2(radius);
    // Folding p into one quadrant around a box shrunk by the radius lets one formula serve all
    // corners. For a box from 0 to 10 with radius 2, the point (12, 5) gives q = (4, -3) and a
    // distance of 4 + 0 - 2 = 2.
    glm::vec2 q = glm::abs(p - center) - half;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
} // namespace

Painter::Painter(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, Color::clear) {}

// Source-over blending on straight alpha. Pixels outside the picture are skipped, so shapes may
// overhang its edges.
void Painter::Blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
    Color& d = pixels_[static_cast<size_t>(y) * width_ + x];
    float a = c.a * std::min(coverage, 1.0f);
    float outA = a + d.a * (1 - a);
    // The colours below are divided by outA, so a fully clear result must leave here. White at
    // coverage 0.5 over opaque black gives outA 1 and a mid grey of 0.5.
    if (outA <= 0) return;
    d = {(c.r * a + d.r * d.a * (1 - a)) / outA, (c.g * a + d.g * d.a * (1 - a)) / outA,
         (c.b * a + d.b * d.a * (1 - a)) / outA, outA};
}

void Painter::Fill(Color color) {
    std::fill(pixels_.begin(), pixels_.end(), color);
}

void Painter::RoundedRect(glm::vec2 min, glm::vec2 max, float radius, Color color) {
    // A radius above half the shorter side would make the shrunken box negative; a 20 x 8 bar
    // asked for radius 10 gets 4, a pill shape.
    radius = std::min({radius, (max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f});
    for (int y = std::max(0, static_cast<int>(min.y) - 1); y < std::min(height_, static_cast<int>(max.y) + 2);
         ++y)
        for (int x = std::max(0, static_cast<int>(min.x) - 1);
             x < std::min(width_, static_cast<int>(max.x) + 2); ++x) {
            float d = RoundedRectDistance({x + 0.5f, y + 0.5f}, min, max, radius);
            // A pixel centre exactly on the edge is half covered; half a pixel further in gives 1,
            // half a pixel out gives 0.
            Blend(x, y, color, Mathf::Clamp01(0.5f - d));
        }
}

void Painter::SoftRoundedRect(glm::vec2 min, glm::vec2 max, float radius, float softness, Color color) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            float d = RoundedRectDistance({x + 0.5f, y + 0.5f}, min, max, radius);
            // Inside the shape d is negative and t clamps to 1. Outside, the smoothstep eases the
            // fade at both ends: at half of softness t is 0.5 and so is the coverage. Softness
            // must be above 0, as it divides.
            float t = Mathf::Clamp01(1 - d / softness);
            Blend(x, y, color, t * t * (3 - 2 * t));
        }
}

void Painter::Circle(glm::vec2 center, float radius, Color color) {
    for (int y = std::max(0, static_cast<int>(center.y - radius) - 1);
         y < std::min(height_, static_cast<int>(center.y + radius) + 2); ++y)
        for (int x = std::max(0, static_cast<int>(center.x - radius) - 1);
             x < std::min(width_, static_cast<int>(center.x + radius) + 2); ++x) {
            float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - center) - radius;
            Blend(x, y, color, Mathf::Clamp01(0.5f - d));
        }
}

void Painter::Ring(glm::vec2 center, float outer, float inner, Color color) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            float r = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - center);
            // The smaller of the outer disc's coverage and the inner hole's complement. With radii
            // 10 and 8, r = 9 gives 1, while r = 10 and r = 8 each give 0.5.
            float coverage = std::min(Mathf::Clamp01(0.5f - (r - outer)), Mathf::Clamp01(0.5f + (r - inner)));
            Blend(x, y, color, coverage);
        }
}

void Painter::Polygon(const std::vector<glm::vec2>& points, Color color) {
    if (points.size() < 3) return;
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (auto p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    auto inside = [&](glm::vec2 p) {
        int winding = 0;
        // Starting j at the last point includes the closing edge, so callers need not repeat the
        // first point.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            glm::vec2 a = points[j], b = points[i];
            float cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
            // The half-open height test counts a vertex shared by two edges once. Upward edges
            // with p on their left add one, downward edges with p on their right subtract one.
            if (a.y <= p.y) {
                if (b.y > p.y && cross > 0) ++winding;
            } else if (b.y <= p.y && cross < 0) {
                --winding;
            }
        }
        return winding != 0;
    };
    for (int y = std::max(0, static_cast<int>(lo.y)); y < std::min(height_, static_cast<int>(hi.y) + 1); ++y)
        for (int x = std::max(0, static_cast<int>(lo.x)); x < std::min(width_, static_cast<int>(hi.x) + 1);
             ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside({x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4});
            Blend(x, y, color, hits / 16.0f);
        }
}

void Painter::Star(glm::vec2 center, float outer, Color color, float angle) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Tips and notches alternate every 36 degrees, so an outer radius of 10 puts the notches
        // at 3.82.
        float r = i % 2 == 0 ? outer : outer * 0.382f;
        float a = (angle + i * 36.0f) * Mathf::Deg2Rad;
        points.push_back(center + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    Polygon(points, color);
}

void Painter::VerticalGradient(glm::vec2 min, glm::vec2 max, Color top, Color bottom) {
    for (int y = std::max(0, static_cast<int>(min.y));
         y < std::min(height_, static_cast<int>(std::ceil(max.y))); ++y) {
        // Taken at the row's centre and growing upward, hence the blend from bottom to top: over a
        // height of 4 from y = 0, the lowest row gets 0.125.
        float t = Mathf::InverseLerp(min.y, max.y, y + 0.5f);
        Color c = Color::Lerp(bottom, top, t);
        for (int x = std::max(0, static_cast<int>(min.x));
             x < std::min(width_, static_cast<int>(std::ceil(max.x))); ++x)
            Blend(x, y, c, 1);
    }
}

void Painter::Coverage(const std::vector<uint8_t>& coverage, int w, int h, glm::ivec2 topLeft, Color color) {
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x)
            Blend(topLeft.x + x, topLeft.y - row, color, coverage[static_cast<size_t>(row) * w + x] / 255.0f);
}

void Painter::ClipToRoundedRect(float radius) {
    ClipToRoundedRect({0, 0}, glm::vec2(width_, height_), radius);
}

void Painter::ClipToRoundedRect(glm::vec2 min, glm::vec2 max, float radius) {
    radius = std::min({radius, (max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f});
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            float d = RoundedRectDistance({x + 0.5f, y + 0.5f}, min, max, radius);
            // Just the alpha is scaled and the colour stays. Clipping twice with the same shape
            // thins its edge: 0.5 becomes 0.25.
            pixels_[static_cast<size_t>(y) * width_ + x].a *= Mathf::Clamp01(0.5f - d);
        }
}

void Painter::BleedColorIntoClearPixels() {
    // Outward from the painted pixels, ring by ring: each clear pixel takes the average colour of the
    // neighbours that already have one, painted neighbours weighing by their alpha.
    std::vector<bool> done(pixels_.size());
    // First in, first out makes the fill spread in rings. A picture with nothing painted leaves
    // the queue empty and stays unchanged.
    std::deque<glm::ivec2> queue;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (At(x, y).a > 0) {
                done[static_cast<size_t>(y) * width_ + x] = true;
                queue.push_back({x, y});
            }
    const glm::ivec2 sides[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!queue.empty()) {
        glm::ivec2 p = queue.front();
        queue.pop_front();
        for (glm::ivec2 side : sides) {
            glm::ivec2 n = p + side;
            if (n.x < 0 || n.y < 0 || n.x >= width_ || n.y >= height_) continue;
            size_t index = static_cast<size_t>(n.y) * width_ + n.x;
            if (done[index]) continue;
            float r = 0, g = 0, b = 0, weight = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int x = n.x + dx, y = n.y + dy;
                    if (x < 0 || y < 0 || x >= width_ || y >= height_) continue;
                    size_t k = static_cast<size_t>(y) * width_ + x;
                    if (!done[k]) continue;
                    // Pixels filled earlier have alpha 0, so without this floor a ring touching
                    // only them would divide by zero. A painted neighbour of alpha 0.5 outweighs a
                    // filled one 512 to 1.
                    float w = std::max(pixels_[k].a, 1.0f / 1024);
                    r += pixels_[k].r * w;
                    g += pixels_[k].g * w;
                    b += pixels_[k].b * w;
                    weight += w;
                }
            pixels_[index] = {r / weight, g / weight, b / weight, 0};
            // Marked only after the averaging, so the pixel's own old colour is left out, and
            // before queueing, so it is queued once.
            done[index] = true;
            queue.push_back(n);
        }
    }
}

std::vector<uint8_t> Painter::ToBytes(int margin) const {
    int outWidth = width_ + 2 * margin, outHeight = height_ + 2 * margin;
    std::vector<uint8_t> out(static_cast<size_t>(outWidth) * outHeight * 4);
    for (int y = 0; y < outHeight; ++y)
        for (int x = 0; x < outWidth; ++x) {
            // Clamping the source position repeats the border: at width 10 and margin 2, output
            // columns 0 to 2 read column 0 and columns 11 to 13 read column 9.
            const Color& c =
                At(std::clamp(x - margin, 0, width_ - 1), std::clamp(y - margin, 0, height_ - 1));
            uint8_t* p = &out[(static_cast<size_t>(y) * outWidth + x) * 4];
            // Clamped before scaling, so values outside 0 to 1 cannot wrap round in a byte; 0.5
            // rounds to 128.
            p[0] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.r) * 255));
            p[1] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.g) * 255));
            p[2] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.b) * 255));
            p[3] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.a) * 255));
        }
    return out;
}
