#pragma once
#include <memory>
#include <optional>

#include "platform/render/Bloom.h"

// A set of post-effect settings shared by volumes. It may hold bloom settings or not.
class PostProcessProfile {
public:
    // The bloom settings, or nullptr when the profile has none.
    Bloom* TryGetBloom() { return bloom_ ? &*bloom_ : nullptr; }
    // The bloom settings, or nullptr when the profile has none.
    const Bloom* TryGetBloom() const { return bloom_ ? &*bloom_ : nullptr; }
    // Adds bloom settings (or returns the existing ones).
    Bloom& AddBloom() {
        if (!bloom_) bloom_.emplace();
        return *bloom_;
    }
    // Removes the bloom settings.
    void RemoveBloom() { bloom_.reset(); }

private:
    std::optional<Bloom> bloom_;
};
