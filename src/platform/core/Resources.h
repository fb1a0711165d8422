#pragma once
#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class GameObject;
class Transform;
class World;

// A named factory that builds a fresh object tree; what an editor would keep as a prefab.
class Template {
public:
    // A template that builds with the given function.
    Template(std::string path, std::function<GameObject&(World&)> build)
        : path_(std::move(path)), build_(std::move(build)) {}
    // The resource path the template is registered under.
    const std::string& path() const { return path_; }
    // Builds a new object tree and returns its root (Instantiate places it and wakes it up).
    GameObject& Build(World& world) const { return build_(world); }

private:
    std::string path_;
    std::function<GameObject&(World&)> build_;
};

// The registry of templates and other assets by resource path ("Meshes/RoadSegmentTwoWay").
class Resources {
public:
    // Registers a template under path, replacing an earlier one.
    static void Register(const std::string& path, std::function<GameObject&(World&)> build);
    // The template registered under path; an unknown path throws std::out_of_range naming it.
    static const Template& Load(const std::string& path);
    // Whether a template is registered under path.
    static bool Has(const std::string& path);
    // Every registered template path, sorted.
    static std::vector<std::string> Paths();

    // Registers an asset of type T (a material, a mesh, a clip) under path.
    template <class T> static void RegisterAsset(const std::string& path, std::shared_ptr<T> asset) {
        Assets()[Key(path, typeid(T))] = std::shared_ptr<void>(std::move(asset));
    }
    // The asset of type T under path; unknown paths throw std::out_of_range naming the path.
    template <class T> static std::shared_ptr<T> LoadAsset(const std::string& path) {
        auto it = Assets().find(Key(path, typeid(T)));
        if (it == Assets().end())
            throw std::out_of_range("Resources::LoadAsset: no asset at \"" + path + "\"");
        return std::static_pointer_cast<T>(it->second);
    }
    // Forgets every template and asset (content registers them again).
    static void Clear();

private:
    static std::string Key(const std::string& path, const std::type_info& type);
    static std::unordered_map<std::string, std::shared_ptr<void>>& Assets();
};

// Builds a template at a world position and rotation, optionally under a parent, and wakes it up.
GameObject& Instantiate(const Template& source, glm::vec3 position = glm::vec3(0.0f),
                        glm::quat rotation = glm::quat(1, 0, 0, 0), Transform* parent = nullptr);
// Builds a template under a parent, keeping the template's local pose.
GameObject& Instantiate(const Template& source, Transform& parent);
