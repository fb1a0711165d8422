#include "office/ProdTimer.h"
#include "office/FillBar.h"
#include "office/OfficeFlowFixture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/TextKeeper.h"
#include "state/VarKeeper.h"

namespace {

// Production with the largest storage and the first tofu level: 80 units of room, batches of 2.
class ProdTimerTest : public OfficeFlowTest {
protected:
    void SetUp() override {
        OfficeFlowTest::SetUp();
        VarKeeper::SetStorageLevel(6);
        batch = VarKeeper::GetTofuProdTime();
        volume = VarKeeper::GetTofuProdVolume();
        capacity = VarKeeper::GetStorageCapacity();
        ASSERT_GT(batch, 0);
        ASSERT_GE(capacity, 10 * volume);
    }
    // Leaves the storage with room for `batches` batches and restarts production from the pinned clock.
    void RoomFor(int batches) { VarKeeper::SetTotalTofu(capacity - batches * volume); }
    ProdTimer& timer() { return *panels.prodTimer; }
    std::string Shown() { return timer().timeLeftText->text(); }

    int batch = 0;
    int volume = 0;
    int capacity = 0;
};

TEST_F(ProdTimerTest, OpeningAfterThreeAndAHalfBatchTimesAddsThreeBatchesAndCountsDownTheHalfLeft) {
    RoomFor(10);
    SetClock(batch * 7 / 2);
    OpenOffice();
    EXPECT_EQ(VarKeeper::GetTotalTofu(), capacity - 7 * volume);
    EXPECT_TRUE(timer().isEnabled);
    // The countdown's first step has already taken one second off the half batch.
    EXPECT_FLOAT_EQ(timer().timerLeft, batch / 2.0f - 1);
    const int left = batch / 2 - 1;
    char expected[16];
    std::snprintf(expected, sizeof expected, "%02d:%02d", left / 60, left % 60);
    EXPECT_EQ(Shown(), expected);
    EXPECT_EQ(timer().storageFullnessText->text(),
              std::to_string(capacity - 7 * volume) + " / " + std::to_string(capacity));
    EXPECT_EQ(timer().fillBarProdImage->sprite(), timer().enableSprite);

    // The unfinished batch arrives when its half is over, and the next countdown starts at once.
    RunSeconds(static_cast<float>(left) + 0.5f);
    EXPECT_EQ(VarKeeper::GetTotalTofu(), capacity - 7 * volume);
    RunSeconds(1);
    EXPECT_EQ(VarKeeper::GetTotalTofu(), capacity - 6 * volume);
    EXPECT_TRUE(timer().isEnabled);
    EXPECT_FLOAT_EQ(timer().timerLeft, static_cast<float>(batch - 1));
}

TEST_F(ProdTimerTest, CatchingUpKeepsThePartOfTheBatchAlreadyDone) {
    // Two and a half batches while away, then a three-second trip to the background: the half batch under
    // way carries on with three seconds less, and over real time exactly one batch per batch time arrives.
    RoomFor(10);
    SetClock(batch * 5 / 2);
    OpenOffice();
    EXPECT_EQ(VarKeeper::GetTotalTofu(), capacity - 8 * volume);
    EXPECT_EQ(VarKeeper::GetTofuCompletedTime(), kStartUtc + 2 * batch);
    SetClock(batch * 5 / 2 + 3);
    timer().OnApplicationPause(true);
    timer().OnApplicationPause(false);
    EXPECT_FLOAT_EQ(timer().timerLeft, static_cast<float>(batch - batch / 2 - 3 - 1));
    SetClock(batch * 4 + 1);
    timer().OnApplicationPause(true);
    timer().OnApplicationPause(false);
    EXPECT_EQ(VarKeeper::GetTotalTofu(), capacity - 6 * volume);
    EXPECT_EQ(VarKeeper::GetTofuCompletedTime(), kStartUtc + 4 * batch);
}

TEST_F(ProdTimerTest, OpeningAfterALongAbsenceFillsTheStorageAndStops) {
    RoomFor(2);
    SetClock(batch * 100);
    OpenOffice();
    EXPECT_EQ(VarKeeper::GetTotalTofu(), capacity);
    EXPECT_FALSE(timer().isEnabled);
    EXPECT_EQ(Shown(), TextKeeper::GetLocalizationValue("STORAGE_IS_FULL"));
    EXPECT_EQ(timer().fillBarProdImage->sprite(), timer().disableSprite);
    EXPECT_EQ(timer().fillBarStorImage->sprite(), timer().disableSprite);
    // The storage bar shows full: its fill image sits at x = 0.
    EXPECT_NEAR(timer().fillBarStor->transform().localPosition().x, 0, 1e-3);

    // A stopped production stays stopped.
    RunSeconds(static_cast<float>(batch) * 2);
    EXPECT_EQ(VarKeeper::GetTotalTofu(), capacity);
}

TEST_F(ProdTimerTest, ReturningFromTheBackgroundCatchesUp) {
    RoomFor(10);
    OpenOffice();
    const int before = VarKeeper::GetTotalTofu();
    SetClock(batch * 2 + batch / 2);
    timer().OnApplicationPause(true);
    timer().OnApplicationPause(false);
    EXPECT_GE(VarKeeper::GetTotalTofu(), before + 2 * volume);
    EXPECT_TRUE(timer().isEnabled);
}

TEST_F(ProdTimerTest, ForcedProductionWithRoomForOneBatchFillsTheStorageAndStops) {
    RoomFor(1);
    OpenOffice();
    // The first start finds no time passed: its first step completes a batch at once.
    EXPECT_EQ(VarKeeper::GetTotalTofu(), capacity);
    RoomFor(1);
    timer().ResumeTimerAfterUpdate();
    timer().ForceProduction();
    EXPECT_EQ(VarKeeper::GetTotalTofu(), capacity);
    EXPECT_FALSE(timer().isEnabled);
    EXPECT_EQ(Shown(), TextKeeper::GetLocalizationValue("STORAGE_IS_FULL"));
}

TEST_F(ProdTimerTest, EnlargingAFullStorageStartsAFreshBatchAtOnce) {
    VarKeeper::SetStorageLevel(5);
    capacity = VarKeeper::GetStorageCapacity();
    RoomFor(0);
    OpenOffice();
    ASSERT_FALSE(timer().isEnabled);
    SetClock(1000);
    VarKeeper::SetStorageLevel(6);
    timer().ResumeTimerAfterUpdate();
    EXPECT_TRUE(timer().isEnabled);
    EXPECT_EQ(VarKeeper::GetTofuCompletedTime(), kStartUtc + 1000);
    EXPECT_FLOAT_EQ(timer().timerLeft, static_cast<float>(batch - 1));
    EXPECT_EQ(timer().fillBarProdImage->sprite(), timer().enableSprite);
}

TEST_F(ProdTimerTest, ARunningCountdownKeepsItsTimeWhenTheBatchTimeChanges) {
    RoomFor(10);
    SetClock(batch / 2);
    OpenOffice();
    const float left = timer().timerLeft;
    VarKeeper::SetTofuLevel(2);
    timer().ResumeTimerAfterUpdate();
    EXPECT_FLOAT_EQ(timer().timerLeft, left);
    EXPECT_FLOAT_EQ(timer().timer, static_cast<float>(VarKeeper::GetTofuProdTime()));
}

} // namespace
