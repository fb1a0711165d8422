#pragma once
// The analytics service: custom events with named parameters.

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

// One named parameter of an analytics event.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::int64_t, double, bool, std::string> value;
};

// Sends custom events. By default each event becomes one JSON line in analytics.jsonl in the data directory:
// {"time":<UTC seconds>,"event":<name>,"parameters":{<name>:<value>,...}} with the parameters in order.
class Analytics {
public:
    // Receives the events instead of the file (another backend, tests).
    using Sink =
        std::function<void(const std::string& name, const std::vector<AnalyticsParameter>& parameters)>;

    // Sends one custom event; a failure to record it is logged, never thrown.
    static void CustomEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
    // Sends events to `sink`; an empty sink restores the JSON lines file.
    static void SetSink(Sink sink);
    // The JSON line the file gets for an event.
    static std::string ToJsonLine(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
    // Restores the class-construction state: events go to the file.
    static void Reset();
};
