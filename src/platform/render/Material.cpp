/*
 * Creates the fallback material on the first call and returns that same object afterwards, so
 * changing it affects every renderer that uses it.
 */
#include "platform/render/Material.h"

const std::shared_ptr<Material>& Material::defaultMaterial() {
    static const std::shared_ptr<Material> material = std::make_shared<Material>("Default");
    return material;
}
