/*
 * Moves SDL's pending events into Input, then lets Input process them, and registers that step
 * with the engine unless it is already there. Gamepads start separately, and not in a headless
 * run.
 */
#include "platform/input/InputSystem.h"

#include <memory>

#include <SDL2/SDL.h>

#include "platform/core/Engine.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"

void InputSystem::PollEvents() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            Input::Enqueue(event);
    }
    // Stays outside the video check, so Input's queue is processed even without SDL video.
    Input::ProcessEvents();
}

void InputSystem::Reset() {
    Input::Reset();
    Screen::Reset();
}

void Input::Install() {
    if (Engine::FindSystem<InputSystem>()) return;
    Engine::AddSystem(std::make_unique<InputSystem>(), InputSystem::kOrder);
}

void Input::StartGamepads() {
    if (Engine::headless()) return;
    Gamepad::StartDevices();
}
