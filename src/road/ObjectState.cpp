/*
 * Switches off the whole object it belongs to, itself included.
 */
#include "road/ObjectState.h"

#include "platform/core/GameObject.h"

void ObjectState::DisableObject() {
    gameObject().SetActive(false);
}
