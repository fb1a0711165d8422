#pragma once
#include <memory>

class Mesh;

// The low-poly looks of the office building. Each room is modelled in the same frame: it fills the square
// x in -8..0, z in -8..0 with its open front at z = -8, its floor on y = 0.35 and its ceiling at y = 4.2; the
// building turns each room into its own quarter.
namespace OfficeRoomModels {
// Rooms, in the order of the room buttons.
enum class Room { Office = 1, Tofu = 2, Storage = 3, Garage = 4 };
// Highest level of every room.
inline constexpr int kLevels = 6;
// Height of the floor's top.
inline constexpr float kFloor = 0.35f;
// The walls, floor and window of a room, painted in its colours.
std::shared_ptr<Mesh> Shell(Room room);
// What stands in a room at a level (1..6): more and better furniture with every level.
std::shared_ptr<Mesh> Look(Room room, int level);
// The roof over the whole building, with its sign board.
std::shared_ptr<Mesh> Roof();
// The ground around the building: lawn, the yard in front and a path.
std::shared_ptr<Mesh> Grounds();
// The scaffold that rises around the building during an upgrade, without its crane.
std::shared_ptr<Mesh> Scaffold();
// The crane that swings over the scaffold.
std::shared_ptr<Mesh> Crane();
} // namespace OfficeRoomModels
