#pragma once
#include <memory>
#include <string>

#include "state/Biome.h"
#include "state/RoadType.h"

class Sprite;

// Pictures of the game's 3D models for the office screens: each catalogue car, each room at each level and
// a small view of each mission kind (its landscape and road). Each picture exists from the first time it is
// asked for, empty; RenderAll draws them all once at start-up. Headless nothing is drawn and they stay empty.
namespace ModelPictures {
// Picture sizes in pixels.
inline constexpr int kCarWidth = 512, kCarHeight = 320;
inline constexpr int kRoomWidth = 512, kRoomHeight = 384;
inline constexpr int kMissionWidth = 512, kMissionHeight = 320;
// The picture of the catalogue car `vehicleId`.
std::shared_ptr<Sprite> Car(const std::string& vehicleId);
// The picture of room 1 office, 2 tofu production, 3 storage or 4 garage at a level (1..6).
std::shared_ptr<Sprite> Room(int room, int level);
// The picture of a mission's landscape and road.
std::shared_ptr<Sprite> Mission(RoadType road, Biome biome, bool obstacle, bool traffic);
// Draws every picture (does nothing without a GL context); returns how many were drawn.
int RenderAll();
} // namespace ModelPictures
