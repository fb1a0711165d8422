#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

class GameObject;

// Per-scene data that an engine module keeps (the physics world of the scene, for instance).
class SceneModule {
public:
    virtual ~SceneModule() = default;
};

// A loaded scene: its name and the root objects that belong to it. The objects that survive scene loads
// belong to the persistent scene.
class Scene {
public:
    explicit Scene(std::string name, bool persistent = false)
        : name_(std::move(name)), persistent_(persistent) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // The scene's registered name ("DontDestroyOnLoad" for the persistent set).
    const std::string& name() const { return name_; }
    // Whether the scene is loaded and running (false while it is still being loaded in the background).
    bool isLoaded() const { return live_; }
    // Whether this is the set of objects that survive scene loads.
    bool isPersistent() const { return persistent_; }
    // The scene's root objects, in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;

    // The module of type T of this scene, created on first use.
    template <class T> T& GetOrAddModule() {
        auto& slot = modules_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<T>();
        return static_cast<T&>(*slot);
    }
    // The module of type T, or nullptr when the scene has none.
    template <class T> T* FindModule() const {
        auto it = modules_.find(std::type_index(typeid(T)));
        return it == modules_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    friend class World;
    std::string name_;
    bool persistent_;
    bool live_ = false;
    std::unordered_map<std::type_index, std::unique_ptr<SceneModule>> modules_;
};
