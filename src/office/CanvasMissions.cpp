/*
 * Shows one open mission at a time, checks it against the tofu in stock and the active car's
 * capacity, and starts the run. selectedMission is the shared state: the arrows, keys and swipes
 * change it, and UpdateInfo redraws the board from it and from VarKeeper. A swipe is prepared by a
 * Setup method, followed by MoveUpgrade, and only StopMoveUpgrade changes the selection.
 * RunMission repeats the start conditions itself before it spends anything.
 */
#include "office/CanvasMissions.h"

#include <algorithm>

#include "office/MissionGenerator.h"
#include "office/OfficeAudioManager.h"
#include "office/UpgradePreviewScript.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/AudioManager.h"
#include "shell/LoadSceneScript.h"
#include "state/TextKeeper.h"
#include "state/VarKeeper.h"

namespace {
// Dots stand this far apart; their row is centred under the picture.
constexpr float kDotSpacing = 50;
} // namespace

void CanvasMissions::Awake() {
    UpdateResources();
}

void CanvasMissions::Update() {
    if (Input::GetKeyDown("right")) {
        ShowNextMission();
    } else if (Input::GetKeyDown("left")) {
        ShowPreviousMission();
    }
}

void CanvasMissions::SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Both limits are inclusive: 1000 is short, 1001 and 1500 are middle, 1501 is long.
const char* CanvasMissions::TrackLengthKey(int length) {
    if (length <= 1000) return "TRACK_SHORT";
    if (length <= 1500) return "TRACK_MIDDLE";
    return "TRACK_LONG";
}

// Values below 1 count as easy and values above 2 as hard, so every number gets a key.
const char* CanvasMissions::TrackDifficultyKey(int difficulty) {
    if (difficulty <= 1) return "TRACK_EASY";
    if (difficulty == 2) return "TRACK_NORMAL";
    return "TRACK_HARD";
}

void CanvasMissions::UpdateResources() {
    // A hidden board is skipped here; UpdateLayout has no such check and fills the board
    // regardless. Pictures are not touched on this path.
    if (!gameObject().activeInHierarchy()) return;
    if (playerMoney) playerMoney->SetText(NumberFormat::N0(VarKeeper::GetPlayerMoney()));
    if (playerTofu) playerTofu->SetText(NumberFormat::Custom(VarKeeper::GetTotalTofu(), "# ##0"));
    UpdateInfo();
}

void CanvasMissions::UpdateLayout() {
    if (playerMoney) playerMoney->SetText(NumberFormat::N0(VarKeeper::GetPlayerMoney()));
    if (playerTofu) playerTofu->SetText(NumberFormat::Custom(VarKeeper::GetTotalTofu(), "# ##0"));
    const int count = VarKeeper::GetMissionsCount();
    if (count > 0) {
        // std::clamp needs a lower bound no greater than the upper one, so this must stay behind
        // the check for a non-empty board.
        selectedMission = std::clamp(selectedMission, 0, count - 1);
        SetPicture(currMissionPreview.get(), selectedMission);
        // Both pictures get the same mission, so neither keeps one from before the board changed.
        SetPicture(prevMissionPreview.get(), selectedMission);
    }
    UpdateInfo();
}

void CanvasMissions::SetPicture(UpgradePreviewScript* preview, int mission) {
    if (preview) preview->SetImage(VarKeeper::GetMissionImage(mission));
}

void CanvasMissions::UpdateInfo() {
    // Old dots go before the empty-board exit below, so a board without missions has none left.
    // Every call builds the row anew, which keeps one dot per mission.
    for (Ref<GameObject>& dot : dotNav)
        if (dot) Object::Destroy(*dot);
    dotNav.clear();
    missionsCount = VarKeeper::GetMissionsCount();

    // The early return also protects the clamp further down, whose upper bound would be -1 with no
    // missions.
    if (missionsCount == 0) {
        for (const Ref<GameObject>& object : noOrdersShowObjects)
            SetActive(object, true);
        for (const Ref<GameObject>& object : noOrdersHideObjects)
            SetActive(object, false);
        if (missionGenerator) missionGenerator->UpdateMissionTimerText();
        return;
    }
    for (const Ref<GameObject>& object : noOrdersShowObjects)
        SetActive(object, false);
    for (const Ref<GameObject>& object : noOrdersHideObjects)
        SetActive(object, true);

    if (dotsParent) {
        for (int i = 0; i < missionsCount; ++i) {
            GameObject& dot = GameObject::CreateWith<RectTransform>("dot" + std::to_string(i));
            auto& rt = static_cast<RectTransform&>(dot.transform());
            rt.SetParent(dotsParent.get(), false);
            Image& image = dot.AddComponent<Image>();
            image.SetSprite(inactiveDot);
            image.SetColor(dotColor);
            image.SetRaycastTarget(false);
            image.SetNativeSize();
            rt.SetLocalScale({1, 1, 1});
            rt.SetLocalPosition({static_cast<float>(i) * kDotSpacing, 100, 0});
            dotNav.emplace_back(dot);
        }
        dotsParent->SetSizeDelta({50, 50});
        // The dots start at x 0 inside the parent, so it moves left by half the row's width: three
        // dots span 0 to 100 and the parent sits at (1 - 3) * 25 = -50. The 25 is half of
        // kDotSpacing and must change with it.
        dotsParent->SetLocalPosition({static_cast<float>(1 - missionsCount) * 25, -1050, 0});
    }

    // A selection past the end hides this arrow just as the clamped one would: with 3 missions, 5
    // < 2 and 2 < 2 are both false.
    SetActive(rightArrow, selectedMission < missionsCount - 1);
    // The board may have lost missions since the selection was made.
    selectedMission = std::clamp(selectedMission, 0, missionsCount - 1);
    // Read after the clamp, because a selection of 4 on a board now holding one mission becomes 0
    // and must hide the arrow.
    SetActive(leftArrow, selectedMission > 0);

    const int i = selectedMission;
    const int required = VarKeeper::GetMissionRequiredTofu(i);
    const int capacity = VarKeeper::GetActiveVehicleCapacity();
    if (requiredTofuText) requiredTofuText->SetText(std::to_string(required));
    if (carCapacityText) carCapacityText->SetText(std::to_string(capacity));
    if (trackLengthText)
        trackLengthText->SetText(
            TextKeeper::GetLocalizationValue(TrackLengthKey(VarKeeper::GetMissionTrackLength(i))));
    if (trackDifficultyText)
        trackDifficultyText->SetText(
            TextKeeper::GetLocalizationValue(TrackDifficultyKey(VarKeeper::GetMissionTrackDifficulty(i))));
    if (rewardText) rewardText->SetText(NumberFormat::N0(VarKeeper::GetMissionReward(i)));
    if (missionTitle) missionTitle->SetText(VarKeeper::GetMissionTitle(i).value_or(""));

    // One requirement is tested twice: stock colours the required figure, capacity colours the
    // car's figure. Needing 30 with 40 in stock and room for 25 turns only the capacity red.
    const bool enoughTofu = VarKeeper::GetTotalTofu() >= required;
    const bool fitsCar = capacity >= required;
    if (requiredTofuText) requiredTofuText->SetColor(enoughTofu ? blackText : redText);
    if (carCapacityText) carCapacityText->SetColor(fitsCar ? blackText : redText);

    // missionStarted_ keeps the button locked if the board is refreshed after a start. The notice
    // below ignores it, so a started mission does not show as locked.
    const bool startable = enoughTofu && fitsCar && !missionStarted_;
    if (startMissionButon) startMissionButon->SetInteractable(startable);
    if (startMissionText) {
        Color ink = startMissionText->color();
        // Only the alpha changes, so the label keeps the colour it already has.
        ink.a = startable ? 1.0f : 128.0f / 255;
        startMissionText->SetColor(ink);
    }
    if (enoughTofu && fitsCar) {
        SetActive(missionAlert, false);
    } else {
        SetActive(missionAlert, true);
        // When both fail, the missing tofu is what the player can do something about first.
        if (missionAlertText && !fitsCar)
            missionAlertText->SetText(TextKeeper::GetLocalizationValue("MISSION_LOCKED_CAP_REQ"));
        if (missionAlertText && !enoughTofu)
            missionAlertText->SetText(TextKeeper::GetLocalizationValue("MISSION_LOCKED_TOFU_REQ"));
    }
    // Comes last because the marked dot depends on the clamped selection.
    UpdateDots();
}

void CanvasMissions::UpdateDots() {
    for (size_t n = 0; n < dotNav.size(); ++n) {
        if (!dotNav[n]) continue;
        if (Image* image = dotNav[n]->GetComponent<Image>())
            image->SetSprite(static_cast<int>(n) == selectedMission ? activeDot : inactiveDot);
    }
}

// Works from current VarKeeper values, not from the button's state, so a start is refused even if
// stock or capacity changed since the last redraw.
bool CanvasMissions::CanStartSelectedMission() const {
    const int count = VarKeeper::GetMissionsCount();
    if (count == 0 || selectedMission < 0 || selectedMission >= count || missionStarted_) return false;
    const int required = VarKeeper::GetMissionRequiredTofu(selectedMission);
    return VarKeeper::GetTotalTofu() >= required && VarKeeper::GetActiveVehicleCapacity() >= required;
}

void CanvasMissions::ShowNextMission() {
    const int count = VarKeeper::GetMissionsCount();
    // An empty board stops here as well: count - 1 is -1, and selection 0 is not below it.
    if (selectedMission >= count - 1) return;
    OfficeAudioManager::PlayListUpgrade();
    // The outgoing picture must take the old mission before the index moves, and the incoming one
    // the new mission after it. Swapping these steps would slide the same track out and in.
    // Direction -1 means next and 1 means previous, here and in the swipe methods.
    SetPicture(prevMissionPreview.get(), selectedMission);
    ++selectedMission;
    SetPicture(currMissionPreview.get(), selectedMission);
    if (prevMissionPreview) prevMissionPreview->StartMove(-1, false);
    if (currMissionPreview) currMissionPreview->StartMove(-1, true);
    UpdateInfo();
}

void CanvasMissions::ShowPreviousMission() {
    if (selectedMission <= 0 || VarKeeper::GetMissionsCount() == 0) return;
    OfficeAudioManager::PlayListUpgrade();
    SetPicture(prevMissionPreview.get(), selectedMission);
    --selectedMission;
    SetPicture(currMissionPreview.get(), selectedMission);
    if (prevMissionPreview) prevMissionPreview->StartMove(1, false);
    if (currMissionPreview) currMissionPreview->StartMove(1, true);
    UpdateInfo();
}

// Only loads and positions the pictures; selectedMission stays as it is, so an abandoned swipe has
// nothing to undo.
void CanvasMissions::SetupPreviousUpgrade() {
    const int count = VarKeeper::GetMissionsCount();
    if (count == 0) return;
    if (selectedMission > 0) {
        SetPicture(prevMissionPreview.get(), selectedMission);
        SetPicture(currMissionPreview.get(), selectedMission - 1);
    } else {
        // On the first mission there is no earlier picture to load, and MoveUpgrade leaves the
        // current preview still for this direction.
        SetPicture(prevMissionPreview.get(), 0);
    }
    if (prevMissionPreview) prevMissionPreview->PrepareSwipeMove(1, false);
    if (currMissionPreview) currMissionPreview->PrepareSwipeMove(1, true);
}

void CanvasMissions::SetupNextUpgrade() {
    const int count = VarKeeper::GetMissionsCount();
    if (count == 0) return;
    if (selectedMission < count - 1) {
        SetPicture(prevMissionPreview.get(), selectedMission);
        SetPicture(currMissionPreview.get(), selectedMission + 1);
        if (prevMissionPreview) prevMissionPreview->PrepareSwipeMove(-1, false);
        if (currMissionPreview) currMissionPreview->PrepareSwipeMove(-1, true);
    } else {
        // The last mission: nothing comes in, the shown picture only follows the finger and snaps back.
        SetPicture(prevMissionPreview.get(), count - 1);
        if (prevMissionPreview) prevMissionPreview->PrepareSwipeMove(1, false);
        if (currMissionPreview) currMissionPreview->PrepareSwipeMove(1, true);
    }
}

void CanvasMissions::MoveUpgrade(glm::vec2 start, glm::vec2 cur, int dir) {
    const int count = VarKeeper::GetMissionsCount();
    if (count == 0) return;
    // At either end only the outgoing picture follows the finger. With 3 missions and selection 2,
    // direction -1 has no neighbour while 1 still moves both.
    const bool noNeighbour =
        (dir == 1 && selectedMission == 0) || (dir == -1 && selectedMission >= count - 1);
    if (prevMissionPreview) prevMissionPreview->SwipeMove(start, cur);
    if (!noNeighbour && currMissionPreview) currMissionPreview->SwipeMove(start, cur);
}

// Commits the swipe: the index changes only if a neighbour exists in that direction. UpdateInfo
// then sets both arrows again from the new index.
void CanvasMissions::StopMoveUpgrade(int dir) {
    const int count = VarKeeper::GetMissionsCount();
    if (count == 0) return;
    bool change = false;
    if (dir == 1 && selectedMission > 0) {
        --selectedMission;
        if (selectedMission == 0) SetActive(leftArrow, false);
        SetActive(rightArrow, true);
        UpdateInfo();
        OfficeAudioManager::PlayListUpgrade();
        change = true;
    } else if (dir == -1 && selectedMission < count - 1) {
        ++selectedMission;
        if (selectedMission == count - 1) SetActive(rightArrow, false);
        SetActive(leftArrow, true);
        OfficeAudioManager::PlayListUpgrade();
        UpdateInfo();
        change = true;
    }
    // Reached on any non-empty board, also when the page did not change, so both pictures learn
    // how the swipe ended.
    if (prevMissionPreview) prevMissionPreview->SwipeEnded(change);
    if (currMissionPreview) currMissionPreview->SwipeEnded(change);
}

// The flag is set before the tofu is spent, so a repeated call fails the check above. Nothing in
// this class clears it again. The mission index is stored before the scene load is requested,
// after which this method does nothing more.
void CanvasMissions::RunMission() {
    if (!CanStartSelectedMission()) return;
    missionStarted_ = true;
    if (startMissionButon) startMissionButon->SetInteractable(false);
    PlayerPrefs::SetInt("office_tutorial", 1);
    VarKeeper::SpendTofu(VarKeeper::GetMissionRequiredTofu(selectedMission));
    VarKeeper::SetCurrentMission(selectedMission);
    AudioManager::PlayStartMission();
    LoadSceneScript::LoadScene("TrackScene");
}

void CanvasMissions::MissionAdReward() {
    for (int i = 0; i < 3; ++i)
        VarKeeper::GenerateMission(false);
    if (missionGenerator) missionGenerator->Initial();
    // The full layout pass is needed because missions may have been added: on a board that was
    // empty it loads the pictures, which UpdateInfo alone does not do.
    UpdateLayout();
}
