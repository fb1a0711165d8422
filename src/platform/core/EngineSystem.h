#pragma once

class GameObject;
class Scene;

// An engine module that takes part in the frame loop (input, physics, animation, rendering, audio).
// Each hook runs at its place in the frame; see Engine::Frame.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Start of the frame: read the window's events and the input devices.
    virtual void PollEvents() {}
    // After the FixedUpdate of all behaviours, once per fixed step: the physics step and its callbacks.
    virtual void FixedStep() {}
    // After LateUpdate: animators, interface layout.
    virtual void AfterLateUpdate() {}
    // Draws the frame (reads the scene, never changes it).
    virtual void Render() {}
    // After the end-of-frame destroys and scene changes.
    virtual void EndFrame() {}
    // A scene is being torn down; drop what was kept for it.
    virtual void OnSceneUnloading(Scene& scene) { (void)scene; }
    // A scene was loaded and its objects woke up.
    virtual void OnSceneLoaded(Scene& scene) { (void)scene; }
    // An object tree was moved to the set that survives scene loads (its transforms did not change).
    virtual void OnMovedToPersistent(GameObject& root) { (void)root; }
    // Back to the state of a fresh start (tests).
    virtual void Reset() {}
};
