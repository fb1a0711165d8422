#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/math/Color.h"

class Mesh;

// Collects flat-coloured faces into a low-poly mesh. Every face has corners of its own, so each keeps its own
// colour and the flat-shaded look; faces are turned to look away from a given inside point, so the pieces
// of a model can be described without caring for the order of their corners.
class LowPolyBuilder {
public:
    // One cross-section of a loft: a convex outline in the x-y plane at a distance z along the length.
    struct Section {
        float z = 0;
        std::vector<glm::vec2> outline;
    };
    // The colour of a loft's side face between section `span` and `span + 1`, edge `edge` of the outline.
    using LoftPaint = std::function<Color(int span, int edge)>;

    // Adds a flat convex face of one colour; its front looks away from `inside`.
    void AddFace(const std::vector<glm::vec3>& corners, const Color& color, glm::vec3 inside);
    // Adds a six-sided block from its corners: four bottom corners, then the four top corners above them in
    // the same order. Every face gets the colour.
    void AddBlock(const std::vector<glm::vec3>& corners, const Color& color);
    // Adds an axis-aligned box.
    void AddBox(glm::vec3 center, glm::vec3 size, const Color& color);
    // Joins consecutive sections (same number of outline points) into a closed body; its end faces get the
    // colours startCap and endCap (the colour of a loft face decides every side face).
    void AddLoft(const std::vector<Section>& sections, const LoftPaint& paint, const Color& startCap,
                 const Color& endCap);
    // Adds a prism of `sides` faces around the x axis: a wheel lying across the car.
    void AddCylinderX(glm::vec3 center, float radius, float width, int sides, const Color& tread,
                      const Color& face);
    // Adds the same faces again mirrored across the plane x = 0 (the other side of a car).
    void MirrorX(size_t firstVertex);
    // Number of vertices so far (the start of a piece to mirror).
    size_t vertexCount() const { return vertices_.size(); }

    // The mesh of every face added, with recalculated normals and bounds.
    std::shared_ptr<Mesh> Build(std::string name) const;

private:
    std::vector<glm::vec3> vertices_;
    std::vector<Color> colors_;
    std::vector<uint32_t> triangles_;
};
