#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

class Mesh;
class RoadGenerator;
class RoadSegmentScript;

// The geometry of one road segment while it is being built: the road surface cross-sections, the two verge
// strips, the centre line and the traffic lanes, step by step from the generator's last cross-section. Every
// point is in world coordinates. Each step moves the generator's heading and last cross-section on, so the
// next segment starts where this one ends.
class RoadSegmentBuilder {
public:
    // Starts a segment of `length` steps that turns the road by `angle` degrees in all, from the generator's
    // last cross-section.
    RoadSegmentBuilder(RoadGenerator& road, float angle, int length);

    // Lays step s (1 to length): the new cross-section, its verges and lane points, written to record.
    void Step(int s, RoadSegmentScript& record);

    // A new mesh of the road surface of the laid steps: two triangles per step, normals up.
    std::shared_ptr<Mesh> MakeRoadMesh();
    // A new mesh of one verge strip of the laid steps (-1 left, 1 right), flat-shaded.
    std::shared_ptr<Mesh> MakeVergeMesh(int side);

    // The segment's turn in degrees.
    float angle() const { return angle_; }
    // The segment's length in steps.
    int length() const { return length_; }
    // Step start points, then the segment's end point last (length + 1 entries once every step is laid).
    const std::vector<glm::vec3>& middlePoints() const { return middlePoints_; }
    // Step start points (length entries); the terrain sets loose objects on the ground around them.
    const std::vector<glm::vec3>& middleVertices() const { return middleVertices_; }
    // The new left road edge of every step at height 0; trees are tried outward from it.
    const std::vector<glm::vec3>& firstPoints() const { return firstPoints_; }
    // The new right road edge of every step at height 0.
    const std::vector<glm::vec3>& secondPoints() const { return secondPoints_; }
    // Road surface vertices: 2k the left and 2k + 1 the right edge of cross-section k.
    const std::vector<glm::vec3>& roadVertices() const { return roadVertices_; }
    // Road surface triangle indices.
    const std::vector<uint32_t>& roadTriangles() const { return roadTriangles_; }
    // Verge vertices of one side (-1 left, 1 right): six triangles of three vertices of their own per step.
    const std::vector<glm::vec3>& vergeVertices(int side) const {
        return side < 0 ? vergeLeft_ : vergeRight_;
    }

private:
    // The five verge draws of one side, in their order, and the new cross-section from them.
    void LayVerge(int s, const glm::vec3& edge, const glm::vec3& end, const glm::vec3& outward, bool left);

    RoadGenerator& road_;
    float angle_;
    int length_;
    std::vector<glm::vec3> roadVertices_;
    std::vector<uint32_t> roadTriangles_;
    std::vector<glm::vec3> roadNormals_;
    std::vector<glm::vec3> vergeLeft_;
    std::vector<glm::vec3> vergeRight_;
    std::vector<glm::vec3> middlePoints_;
    std::vector<glm::vec3> middleVertices_;
    std::vector<glm::vec3> firstPoints_;
    std::vector<glm::vec3> secondPoints_;
};
