/*
 * Checks which cars the player owns, which one is active, and how both are stored. VarKeeper sorts
 * the catalogue by price and splits it into owned cars and cars for sale. The owned identifiers
 * live in `vehicles.dat` and the active one in PlayerPrefs. The tests change the garage by buying,
 * by a cloud restore or by writing the file before the stores start, then compare the lists with
 * the file. The purchase sound and the translated names are covered as well.
 */
#include "office/OfficeAudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/storage/DataFile.h"
#include "platform/storage/NrbfReader.h"
#include "platform/storage/NrbfWriter.h"
#include "platform/storage/PlayerPrefs.h"
#include "state/ProgressFile.h"
#include "state/StateFixture.h"
#include "state/TextKeeper.h"
#include "state/VarKeeper.h"
#include "support/SoundFixture.h"

namespace {

using VehicleTest = StateTest;

// Comparing identifiers in list order checks the sorting and any duplicates along with the
// contents.
std::vector<std::string> Ids(const std::vector<VarKeeper::Vehicle>& list) {
    std::vector<std::string> ids;
    for (const auto& vehicle : list) {
        ids.push_back(vehicle.id);
    }
    return ids;
}

// Reads the file directly and not through VarKeeper, so it shows what is really on disk.
std::vector<std::string> StoredIds() {
    return NrbfReader::ReadStringArray(
        DataFile::ReadAll(ProgressFile::PathOf("vehicles.dat"), ProgressFile::kMaxBytes));
}

TEST_F(VehicleTest, FirstStartOwnsTheCheapestCarAndWritesNoFile) {
    // This is the identifier that the store falls back to for the active car. The default
    // catalogue has no such car, so here the cheapest one is renamed to let the active-car getters
    // find it.
    catalogue[1].id = "toyota_carina";
    CreateStores();
    EXPECT_EQ(Ids(VarKeeper::GetInVehicles()), std::vector<std::string>{"toyota_carina"});
    EXPECT_EQ(Ids(VarKeeper::GetOutVehicles()), (std::vector<std::string>{"hatch", "coupe", "wagon"}));
    EXPECT_EQ(Ids(VarKeeper::instanceRef->vehicles),
              (std::vector<std::string>{"toyota_carina", "hatch", "coupe", "wagon"}));
    EXPECT_EQ(VarKeeper::GetActiveVehicle(), "toyota_carina");
    // Owning the first car is implied by the absence of a file; neither the garage nor the active
    // car is written until something changes.
    EXPECT_FALSE(ProgressFile::Exists("vehicles.dat"));
    EXPECT_FALSE(PlayerPrefs::HasKey("active_vehicle"));
    EXPECT_EQ(VarKeeper::GetActiveVehicleCapacity(), 4);
    EXPECT_EQ(VarKeeper::GetActiveVehicleSpeed(), 5.0f);
    EXPECT_EQ(VarKeeper::GetActiveVehicleAcceleration(), 6.0f);
    EXPECT_EQ(VarKeeper::GetActiveVehicleControl(), 7.0f);
}

TEST_F(VehicleTest, BuyingPaysMovesTheCarAndRewritesTheFile) {
    CreateStores();
    VarKeeper::GainPlayerMoney(20000);
    events.clear();
    VarKeeper::BuyVehicle("wagon");
    VarKeeper::BuyVehicle("hatch");
    // 1800 at the start plus 20000 gained is 21800; the two prices leave 7300.
    EXPECT_EQ(VarKeeper::GetPlayerMoney(), 21800 - 12000 - 2500);
    EXPECT_EQ(VarKeeper::GetActiveVehicle(), "hatch");
    EXPECT_EQ(PlayerPrefs::GetString("active_vehicle"), "hatch");
    // Owned cars stay in price order, not in the order of buying: the wagon was bought first but
    // is listed last.
    EXPECT_EQ(Ids(VarKeeper::GetInVehicles()), (std::vector<std::string>{"carina", "hatch", "wagon"}));
    EXPECT_EQ(Ids(VarKeeper::GetOutVehicles()), std::vector<std::string>{"coupe"});
    EXPECT_EQ(StoredIds(), (std::vector<std::string>{"carina", "hatch", "wagon"}));
    ASSERT_EQ(EventNames(), (std::vector<std::string>{"BuyCar", "BuyCar"}));
    EXPECT_EQ(events[0].parameters[0].name, "Car");
    EXPECT_EQ(std::get<std::string>(events[0].parameters[0].value), "wagon");
    EXPECT_EQ(events[0].parameters[1].name, "AppVersion");
    EXPECT_EQ(events[0].parameters[2].name, "PlayerLvl");

    Restart();
    EXPECT_EQ(Ids(VarKeeper::GetInVehicles()), (std::vector<std::string>{"carina", "hatch", "wagon"}));
    EXPECT_EQ(VarKeeper::GetActiveVehicle(), "hatch");
    // The largest capacity is taken over all owned cars, so the wagon's 20 counts although the
    // hatch with its 6 is active.
    EXPECT_EQ(VarKeeper::GetInVehicleMaxCapacity(), 20);

    // A car that is not for sale is refused without any change.
    VarKeeper::BuyVehicle("hatch");
    VarKeeper::BuyVehicle("no_such_car");
    EXPECT_EQ(StoredIds().size(), 3u);
    EXPECT_EQ(VarKeeper::GetPlayerMoney(), 7300);
}

TEST_F(VehicleTest, BuyingACarPlaysTheOfficePurchaseChime) {
    CreateStores();
    OfficeAudioManager& office = CreateOfficeAudioManager();
    VarKeeper::GainPlayerMoney(20000);
    VarKeeper::BuyVehicle("coupe");
    EXPECT_TRUE(office.buyUpgrade->isPlaying());
    for (AudioSource* other : {office.construction.get(), office.selectVehicle.get(), office.selectRoom.get(),
                               office.showPanel.get(), office.hidePanel.get(), office.listUpgrade.get()})
        EXPECT_FALSE(other->isPlaying()) << other->name();

    // Nothing is bought, so nothing chimes.
    office.buyUpgrade->Stop();
    VarKeeper::BuyVehicle("coupe");
    VarKeeper::BuyVehicle("no_such_car");
    EXPECT_FALSE(office.buyUpgrade->isPlaying());
}

TEST_F(VehicleTest, ACarBoughtOutsideTheOfficeIsBoughtWithoutASound) {
    CreateStores();
    // The test means something only without an office audio manager, so it stops here if one is
    // present.
    ASSERT_FALSE(OfficeAudioManager::instance);
    VarKeeper::GainPlayerMoney(20000);
    VarKeeper::BuyVehicle("coupe");
    EXPECT_EQ(VarKeeper::GetActiveVehicle(), "coupe");
    EXPECT_EQ(VarKeeper::GetPlayerMoney(), 21800 - 6000);
}

TEST_F(VehicleTest, CapacityOfTheOwnedCarsIsAtLeastOne) {
    struct Case {
        std::vector<int> capacities;
        int expected;
    };
    // The order of the cars does not matter, and a best capacity of 0 or -2 is reported as 1.
    const Case cases[] = {{{3, 8}, 8}, {{8, 3}, 8}, {{0}, 1}, {{-2}, 1}};
    for (const Case& c : cases) {
        catalogue.clear();
        std::vector<std::string> owned;
        for (std::size_t i = 0; i < c.capacities.size(); ++i) {
            // The index serves as the price, so sorting by price keeps the cars in the order of
            // the case.
            catalogue.push_back(TestCar("car" + std::to_string(i), c.capacities[i], static_cast<int>(i), 1));
            owned.push_back(catalogue.back().id);
        }
        Restart();
        // The garage file of the previous case is still on disk at this restart, so the owned cars
        // are set outright.
        VarKeeper::instanceRef->SetAvailableCars(owned);
        EXPECT_EQ(VarKeeper::GetInVehicleMaxCapacity(), c.expected) << c.capacities.front();
    }
}

TEST_F(VehicleTest, GarageLevelListingTakesOnlyThatLevel) {
    CreateStores();
    // The listing returns names in the active language, not identifiers, which is why `coupe`,
    // having no text, comes back as `$coupe$`. A level does not include those below it: level 2
    // lists just the coupe.
    EXPECT_EQ(VarKeeper::GetVehiclesByGarageLevel(1), (std::vector<std::string>{"Courier", "Hatch"}));
    EXPECT_EQ(VarKeeper::GetVehiclesByGarageLevel(2), std::vector<std::string>{"$coupe$"});
    EXPECT_TRUE(VarKeeper::GetVehiclesByGarageLevel(6).empty());
}

TEST_F(VehicleTest, CloudRestoreReplacesTheOwnedCarsAndResetsTheActiveOne) {
    CreateStores();
    VarKeeper::SetActiveVehicle("carina");
    // An empty list is ignored, so a restore without cars leaves the garage and the active car as
    // they were and writes no file.
    VarKeeper::instanceRef->SetAvailableCars({});
    EXPECT_FALSE(ProgressFile::Exists("vehicles.dat"));
    EXPECT_EQ(VarKeeper::GetActiveVehicle(), "carina");

    // The unknown identifier is dropped, the repeated wagon is taken once, and the result is in
    // price order. The carina is absent from the list, so it goes back on sale.
    VarKeeper::instanceRef->SetAvailableCars({"wagon", "unknown", "coupe", "wagon"});
    EXPECT_EQ(Ids(VarKeeper::GetInVehicles()), (std::vector<std::string>{"coupe", "wagon"}));
    EXPECT_EQ(Ids(VarKeeper::GetOutVehicles()), (std::vector<std::string>{"carina", "hatch"}));
    EXPECT_EQ(VarKeeper::GetActiveVehicle(), "toyota_carina");
    EXPECT_EQ(PlayerPrefs::GetString("active_vehicle"), "toyota_carina");
    EXPECT_EQ(StoredIds(), (std::vector<std::string>{"coupe", "wagon"}));
    // No catalogue car is called "toyota_carina" here: the active-car getters find nothing.
    EXPECT_EQ(VarKeeper::GetActiveVehicleModel(), nullptr);
    EXPECT_EQ(VarKeeper::GetActiveVehicleCapacity(), 0);
    EXPECT_EQ(VarKeeper::GetActiveVehicleSpeed(), 0.0f);
}

TEST_F(VehicleTest, StoredIdentifiersAreSplitByCatalogueOrder) {
    // Written before the stores exist, because the garage file is read at start. Unlike a cloud
    // restore, this path keeps a duplicate: `hatch` appears twice among the owned cars. The
    // identifier that the catalogue does not know is dropped.
    ProgressFile::Save("vehicles.dat", NrbfWriter::WriteStringArray({"wagon", "gone_car", "hatch", "hatch"}));
    CreateStores();
    EXPECT_EQ(Ids(VarKeeper::GetInVehicles()), (std::vector<std::string>{"hatch", "hatch", "wagon"}));
    EXPECT_EQ(Ids(VarKeeper::GetOutVehicles()), (std::vector<std::string>{"carina", "coupe"}));
    EXPECT_EQ(VarKeeper::GetActiveVehicle(), "toyota_carina");
}

TEST_F(VehicleTest, ADamagedGarageFileIsSetAsideAndTheFirstCarIsOwned) {
    auto bytes = NrbfWriter::WriteStringArray({"wagon", "coupe"});
    // Cutting off the end leaves the array incomplete, so the reader cannot finish it.
    bytes.resize(bytes.size() - 3);
    ProgressFile::Save("vehicles.dat", bytes);
    PlayerPrefs::SetString("active_vehicle", "wagon");
    CreateStores();
    EXPECT_EQ(Ids(VarKeeper::GetInVehicles()), std::vector<std::string>{"carina"});
    // The stored choice of the wagon is not kept once the garage that held it is lost; the active
    // car becomes the fallback identifier.
    EXPECT_EQ(VarKeeper::GetActiveVehicle(), "toyota_carina");
    EXPECT_FALSE(ProgressFile::Exists("vehicles.dat"));
    // The damaged file is kept under another name, which also lets the next start find no garage
    // file.
    EXPECT_TRUE(ProgressFile::Exists("vehicles.dat.bad"));
    EXPECT_TRUE(Debug::RecentlyLogged("vehicles.dat is damaged"));
}

TEST_F(VehicleTest, NamesFollowTheLanguage) {
    CreateStores();
    EXPECT_EQ(VarKeeper::GetInVehicles()[0].name, "Courier");
    TextKeeper::SetLanguage("ru");
    // A language change renames the cars in the owned list, the sale list and the catalogue, so a
    // copy of a car taken earlier keeps its old name.
    EXPECT_EQ(VarKeeper::GetInVehicles()[0].name, "Курьер");
    EXPECT_EQ(VarKeeper::instanceRef->vehicles[0].name, "Курьер");
    EXPECT_EQ(VarKeeper::GetOutVehicles()[0].name, "$hatch$");
}

} // namespace
