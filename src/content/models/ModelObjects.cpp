/*
 * Shortens the two repeated steps of assembling a model: hanging a child object under a parent and
 * giving an object something to draw.
 */
#include "content/models/ModelObjects.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace ModelObjects {

GameObject& Child(Transform& parent, const std::string& name, glm::vec3 position, glm::quat rotation) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetParent(&parent, false);
    // Set after the parent, so that position and rotation are read in the parent's space.
    object.transform().SetLocalPositionAndRotation(position, rotation);
    return object;
}

void AddMesh(GameObject& object, std::shared_ptr<Mesh> mesh, const std::shared_ptr<Material>& material) {
    object.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
    object.AddComponent<MeshRenderer>().SetSharedMaterial(material);
}

} // namespace ModelObjects
