#pragma once

class SimpleMessageScript;
class Transform;

// Builds a scene's modal message box on a screen canvas: a dimmed layer with a card, the message and an OK
// button that closes it. Build it last on its canvas so that it covers every other window.
namespace MessageBoxBuilder {
// Builds the box under `canvasRoot` (hidden until a message is shown) and returns its component.
SimpleMessageScript& Build(Transform& canvasRoot);
} // namespace MessageBoxBuilder
