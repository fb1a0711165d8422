#pragma once
// The picture of a house ad: a full-screen promotion of one of the game's cars on one of its roads.

namespace HouseAdScreen {
// Makes the rewarded-video service show this promotion.
void Register();
} // namespace HouseAdScreen
