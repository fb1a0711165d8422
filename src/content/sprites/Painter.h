#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/math/Color.h"

// Paints anti-aliased shapes into a small RGBA picture on the CPU (the procedural interface pictures).
// Coordinates are pixels with y up; shapes blend over what is already painted.
class Painter {
public:
    // A transparent picture.
    Painter(int width, int height);

    // Width in pixels.
    int width() const { return width_; }
    // Height in pixels.
    int height() const { return height_; }
    // Straight-alpha colour of a pixel.
    Color At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    // Fills everything.
    void Fill(Color color);
    // A rectangle with rounded corners (radius 0: square corners).
    void RoundedRect(glm::vec2 min, glm::vec2 max, float radius, Color color);
    // A soft-edged rounded rectangle (shadows): opacity fades over softness pixels outside its edge.
    void SoftRoundedRect(glm::vec2 min, glm::vec2 max, float radius, float softness, Color color);
    // A filled circle.
    void Circle(glm::vec2 center, float radius, Color color);
    // A ring between two radii.
    void Ring(glm::vec2 center, float outer, float inner, Color color);
    // A filled polygon (any winding, non-zero rule), sampled 4 x 4 per pixel.
    void Polygon(const std::vector<glm::vec2>& points, Color color);
    // A five-pointed star, its first point at angle degrees (90: straight up).
    void Star(glm::vec2 center, float outer, Color color, float angle = 90);
    // A vertical blend from top to bottom colour over a rectangle.
    void VerticalGradient(glm::vec2 min, glm::vec2 max, Color top, Color bottom);
    // Paints a coverage bitmap (rows from the top) in a colour with its top-left corner at a pixel.
    void Coverage(const std::vector<uint8_t>& coverage, int width, int height, glm::ivec2 topLeft,
                  Color color);
    // Multiplies every pixel's alpha by a rounded-rectangle mask over the whole picture (rounded flags).
    void ClipToRoundedRect(float radius);
    // Multiplies every pixel's alpha by a rounded-rectangle mask (keeps a shape's inner bands inside it).
    void ClipToRoundedRect(glm::vec2 min, glm::vec2 max, float radius);

    // Gives every fully clear pixel the colour of the painted pixels nearest to it, its alpha staying 0, so
    // that filtering and smaller mipmap levels fade a shape's own colour out at its edge instead of darkening
    // toward black.
    void BleedColorIntoClearPixels();
    // The pixels as straight-alpha RGBA bytes, rows from the bottom, with the edge pixels repeated margin
    // times all around, so that filtering at the picture's edge reads its own colours and not an atlas
    // neighbour's: (width + 2 margin) x (height + 2 margin) pixels.
    std::vector<uint8_t> ToBytes(int margin = 0) const;

private:
    void Blend(int x, int y, Color color, float coverage);
    int width_;
    int height_;
    std::vector<Color> pixels_;
};
