/*
 * Checks the cars' content against what the driving code relies on: the object templates, the body
 * and wheel meshes, the skid trail, the sounds and the showcase scene. A shared fixture registers
 * the car templates before each test body, so the tests can load them by path and inspect an
 * instance. Meshes and sounds are judged by measuring their raw triangles and samples, not by
 * comparing them with stored copies. The showcase test goes further: it registers all content,
 * loads the scene and steps the engine with injected key presses.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "content/ContentRegistry.h"
#include "content/VehicleCatalogue.h"
#include "content/models/CarLooks.h"
#include "content/tools/CarShowcase.h"
#include "content/sounds/CarSounds.h"
#include "content/sounds/SoundSynth.h"
#include "content/templates/CarTemplates.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Animator.h"
#include "support/EngineFixture.h"
#include "vehicle/CarScript.h"
#include "vehicle/ScreenshotCarKeyWatcher.h"
#include "vehicle/SkidTrail.h"
#include "vehicle/WheelColliderController.h"

namespace {

class CarContentTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Comes after the engine fixture's own set-up and before the test body, since the tests
        // load the templates by path straight away.
        CarTemplates::Register();
    }
};

TEST_F(CarContentTest, EveryCatalogueCarDrivesATemplateWithEveryPartTheCarControllerNeeds) {
    std::set<std::string> bodies;
    for (const VarKeeper::Vehicle& vehicle : VehicleCatalogue::Cars()) {
        // Compares addresses, not contents: the catalogue must point at the very object that
        // loading the path returns, so an equal copy would fail.
        ASSERT_EQ(vehicle.model, &Resources::Load(CarTemplates::PathFor(vehicle.id))) << vehicle.id;
        GameObject& car = Instantiate(*vehicle.model);
        Transform& t = car.transform();
        EXPECT_EQ(car.layer(), 17);
        EXPECT_TRUE(car.CompareTag("Player"));
        // An ASSERT ends the whole test at this car, which keeps the next line from using a null
        // pointer. The EXPECT checks let the remaining parts and cars still be examined.
        ASSERT_NE(car.GetComponent<Rigidbody>(), nullptr);
        EXPECT_EQ(car.GetComponent<Rigidbody>()->constraints(), RigidbodyConstraints::FreezeRotation);
        EXPECT_NE(car.GetComponent<CarScript>(), nullptr);
        ASSERT_NE(car.GetComponent<AudioSource>(), nullptr);
        EXPECT_EQ(car.GetComponent<AudioSource>()->clip(),
                  Resources::LoadAsset<AudioClip>(CarSounds::kEngine));
        for (const char* path : {"CenterOfMass", "CarBody", "front_wheel_left", "front_wheel_right",
                                 "CatchedCoins", "CatchedStars"})
            EXPECT_NE(t.Find(path), nullptr) << vehicle.id << " " << path;
        for (const char* path : {"LeftSkidGenerator", "RightSkidGenerator", "DirtParticles/frontLeftParticle",
                                 "DirtParticles/frontRightParticle", "DirtParticles/backLeftParticle",
                                 "DirtParticles/backRightParticle"})
            EXPECT_NE(t.Find(path)->gameObject().GetComponent<ParticleSystem>(), nullptr) << path;
        for (const char* path :
             {"WheelColliders/FrontLeftWheelCollider", "WheelColliders/FrontRightWheelCollider",
              "WheelColliders/BackLeftWheelCollider", "WheelColliders/BackRightWheelCollider"}) {
            EXPECT_NE(t.Find(path)->gameObject().GetComponent<WheelCollider>(), nullptr) << path;
            EXPECT_NE(t.Find(path)->gameObject().GetComponent<WheelColliderController>(), nullptr) << path;
        }
        for (const char* path : {"CarBody/BackLights/backlight1", "CarBody/BackLights/backlight2"}) {
            auto* light = t.Find(path)->gameObject().GetComponent<SpriteRenderer>();
            ASSERT_NE(light, nullptr) << path;
            EXPECT_NE(light->sprite(), nullptr) << path;
        }
        EXPECT_FALSE(t.Find("CarBody/BackLights")->gameObject().activeSelf()); // until the car brakes
        for (const char* path : {"current_drift_score", "current_drift_multiplier", "current_drift_desc"})
            EXPECT_NE(t.Find(path)->gameObject().GetComponent<TextMesh>(), nullptr) << path;
        for (const char* path : {"current_drift_multiplier", "current_drift_desc"})
            EXPECT_TRUE(
                t.Find(path)->gameObject().GetComponent<Animator>()->HasState(0, "DriftMultiplierCounter"));
        EXPECT_GT(t.Find("CatchedCoins")->childCount(), 0);
        EXPECT_GT(t.Find("CatchedStars")->childCount(), 0);
        // A body of its own: no two cars share a shape and paint.
        const Mesh& body = *t.Find("CarBody")->gameObject().GetComponent<MeshFilter>()->sharedMesh();
        Bounds b = body.bounds();
        // The key joins vertex count, length along z and paint. Cars may share one or two of
        // these, but a car that matches another in all three adds nothing to the set.
        bodies.insert(std::to_string(body.vertexCount()) + "/" + std::to_string(b.size().z) + "/" +
                      CarLooks::For(vehicle.id).paint.ToHex());
    }
    // Holds only if the catalogue yields eight different keys, so adding or removing a car means
    // changing this number too.
    EXPECT_EQ(bodies.size(), 8u);
}

TEST_F(CarContentTest, EveryBodyIsClosedAndFacesOutward) {
    // Names a corner by its position as text with six decimals. Vertices stored separately at the
    // same place, as hard edges need, therefore count as one corner when edges are matched.
    auto key = [](glm::vec3 p) {
        return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
    };
    for (const std::string& id : CarLooks::Ids()) {
        CarModel look = CarLooks::For(id);
        for (const std::shared_ptr<Mesh>& mesh : {look.BuildBody(), look.BuildWheel()}) {
            const auto& v = mesh->vertices();
            const auto& tri = mesh->triangles();
            // A mesh without triangles would have no unmatched edges and so pass the closedness
            // check below.
            ASSERT_FALSE(tri.empty());
            // Closed and turned one way: every edge is met once in each direction.
            std::multiset<std::string> edges;
            float volume = 0;
            for (size_t i = 0; i < tri.size(); i += 3) {
                glm::vec3 corner[3] = {v[tri[i]], v[tri[i + 1]], v[tri[i + 2]]};
                for (int k = 0; k < 3; ++k)
                    edges.insert(key(corner[k]) + ">" + key(corner[(k + 1) % 3]));
                // Adds the signed volume of the tetrahedron between the origin and this triangle.
                // Corners (1,0,0), (0,1,0), (0,0,1) give 1/6, and the reverse order gives -1/6.
                // Over a closed mesh the sum is the enclosed volume wherever the origin lies, and
                // its sign tells which way the faces turn.
                volume += glm::dot(corner[0], glm::cross(corner[1], corner[2])) / 6;
            }
            int unmatched = 0;
            for (const std::string& e : edges) {
                size_t split = e.find('>');
                // Swaps the two ends, so "A>B" looks up "B>A", and compares how often each occurs.
                // A hole leaves an edge with no partner, and a flipped triangle gives the same
                // direction twice; both raise the count.
                if (edges.count(e.substr(split + 1) + ">" + e.substr(0, split)) != edges.count(e))
                    ++unmatched;
            }
            EXPECT_EQ(unmatched, 0) << mesh->name();
            // Faces that look outward enclose a positive volume.
            EXPECT_GT(volume, 0) << mesh->name();
        }
        Bounds b = look.BuildBody()->bounds();
        // The length given in the look must match the built body within 0.15, and the top may rise
        // at most 0.3 above roof and wing together.
        EXPECT_NEAR(b.size().z, look.length, 0.15f) << id;
        EXPECT_LT(b.max().y, look.roofHeight + look.wingHeight + 0.3f) << id;
    }
}

TEST_F(CarContentTest, TheSkidTrailMarksTheRoadForThreeSecondsAndFadesInOne) {
    GameObject& trail = Instantiate(Resources::Load("SkidTrail"));
    auto* marks = trail.GetComponent<SkidTrail>();
    ASSERT_NE(marks, nullptr);
    EXPECT_EQ(marks->persistTime, 3);
    EXPECT_EQ(marks->fadeDuration, 1);
    auto* renderer = trail.GetComponent<TrailRenderer>();
    ASSERT_NE(renderer, nullptr);
    // The renderer has a single lifetime for staying and fading, so it must equal the sum of the
    // two fields: 3 + 1 = 4. Changing either field alone does not change the visible trail.
    EXPECT_EQ(renderer->time(), 4);
    EXPECT_EQ(renderer->alignment(), TrailAlignment::TransformUp);
    EXPECT_EQ(renderer->endColor().a, 0);
}

// Largest absolute sample from `from` up to but not including `to`. The range is cut at the end of
// the data, and an empty range gives 0.
float Peak(const std::vector<float>& s, size_t from, size_t to) {
    float peak = 0;
    for (size_t i = from; i < to && i < s.size(); ++i)
        peak = std::max(peak, std::fabs(s[i]));
    return peak;
}

TEST_F(CarContentTest, TheCarSoundsAreAudibleLoopWithoutAClickAndTheHitsDieAway) {
    for (const char* path : {CarSounds::kEngine, CarSounds::kRoadScreech, CarSounds::kGroundScreech}) {
        auto clip = Resources::LoadAsset<AudioClip>(path);
        const auto& s = clip->data();
        // A floor for the loudest stretch and a ceiling for the single highest sample: the loop
        // must be heard yet keep headroom.
        EXPECT_GT(SoundSynth::ToDb(SoundSynth::LoudestRms(s)), -16) << path;
        EXPECT_LE(SoundSynth::Peak(s), SoundSynth::FromDb(-2.9f)) << path;
        EXPECT_GE(clip->length(), 0.99f) << path;
        // The last sample leads smoothly into the first.
        EXPECT_LT(std::fabs(s.back() - s.front()), 0.1f) << path;
    }
    for (int i = 1; i <= 3; ++i) {
        auto clip = Resources::LoadAsset<AudioClip>(CarSounds::HitPath(i));
        const auto& s = clip->data();
        EXPECT_LT(clip->length(), 0.5f);
        // The hit must strike in its first tenth and be nearly silent in its last: of 1000
        // samples, 0 to 99 and 900 to 999. Ending on exactly 0 avoids a step when playback stops.
        EXPECT_GT(Peak(s, 0, s.size() / 10), 0.4f);
        EXPECT_LT(Peak(s, s.size() * 9 / 10, s.size()), 0.05f);
        EXPECT_EQ(s.back(), 0);
    }
}

} // namespace

namespace {

TEST_F(CarContentTest, TheShowcaseShowsOneCarAtATimeAndTheArrowsSwitchIt) {
    ContentRegistry::RegisterAll();
    SceneManager::LoadScene(CarShowcase::sceneName);
    auto* watcher = World::Get().FindObjectOfType<ScreenshotCarKeyWatcher>();
    ASSERT_NE(watcher, nullptr);
    ASSERT_EQ(watcher->cars.size(), 8u);
    // Index of the car on show, or -1 when none or more than one is active, so a single comparison
    // checks both which car is shown and that it is alone.
    auto shown = [&] {
        int count = 0, at = -1;
        for (size_t i = 0; i < watcher->cars.size(); ++i)
            if (watcher->cars[i]->activeSelf()) ++count, at = static_cast<int>(i);
        return count == 1 ? at : -1;
    };
    EXPECT_EQ(shown(), 0);
    Input::InjectKey("right", true);
    // The watcher steps when the key is released, so one frame must see it held before it is let
    // go. The 30 frames after that also show that one press moves on by just one car.
    Engine::Frame();
    Input::InjectKey("right", false);
    Engine::RunFrames(30);
    EXPECT_EQ(shown(), 1);
    // The cars stand still on show.
    EXPECT_EQ(watcher->cars[1]->transform().position(), glm::vec3(0.0f));
}

} // namespace
