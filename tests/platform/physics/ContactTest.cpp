/*
 * Lands boxes on the ground and checks what each side is told about the contact: when it begins,
 * goes on and ends, and with which impulse, speed and normal. Recorders on the objects count the
 * callbacks and keep the details of the first one. The first test compares both sides of one
 * impact, the second follows a contact through its life, and the third ends a contact in four
 * different ways. Worlds are rebuilt between cases, so counts start from zero.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/Rigidbody.h"

namespace {
class ContactTest : public PhysicsTest {};
} // namespace

TEST_F(ContactTest, LandingReportsImpulseOfMassTimesSpeedAndThatRelativeSpeed) {
    struct Case {
        float mass;
        float height; // of the box's bottom above the ground
    };
    for (Case c : {Case{1.0f, 5.0f}, Case{40.0f, 2.0f}, Case{1000.0f, 8.0f}}) {
        ResetWorld();
        MeshCollider& ground = MakeGround("ground");
        auto& groundRecorder = ground.gameObject().AddComponent<ContactRecorder>();
        // The height is that of the underside, so half the box is added to place its centre.
        Rigidbody& box = MakeBox("box", {0, c.height + 0.5f, 0}, glm::vec3(1.0f), c.mass);
        auto& recorder = box.gameObject().AddComponent<ContactRecorder>();
        float speed = 0.0f;
        // Stops at the first contact, or after 120 frames (2 s) so that a box that never lands
        // fails the check below instead of looping forever.
        for (int i = 0; i < 120 && !recorder.hasEnter; ++i) {
            // Read before each frame, because by the time the contact is reported the impact has
            // already changed the box's velocity.
            speed = -box.velocity().y; // the speed just before the step that hits
            Engine::Frame();
        }
        ASSERT_TRUE(recorder.hasEnter) << c.mass;
        const Collision& hit = recorder.firstEnter;
        std::string label = "mass " + std::to_string(c.mass);
        EXPECT_EQ(hit.collider, &ground) << label;
        EXPECT_EQ(hit.gameObject, &ground.gameObject()) << label;
        EXPECT_EQ(hit.rigidbody, nullptr) << label;
        // The slack of 0.2 on top of 10 % allows for the speed that gravity still adds in the step
        // that hits.
        EXPECT_NEAR(glm::length(hit.relativeVelocity), speed, 0.1f * speed + 0.2f) << label;
        EXPECT_GT(hit.relativeVelocity.y, 0.0f) << "the ground comes up at the box";
        // The impulse that stops a body is its mass times its speed: 40 kg at 6 m/s should give
        // about 240, with 36 allowed either way.
        EXPECT_NEAR(hit.impulse.y, c.mass * speed, 0.15f * c.mass * speed) << label;
        ASSERT_FALSE(hit.contacts.empty());
        EXPECT_NEAR(hit.contacts.front().normal.y, 1.0f, 1e-3f) << "from the ground towards the box";
        EXPECT_NEAR(hit.contacts.front().point.y, 0.0f, 0.2f);

        ASSERT_TRUE(groundRecorder.hasEnter);
        EXPECT_EQ(groundRecorder.firstEnter.collider, box.GetComponent<BoxCollider>());
        EXPECT_EQ(groundRecorder.firstEnter.rigidbody, &box);
        // Both sides report the same impact from their own view, so impulse and relative speed
        // must be equal and opposite.
        EXPECT_NEAR(groundRecorder.firstEnter.impulse.y, -hit.impulse.y, 1e-3f);
        EXPECT_NEAR(groundRecorder.firstEnter.relativeVelocity.y, -hit.relativeVelocity.y, 1e-3f);
    }
}

TEST_F(ContactTest, RestingContactEntersOnceStaysAndExitsWhenLifted) {
    MakeGround("ground");
    Rigidbody& box = MakeBox("box", {0, 1, 0});
    auto& recorder = box.gameObject().AddComponent<ContactRecorder>();
    RunSeconds(3.0f);
    EXPECT_EQ(recorder.collisionEnters, 1);
    // 3 s are 180 frames, and the box needs some of them to fall the first half metre, so 100
    // leaves room for that.
    EXPECT_GT(recorder.collisionStays, 100) << "every step while it rests, asleep or not";
    EXPECT_EQ(recorder.collisionExits, 0);
    // Moves the box away at once instead of letting it bounce or slide off; the next step has to
    // notice that the contact is gone.
    box.SetPosition({0, 10, 0});
    Engine::Frame();
    EXPECT_EQ(recorder.collisionExits, 1);
    // The log lists enters and exits by the other object's name, with no entries for the many
    // stays.
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"enter:ground", "exit:ground"}));
}

TEST_F(ContactTest, ContactsEndOnceWhenAColliderIsSwitchedOffOrDestroyed) {
    // Four ways to end a contact without moving anything; in each the surviving side has to hear
    // exactly one exit.
    enum class End { DisableCollider, DeactivateGround, DestroyGround, DestroyBox };
    for (End end : {End::DisableCollider, End::DeactivateGround, End::DestroyGround, End::DestroyBox}) {
        ResetWorld();
        MeshCollider& ground = MakeGround("ground");
        auto& groundRecorder = ground.gameObject().AddComponent<ContactRecorder>();
        Rigidbody& box = MakeBox("box", {0, 0.6f, 0});
        Ref<ContactRecorder> recorder(box.gameObject().AddComponent<ContactRecorder>());
        RunSeconds(1.0f);
        // The contact must exist before it is ended, or the exit count below would prove nothing.
        ASSERT_EQ(recorder->collisionEnters, 1);
        switch (end) {
        case End::DisableCollider:
            ground.SetEnabled(false);
            break;
        case End::DeactivateGround:
            ground.gameObject().SetActive(false);
            break;
        case End::DestroyGround:
            Object::Destroy(ground.gameObject());
            break;
        case End::DestroyBox:
            Object::Destroy(box.gameObject());
            break;
        }
        RunSeconds(1.0f);
        int label = static_cast<int>(end);
        // Ask the side that is still there: after DestroyBox, neither the box nor its recorder is
        // touched, and after DestroyGround the ground's recorder is not.
        if (end == End::DestroyBox) {
            EXPECT_EQ(groundRecorder.collisionExits, 1) << label;
        } else {
            EXPECT_EQ(recorder->collisionExits, 1) << label;
            EXPECT_EQ(recorder->collisionEnters, 1) << label;
            // The ground's surface is at 0, so a centre below it means the box fell through where
            // the ground was and was not left hanging asleep.
            EXPECT_LT(box.position().y, 0.0f) << label << ": nothing holds the box any more";
        }
    }
}
