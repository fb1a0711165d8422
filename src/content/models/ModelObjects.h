#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/math/Quat.h"

class GameObject;
class Material;
class Mesh;
class Transform;

// The two steps every model in the content is put together with: a named child placed in its parent, and a
// mesh drawn with a material on an object.
namespace ModelObjects {
// A new object `name` under `parent`, at `position` and `rotation` in the parent's space.
GameObject& Child(Transform& parent, const std::string& name, glm::vec3 position = glm::vec3(0.0f),
                  glm::quat rotation = Quat::identity);
// Gives `object` a filter holding `mesh` and a renderer drawing it with `material`.
void AddMesh(GameObject& object, std::shared_ptr<Mesh> mesh, const std::shared_ptr<Material>& material);
} // namespace ModelObjects
