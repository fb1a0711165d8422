#pragma once
// The loading overlay between scenes.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Animator;
class FillBar;
class GameObject;

// The long-lived loading overlay: every change of scene after the start goes through LoadScene, which
// covers the screen, passes through "LoaderScene" while the next scene is built in the background, and
// uncovers the new scene no sooner than one second of real time after its loading began. One instance
// lives for the whole run of the application; a second copy destroys itself.
class LoadSceneScript : public Behaviour {
public:
    // The scene shown while another one loads.
    static constexpr const char* kLoaderScene = "LoaderScene";

    // The one live overlay.
    static inline Ref<LoadSceneScript> instance;

    // The overlay's animator ("LoaderScreenShow", "LoaderScreenHide"), fetched from the same object.
    Ref<Animator> an;
    // The full-screen background of the overlay; set on the scene object.
    Ref<GameObject> background;
    // The loading indicator shown while the next scene loads; set on the scene object.
    Ref<GameObject> loading;
    // The bar showing how far the next scene has come; set on the scene object (may stay empty).
    Ref<FillBar> progressBar;
    // Real seconds spent waiting since the target scene started loading.
    float t = 0;

    // Becomes the one instance, fetches and disables the animator and survives scene loads (or destroys its
    // object when an instance exists).
    void Awake() override;

    // Leaves the current scene for scene `s` through the loader scene. An unknown scene name throws
    // std::invalid_argument at once; without an overlay the scene is loaded at once.
    static void LoadScene(const std::string& s);

    // Restores the class-construction state (tests).
    static void ResetStatics();

private:
    Sequence LoadSceneSequence(std::string s);
    void ShowProgress(float progress);
};
