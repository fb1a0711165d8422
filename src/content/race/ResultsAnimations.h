#pragma once
#include <memory>

class AnimationClip;
class AnimatorController;

// The animations of the results window: the window itself, the level-up arrow, the star and coin notices,
// the delivery scene with its car, and the all-delivered bonus. Paths name the children the results window
// builder makes.
namespace ResultsAnimations {
// Name of the delivery car's float parameter that speeds up its throws.
inline constexpr const char* kThrowSpeed = "tofu_box_throw_speed";
// Height of the delivery scene's ground line from the scene's centre, where the car, house and trash box
// stand.
inline constexpr float kGroundY = -45;
// "RaceCompleteWindowShow", "TotalValuePulse" and "RaceCompleteButtonsShow" on the window.
std::shared_ptr<const AnimatorController> RaceCompleteWindow();
// "LvlUpArrow" on the level-up arrow.
std::shared_ptr<const AnimatorController> LvlUpArrow();
// "BonusNoticeShow" and "BonusNoticeHide" on a star or coin notice.
std::shared_ptr<const AnimatorController> BonusNotice();
// "RaceCompleteTofuShowHouse", "RaceCompleteTofuShowTrashbox" and "RaceCompleteTofuExit" on the delivery
// scene (its children "House", "Trash" and "Car").
std::shared_ptr<const AnimatorController> DeliveryGroup();
// "RaceCompleteTofuBoxThrow" (its speed follows kThrowSpeed) and "RaceCompleteCarAnimation" on the car.
std::shared_ptr<const AnimatorController> DeliveryCar();
// The "RewardForDeliveredTofu" clip of the all-delivered bonus.
std::shared_ptr<const AnimationClip> RewardForDeliveredTofu();
} // namespace ResultsAnimations
