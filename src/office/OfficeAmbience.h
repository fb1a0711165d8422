#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class UIOfficeRoomsPanel;

// Lets the ambience loop of the room on show come up and the others fade away, under the office music,
// which it starts with them.
class OfficeAmbience : public Behaviour {
public:
    // The room buttons, which know the room on show.
    Ref<UIOfficeRoomsPanel> roomsPanel;
    // Volume of the loop of the room on show.
    float roomVolume = 0.4f;
    // Volume change per second while fading.
    float fadeSpeed = 0.8f;

    // Starts the music and the four loops, the office's at full room volume.
    void Start() override;
    // Fades the loops toward the room on show.
    void Update() override;
};
