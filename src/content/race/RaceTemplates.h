#pragma once
#include <vector>

class Template;

// The race's own templates: the three traffic car kinds and the tofu box. Traffic cars stand on collision
// layer 16 with a solid body on their root (the tag the crash test reads sits there), a front sensor above
// the road surface, the centre-of-mass child and the alarm lights.
namespace RaceTemplates {
// Registers every template under its resource path; safe to call more than once.
void Register();
// The three traffic car kinds, for the road generator's trafficCars.
std::vector<const Template*> TrafficCars();

// Resource paths.
inline constexpr const char* kTrafficCars[3] = {"TrafficCars/Hatchback", "TrafficCars/Van",
                                                "TrafficCars/PickupTruck"};
inline constexpr const char* kTofuBox = "RaceObjects/TofuBox";
// Collision layer of traffic cars.
inline constexpr int kTrafficLayer = 16;
} // namespace RaceTemplates
