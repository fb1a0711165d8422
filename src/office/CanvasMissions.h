#pragma once
// The mission board screen of the office.

#include <memory>
#include <string>
#include <vector>

#include "office/PagedCanvas.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

class Button;
class GameObject;
class MissionGenerator;
class RectTransform;
class Sprite;
class Text;
class UpgradePreviewScript;

// The board where the player pages through the open missions, sees what each asks and pays, and starts a
// run. A mission can be started only when the storage holds its tofu and the active car carries it; the
// notice says which of the two is missing.
class CanvasMissions : public PagedCanvas {
public:
    // Money and tofu in stock; set on the scene object.
    Ref<Text> playerMoney;
    Ref<Text> playerTofu;
    // The selected mission's tofu, the active car's capacity, road length, difficulty, reward and title; set
    // on the scene object.
    Ref<Text> requiredTofuText;
    Ref<Text> carCapacityText;
    Ref<Text> trackLengthText;
    Ref<Text> trackDifficultyText;
    Ref<Text> rewardText;
    Ref<Text> missionTitle;
    // The lock notice's text and the start button's label; set on the scene object.
    Ref<Text> missionAlertText;
    Ref<Text> startMissionText;
    // The board index of the mission shown, and how many missions the board holds.
    int selectedMission = 0;
    int missionsCount = 0;
    // The two sliding pictures of the missions' tracks; set on the scene object.
    Ref<UpgradePreviewScript> currMissionPreview;
    Ref<UpgradePreviewScript> prevMissionPreview;
    // Paging arrows; set on the scene object.
    Ref<GameObject> leftArrow;
    Ref<GameObject> rightArrow;
    // One page dot per mission, made at run time under dotsParent.
    std::vector<Ref<GameObject>> dotNav;
    Ref<RectTransform> dotsParent;
    // Pictures of the selected and the other dots; set on the scene object.
    std::shared_ptr<Sprite> activeDot;
    std::shared_ptr<Sprite> inactiveDot;
    // Tint of the dots.
    Color dotColor = Color::white;
    // Ink of the figures that are fine and of those that lock the mission.
    Color blackText{50.0f / 255, 50.0f / 255, 50.0f / 255, 1};
    Color redText{0.8f, 39.0f / 255, 39.0f / 255, 1};
    // The lock notice and the start button; set on the scene object.
    Ref<GameObject> missionAlert;
    Ref<Button> startMissionButon;
    // Objects shown only while the board has missions, and those shown only while it has none.
    std::vector<Ref<GameObject>> noOrdersHideObjects;
    std::vector<Ref<GameObject>> noOrdersShowObjects;
    // The mission clock; set on the scene object.
    Ref<MissionGenerator> missionGenerator;

    // Fills the labels.
    void Awake() override;
    // Desktop keys: the left and right arrows page like the arrow buttons.
    void Update() override;

    // Money and tofu labels, then the mission (only while the board is shown).
    void UpdateResources();
    // On opening the board: money and tofu labels, the selected mission's picture, then the mission.
    void UpdateLayout();
    // The dots, arrows, figures, colours and lock of the selected mission, or the empty board.
    void UpdateInfo();
    // Right arrow: the next mission slides in from the right.
    void ShowNextMission();
    // Left arrow: the previous mission slides in from the left.
    void ShowPreviousMission();
    void SetupNextUpgrade() override;
    void SetupPreviousUpgrade() override;
    void MoveUpgrade(glm::vec2 start, glm::vec2 cur, int dir) override;
    void StopMoveUpgrade(int dir) override;
    // Start button: takes the mission's tofu from the storage and leaves for the run.
    void RunMission();
    // Rewarded video: up to three new missions at once.
    void MissionAdReward();

    // Whether the selected mission can be started now.
    bool CanStartSelectedMission() const;
    // The localization key of a road length: short, middle or long.
    static const char* TrackLengthKey(int length);
    // The localization key of a difficulty: easy, normal or hard.
    static const char* TrackDifficultyKey(int difficulty);

private:
    void SetPicture(UpgradePreviewScript* preview, int mission);
    void UpdateDots();
    static void SetActive(const Ref<GameObject>& object, bool active);

    // Set once a run was started, so a second press cannot spend the tofu again while the scene changes.
    bool missionStarted_ = false;
};
