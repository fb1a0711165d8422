#pragma once
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

class GameObject;

// A player's finger on the interface, for the autoplay and the tests that play the game: finds a screen
// object by its path, says where on the screen its middle is and whether it can be pressed, and puts a finger
// down and lifts it there. The touches go through the same input path as the touch screen's, so whatever
// covers the button (a message, a loading screen) takes the touch instead, as it would from a player.
class InterfaceTouch {
public:
    // The object at a path from a root object of the active scene ("OfficeInterface/GeneralCanvas"), or
    // nullptr.
    static GameObject* Find(const std::string& path);
    // The middle of an interface object's rectangle, in screen pixels (y up).
    static glm::vec2 Centre(const GameObject& object);
    // Whether the object is shown and, when it is a button, usable: what a player looks for before pressing.
    static bool Pressable(const GameObject* object);
    // A finger goes down at a point (it reaches the interface at the next frame's start).
    static void Down(int64_t finger, glm::vec2 at);
    // The finger is lifted at a point.
    static void Up(int64_t finger, glm::vec2 at);
};
