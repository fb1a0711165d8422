#pragma once
#include <optional>

// What kind of machine the game runs on.
enum class DeviceType {
    Unknown,
    Handheld, // a phone or tablet
    Console,
    Desktop,
};

// Facts about the device.
class SystemInfo {
public:
    // The kind of device: a handheld on phone and tablet systems, otherwise a desktop.
    static DeviceType deviceType();
    // Pins the device type (tests), or releases it with nullopt.
    static void SetDeviceTypeOverride(std::optional<DeviceType> type);
};
