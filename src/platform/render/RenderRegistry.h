#pragma once
#include <algorithm>
#include <vector>

class Renderer;
class Camera;
class Light;
class PostProcessVolume;
class ParticleSystem;
class TrailRenderer;

// The live render components, kept by the components themselves as they become live and stop being so. The
// renderer walks these lists instead of searching the scene every frame.
class RenderRegistry {
public:
    // Every live renderer (mesh, particle, trail, sprite, text).
    static std::vector<Renderer*>& renderers();
    // Every live camera.
    static std::vector<Camera*>& cameras();
    // Every live light.
    static std::vector<Light*>& lights();
    // Every live post-processing volume.
    static std::vector<PostProcessVolume*>& volumes();
    // Every live particle system (simulated each frame).
    static std::vector<ParticleSystem*>& particleSystems();
    // Every live trail (it records its path each frame).
    static std::vector<TrailRenderer*>& trails();

    // Adds or removes an entry of a list.
    template <class T> static void Set(std::vector<T*>& list, T* item, bool present) {
        auto it = std::find(list.begin(), list.end(), item);
        if (present && it == list.end()) list.push_back(item);
        if (!present && it != list.end()) list.erase(it);
    }
};
