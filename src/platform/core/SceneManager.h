#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"

class Scene;

// A scene loading in the background. Its progress stops at 0.9 until activation is allowed.
class AsyncOperation {
public:
    // 0 when requested, 0.9 once built, 1 once active.
    float progress() const { return progress_; }
    // Whether the scene has been activated.
    bool isDone() const { return done_; }
    // Whether the scene may become active as soon as it is built.
    bool allowSceneActivation() const { return allowActivation_; }
    // Allows or holds back the activation.
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    // The name of the scene being loaded.
    const std::string& sceneName() const { return sceneName_; }

private:
    friend class SceneManager;
    std::string sceneName_;
    Scene* staging_ = nullptr;
    float progress_ = 0;
    bool done_ = false;
    bool allowActivation_ = true;
    bool built_ = false;
};

// Registered scene builders and the changes between scenes.
class SceneManager {
public:
    // Registers the builder of a scene under its name, replacing an earlier one.
    static void RegisterScene(const std::string& name, std::function<void(Scene&)> builder);
    // Whether a scene of this name is registered.
    static bool HasScene(const std::string& name);
    // Replaces the active scene at once (the objects that survive loads stay); an unknown name throws.
    static void LoadScene(const std::string& name);
    // Starts loading a scene in the background; it is built in a later frame and activated once allowed.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // The active scene.
    static Scene& GetActiveScene();
    // Raised after a scene has been loaded and its objects woke up.
    static Event<Scene&>& sceneLoaded();

    // Engine use: advances background loads; once per frame at its end.
    static void Update();
    // Forgets background loads (the registered builders stay).
    static void Reset();
};
