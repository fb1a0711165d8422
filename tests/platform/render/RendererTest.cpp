/*
 * Renders small scenes offscreen and judges them by single pixels and by the statistics of the
 * last frame. A test places meshes and perhaps a sun, calls Frame() to draw and read the picture,
 * and compares colours with wide margins, since exact shading is not the point. Statistics
 * describe the latest frame only, so they are read or saved before the next one is drawn. Unlit
 * materials serve where light would disturb the expected colour.
 */
#include <cmath>

#include "platform/render/Bloom.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/RenderSettings.h"

namespace {
std::shared_ptr<Material> Lit(const char* name = "lit") {
    return std::make_shared<Material>(name);
}
std::shared_ptr<Material> Unlit() {
    return std::make_shared<Material>("unlit", ShadingMode::Unlit);
}
// The weights add up to 1, so white gives 1 and the brightness margins in the tests are fractions
// of full white.
float Luma(const Color& c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}
} // namespace

TEST_F(RenderTest, RedCubeFillsTheCentreAndTheCornerKeepsTheClearColour) {
    // The sun also shines along +z, away from the camera, so the cube's face towards the viewer is
    // lit.
    AddSun({0.3f, -1, 0.5f});
    AddMesh(PrimitiveMeshes::Cube(1, Color::red), Lit(), {0, 0, 3});
    auto picture = Frame();
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width(), kSize);
    Color centre = picture->GetPixel(kSize / 2, kSize / 2);
    EXPECT_GT(centre.r, 0.3f);
    EXPECT_LT(centre.g, 0.05f);
    EXPECT_LT(centre.b, 0.05f);
    Color corner = picture->GetPixel(0, 0);
    // The clear colour passes through 8-bit channels; 1.5 / 255 allows for one step of rounding.
    EXPECT_NEAR(corner.r, kClear.r, 1.5f / 255);
    EXPECT_NEAR(corner.g, kClear.g, 1.5f / 255);
    EXPECT_NEAR(corner.b, kClear.b, 1.5f / 255);
}

TEST_F(RenderTest, FacesFacingTheSunAreBrighterThanFacesAwayFromIt) {
    // Looking down at the cube's top and its -z side: the sun shines straight down.
    camera->transform().SetPosition({0, 3, -3});
    camera->transform().LookAt({0, 0, 0});
    AddSun({0, -1, 0});
    AddMesh(PrimitiveMeshes::Cube(1.5f, Color::white), Lit(), {0, 0, 0});
    auto picture = Frame();
    // The cube's upper front edge (0, 0.75, -0.75) lies on the view axis and so lands in the
    // middle of the picture. Rows count upwards: 8 above the middle is the top face, 12 below it
    // is the side.
    Color top = picture->GetPixel(kSize / 2, kSize / 2 + 8);
    Color side = picture->GetPixel(kSize / 2, kSize / 2 - 12);
    EXPECT_GT(Luma(top), Luma(side) + 0.2f);
}

TEST_F(RenderTest, AThousandInstancesOfOneMeshTakeAHandfulOfDrawCalls) {
    auto mesh = PrimitiveMeshes::Cube(0.05f, Color::green);
    auto material = Lit();
    for (int i = 0; i < 1000; ++i)
        AddMesh(mesh, material, {(i % 40 - 20) * 0.1f, (i / 40 - 12) * 0.1f, 6 + (i % 7) * 0.01f});
    Frame();
    const FrameStats& stats = Graphics::lastFrameStats();
    EXPECT_EQ(stats.visibleRenderers, 1000);
    EXPECT_LE(stats.drawCalls, 3); // the instanced batch and the composite
    // Twelve triangles a cube, plus one for the composite.
    EXPECT_EQ(stats.triangles, 1000 * 12 + 1);
}

TEST_F(RenderTest, AMeshChangedAfterUploadIsDrawnChangedAndAnUnchangedOneIsNotUploadedAgain) {
    auto mesh = PrimitiveMeshes::Quad(4, 4, Color::red);
    AddMesh(mesh, Unlit(), {0, 0, 2});
    Frame();
    // Taken after the first frame, which has to upload the mesh. Only the difference from here on
    // matters.
    uint64_t uploads = Graphics::meshUploads();
    auto picture = Frame();
    EXPECT_EQ(Graphics::meshUploads(), uploads);
    EXPECT_GT(picture->GetPixel(kSize / 2, kSize / 2).r, 0.9f);

    mesh->SetColors(std::vector<Color>(mesh->vertexCount(), Color::green));
    picture = Frame();
    EXPECT_EQ(Graphics::meshUploads(), uploads + 1);
    Color centre = picture->GetPixel(kSize / 2, kSize / 2);
    EXPECT_LT(centre.r, 0.1f);
    EXPECT_GT(centre.g, 0.9f);
}

TEST_F(RenderTest, RenderersOutsideTheViewAreCulledAndDisabledOnesAreNotDrawn) {
    auto mesh = PrimitiveMeshes::Cube(1, Color::white);
    auto material = Lit();
    AddMesh(mesh, material, {0, 0, 5});
    AddMesh(mesh, material, {0, 0, -5}); // behind the camera
    AddMesh(mesh, material, {50, 0, 5}); // far to the side
    // Disabled, so it counts neither as visible nor as culled: four objects, but 1 + 2 in the
    // figures.
    AddMesh(mesh, material, {0, 0, 2000}).SetEnabled(false);
    Frame();
    EXPECT_EQ(Graphics::lastFrameStats().visibleRenderers, 1);
    EXPECT_EQ(Graphics::lastFrameStats().culledRenderers, 2);
}

TEST_F(RenderTest, ShadowsFallOnlyWhileTheShadowSettingIsOn) {
    camera->transform().SetPosition({0, 6, -6});
    camera->transform().LookAt({0, 0, 0});
    AddSun({0, -1, 0}).SetShadowStrength(1);
    AddMesh(PrimitiveMeshes::Plane(20, 20, Color::white), Lit(), {0, 0, 0});
    auto blocker = PrimitiveMeshes::Cube(1, Color::white);
    AddMesh(blocker, Lit("blocker"), {0, 3, 0});
    // The ground straight below the cube, seen past it: find it as the world point's screen position.
    glm::vec3 below = camera->WorldToScreenPoint({0, 0, -0.2f});
    int x = static_cast<int>(below.x), y = static_cast<int>(below.y);

    // The same pixel is read with only this setting changed, so the loss of brightness can come
    // from nothing but the shadow.
    QualitySettings::SetShadows(ShadowQuality::Disable);
    float unshadowed = Luma(Frame()->GetPixel(x, y));
    QualitySettings::SetShadows(ShadowQuality::HardOnly);
    float shadowed = Luma(Frame()->GetPixel(x, y));
    // Must come before the next Frame() call, which replaces the statistics.
    EXPECT_GT(Graphics::lastFrameStats().shadowDrawCalls, 0);
    EXPECT_LT(shadowed, unshadowed - 0.3f);
    // Away from the cube the ground stays lit.
    glm::vec3 open = camera->WorldToScreenPoint({4, 0, 2});
    EXPECT_NEAR(Luma(Frame()->GetPixel(static_cast<int>(open.x), static_cast<int>(open.y))), unshadowed,
                0.05f);
}

TEST_F(RenderTest, DistantThingsFadeIntoTheFogColour) {
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(Color::blue);
    RenderSettings::SetFogStartDistance(10);
    RenderSettings::SetFogEndDistance(50);
    // Holds the quad's position rather than its renderer. At depth 5 the quad is nearer than the
    // fog's start at 10 and keeps its red; the large one at 80 is past the end at 50 and turns
    // fully blue.
    auto near = AddMesh(PrimitiveMeshes::Quad(2, 2, Color::red), Unlit(), {-0.8f, 0, 5})
                    .gameObject()
                    .transform()
                    .position();
    AddMesh(PrimitiveMeshes::Quad(200, 200, Color::red), Unlit(), {0, 0, 80});
    auto picture = Frame();
    glm::vec3 p = camera->WorldToScreenPoint(near);
    Color close = picture->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    Color far = picture->GetPixel(kSize - 4, kSize - 4);
    EXPECT_GT(close.r, 0.95f);
    EXPECT_LT(far.r, 0.05f);
    EXPECT_GT(far.b, 0.95f);
}

TEST_F(RenderTest, BloomGlowsAroundBrightThingsOnlyWhileActive) {
    auto bright = std::make_shared<Material>("bright", ShadingMode::Unlit);
    // Far above the threshold of 0.9 set below, so the quad is sure to feed the bloom.
    bright->SetColor({4, 4, 4, 1});
    AddMesh(PrimitiveMeshes::Quad(0.3f, 0.3f, Color::white), bright, {0, 0, 3});
    auto profile = std::make_shared<PostProcessProfile>();
    Bloom& bloom = profile->AddBloom();
    bloom.threshold = 0.9f;
    bloom.intensity = 2;
    bloom.color = Color::red;
    GameObject::Create("PPV").AddComponent<PostProcessVolume>().SetProfile(profile);
    const int x = kSize / 2 + 14, y = kSize / 2; // beside the quad

    // The volume was given this same profile, so switching the flag through the reference takes
    // effect in the next frame without setting the profile again.
    bloom.active = false;
    Color plain = Frame()->GetPixel(x, y);
    int plainDraws = Graphics::lastFrameStats().drawCalls;
    bloom.active = true;
    Color glowing = Frame()->GetPixel(x, y);
    EXPECT_GT(glowing.r, plain.r + 0.05f); // the glow is red, as its colour says
    // A white glow would raise blue as well; blue staying put shows that the tint is applied.
    EXPECT_NEAR(glowing.b, plain.b, 2.0f / 255);
    EXPECT_GT(Graphics::lastFrameStats().drawCalls, plainDraws + 4); // bloom's passes run only while active
}
