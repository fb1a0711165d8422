#pragma once

class GameObject;

// The office scene's sound object: the office audio manager with its cues, the four room ambience loops and
// the office music. The office scene builder creates it once per office scene.
namespace OfficeAudio {
// Creates the object, with every source and clip set, in the scene being built.
GameObject& Create();
} // namespace OfficeAudio
