#include "content/office/OfficeSceneContext.h"

#include "office/UIOfficeManager.h"
#include "platform/core/Ref.h"

std::function<void()> OfficeSceneContext::Call(void (UIOfficeManager::*operation)()) const {
    Ref<UIOfficeManager> ref = &manager;
    return [ref, operation] {
        if (ref) (ref.get()->*operation)();
    };
}
