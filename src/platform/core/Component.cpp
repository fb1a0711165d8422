/*
 * Answers name, tag and transform requests from the owning object, numbers component classes for
 * quick type lookups, and tells the world when enabled changes.
 */
#include "platform/core/Component.h"

#include <typeindex>
#include <unordered_map>

#include "platform/core/Transform.h"
#include "platform/core/World.h"

Component::~Component() = default;

int Component::IndexOfType(const std::type_info& type) {
    static std::unordered_map<std::type_index, int> indices;
    // The size is taken before the insertion, so classes get 0, 1, 2 in the order first asked
    // about, and a known class keeps its number.
    auto [it, added] = indices.try_emplace(std::type_index(type), static_cast<int>(indices.size()));
    return it->second;
}

Transform& Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::name() const {
    return gameObject_->name();
}

void Component::SetName(std::string name) {
    gameObject_->SetName(std::move(name));
}

bool Component::CompareTag(const std::string& tag) const {
    return gameObject_->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    World::Get().RefreshLive(*this, false);
}
