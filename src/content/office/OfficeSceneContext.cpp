/*
 * Delegates to UiKit, supplying the context's manager so callers pass only the operation.
 */
#include "content/office/OfficeSceneContext.h"

#include "content/ui/UiKit.h"
#include "office/UIOfficeManager.h"

std::function<void()> OfficeSceneContext::Call(void (UIOfficeManager::*operation)()) const {
    return UiKit::Call(manager, operation);
}
