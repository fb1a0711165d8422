#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit.h"

// A tree or rock beside the road (tag "external_simple_object"). Once the ground under it has been flattened
// it drops onto the final ground, or leaves the scene if it ended up standing on the road.
class RoadExternalObject : public Behaviour {
public:
    // What the object is; set on the template, read by nothing.
    enum class ObjectT { Tree = 0, Rock = 1 };

    // Caches the object's own transform.
    void Awake() override;
    // Parks the object at (-1500, -1500, -1500) when the road or a layer-22 object is below it, otherwise
    // sets its height to the terrain's under it; over empty space it stays as it is.
    void PutOnGround();

    // Tree or rock.
    ObjectT ObjectType = ObjectT::Tree;

private:
    Ref<Transform> thisTransform_;
    RaycastHit hit_;
};
