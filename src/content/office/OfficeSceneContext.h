#pragma once
#include <functional>

class GameObject;
class OfficeManager;
class Transform;
class UIOfficeManager;
class UIOfficeRoomsPanel;
class UIOfficeTopPanel;

// What "OfficeScene" hands each of its panels: it builds its building, main screen and manager first, then
// lets each panel (one file each in content/office) build itself under `canvas` and fill the manager's field
// with the panel and its refresh operations.
struct OfficeSceneContext {
    // The office canvas (1080 x 1920 reference); panels go under it, above the main screen.
    Transform& canvas;
    // The main screen (top bar, room buttons, actions).
    GameObject& generalCanvas;
    // The panel manager, the building, the room buttons and the top bar.
    UIOfficeManager& manager;
    OfficeManager& officeManager;
    UIOfficeRoomsPanel& roomsPanel;
    UIOfficeTopPanel& topPanel;

    // A click action that calls an operation of the panel manager while it lives ("ShowCanvasLanguage").
    std::function<void()> Call(void (UIOfficeManager::*operation)()) const;
};
