/*
 * Runs the upgrade screen of one room, whose kind decides which table values, labels and bars are
 * used. Awake must fill upgradeUnit first; UpdateLayout then opens on the next level to buy, and
 * arrows or swipes move selectedUpgrade and redraw through UpdateInfo. Levels count from 1 while
 * pictures and dots are indexed from 0, hence the many "- 1". What is owned is asked of VarKeeper
 * each time, not kept here, and BuyUpgrade changes it inside one Change.
 */
#include "office/CanvasUpgrade.h"

#include <stdexcept>

#include "office/BuyUpgradeButton.h"
#include "office/FillBar.h"
#include "office/MissionGenerator.h"
#include "office/OfficeAudioManager.h"
#include "office/PageDots.h"
#include "office/UpgradePreviewScript.h"
#include "platform/core/GameObject.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/CloudSaving.h"
#include "state/TextKeeper.h"
#include "state/VarKeeper.h"

namespace {

// Replaces each occurrence in place. The search goes on behind the inserted value, so a value that
// itself contained the placeholder could not make the loop run forever. The placeholder must not
// be empty.
void Replace(std::string& text, const std::string& placeholder, const std::string& value) {
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

void SetText(const Ref<Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// A bar over the room's whole range of levels; a room whose value never changes shows it full.
void Glide(const Ref<FillBar>& bar, float value, float first, float last) {
    if (!bar) return;
    // Equal ends leave no range to place a value in, so the bar gets a made-up range of 0 to 1 and
    // the value 1.
    if (first == last)
        bar->StartMove(1, 0, 1);
    else
        bar->StartMove(value, first, last);
}

// A value with "+" in front (appended: GCC 12 at -O3 warns falsely, -Wrestrict, on "+" + a string).
std::string Plus(const std::string& value) {
    return std::string("+").append(value);
}

// A gain over the level before: "+" in front of a gain and of no change, a loss keeps its minus sign.
std::string Gain(int difference) {
    return difference < 1 ? std::to_string(difference) : Plus(std::to_string(difference));
}

} // namespace

const char* CanvasUpgrade::RoomName(UpgradeType type) {
    switch (type) {
    case UpgradeType::office:
        return "office";
    case UpgradeType::tofu:
        return "tofu";
    case UpgradeType::garage:
        return "garage";
    case UpgradeType::storage:
        return "storage";
    }
    return "office";
}

// Builds one unit for each level from 1 to upgradeCount, so level n sits at index n - 1, which is
// what Unit relies on. Only the values of this room's kind are read; the other fields stay 0.
void CanvasUpgrade::Awake() {
    const char* room = RoomName(upgradeType);
    auto read = [room](const char* attribute, int level) {
        std::optional<int> value = TextKeeper::TryGetUpgradeInt(room, attribute, level);
        // A missing value stops the screen's setup with the room, level and attribute in the
        // message, rather than letting a level appear with a price or requirement of 0.
        if (!value)
            throw std::runtime_error(std::string("upgrade table: ") + room + " level" +
                                     std::to_string(level) + " has no whole number \"" + attribute + "\"");
        return *value;
    };
    // Starting from an empty list keeps a repeated call from appending the levels twice, which
    // would break the match of level and index.
    upgradeUnit.clear();
    for (int n = 1; n <= upgradeCount; ++n) {
        UpgradeUnit unit;
        unit.Level = n;
        unit.Cost = read("cost", n);
        unit.ReqLvl = read("req_lvl", n);
        // There may be fewer pictures than levels; a level without one keeps a null picture.
        if (static_cast<size_t>(n - 1) < upgradeImages.size()) unit.Sprite = upgradeImages[n - 1];
        switch (upgradeType) {
        case UpgradeType::office:
            unit.MissionsQuantity = read("missions_quantity", n);
            unit.RewardBonus = read("reward_bonus", n);
            break;
        case UpgradeType::tofu:
            unit.ProductionVolume = read("prod_volume", n);
            unit.ProductionTime = read("prod_time", n);
            break;
        case UpgradeType::storage:
            unit.Capacity = read("capacity", n);
            break;
        case UpgradeType::garage:
            break;
        }
        upgradeUnit.push_back(unit);
    }
    if (dotsParent) PageDots::Rebuild(*dotsParent, dotNav, upgradeCount, inactiveDot, 1, dotColor);
}

int CanvasUpgrade::GetCurrentLevel() const {
    switch (upgradeType) {
    case UpgradeType::office:
        return VarKeeper::GetOfficeLevel();
    case UpgradeType::tofu:
        return VarKeeper::GetTofuLevel();
    case UpgradeType::garage:
        return VarKeeper::GetGarageLevel();
    case UpgradeType::storage:
        return VarKeeper::GetStorageLevel();
    }
    return 1;
}

std::shared_ptr<Sprite> CanvasUpgrade::PictureOf(int page) const {
    // Takes a page, not a level: page 0 is level 1. A page beyond either end gives null, so a
    // caller may ask for a neighbour that does not exist.
    if (page < 0 || page >= static_cast<int>(upgradeUnit.size())) return nullptr;
    return upgradeUnit[static_cast<size_t>(page)].Sprite;
}

PagePreviews CanvasUpgrade::Previews() const {
    return PagePreviews{currUpgradePreview, prevUpgradePreview};
}

void CanvasUpgrade::UpdateLayout() {
    const int levels = static_cast<int>(upgradeUnit.size());
    // With 6 levels and level 3 owned this opens on 4; with all 6 owned it stays on 6 and the
    // right arrow goes away.
    selectedUpgrade = std::min(GetCurrentLevel() + 1, levels);
    SetActive(rightArrow, selectedUpgrade < levels);
    // Lifts the selection to 1 when no level is owned or the table is empty, since Unit(0) would
    // index before the start of the list.
    if (selectedUpgrade < 2) {
        selectedUpgrade = 1;
        SetActive(leftArrow, false);
    } else {
        SetActive(leftArrow, true);
    }
    SetText(playerMoney, NumberFormat::N0(VarKeeper::GetPlayerMoney()));
    if (currUpgradePreview) currUpgradePreview->SetImage(PictureOf(selectedUpgrade - 1));
    // Must precede UpdateInfo, which starts the bars moving. Paging calls UpdateInfo directly, so
    // the bars are reset only when the screen is laid out.
    ResetBars();
    UpdateInfo();
}

void CanvasUpgrade::ResetBars() {
    for (const Ref<FillBar>* bar : {&fillBarMissionsQuantity, &fillBarRewardBonus, &fillBarProductionVolume,
                                    &fillBarProductionTime, &fillBarStorage})
        if (*bar) (*bar)->ResetPosition();
}

// Fetches the text for this kind and level and fills in its numbers. The level must be between 1
// and the number of units, because Unit does not check it.
std::string CanvasUpgrade::Description(int level) const {
    const std::string n = std::to_string(level);
    const UpgradeUnit& unit = Unit(level);
    switch (upgradeType) {
    case UpgradeType::office:
        return TextKeeper::GetLocalizationValue("OFFICE_UPGRADE_LVL_" + n);
    case UpgradeType::tofu: {
        std::string text = TextKeeper::GetLocalizationValue("TOFU_UPGRADE_LVL_" + n);
        Replace(text, "TOFU_QUAN", std::to_string(unit.ProductionVolume));
        // The time is kept in seconds: 150 is passed on as 2 minutes and 30 seconds.
        Replace(text, "TOFU_TIME", NumberFormat::Clock(unit.ProductionTime / 60, unit.ProductionTime % 60));
        return text;
    }
    case UpgradeType::garage: {
        std::string text = TextKeeper::GetLocalizationValue("GARAGE_UPGRADE_LVL_" + n);
        // Level 1 has no list of new cars. From level 2 on the names are appended, separated by
        // commas and closed with a full stop, so the localized text should not end with one.
        if (level > 1) {
            const std::vector<std::string> names = VarKeeper::GetVehiclesByGarageLevel(level);
            // The new cars' names in the gold of coins on cards: dark enough to read on the cream card (the
            // bright orange they had was 1.8:1 there).
            for (size_t i = 0; i < names.size(); ++i)
                text += (i > 0 ? "," : "") + std::string(" <color=#966400>") + names[i] + "</color>";
            text += ".";
        }
        return text;
    }
    case UpgradeType::storage: {
        std::string text = TextKeeper::GetLocalizationValue("STORAGE_UPGRADE_LVL_" + n);
        Replace(text, "TOTAL_TOFU", std::to_string(unit.Capacity));
        return text;
    }
    }
    return {};
}

void CanvasUpgrade::UpdateInfo() {
    // Guards Unit below, and front() and back() in ShowValues, all of which need at least one
    // level.
    if (upgradeUnit.empty()) return;
    const int level = selectedUpgrade;
    const int current = GetCurrentLevel();
    const int money = VarKeeper::GetPlayerMoney();
    const UpgradeUnit& unit = Unit(level);

    SetText(upgradeLevel, TextKeeper::GetLocalizationValue("LEVEL_UPPER") + " " + std::to_string(level));
    SetText(upgradeDesc, Description(level));
    SetText(buttonUpgradeText, NumberFormat::Custom(unit.Cost, "# ##0"));

    bool possible = false;
    bool transparent = true;
    // The order of the tests picks the notice: a level further ahead than the next one is reported
    // as locked even if the player's own level is too low as well. With level 2 owned, level 4
    // takes this branch and level 3 goes on to the next test.
    if (level > current + 1) {
        SetText(lockedUpgradeText, TextKeeper::GetLocalizationValue("LOCKED_UPGRADE"));
        if (lockedUpgradeText) lockedUpgradeText->SetColor(lockedUpgradeColor);
        SetActive(lockedUpgrade, true);
    } else if (VarKeeper::GetPlayerLvl() < unit.ReqLvl) {
        std::string notice = TextKeeper::GetLocalizationValue("REQ_LVL_UPGRADE");
        Replace(notice, "REQ_LVL", std::to_string(unit.ReqLvl));
        SetText(lockedUpgradeText, notice);
        if (lockedUpgradeText) lockedUpgradeText->SetColor(lockedUpgradeColor);
        SetActive(lockedUpgrade, true);
    } else {
        SetActive(lockedUpgrade, false);
        // Having exactly the price is enough. A lack of money alone shows no lock notice; it
        // reaches the player through the button's flags.
        possible = money >= unit.Cost;
        transparent = false;
    }

    // Has to follow the tests above, since an owned level passes through them too and may have had
    // the notice hidden or filled with a requirement. The else branch overwrites that with the
    // bought text and colour.
    if (level > current) {
        if (buttonUpgrade) {
            buttonUpgrade->SetVisible(true);
            buttonUpgrade->SetActiveStatus(possible, money >= unit.Cost, transparent, money < unit.Cost);
        }
    } else {
        if (buttonUpgrade) buttonUpgrade->SetVisible(false);
        SetText(lockedUpgradeText, TextKeeper::GetLocalizationValue("BOUGHT_UPGRADE"));
        if (lockedUpgradeText) lockedUpgradeText->SetColor(boughtUpgradeColor);
        SetActive(lockedUpgrade, true);
    }

    ShowValues(level);
    UpdateDatNav();
}

// Labels show the change from the level before, or the plain value at level 1, while the bars
// place the full value between the first and last level. The bonus is a percentage in whole
// numbers, cut off rather than rounded: 20 after 15 gives 2000 / 15 = 133, shown as +33%. A
// previous bonus of 0 cannot be divided by, so the plain value is shown then.
void CanvasUpgrade::ShowValues(int level) {
    const UpgradeUnit& unit = Unit(level);
    const UpgradeUnit& first = upgradeUnit.front();
    const UpgradeUnit& last = upgradeUnit.back();
    // Level 1 has nothing before it; null selects the plain values below.
    const UpgradeUnit* before = level > 1 ? &Unit(level - 1) : nullptr;
    switch (upgradeType) {
    case UpgradeType::office:
        SetText(missionsQuantityValue,
                before ? Plus(std::to_string(unit.MissionsQuantity - before->MissionsQuantity))
                       : std::to_string(unit.MissionsQuantity));
        // A bonus rises by a share of the one before: 15 after 10 is +50 %.
        SetText(rewardBonusValue,
                before && before->RewardBonus != 0
                    ? Plus(std::to_string(unit.RewardBonus * 100 / before->RewardBonus - 100)) + "%"
                    : std::to_string(unit.RewardBonus) + "%");
        Glide(fillBarMissionsQuantity, static_cast<float>(unit.MissionsQuantity),
              static_cast<float>(first.MissionsQuantity), static_cast<float>(last.MissionsQuantity));
        Glide(fillBarRewardBonus, static_cast<float>(unit.RewardBonus), static_cast<float>(first.RewardBonus),
              static_cast<float>(last.RewardBonus));
        break;
    case UpgradeType::tofu: {
        const std::string sec = TextKeeper::GetLocalizationValue("SEC");
        SetText(productionVolumeValue,
                before ? Plus(std::to_string(unit.ProductionVolume - before->ProductionVolume))
                       : std::to_string(unit.ProductionVolume));
        // A shorter time is the usual aim, so the difference may be negative: 90 after 120 is
        // shown as -30.
        SetText(productionTimeValue, before ? Gain(unit.ProductionTime - before->ProductionTime) + " " + sec
                                            : std::to_string(unit.ProductionTime) + " " + sec);
        Glide(fillBarProductionVolume, static_cast<float>(unit.ProductionVolume),
              static_cast<float>(first.ProductionVolume), static_cast<float>(last.ProductionVolume));
        Glide(fillBarProductionTime, static_cast<float>(unit.ProductionTime),
              static_cast<float>(first.ProductionTime), static_cast<float>(last.ProductionTime));
        break;
    }
    case UpgradeType::storage:
        SetText(riseStorageValue, before ? Plus(std::to_string(unit.Capacity - before->Capacity))
                                         : std::to_string(unit.Capacity));
        Glide(fillBarStorage, static_cast<float>(unit.Capacity), static_cast<float>(first.Capacity),
              static_cast<float>(last.Capacity));
        break;
    case UpgradeType::garage:
        break;
    }
}

// Two questions choose among four pictures: whether the level is owned and whether it is the one
// shown. With level 3 owned and 4 shown, dots 1 to 3 get inactiveDotDone, dot 4 activeDot and the
// rest inactiveDot.
void CanvasUpgrade::UpdateDatNav() {
    const int current = GetCurrentLevel();
    for (int n = 1; n <= static_cast<int>(dotNav.size()); ++n) {
        const Ref<Image>& dot = dotNav[static_cast<size_t>(n - 1)];
        if (!dot) continue;
        const bool shown = n == selectedUpgrade;
        if (n <= current)
            dot->SetSprite(shown ? activeDotDone : inactiveDotDone);
        else
            dot->SetSprite(shown ? activeDot : inactiveDot);
    }
}

void CanvasUpgrade::ShowNextUpgrade() {
    const int levels = static_cast<int>(upgradeUnit.size());
    if (selectedUpgrade >= levels) return;
    OfficeAudioManager::PlayListUpgrade();
    auto picture = [this](int page) { return PictureOf(page); };
    // Slides before the selection changes, so the pages are still counted from the old level: from
    // level 3 to 4 is page 2 to page 3.
    Previews().Slide(picture, selectedUpgrade - 1, selectedUpgrade);
    ++selectedUpgrade;
    if (selectedUpgrade >= levels) SetActive(rightArrow, false);
    SetActive(leftArrow, true);
    UpdateInfo();
}

void CanvasUpgrade::ShowPreviousUpgrade() {
    if (selectedUpgrade <= 1) return;
    OfficeAudioManager::PlayListUpgrade();
    auto picture = [this](int page) { return PictureOf(page); };
    // The old level is still selected here: going from level 4 to 3 slides from page 3 to page 2.
    Previews().Slide(picture, selectedUpgrade - 1, selectedUpgrade - 2);
    --selectedUpgrade;
    if (selectedUpgrade <= 1) SetActive(leftArrow, false);
    SetActive(rightArrow, true);
    UpdateInfo();
}

void CanvasUpgrade::SetupNextUpgrade() {
    if (upgradeUnit.empty()) return;
    // Only the pictures are prepared; the selection stays put until StopMoveUpgrade knows whether
    // the drag went far enough.
    Previews().SetupNext([this](int page) { return PictureOf(page); }, selectedUpgrade - 1,
                         static_cast<int>(upgradeUnit.size()));
}

void CanvasUpgrade::SetupPreviousUpgrade() {
    if (upgradeUnit.empty()) return;
    Previews().SetupPrevious([this](int page) { return PictureOf(page); }, selectedUpgrade - 1);
}

void CanvasUpgrade::MoveUpgrade(glm::vec2 start, glm::vec2 cur, int dir) {
    Previews().Move(selectedUpgrade - 1, static_cast<int>(upgradeUnit.size()), start, cur, dir);
}

// Finishes a swipe. Unlike the arrow methods it starts no Slide, because the pictures have already
// followed the finger; it moves the selection and lets Ended finish the motion.
void CanvasUpgrade::StopMoveUpgrade(int dir) {
    const int levels = static_cast<int>(upgradeUnit.size());
    bool change = false;
    // A finger moving right brings back the previous level. At level 1, or at the last level when
    // moving left, neither branch runs and the swipe counts as no change.
    if (dir == 1 && selectedUpgrade > 1) {
        --selectedUpgrade;
        if (selectedUpgrade <= 1) SetActive(leftArrow, false);
        SetActive(rightArrow, true);
        UpdateInfo();
        OfficeAudioManager::PlayListUpgrade();
        change = true;
    } else if (dir == -1 && selectedUpgrade < levels) {
        ++selectedUpgrade;
        if (selectedUpgrade >= levels) SetActive(rightArrow, false);
        SetActive(leftArrow, true);
        OfficeAudioManager::PlayListUpgrade();
        UpdateInfo();
        change = true;
    }
    // Called in each case, also for a direction of 0, so that the pictures do not stay where the
    // finger left them.
    Previews().Ended(change);
}

void CanvasUpgrade::BuyUpgrade() {
    if (upgradeUnit.empty()) return;
    const int level = selectedUpgrade;
    const UpgradeUnit& unit = Unit(level);
    // The button is only usable for the next level within reach; a press that slipped through (a stale
    // screen) must not buy a level twice or skip one.
    if (level != GetCurrentLevel() + 1 || VarKeeper::GetPlayerLvl() < unit.ReqLvl ||
        VarKeeper::GetPlayerMoney() < unit.Cost)
        return;
    // The price and the level are one change of progress: stored together or not at all.
    VarKeeper::Change purchase;
    // The Change above must already exist when the money is taken, so that the price belongs to
    // the same step as the level set below.
    VarKeeper::GainPlayerMoney(-unit.Cost);
    // The number handed to showUpgradeAnimation, which counts rooms from 1 and is therefore one
    // higher than the UpgradeType value.
    int room = 1;
    switch (upgradeType) {
    case UpgradeType::office:
        VarKeeper::SetOfficeLevel(level);
        room = 1;
        break;
    case UpgradeType::tofu:
        VarKeeper::SetTofuLevel(level);
        room = 2;
        break;
    case UpgradeType::garage:
        VarKeeper::SetGarageLevel(level);
        room = 3;
        break;
    case UpgradeType::storage:
        VarKeeper::SetStorageLevel(level);
        room = 4;
        break;
    }
    // If storing fails, the markers are refreshed and the purchase ends here: no construction
    // display, no event and no cloud update for a level that was not gained.
    if (!purchase.Commit()) {
        if (updateAvailableUpgrades) updateAvailableUpgrades();
        return;
    }
    // A bigger office has room for more missions: the mission clock looks again.
    if (upgradeType == UpgradeType::office && missionGenerator) missionGenerator->Initial();
    if (showUpgradeAnimation) showUpgradeAnimation(room);
    // Raised only after the commit, so listeners that ask VarKeeper find the new level. The
    // selection stays on the bought level, which makes a second press fail the next-level test at
    // the top.
    upgradeCompleteEvent.Raise();
    if (CloudSaving::instance) CloudSaving::instance->SetCloudVars();
    if (updateAvailableUpgrades) updateAvailableUpgrades();
}
