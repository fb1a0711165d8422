#include <string>

#include <gtest/gtest.h>

#include "content/office/GaragePanel.h"
#include "content/office/ShopPanel.h"
#include "office/ButtonPushScript.h"
#include "office/BuyUpgradeButton.h"
#include "office/CanvasGarage.h"
#include "office/CanvasShop.h"
#include "office/FillBar.h"
#include "office/OfficeScreensFixture.h"
#include "office/UpgradePreviewScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/TextLocalization.h"
#include "state/VarKeeper.h"

namespace {

class CarScreensTest : public OfficeScreensTest {
protected:
    // Opens the shop and builds the garage beside it, with the garage at `garageLevel` and `money`.
    void OpenShop(int garageLevel, int money) {
        Open(
            [this] {
                shop = ShopPanel::Build(nullptr);
                garage = GaragePanel::Build(nullptr);
            },
            [=] {
                VarKeeper::SetGarageLevel(garageLevel);
                VarKeeper::SetPlayerMoney(money);
            });
        shop.root->SetActive(true);
        shop.screen->UpdateInfo();
        Engine::RunFrames(1);
    }
    void OpenGarage() {
        shop.root->SetActive(false);
        garage.root->SetActive(true);
        garage.screen->UpdateInfo();
        Engine::RunFrames(1);
    }
    static bool Visible(const Ref<GameObject>& object) { return object && object->activeSelf(); }
    Image& BuyFace() const { return *shop.buyButton->gameObject().GetComponent<Image>(); }

    ShopPanel::Parts shop;
    GaragePanel::Parts garage;
};

// A car needing garage level 3 in a level-2 garage: the notice names the level, the button cannot be
// pressed and is transparent, green while the money would do and red when it would not.
TEST_F(CarScreensTest, GarageLevelLocksACarWithATransparentButton) {
    for (int money : {50000, 100}) {
        SCOPED_TRACE(money);
        OpenShop(2, money);
        CanvasShop& screen = *shop.screen;
        screen.ShowNextVehicle(); // kinu_hatch, then momen_coupe (garage level 3)
        ASSERT_EQ(screen.selectedVehicle, 1);
        EXPECT_EQ(screen.vehicleName->text(), "Momen Coupé");
        EXPECT_EQ(screen.vehicleCost->text(), "8 000");
        EXPECT_TRUE(Visible(screen.lockedVehicle));
        EXPECT_EQ(screen.lockedVehicleText->gameObject().GetComponent<Text>()->text(),
                  "Requires garage level 3");
        EXPECT_FALSE(shop.buyButton->interactable());
        EXPECT_FLOAT_EQ(BuyFace().color().a, 128.0f / 255.0f);
        ButtonPushScript& push = *screen.buttonBuy->bps;
        EXPECT_EQ(BuyFace().sprite(), money >= 8000 ? push.normalButtonSprite : push.disabledButtonSprite);
        EXPECT_EQ(Visible(screen.buttonBuy->needMoreGold), money < 8000);

        screen.Buy(); // a press that slipped through buys nothing
        EXPECT_EQ(VarKeeper::GetOutVehicles().size(), 4u);
    }
}

// Buying pays the car and makes it the active one; the garage then opens on it, in use; the shop moves on
// to what is still for sale.
TEST_F(CarScreensTest, ABoughtCarIsActiveAndShownInUseInTheGarage) {
    OpenShop(2, 5000);
    int dropped = 0;
    shop.screen->changeCar = [&] { ++dropped; };
    EXPECT_TRUE(shop.buyButton->interactable());
    EXPECT_FALSE(Visible(shop.screen->lockedVehicle));
    shop.buyButton->Press();
    EXPECT_EQ(VarKeeper::GetActiveVehicle(), "kinu_hatch");
    EXPECT_EQ(VarKeeper::GetPlayerMoney(), 3000);
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(shop.screen->vehicleName->text(), "Momen Coupé");

    OpenGarage();
    CanvasGarage& screen = *garage.screen;
    EXPECT_EQ(screen.selectedVehicle, 1);
    EXPECT_EQ(screen.vehicleName->text(), "Kinu Hatch");
    EXPECT_TRUE(Visible(screen.usedVehicleLabel));
    EXPECT_FALSE(Visible(screen.selectButton));
    EXPECT_FALSE(Visible(screen.rightArrow));

    // Choosing the first car again: it becomes active and the office drops it into the garage.
    screen.changeCar = [&] { ++dropped; };
    screen.ShowPreviousVehicle();
    EXPECT_TRUE(Visible(screen.selectButton));
    screen.SelectVehicle();
    EXPECT_EQ(VarKeeper::GetActiveVehicle(), "toyota_carina");
    EXPECT_EQ(dropped, 2);
    EXPECT_TRUE(Visible(screen.usedVehicleLabel));
}

TEST_F(CarScreensTest, AShopWithEveryCarBoughtShowsTheSoldOutNotice) {
    OpenShop(6, 1000000);
    while (!VarKeeper::GetOutVehicles().empty())
        shop.buyButton->Press();
    CanvasShop& screen = *shop.screen;
    EXPECT_TRUE(Visible(screen.noAvVeh1));
    EXPECT_TRUE(Visible(screen.noAvVeh2));
    EXPECT_FALSE(Visible(screen.BuyButtonGroup));
    EXPECT_FALSE(Visible(screen.vehicleStats));
    EXPECT_FALSE(Visible(screen.leftArrow));
    EXPECT_FALSE(Visible(screen.rightArrow));
    EXPECT_FALSE(screen.currVehiclePreview->gameObject().activeSelf());
    EXPECT_EQ(screen.vehicleName->text(), "");
    EXPECT_EQ(VarKeeper::GetInVehicles().size(), 5u);
}

// The values glide to speed, acceleration and control out of 10 and the capacity out of 20.
TEST_F(CarScreensTest, ValueBarsShowTheCarOnItsScale) {
    OpenShop(2, 0);
    shop.screen->ShowNextVehicle(); // momen_coupe: capacity 10, speed 6
    const FillBar& weight = *shop.screen->fillBarWeight;
    EXPECT_NEAR(weight.newPos.x, -weight.sizex / 2, 0.01f);
    EXPECT_EQ(shop.screen->weightValueText->text(), "10");
    const FillBar& speed = *shop.screen->fillBarSpeed;
    EXPECT_NEAR(speed.newPos.x, -speed.sizex * 0.4f, 0.01f);
    EXPECT_EQ(shop.screen->speedValueText->text(), "6");
}

} // namespace
