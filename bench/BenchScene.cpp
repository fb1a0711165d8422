/*
 * Builds the test scene in code, without asset files. Small helpers fill vertex, colour and index
 * arrays, wrap them in a Mesh, and Place turns a mesh and a material into a positioned object.
 * Build first sets the global render state, then the camera, sun and bloom, then the ground, road
 * and props, and last the car with its effects. Hill gives both the ground its shape and the props
 * their height, so the two agree. A fixed random seed makes the layout repeatable.
 */
#include "BenchScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/render/Bloom.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TrailRenderer.h"

namespace {
// A prism of `sides` sides tapering from radius r0 at the bottom to r1 at the top: 4 x sides - 4 triangles.
void AddPrism(std::vector<glm::vec3>& v, std::vector<Color>& c, std::vector<uint32_t>& t, int sides, float y0,
              float y1, float r0, float r1, Color color) {
    auto ring = [&](float y, float r, int i) {
        float a = static_cast<float>(i) / static_cast<float>(sides) * 6.2831853f;
        return glm::vec3(std::sin(a) * r, y, std::cos(a) * r);
    };
    // Each triangle gets three vertices of its own, so no vertex is shared between faces and each
    // face can keep its own normal. The indices are offset by the current vertex count, which lets
    // several shapes be appended to the same arrays.
    auto add = [&](glm::vec3 a, glm::vec3 b, glm::vec3 d) {
        auto base = static_cast<uint32_t>(v.size());
        v.insert(v.end(), {a, b, d});
        c.insert(c.end(), {color, color, color});
        t.insert(t.end(), {base, base + 1, base + 2});
    };
    // The last side asks for corner `sides`, a full turn, which lands back on corner 0 up to
    // rounding and closes the prism.
    for (int i = 0; i < sides; ++i) {
        glm::vec3 a0 = ring(y0, r0, i), b0 = ring(y0, r0, i + 1), a1 = ring(y1, r1, i),
                  b1 = ring(y1, r1, i + 1);
        add(a0, a1, b1);
        add(a0, b1, b0);
    }
    // Both caps are fans around corner 0, with sides - 2 triangles each. The bottom one swaps its
    // last two corners so that it faces down while the top faces up. With 7 sides that is 14 side
    // triangles plus 10 for the caps, 24 in all.
    for (int i = 1; i + 1 < sides; ++i) {
        add(ring(y1, r1, 0), ring(y1, r1, i), ring(y1, r1, i + 1));
        add(ring(y0, r0, 0), ring(y0, r0, i + 1), ring(y0, r0, i));
    }
}

std::shared_ptr<Mesh> Prop(const char* name, int sides, float height, float r0, float r1, Color color) {
    std::vector<glm::vec3> v;
    std::vector<Color> c;
    std::vector<uint32_t> t;
    AddPrism(v, c, t, sides, 0, height, r0, r1, color);
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices(std::move(v));
    mesh->SetTriangles(std::move(t));
    mesh->SetColors(std::move(c));
    // Normals and bounds are worked out from the geometry, so the vertices and triangles have to
    // be set first.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

float Hill(float x, float z) {
    float h = 2.5f * std::sin(x * 0.07f) * std::cos(z * 0.05f) + 1.5f * std::sin(z * 0.11f + 1.3f);
    // Flattened under the road and its verges, rising gently beyond them.
    float t = std::clamp((std::abs(x) - 6.0f) / 10.0f, 0.0f, 1.0f);
    // The constant keeps the flattened strip at -0.05, just below the road surface at 0.02, so the
    // two don't overlap.
    return h * t * t * (3 - 2 * t) - 0.05f;
}

// Covers x from -size / 2 to size / 2 and z from -20 to size - 20. With 32 cells and a size of
// 160, each cell is 5 units wide and the grid has 2048 triangles.
std::shared_ptr<Mesh> Ground(int cells, float size) {
    std::vector<glm::vec3> v;
    std::vector<Color> c;
    std::vector<uint32_t> t;
    float step = size / static_cast<float>(cells);
    for (int iz = 0; iz < cells; ++iz)
        for (int ix = 0; ix < cells; ++ix) {
            float x0 = -size / 2 + static_cast<float>(ix) * step, z0 = static_cast<float>(iz) * step - 20;
            glm::vec3 p00(x0, Hill(x0, z0), z0), p10(x0 + step, Hill(x0 + step, z0), z0);
            glm::vec3 p01(x0, Hill(x0, z0 + step), z0 + step),
                p11(x0 + step, Hill(x0 + step, z0 + step), z0 + step);
            // The shade varies between 0.7 and 1 by cell index, without using Random. Each cell
            // has its own four vertices, so its colour stays uniform instead of blending into the
            // neighbours.
            float shade = 0.85f + 0.15f * std::sin(static_cast<float>(ix * 7 + iz * 13));
            Color grass{0.36f * shade, 0.62f * shade, 0.25f * shade, 1};
            auto base = static_cast<uint32_t>(v.size());
            v.insert(v.end(), {p00, p01, p11, p10});
            c.insert(c.end(), {grass, grass, grass, grass});
            t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    auto mesh = std::make_shared<Mesh>("Ground");
    mesh->SetVertices(std::move(v));
    mesh->SetTriangles(std::move(t));
    mesh->SetColors(std::move(c));
    mesh->RecalculateBounds();
    return mesh;
}

// Objects placed with the same mesh pointer share that mesh. The reference is returned so that a
// caller can adjust the object afterwards, as Build does with the lamp heads and the car.
GameObject& Place(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material, glm::vec3 at,
                  float yaw = 0, float scale = 1) {
    GameObject& object = GameObject::Create(mesh->name());
    object.transform().SetPosition(at);
    object.transform().SetRotation(Quat::Euler(0, yaw, 0));
    object.transform().SetLocalScale(glm::vec3(scale));
    object.AddComponent<MeshFilter>().SetSharedMesh(mesh);
    object.AddComponent<MeshRenderer>().SetSharedMaterial(material);
    return object;
}
} // namespace

namespace BenchScene {

void Build(int instances) {
    RenderSettings::SetAmbientLight({0.6901961f, 0.4117647f, 0.23529412f, 1}); // the grass landscape's tint
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor({0.62f, 0.78f, 0.92f, 1});
    RenderSettings::SetFogStartDistance(60);
    RenderSettings::SetFogEndDistance(220);
    QualitySettings::SetShadows(ShadowQuality::HardOnly);

    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<Camera>();
    // The same colour as the fog, so distant geometry fades into the background. The fog ends at
    // 220, well before the far plane at 400, which hides the clipping.
    camera.SetBackgroundColor({0.62f, 0.78f, 0.92f, 1});
    camera.SetFarClipPlane(400);
    cameraObject.transform().SetPosition({0, 22, -28});
    cameraObject.transform().LookAt({0, 0, 22});

    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetRotation(Quat::Euler(50, -30, 0));
    auto& light = sun.AddComponent<Light>();
    light.SetColor({1, 0.95f, 0.85f, 1});
    light.SetIntensity(0.75f);
    light.SetShadowStrength(0.6f);

    auto profile = std::make_shared<PostProcessProfile>();
    Bloom& bloom = profile->AddBloom();
    bloom.threshold = 0.9f;
    bloom.intensity = 1.2f;
    bloom.color = {1, 0.67058825f, 0, 1};
    GameObject::Create("PPV").AddComponent<PostProcessVolume>().SetProfile(profile);

    auto lit = std::make_shared<Material>("VertexLit");
    Place(Ground(32, 160), lit, {0, 0, 0});
    Place(PrimitiveMeshes::Plane(9, 200, {0.33f, 0.33f, 0.36f, 1}), lit, {0, 0.02f, 70});
    // The lane marks lie 0.02 above the road to avoid flickering against it, one every 5 units
    // from z = -10 to 185.
    for (int i = 0; i < 40; ++i)
        Place(PrimitiveMeshes::Plane(0.3f, 2, Color::white), lit, {0, 0.04f, static_cast<float>(i) * 5 - 10});

    // Roadside props: trees (a crown on a trunk), rocks and lampposts, all 24 triangles.
    auto tree = Prop("Tree", 7, 5, 1.8f, 0.1f, {0.18f, 0.45f, 0.16f, 1});
    auto rock = Prop("Rock", 7, 1.2f, 1.3f, 0.7f, {0.55f, 0.53f, 0.5f, 1});
    auto post = Prop("Lamppost", 7, 6, 0.15f, 0.12f, {0.25f, 0.25f, 0.28f, 1});
    auto lamp = std::make_shared<Material>("Lamp", ShadingMode::Unlit);
    // Components above 1 put the unlit lamp heads far over the bloom threshold of 0.9, so they
    // glow.
    lamp->SetColor({3, 2.6f, 1.6f, 1});
    auto lampHead = PrimitiveMeshes::Cube(0.6f, Color::white);
    // The draws below depend on this seed and on their order; an extra draw in the loop changes
    // every prop after it.
    Random::InitState(7);
    int placed = 0;
    // Each pass places exactly one counted prop, so zero instances leave the roadside empty.
    for (int i = 0; placed < instances; ++i) {
        float side = (i % 2 == 0) ? 1.0f : -1.0f;
        // Props come in pairs, right and left, at the same z. For 2000 instances the pairs are 180
        // / 1001, about 0.18 units, apart.
        float z = static_cast<float>(i / 2) * (180.0f / static_cast<float>(instances / 2 + 1)) - 15;
        float x = side * Random::Range(7.0f, 70.0f);
        int kind = i % 10;
        // Index 0 of every ten becomes a lamppost when x falls within 20, otherwise a rock; 1 to 3
        // are rocks and 4 to 9 trees. Multiples of ten are even, so the lampposts all stand on the
        // positive side.
        if (kind == 0 && std::abs(x) < 20) {
            Place(post, lit, {side * 6, 0, z});
            // The head is a second object but belongs to the same counted prop.
            Place(lampHead, lamp, {side * 6, 6.2f, z})
                .GetComponent<MeshRenderer>()
                ->SetShadowCastingMode(ShadowCastingMode::Off);
            placed += 1;
        } else if (kind < 4) {
            Place(rock, lit, {x, Hill(x, z), z}, Random::Range(0.0f, 360.0f), Random::Range(0.6f, 1.6f));
            placed += 1;
        } else {
            Place(tree, lit, {x, Hill(x, z), z}, Random::Range(0.0f, 360.0f), Random::Range(0.8f, 1.5f));
            placed += 1;
        }
    }

    GameObject& car = Place(PrimitiveMeshes::Cube(1, {0.85f, 0.1f, 0.08f, 1}), lit, {1.5f, 0.75f, 8});
    // Replaces the uniform scale set by Place, stretching the unit cube into a car shape.
    car.transform().SetLocalScale({1.8f, 1.2f, 3.6f});
    GameObject& smoke = GameObject::Create("Smoke");
    smoke.transform().SetPosition({1.5f, 0.4f, 6});
    smoke.transform().SetForward({0.2f, 0.6f, -1});
    auto& particles = smoke.AddComponent<ParticleSystem>();
    particles.SetStartColor({1, 1, 1, 0.7f});
    particles.SetStartSize(0.8f);
    particles.SetStartSpeed(2);
    particles.SetStartLifetime(2);
    particles.SetEmissionRate(30);
    particles.SetEndSizeFactor(3);
    GameObject& skid = GameObject::Create("Skid");
    auto& trail = skid.AddComponent<TrailRenderer>();
    trail.SetAlignment(TrailAlignment::TransformUp);
    trail.SetWidth(0.35f);
    trail.SetStartColor({0.1f, 0.1f, 0.1f, 0.8f});
    trail.SetEndColor({0.1f, 0.1f, 0.1f, 0});
    // Moving the object and simulating by hand lays the whole trail before any frame is drawn,
    // from z = 8 back to -7.6.
    for (int i = 0; i < 40; ++i) {
        float z = 8 - static_cast<float>(i) * 0.4f;
        skid.transform().SetPosition({2.2f + 0.6f * std::sin(static_cast<float>(i) * 0.15f), 0.05f, z});
        trail.Simulate(0.02f);
    }
    // One second of smoke is simulated in advance, about 30 particles at this rate. They live 2
    // seconds, so none has expired when the first frame is drawn.
    for (int i = 0; i < 60; ++i)
        particles.Simulate(1.0f / 60);
}

} // namespace BenchScene
