#pragma once
#include <memory>

class Mesh;

// Small low-poly pickups: a gold coin and a star, standing upright and facing along z.
class PickupMeshes {
public:
    // A coin of the given radius.
    static std::shared_ptr<Mesh> Coin(float radius);
    // A five-pointed star of the given outer radius.
    static std::shared_ptr<Mesh> Star(float radius);
};
