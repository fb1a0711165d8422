#pragma once

class RoadGenerator;

// The templates of the road and the ground: road segments and verges per biome and road kind, the ground
// segments, markings, lampposts, signs, billboards, obstacles, pickups, the finish line, trees and rocks per
// biome and the target houses. Layers and surfaces: road and verges 13, ground 12; trees, rocks, lampposts
// and signs 18 (they hurt the cargo above a relative speed of 3), obstacles 19 (they always hurt),
// billboards, houses and the finish posts 22 (no tree stands on them). Static friction: road 1, verge loose
// ground 5.5, terrain exactly 5.2.
namespace RoadTemplates {
// Registers every template under its resource path; safe to call more than once.
void Register();
// Sets the templates the road generator expects on its scene object.
void SetOnGenerator(RoadGenerator& road);

// Resource paths of the templates set on the scene object.
inline constexpr const char* kBillboard = "RoadObjects/Billboard";
inline constexpr const char* kRoadSigns[3] = {"RoadObjects/RoadSignCurve", "RoadObjects/RoadSignLimit",
                                              "RoadObjects/RoadSignDirection"};
inline constexpr const char* kRoadDamage = "RoadObjects/RoadDamage";
inline constexpr const char* kRoadRepairSign = "RoadObjects/RoadRepairSign";
inline constexpr const char* kObstacleTree = "RoadObjects/ObstacleTree";
inline constexpr const char* kObstacleRock = "RoadObjects/ObstacleRock";
inline constexpr const char* kCoin = "RoadObjects/Coin";
inline constexpr const char* kStar = "RoadObjects/Star";
inline constexpr const char* kFinishLine = "RoadObjects/FinishLine";
inline constexpr const char* kRoadsideRock = "Nature/RoadsideRock";
} // namespace RoadTemplates
