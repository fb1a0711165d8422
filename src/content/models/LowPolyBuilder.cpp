/*
 * Turns flat-coloured pieces into one indexed mesh. The block, box, loft and cylinder calls work
 * out corners and pass them to AddFace, which appends vertices, colours and a triangle fan to
 * three member vectors that grow together. Vertices are not shared between faces, so each keeps a
 * hard edge and its own colour. MirrorX relies on faces being stored in the order they were added,
 * so it must follow right after the piece it copies. Build then copies the vectors into a Mesh and
 * leaves the builder usable.
 */
#include "content/models/LowPolyBuilder.h"

#include <cmath>
#include <stdexcept>

#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"

// The corners must run around the outline in either direction; the winding is settled here by
// comparing the face's normal with the direction from `inside` to the face's centre. If `inside`
// lies in the plane of the face, that test says nothing and the given order stands.
void LowPolyBuilder::AddFace(const std::vector<glm::vec3>& corners, const Color& color, glm::vec3 inside) {
    if (corners.size() < 3)
        throw std::invalid_argument("LowPolyBuilder::AddFace: a face needs three corners");
    glm::vec3 center(0.0f);
    for (const glm::vec3& c : corners)
        center += c;
    center /= static_cast<float>(corners.size());
    // Front faces are clockwise seen from the front, that is cross(b - a, c - a) points out of them.
    glm::vec3 normal(0.0f);
    // Summing the cross products of the whole fan, not just the first corner, gives a usable
    // normal even when the first three corners lie on a line.
    for (size_t i = 1; i + 1 < corners.size(); ++i)
        normal += glm::cross(corners[i] - corners[0], corners[i + 1] - corners[0]);
    if (glm::dot(normal, normal) < 1e-12f) return; // a face squeezed to a line draws nothing
    bool flip = glm::dot(normal, center - inside) < 0;
    // Indices count from the vertices already stored, so this has to be read before the corners
    // are pushed.
    uint32_t base = static_cast<uint32_t>(vertices_.size());
    for (const glm::vec3& c : corners) {
        vertices_.push_back(c);
        colors_.push_back(color);
    }
    // The fan starts at corner 0. A quad at base 8 gives 8,9,10 and 8,10,11, or 8,10,9 and 8,11,10
    // when flipped.
    for (uint32_t i = 1; i + 1 < corners.size(); ++i) {
        triangles_.push_back(base);
        triangles_.push_back(base + (flip ? i + 1 : i));
        triangles_.push_back(base + (flip ? i : i + 1));
    }
}

void LowPolyBuilder::AddBlock(const std::vector<glm::vec3>& c, const Color& color) {
    if (c.size() != 8) throw std::invalid_argument("LowPolyBuilder::AddBlock: a block has eight corners");
    glm::vec3 inside(0.0f);
    for (const glm::vec3& p : c)
        inside += p;
    inside /= 8.0f;
    AddFace({c[0], c[1], c[2], c[3]}, color, inside);
    AddFace({c[4], c[5], c[6], c[7]}, color, inside);
    // Side i joins bottom edge i to the top edge four places on; the last one wraps around, using
    // corners 3, 0, 4 and 7.
    for (int i = 0; i < 4; ++i) {
        int j = (i + 1) % 4;
        AddFace({c[i], c[j], c[j + 4], c[i + 4]}, color, inside);
    }
}

void LowPolyBuilder::AddBox(glm::vec3 center, glm::vec3 size, const Color& color) {
    glm::vec3 h = size * 0.5f;
    glm::vec3 lo = center - h, hi = center + h;
    // The corners go around the bottom and then around the top in the same direction, as AddBlock
    // needs to pair them up.
    AddBlock({{lo.x, lo.y, lo.z},
              {hi.x, lo.y, lo.z},
              {hi.x, lo.y, hi.z},
              {lo.x, lo.y, hi.z},
              {lo.x, hi.y, lo.z},
              {hi.x, hi.y, lo.z},
              {hi.x, hi.y, hi.z},
              {lo.x, hi.y, hi.z}},
             color);
}

void LowPolyBuilder::AddLoft(const std::vector<Section>& sections, const LoftPaint& paint,
                             const Color& startCap, const Color& endCap) {
    if (sections.size() < 2)
        throw std::invalid_argument("LowPolyBuilder::AddLoft: a loft needs two sections");
    const size_t n = sections.front().outline.size();
    for (const Section& s : sections)
        if (s.outline.size() != n || n < 3)
            throw std::invalid_argument("LowPolyBuilder::AddLoft: every section needs the same outline size");
    auto at = [](const Section& s, size_t i) { return glm::vec3(s.outline[i], s.z); };
    auto middle = [&](const Section& s) {
        glm::vec3 m(0.0f);
        for (size_t i = 0; i < n; ++i)
            m += at(s, i);
        return m / static_cast<float>(n);
    };
    for (size_t span = 0; span + 1 < sections.size(); ++span) {
        const Section& a = sections[span];
        const Section& b = sections[span + 1];
        // The midpoint between the two section centres serves as the inside point, so the body has
        // to surround it for its side faces to look outward.
        glm::vec3 inside = (middle(a) + middle(b)) * 0.5f;
        for (size_t i = 0; i < n; ++i) {
            size_t j = (i + 1) % n;
            // The painter is asked once per side face, with edge i running from outline point i to
            // the next. Four sections of six points make 3 x 6 = 18 calls.
            Color color = paint(static_cast<int>(span), static_cast<int>(i));
            glm::vec3 p0 = at(a, i), p1 = at(a, j), p2 = at(b, j), p3 = at(b, i);
            // An edge squeezed to a point on one side leaves a triangle.
            if (glm::distance(p0, p1) < 1e-5f)
                AddFace({p0, p2, p3}, color, inside);
            else if (glm::distance(p2, p3) < 1e-5f)
                AddFace({p0, p1, p2}, color, inside);
            else
                AddFace({p0, p1, p2, p3}, color, inside);
        }
    }
    std::vector<glm::vec3> cap;
    for (size_t i = 0; i < n; ++i)
        cap.push_back(at(sections.front(), i));
    // The cap's own middle lies in its plane and could not tell front from back, so the
    // neighbouring section's middle is used as the inside point.
    AddFace(cap, startCap, middle(sections[1]));
    cap.clear();
    for (size_t i = 0; i < n; ++i)
        cap.push_back(at(sections.back(), i));
    AddFace(cap, endCap, middle(sections[sections.size() - 2]));
}

void LowPolyBuilder::AddCylinderX(glm::vec3 center, float radius, float width, int sides, const Color& tread,
                                  const Color& face) {
    std::vector<glm::vec3> left, right;
    for (int i = 0; i < sides; ++i) {
        // Half a side's turn off the axes, so the wheel stands on a flat tread.
        float angle = (static_cast<float>(i) + 0.5f) * 2.0f * Mathf::PI / static_cast<float>(sides);
        // The flat lands at the bottom for even side counts: with 8 sides the lowest corners are
        // at 157.5 and 202.5 degrees. An odd count puts a corner there. Fewer than three sides
        // make the cap's AddFace throw.
        glm::vec3 offset(0.0f, std::cos(angle) * radius, std::sin(angle) * radius);
        left.push_back(center + offset - glm::vec3(width * 0.5f, 0, 0));
        right.push_back(center + offset + glm::vec3(width * 0.5f, 0, 0));
    }
    for (int i = 0; i < sides; ++i) {
        int j = (i + 1) % sides;
        AddFace({left[i], left[j], right[j], right[i]}, tread, center);
    }
    AddFace(left, face, center);
    AddFace(right, face, center);
}

void LowPolyBuilder::MirrorX(size_t firstVertex) {
    size_t vertexEnd = vertices_.size();
    size_t triangleStart = 0;
    // Finds the first triangle of the piece. The first index of the triangles never decreases
    // along the list, so everything from here on belongs to it.
    while (triangleStart < triangles_.size() && triangles_[triangleStart] < firstVertex)
        triangleStart += 3;
    // Both ends are fixed before anything is appended, so the loops don't run on into their own
    // copies.
    size_t triangleEnd = triangles_.size();
    uint32_t shift = static_cast<uint32_t>(vertexEnd - firstVertex);
    for (size_t v = firstVertex; v < vertexEnd; ++v) {
        glm::vec3 p = vertices_[v];
        vertices_.push_back({-p.x, p.y, p.z});
        colors_.push_back(colors_[v]);
    }
    // A mirror turns clockwise into counter-clockwise: swap two corners to keep the faces looking out.
    for (size_t t = triangleStart; t < triangleEnd; t += 3) {
        // With firstVertex 4 and 12 vertices the shift is 8, so triangle 4,5,6 is copied as
        // 12,14,13.
        triangles_.push_back(triangles_[t] + shift);
        triangles_.push_back(triangles_[t + 2] + shift);
        triangles_.push_back(triangles_[t + 1] + shift);
    }
}

std::shared_ptr<Mesh> LowPolyBuilder::Build(std::string name) const {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetVertices(vertices_);
    mesh->SetColors(colors_);
    mesh->SetTriangles(triangles_);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}
