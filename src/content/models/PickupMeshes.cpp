/*
 * Builds a coin and a star centred on the origin, each from a ring of points in the x-y plane.
 * Corner order does not matter here, because LowPolyBuilder turns every face away from the inside
 * point it is given.
 */
#include "content/models/PickupMeshes.h"

#include <cmath>

#include "content/models/LowPolyBuilder.h"
#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"

std::shared_ptr<Mesh> PickupMeshes::Coin(float radius) {
    LowPolyBuilder b;
    // A disc lying across x, turned to face z: its faces are the builder's cylinder caps.
    std::vector<glm::vec3> front, back;
    const int sides = 12;
    // This is half the thickness, so the coin is 0.24 of its radius thick.
    const float half = radius * 0.12f;
    const Color gold{1.0f, 0.78f, 0.15f, 1}, rim{0.85f, 0.6f, 0.1f, 1};
    for (int i = 0; i < sides; ++i) {
        float a = static_cast<float>(i) * 2 * Mathf::PI / sides;
        glm::vec2 p(std::cos(a) * radius, std::sin(a) * radius);
        front.push_back({p.x, p.y, half});
        back.push_back({p.x, p.y, -half});
    }
    glm::vec3 center(0.0f);
    b.AddFace(front, gold, center);
    b.AddFace(back, gold, center);
    for (int i = 0; i < sides; ++i) {
        int j = (i + 1) % sides;
        b.AddFace({front[i], front[j], back[j], back[i]}, rim, center);
    }
    return b.Build("CaughtCoin");
}

std::shared_ptr<Mesh> PickupMeshes::Star(float radius) {
    LowPolyBuilder b;
    const Color yellow{1.0f, 0.9f, 0.2f, 1}, edge{0.95f, 0.7f, 0.1f, 1};
    const float depth = radius * 0.25f;
    glm::vec3 frontTip(0, 0, depth), backTip(0, 0, -depth);
    std::vector<glm::vec3> rim;
    for (int i = 0; i < 10; ++i) {
        // Points are 36 degrees apart, starting straight up. Even ones are tips at the full
        // radius, odd ones notches at 0.45 of it.
        float a = Mathf::PI / 2 + static_cast<float>(i) * Mathf::PI / 5;
        float r = i % 2 == 0 ? radius : radius * 0.45f;
        rim.push_back({std::cos(a) * r, std::sin(a) * r, 0});
    }
    // Each point is four faces rising to a ridge at the front and the back.
    for (int i = 0; i < 10; ++i) {
        int j = (i + 1) % 10;
        const Color& c = i % 2 == 0 ? yellow : edge;
        // The inside point sits halfway toward the opposite tip, clearly behind the face. Front
        // and back meet along the rim at z = 0, so no side wall is needed.
        b.AddFace({rim[i], rim[j], frontTip}, c, backTip * 0.5f);
        b.AddFace({rim[i], rim[j], backTip}, c, frontTip * 0.5f);
    }
    return b.Build("CaughtStar");
}
