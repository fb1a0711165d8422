/*
 * Checks, without drawing, the state behind the effects: particle ages, trail points, camera
 * projection, lighting per scene and frame statistics. The tests step the engine by whole frames
 * and compare exact counts, which works because a frame lasts a fixed 1/60 s here. Render
 * settings, scenes and the counting switch are reached through static functions, so they are
 * shared beyond a single object.
 */
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TrailRenderer.h"
#include "support/EngineFixture.h"

// Headless: no GL context, but effects are simulated just the same.
using EffectSimulationTest = EngineTest;

TEST_F(EffectSimulationTest, StoppedParticlesLiveOutTheirLifeAndFade) {
    auto& particles = GameObject::Create("smoke").AddComponent<ParticleSystem>();
    particles.SetEmissionRate(60);
    // Half a second is 30 frames, so the first particle is due to die just after the 30 frames run
    // below.
    particles.SetStartLifetime(0.5f);
    EXPECT_TRUE(particles.isPlaying()); // plays on awake
    Engine::RunFrames(30);
    EXPECT_EQ(particles.particleCount(), 30); // one a frame, none old enough yet to die

    particles.Stop();
    EXPECT_FALSE(particles.isPlaying());
    Engine::RunFrames(10);
    EXPECT_EQ(particles.particleCount(), 20); // the ten oldest lived their half second
    EXPECT_TRUE(particles.IsAlive());
    EffectGeometry geometry;
    particles.BuildGeometry(geometry, EffectView{});
    // Four vertices for each of the 20 living particles, oldest first, which is why front()
    // belongs to the most faded one. The fourth colour byte is its alpha.
    ASSERT_EQ(geometry.vertices().size(), 20u * 4);
    EXPECT_LT(geometry.vertices().front().color[3], 255 / 2); // the oldest has faded most
    Engine::RunFrames(30);
    EXPECT_EQ(particles.particleCount(), 0);
    EXPECT_FALSE(particles.IsAlive());

    particles.Play();
    particles.Emit(5);
    // Clear is expected to end playing as well as remove the five particles, even though Play was
    // called just before.
    particles.Clear();
    EXPECT_EQ(particles.particleCount(), 0);
    EXPECT_FALSE(particles.isPlaying());
}

TEST_F(EffectSimulationTest, ATrailRecordsThePathWhileEmittingAndForgetsOldPoints) {
    GameObject& wheel = GameObject::Create("wheel");
    auto& trail = wheel.AddComponent<TrailRenderer>();
    trail.SetTime(0.5f);
    trail.SetMinVertexDistance(0.5f);
    // Steps of 0.25 against a minimum distance of 0.5 leave a lasting point every second frame:
    // 0.25, 0.75, 1.25 and so on up to 2.25, with the newest at 2.5. Ten frames are too few for
    // the 0.5 s limit to remove any.
    for (int i = 1; i <= 10; ++i) {
        wheel.transform().SetPosition({0, 0, static_cast<float>(i) * 0.25f});
        Engine::Frame();
    }
    // Points every 0.5 along the path, the newest following the wheel.
    ASSERT_GE(trail.positionCount(), 5);
    EXPECT_FLOAT_EQ(trail.GetPosition(trail.positionCount() - 1).z, 2.5f);
    EXPECT_NEAR(trail.GetPosition(1).z - trail.GetPosition(0).z, 0.5f, 1e-4);

    trail.SetEmitting(false);
    int before = trail.positionCount();
    // A jump this long would surely add a point if the trail were still emitting.
    wheel.transform().SetPosition({0, 0, 10});
    Engine::Frame();
    EXPECT_EQ(trail.positionCount(), before); // nothing new while not emitting
    // 40 frames are about 0.67 s, past the trail's 0.5 s, so points go on ageing while emission is
    // off.
    Engine::RunFrames(40);
    EXPECT_EQ(trail.positionCount(), 0); // older than the trail's time

    trail.SetEmitting(true);
    Engine::Frame();
    EXPECT_EQ(trail.positionCount(), 1);
    trail.Clear();
    EXPECT_EQ(trail.positionCount(), 0);
}

TEST_F(EffectSimulationTest, CameraPointConversionsRoundTrip) {
    GameObject& object = GameObject::Create("Main Camera");
    object.SetTag("MainCamera");
    auto& camera = object.AddComponent<Camera>();
    object.transform().SetPosition({3, 4, -5});
    object.transform().LookAt({0, 0, 10});
    EXPECT_EQ(Camera::main(), &camera);
    glm::vec3 world(1, 2, 8);
    glm::vec3 screen = camera.WorldToScreenPoint(world);
    // The screen point's z carries the depth; without it the way back could only give a direction.
    // The point lies off the view axis, so x and y are tested too.
    glm::vec3 back = camera.ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, world.x, 1e-3);
    EXPECT_NEAR(back.y, world.y, 1e-3);
    EXPECT_NEAR(back.z, world.z, 1e-3);
    // The point looked at is in the middle of the screen.
    glm::vec3 centre = camera.WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 270, 0.01);
    EXPECT_NEAR(centre.y, 480, 0.01);
    // For a point on the view axis, depth equals distance: sqrt(9 + 16 + 225) = 15.8.
    EXPECT_NEAR(centre.z, glm::distance(glm::vec3(3, 4, -5), glm::vec3(0, 0, 10)), 1e-3);
    glm::vec3 direction = camera.ScreenPointToDirection({270, 480});
    EXPECT_NEAR(glm::dot(direction, object.transform().forward()), 1, 1e-5);
    EXPECT_THROW(camera.SetNearClipPlane(2000), std::invalid_argument);
}

TEST_F(EffectSimulationTest, EachSceneStartsWithItsOwnLighting) {
    SceneManager::RegisterScene("Tinted", [](Scene&) {
        RenderSettings::SetAmbientLight(Color::red);
        RenderSettings::SetFog(true);
    });
    SceneManager::RegisterScene("Plain", [](Scene&) {});
    // Read before any scene loads, since Tinted overwrites it. Plain sets nothing itself, so only
    // the scene change can bring this value back.
    Color defaultAmbient = RenderSettings::ambientLight();
    SceneManager::LoadScene("Tinted");
    EXPECT_EQ(RenderSettings::ambientLight(), Color::red);
    EXPECT_TRUE(RenderSettings::fog());
    SceneManager::LoadScene("Plain");
    EXPECT_EQ(RenderSettings::ambientLight(), defaultAmbient);
    EXPECT_FALSE(RenderSettings::fog());
}

TEST_F(EffectSimulationTest, HeadlessFiguresAreCountedFromTheDrawListsWhenAsked) {
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Camera>();
    auto mesh = PrimitiveMeshes::Cube(1);
    for (int i = 0; i < 50; ++i) {
        GameObject& cube = GameObject::Create("cube");
        // Ten columns from x = -5 to 4 and five rows from y = -2 to 2, far enough away for all 50
        // to be in view.
        cube.transform().SetPosition({static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) - 2, 20});
        cube.AddComponent<MeshFilter>().SetSharedMesh(mesh);
        cube.AddComponent<MeshRenderer>();
    }
    Engine::Frame();
    EXPECT_EQ(Graphics::lastFrameStats().drawCalls, 0); // headless draws and counts nothing by default
    Graphics::SetCountWithoutContext(true);
    QualitySettings::SetShadows(ShadowQuality::HardOnly);
    GameObject::Create("sun").AddComponent<Light>();
    Engine::Frame();
    const FrameStats& stats = Graphics::lastFrameStats();
    EXPECT_EQ(stats.visibleRenderers, 50);
    EXPECT_EQ(stats.drawCalls, 3); // the cubes, their shadows, the composite
    EXPECT_EQ(stats.shadowDrawCalls, 1);
    // A cube has 12 triangles, drawn once for the view and once for the shadows: 1200. The
    // composite adds a draw call above but no triangle here.
    EXPECT_EQ(stats.triangles, 50 * 12 * 2);
    // The switch is static and would outlast this test. The checks above are EXPECTs, which carry
    // on after a failure, so this line is still reached.
    Graphics::SetCountWithoutContext(false);
}
