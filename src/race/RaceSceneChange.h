#pragma once
#include <functional>
#include <string>

// How the race scene leaves for another scene (a restart of the run, the return to the office): through the
// loading overlay. Everything in the race that changes the scene goes through here, so the way scenes are
// loaded is chosen in one place.
class RaceSceneChange {
public:
    // A way of loading a scene by name.
    using Loader = std::function<void(const std::string&)>;
    // Leaves the current scene for the scene `name`.
    static void LoadScene(const std::string& name);
    // Replaces the way scenes are loaded (tests); an empty loader restores the game's own.
    static void SetLoader(Loader loader);
    // Restores the game's own loader.
    static void ResetStatics();

private:
    static void DefaultLoad(const std::string& name);
    static inline Loader loader;
};
