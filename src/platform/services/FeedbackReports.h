#pragma once
// The feedback-report service: a player's message, sent with the game's version, a description of the
// device and the recent log lines, as an HTTP POST to the report service of the build's settings. Requests
// run on a thread of their own; their ends are delivered by Update on the frame loop.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
    // Configures the client, replacing an earlier one.
    static void Configure(FeedbackSettings settings);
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
    // whether the service took it (a 2xx answer). Without a service address it fails at once, with a log line.
    void SendReport(const FeedbackReport& report, std::function<void(bool)> done);
    // Delivers the ends of finished requests (once per frame).
    void Update();
    // Waits until every request sent so far has ended (tests, shutting down).
    void WaitForRequests();

    // The URL of a service path for this client's project.
    std::string Endpoint(const std::string& last) const;

private:
    explicit FeedbackReports(FeedbackSettings settings);
    struct Requests;

    FeedbackSettings settings_;
    std::unique_ptr<Requests> requests_;
    std::vector<std::function<void()>> ready_;
};
