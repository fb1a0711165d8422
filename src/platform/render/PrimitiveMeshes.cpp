/*
 * Builds simple meshes out of rectangles. Each shape collects its faces in local arrays through
 * AddFace, then hands them to Finish, which creates the mesh, colours every vertex alike and
 * computes the bounds. Each call returns a new mesh, so callers that want instanced drawing should
 * keep one and share it.
 */
#include "platform/render/PrimitiveMeshes.h"

#include <vector>

namespace {
// Adds a rectangle facing along normal: its corners run clockwise as seen from the front.
void AddFace(std::vector<glm::vec3>& v, std::vector<uint32_t>& t, std::vector<glm::vec3>& n,
             std::vector<glm::vec2>& uv, glm::vec3 center, glm::vec3 normal, glm::vec3 up, float halfWidth,
             float halfHeight) {
    // Normal and up must be perpendicular unit vectors, or the rectangle is skewed or scaled. A
    // normal of -z with up +y gives right +x.
    glm::vec3 right = glm::cross(normal, up);
    // Indices count from the vertices already present, so faces can be appended one after another;
    // the second face starts at 4.
    auto base = static_cast<uint32_t>(v.size());
    v.push_back(center - right * halfWidth - up * halfHeight);
    v.push_back(center - right * halfWidth + up * halfHeight);
    v.push_back(center + right * halfWidth + up * halfHeight);
    v.push_back(center + right * halfWidth - up * halfHeight);
    uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    for (int i = 0; i < 4; ++i)
        n.push_back(normal);
    // Both triangles share the diagonal from the first corner to the third and run clockwise,
    // matching the winding that Mesh::RecalculateNormals expects.
    t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

std::shared_ptr<Mesh> Finish(const char* name, std::vector<glm::vec3> v, std::vector<uint32_t> t,
                             std::vector<glm::vec3> n, std::vector<glm::vec2> uv, const Color& color) {
    auto mesh = std::make_shared<Mesh>(name);
    // Taken before the move below empties the vector, as the colours still need it.
    size_t count = v.size();
    // Vertices go in first because the mesh checks the other arrays against their count.
    mesh->SetVertices(std::move(v));
    mesh->SetTriangles(std::move(t));
    mesh->SetNormals(std::move(n));
    mesh->SetUV(std::move(uv));
    mesh->SetColors(std::vector<Color>(count, color));
    mesh->RecalculateBounds();
    return mesh;
}
} // namespace

namespace PrimitiveMeshes {

// Faces share no vertices, so each keeps its own flat normal and uv: 24 vertices and 12 triangles
// in all. With size 2, every face lies 1 from the centre.
std::shared_ptr<Mesh> Cube(float size, const Color& color) {
    std::vector<glm::vec3> v, n;
    std::vector<uint32_t> t;
    std::vector<glm::vec2> uv;
    float h = size * 0.5f;
    const glm::vec3 normals[6] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (const glm::vec3& normal : normals) {
        // The top and bottom need another up direction, because one parallel to the normal would
        // make the cross product zero and collapse the face.
        glm::vec3 up = normal.y != 0 ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        AddFace(v, t, n, uv, normal * h, normal, up, h, h);
    }
    return Finish("Cube", std::move(v), std::move(t), std::move(n), std::move(uv), color);
}

std::shared_ptr<Mesh> Plane(float width, float depth, const Color& color) {
    std::vector<glm::vec3> v, n;
    std::vector<uint32_t> t;
    std::vector<glm::vec2> uv;
    // Faces +y, with the width along x and the depth along z.
    AddFace(v, t, n, uv, glm::vec3(0.0f), {0, 1, 0}, {0, 0, 1}, width * 0.5f, depth * 0.5f);
    return Finish("Plane", std::move(v), std::move(t), std::move(n), std::move(uv), color);
}

std::shared_ptr<Mesh> Quad(float width, float height, const Color& color) {
    std::vector<glm::vec3> v, n;
    std::vector<uint32_t> t;
    std::vector<glm::vec2> uv;
    // Faces -z, so it is seen from the front by a viewer looking along +z.
    AddFace(v, t, n, uv, glm::vec3(0.0f), {0, 0, -1}, {0, 1, 0}, width * 0.5f, height * 0.5f);
    return Finish("Quad", std::move(v), std::move(t), std::move(n), std::move(uv), color);
}

} // namespace PrimitiveMeshes
