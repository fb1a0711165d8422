/*
 * Records custom events, handing each to the installed sink or, when there is none, appending it
 * as a JSON line to a file in the data directory.
 */
#include "platform/services/Analytics.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"

namespace {

Analytics::Sink& CurrentSink() {
    static Analytics::Sink sink;
    return sink;
}

} // namespace

std::string Analytics::ToJsonLine(const std::string& name,
                                  const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& parameter : parameters) {
        // Each value keeps its own JSON type, so a bool becomes true rather than 1. A repeated
        // name keeps its first position but takes the last value.
        std::visit([&](const auto& value) { values[parameter.name] = value; }, parameter.value);
    }
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["time"] = Application::UtcNow();
    line["event"] = name;
    line["parameters"] = std::move(values);
    // An indent of -1 keeps everything on one line, and invalid UTF-8 is replaced instead of
    // making dump throw.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void Analytics::CustomEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    if (CurrentSink()) {
        CurrentSink()(name, parameters);
        return;
    }
    std::filesystem::path path = Application::dataPath() / "analytics.jsonl";
    std::ofstream file(path, std::ios::app | std::ios::binary);
    file << ToJsonLine(name, parameters) << '\n';
    // Flushing before the check brings out write errors that would otherwise stay hidden in the
    // buffer.
    file.flush();
    if (!file) {
        Debug::LogWarning("Analytics: could not record the event " + name + " in " + path.string());
    }
}

void Analytics::SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}

void Analytics::Reset() {
    CurrentSink() = nullptr;
}
