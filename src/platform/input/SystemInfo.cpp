/*
 * Tells handhelds from desktops by the exact platform name SDL reports; an override wins until it
 * is released.
 */
#include "platform/input/SystemInfo.h"

#include <SDL2/SDL_platform.h>
#include <cstring>

namespace {
std::optional<DeviceType> overrideType;
}

DeviceType SystemInfo::deviceType() {
    if (overrideType) return *overrideType;
    const char* platform = SDL_GetPlatform();
    if (std::strcmp(platform, "Android") == 0 || std::strcmp(platform, "iOS") == 0)
        return DeviceType::Handheld;
    // Any other name counts as a desktop, so Console and Unknown come only from an override.
    return DeviceType::Desktop;
}

void SystemInfo::SetDeviceTypeOverride(std::optional<DeviceType> type) {
    overrideType = type;
}
