/*
 * Keeps templates and assets in two static maps and turns templates into live object trees. Load
 * hands out a reference into the template map, and Instantiate builds from it inside a World
 * batch, placing the tree before the batch closes.
 */
#include "platform/core/Resources.h"

#include <algorithm>
#include <map>

#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace {
std::map<std::string, std::unique_ptr<Template>>& Templates() {
    static std::map<std::string, std::unique_ptr<Template>> templates;
    return templates;
}

// Keeps a batch open while a template is built and placed, so its components wake up with their fields set.
struct BatchScope {
    BatchScope() { World::Get().BeginBatch(); }
    ~BatchScope() { World::Get().EndBatch(); }
};
} // namespace

void Resources::Register(const std::string& path, std::function<GameObject&(World&)> build) {
    // Replacing an entry destroys the old template, so references from an earlier Load become
    // invalid.
    Templates()[path] = std::make_unique<Template>(path, std::move(build));
}

const Template& Resources::Load(const std::string& path) {
    auto it = Templates().find(path);
    if (it == Templates().end()) throw std::out_of_range("Resources::Load: no template at \"" + path + "\"");
    return *it->second;
}

bool Resources::Has(const std::string& path) {
    return Templates().count(path) > 0;
}

std::vector<std::string> Resources::Paths() {
    std::vector<std::string> paths;
    for (const auto& [path, t] : Templates())
        paths.push_back(path);
    return paths;
}

std::string Resources::Key(const std::string& path, const std::type_info& type) {
    // With the type in the key, a mesh and a material can share one path. An asset must be loaded
    // as exactly the type it was registered under.
    return std::string(type.name()) + "|" + path;
}

std::unordered_map<std::string, std::shared_ptr<void>>& Resources::Assets() {
    static std::unordered_map<std::string, std::shared_ptr<void>> assets;
    return assets;
}

void Resources::Clear() {
    Templates().clear();
    Assets().clear();
}

GameObject& Instantiate(const Template& source, glm::vec3 position, glm::quat rotation, Transform* parent) {
    // Declared first so that the batch closes last, even when building throws.
    BatchScope batch;
    GameObject& root = source.Build(World::Get());
    Transform& t = root.transform();
    // The parent is set before the pose, so position and rotation end up as world values whatever
    // the parent's own pose.
    if (parent) t.SetParent(parent, false);
    t.SetPositionAndRotation(position, rotation);
    return root;
}

GameObject& Instantiate(const Template& source, Transform& parent) {
    BatchScope batch;
    GameObject& root = source.Build(World::Get());
    root.transform().SetParent(&parent, false);
    return root;
}
