#pragma once
// The feedback-report service: a player's message, sent with the game's version, a description of the
// device and the recent log lines, as an HTTP POST to the report service of the build's settings. Requests
// go through a replaceable transport; their ends are delivered by Update on the frame loop. A report that
// cannot be sent (no service configured, no network, an error of the service) is kept in the outbox folder
// of the data directory and sent when the client starts and after the next report that goes through.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/FeedbackTransport.h"

// A report as it is sent.
struct FeedbackReport {
    std::string projectIdentifier;
    std::string summary;
    std::string appVersion;
    std::string device;
    std::string operatingSystem;
    std::int64_t createdUtc = 0;
    std::vector<std::string> logLines;

    // The report's JSON body.
    std::string ToJson() const;
};

// How the report client records and where it sends.
struct FeedbackSettings {
    std::string baseUrl;           // the report service, e.g. https://reports.example.org (empty: none)
    std::string projectIdentifier; // the game's project at the service
    int framesPerMeasure = 60;
    int maximumEventCount = 100;
    int maximumMeasureCount = 300;
    int maximumScreenshotCount = 10;
    bool selfReporting = false;
    bool sendEventsToAnalytics = false;
};

class FeedbackReports {
public:
    // The client in use, or null before one is configured.
    static FeedbackReports* current();
    // Configures the client with the desktop HTTP transport, replacing an earlier one, and sends the reports
    // kept in the outbox.
    static void Configure(FeedbackSettings settings);
    // The same with another transport.
    static void Configure(FeedbackSettings settings, std::unique_ptr<FeedbackTransport> transport);
    // The outbox folder: Application::dataPath() / "feedback-outbox".
    static std::filesystem::path OutboxPath();
    // The reports waiting in the outbox, oldest first.
    static std::vector<std::filesystem::path> KeptReports();
    // Largest kept report that is sent again; a longer file is not one the game wrote.
    static constexpr std::size_t kMaxKeptReportBytes = 1 << 20;
    // The settings of the build: SOYROAD_FEEDBACK_URL and SOYROAD_FEEDBACK_PROJECT.
    static FeedbackSettings BuildDefaults();
    // No client (tests).
    static void Reset();

    ~FeedbackReports();
    FeedbackReports(const FeedbackReports&) = delete;
    FeedbackReports& operator=(const FeedbackReports&) = delete;

    const FeedbackSettings& settings() const { return settings_; }

    // Posts the liveness ping (the JSON string "Ping") to .../api/userreporting/projects/{project}/ping;
    // its end is ignored.
    void Ping();
    // Makes a report of the current state: version, device, recent log lines; `created` gets it on the
    // next Update.
    void CreateReport(std::function<void(FeedbackReport&)> created);
    // Sends a report to .../api/userreporting/projects/{project}/reports; `done` tells on a later Update
    // whether the service took it (a 2xx answer). One it did not take is kept in the outbox, with a log line;
    // without a service address that happens at once.
    void SendReport(const FeedbackReport& report, std::function<void(bool)> done);
    // Sends every report of the outbox that is not on its way already; each one taken is removed.
    void SendKeptReports();
    // Delivers the ends of finished requests (once per frame).
    void Update();
    // Waits until every request sent so far has ended (tests, shutting down).
    void WaitForRequests();

    // The URL of a service path for this client's project.
    std::string Endpoint(const std::string& last) const;

private:
    FeedbackReports(FeedbackSettings settings, std::unique_ptr<FeedbackTransport> transport);
    struct Finished;
    // Writes `body` into the outbox; its path, or nothing (with a log line) when it could not be written.
    static std::optional<std::filesystem::path> Keep(const std::string& body);
    static void LogUnsent(const std::string& why, bool kept);
    // Posts a report to `url`. Once the service took it, its kept copy (when there is one) is removed;
    // `finish` then runs in the frame loop with the outcome, the copy no longer counted as on its way.
    void Post(const std::string& url, std::string body, std::optional<std::filesystem::path> kept,
              std::function<void(bool ok, const std::string& error)> finish);

    FeedbackSettings settings_;
    // Shared with the transport's callbacks, and declared before it: the transport finishes its requests
    // into it when it is destroyed.
    std::shared_ptr<Finished> finished_;
    std::unique_ptr<FeedbackTransport> transport_;
    std::vector<std::function<void()>> ready_;
    std::vector<std::filesystem::path> sending_; // kept reports on their way
};
