/*
 * Paints a draw list into a picture in memory, quad by quad in batch order, so later quads cover
 * earlier ones. Render fills a float buffer with the background and passes each quad to Quad,
 * which tests pixel centres with Weights, reads the texture through Sample and blends over what is
 * there. The floats are clamped and rounded to bytes only at the end, so blending loses nothing to
 * byte rounding in between.
 */
#include "platform/ui/UiRasterizer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Texture2D.h"

namespace {
// Holds no alpha: the background counts as opaque, and Render writes 255 for each pixel.
struct Pixel {
    float r, g, b;
};

Color Sample(const Texture2D* texture, glm::vec2 uv) {
    if (!texture) return Color::white;
    // Bilinear, texel centres at half pixels; edges clamp.
    float fx = uv.x * texture->width() - 0.5f, fy = uv.y * texture->height() - 0.5f;
    // A plain cast would round negative values toward zero: fx -0.25 must give texel -1 with tx
    // 0.75, and the clamp below then reads texel 0.
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    float acc[4] = {0, 0, 0, 0};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            int x = std::clamp(x0 + i, 0, texture->width() - 1),
                y = std::clamp(y0 + j, 0, texture->height() - 1);
            Color texel = texture->GetPixel(x, y);
            float w = (i ? tx : 1 - tx) * (j ? ty : 1 - ty);
            // Blend premultiplied so that clear texels do not darken edges.
            acc[0] += texel.r * texel.a * w;
            acc[1] += texel.g * texel.a * w;
            acc[2] += texel.b * texel.a * w;
            acc[3] += texel.a * w;
        }
    // Four clear texels would otherwise divide by zero below, where the premultiplied sums are
    // turned back into straight colour.
    if (acc[3] <= 0) return Color::clear;
    return {acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], acc[3]};
}

// Barycentric weights of p in the triangle a-b-c; false when p lies outside.
bool Weights(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec3& w) {
    // Twice the signed area. Its sign cancels in the divisions below, so either winding works.
    float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (std::abs(area) < 1e-8f) return false;
    w.x = ((b.x - p.x) * (c.y - p.y) - (c.x - p.x) * (b.y - p.y)) / area;
    w.y = ((c.x - p.x) * (a.y - p.y) - (a.x - p.x) * (c.y - p.y)) / area;
    w.z = 1 - w.x - w.y;
    // The slight tolerance keeps pixel centres on the shared diagonal from being missed by both
    // triangles through rounding.
    const float eps = -1e-5f;
    return w.x >= eps && w.y >= eps && w.z >= eps;
}

// A quad is covered once per pixel, so its two triangles do not blend twice along their shared edge.
void Quad(std::vector<Pixel>& out, int width, int height, const UiVertex* q, const UiDrawBatch& batch) {
    glm::vec2 lo = q[0].position, hi = q[0].position;
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, q[i].position);
        hi = glm::max(hi, q[i].position);
    }
    if (batch.clipped) {
        lo = glm::max(lo, batch.clip.min());
        hi = glm::min(hi, batch.clip.max());
    }
    // The bounds are rounded outward and cut to the picture; the centre tests in the loop then
    // discard pixels that are not covered.
    int x0 = std::max(0, static_cast<int>(std::floor(lo.x)));
    int x1 = std::min(width - 1, static_cast<int>(std::ceil(hi.x)));
    int y0 = std::max(0, static_cast<int>(std::floor(lo.y)));
    int y1 = std::min(height - 1, static_cast<int>(std::ceil(hi.y)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            glm::vec2 p(x + 0.5f, y + 0.5f);
            if (batch.clipped && !batch.clip.Contains(p)) continue;
            glm::vec3 w;
            glm::vec2 uv;
            if (Weights(p, q[0].position, q[1].position, q[2].position, w))
                uv = q[0].uv * w.x + q[1].uv * w.y + q[2].uv * w.z;
            else if (Weights(p, q[0].position, q[2].position, q[3].position, w))
                uv = q[0].uv * w.x + q[2].uv * w.y + q[3].uv * w.z;
            else
                continue;
            Color tex = Sample(batch.texture, uv);
            Color col = q[0].color; // a quad has one colour
            float alpha = tex.a * col.a;
            if (alpha <= 0) continue;
            // Draw list y grows upward but the top row is stored first: at height 100, y 0 lands
            // in row 99.
            Pixel& d = out[static_cast<size_t>(height - 1 - y) * width + x];
            d.r = tex.r * col.r * alpha + d.r * (1 - alpha);
            d.g = tex.g * col.g * alpha + d.g * (1 - alpha);
            d.b = tex.b * col.b * alpha + d.b * (1 - alpha);
        }
}
} // namespace

std::vector<uint8_t> UiRasterizer::Render(const UiDrawList& list, int width, int height, Color background) {
    std::vector<Pixel> pixels(static_cast<size_t>(width) * height,
                              Pixel{background.r, background.g, background.b});
    const auto& v = list.vertices();
    for (const UiDrawBatch& batch : list.batches())
        for (size_t q = batch.firstQuad; q < batch.firstQuad + batch.quadCount; ++q) {
            // Quads own four vertices each, so quad 3 starts at vertex 12.
            Quad(pixels, width, height, &v[q * 4], batch);
        }
    std::vector<uint8_t> out(pixels.size() * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        out[i * 4 + 0] = static_cast<uint8_t>(std::lround(std::clamp(pixels[i].r, 0.0f, 1.0f) * 255));
        out[i * 4 + 1] = static_cast<uint8_t>(std::lround(std::clamp(pixels[i].g, 0.0f, 1.0f) * 255));
        out[i * 4 + 2] = static_cast<uint8_t>(std::lround(std::clamp(pixels[i].b, 0.0f, 1.0f) * 255));
        out[i * 4 + 3] = 255;
    }
    return out;
}
