/*
 * Collects player feedback into reports, posts them to a web service and keeps each on disk until
 * it is accepted. SendReport writes the report to the outbox, then Post hands it to the transport,
 * whose callback may run on another thread: there the file of an accepted report is removed, and
 * the rest is queued in Finished. Update, called on the frame loop, runs those queued calls and
 * the ones in ready_. Kept files are tried again by SendKeptReports, after Configure and after a
 * successful SendReport. sending_ lists the files in flight and is touched only on the frame loop.
 */
#include "platform/services/FeedbackReports.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/BuildInfo.h"
#include "platform/core/Debug.h"
#include "platform/input/SystemInfo.h"
#ifdef __EMSCRIPTEN__
#include "platform/services/FeedbackTransportWeb.h"
#else
#include "platform/services/CurlFeedbackTransport.h"
#endif
#include "platform/storage/DataFile.h"

namespace {
// Holds the one service in use; null before Configure and after Reset, so users of current() must
// check.
std::unique_ptr<FeedbackReports>& Current() {
    static std::unique_ptr<FeedbackReports> current;
    return current;
}

constexpr std::size_t kLogLinesInReport = 100;
// Reports kept at most: a player never writes this many, a loop that makes reports cannot fill the disk.
constexpr int kMaxKeptReports = 200;
} // namespace

// The ends of requests, handed over by the transport from any thread and run on the frame loop.
struct FeedbackReports::Finished {
    std::mutex mutex;
    std::vector<std::function<void()>> calls;

    void Add(std::function<void()> call) {
        std::lock_guard lock(mutex);
        calls.push_back(std::move(call));
    }
};

std::string FeedbackReport::ToJson() const {
    nlohmann::json doc = {{"projectIdentifier", projectIdentifier},
                          {"summary", summary},
                          {"appVersion", appVersion},
                          {"device", device},
                          {"operatingSystem", operatingSystem},
                          {"createdUtc", createdUtc},
                          {"logs", logLines}};
    // Log lines and player text may hold invalid UTF-8, which would make dump throw by default;
    // such bytes are replaced instead.
    return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

FeedbackReports* FeedbackReports::current() {
    return Current().get();
}

FeedbackSettings FeedbackReports::BuildDefaults() {
    FeedbackSettings settings;
    settings.baseUrl = BuildInfo::feedbackUrl;
    settings.projectIdentifier = BuildInfo::feedbackProject;
    return settings;
}

void FeedbackReports::Configure(FeedbackSettings settings) {
#ifdef __EMSCRIPTEN__
    Configure(std::move(settings), std::make_unique<FeedbackTransportWeb>());
#else
    Configure(std::move(settings), std::make_unique<CurlFeedbackTransport>());
#endif
}

void FeedbackReports::Configure(FeedbackSettings settings, std::unique_ptr<FeedbackTransport> transport) {
    // The old service goes first, and its transport with it, so two services never work on the
    // outbox at the same time and reports delivered by the old one are gone before the new one
    // lists the files.
    Current().reset();
    Current().reset(new FeedbackReports(std::move(settings), std::move(transport)));
    // Reports kept by an earlier run go out as soon as there is a service to take them.
    Current()->SendKeptReports();
}

void FeedbackReports::Reset() {
    Current().reset();
}

FeedbackReports::FeedbackReports(FeedbackSettings settings, std::unique_ptr<FeedbackTransport> transport)
    : settings_(std::move(settings)), finished_(std::make_shared<Finished>()),
      transport_(std::move(transport)) {
    // Endpoint adds its own slash, so "host/base//" is cut to "host/base". A setting of only
    // slashes ends up empty, which counts as no service.
    while (!settings_.baseUrl.empty() && settings_.baseUrl.back() == '/')
        settings_.baseUrl.pop_back();
}

FeedbackReports::~FeedbackReports() {
    // Requests still on their way end first: a report the service took is no longer kept.
    transport_.reset();
}

std::string FeedbackReports::Endpoint(const std::string& last) const {
    // The project identifier is a setting; escaped so that it can only ever name one path segment.
    std::string project;
    // The bytes are read as unsigned so that each one prints as exactly two hex digits and fits
    // the four-character buffer: '%', two digits and the terminator. "a b/c" becomes "a%20b%2Fc".
    for (unsigned char c : settings_.projectIdentifier) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            project += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            project += escaped;
        }
    }
    return settings_.baseUrl + "/api/userreporting/projects/" + project + "/" + last;
}

void FeedbackReports::Ping() {
    if (settings_.baseUrl.empty()) return;
    std::string url = Endpoint("ping");
    transport_->Post(url, "\"Ping\"", [finished = finished_, url](bool ok, const std::string& error) {
        // Logged from Update rather than here, since this callback may be on the transport's
        // thread. A ping that succeeds leaves no trace.
        if (!ok) finished->Add([url, error] { Debug::LogWarning("Feedback: " + url + ": " + error); });
    });
}

void FeedbackReports::CreateReport(std::function<void(FeedbackReport&)> created) {
    FeedbackReport report;
    report.projectIdentifier = settings_.projectIdentifier;
    report.appVersion = Application::version();
    report.device = SystemInfo::deviceType() == DeviceType::Handheld ? "handheld" : "desktop";
    report.operatingSystem = "Linux";
    report.createdUtc = Application::UtcNow();
    const std::vector<std::string>& lines = Debug::recentLines();
    std::size_t from = lines.size() > kLogLinesInReport ? lines.size() - kLogLinesInReport : 0;
    report.logLines.assign(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end());
    // The report is filled in now, but created receives it only at the next Update. It gets a
    // reference it may edit, hence the mutable lambda.
    ready_.push_back(
        [report = std::move(report), created = std::move(created)]() mutable { created(report); });
}

std::filesystem::path FeedbackReports::OutboxPath() {
    return Application::dataPath() / "feedback-outbox";
}

std::vector<std::filesystem::path> FeedbackReports::KeptReports() {
    std::vector<std::filesystem::path> kept;
    std::error_code error;
    // An outbox that does not exist yet sets error and yields an empty range, so the result is
    // simply empty. Files with another extension are passed over.
    for (const auto& entry : std::filesystem::directory_iterator(OutboxPath(), error))
        if (entry.is_regular_file(error) && entry.path().extension() == ".json") kept.push_back(entry.path());
    // Directory order is unspecified; the zero-padded names make sorting by path the same as
    // sorting by time.
    std::sort(kept.begin(), kept.end());
    return kept;
}

std::optional<std::filesystem::path> FeedbackReports::Keep(const std::string& body) {
    std::filesystem::path outbox = OutboxPath();
    try {
        // At 200 waiting files the new report is not written: the throw lands in the handler below
        // and the caller gets nothing. SendReport still tries to post such a report, but has no
        // file to fall back on.
        if (KeptReports().size() >= static_cast<std::size_t>(kMaxKeptReports))
            throw std::runtime_error(std::to_string(kMaxKeptReports) + " reports are waiting already");
        std::filesystem::create_directories(outbox);
        // Named by their moment and a number, so that they are sent in the order they were written.
        std::filesystem::path path;
        // Two reports of the same moment differ in n. At moment 1234 the first is
        // 00000000000000001234-0000.json and the next ends in -0001, so it sorts after the first.
        for (int n = 0;; ++n) {
            char name[64];
            std::snprintf(name, sizeof name, "%020lld-%04d.json",
                          static_cast<long long>(Application::UtcNow()), n);
            path = outbox / name;
            std::error_code error;
            if (!std::filesystem::exists(path, error)) break;
        }
        DataFile::WriteAtomically(path, std::vector<std::uint8_t>(body.begin(), body.end()));
        return path;
    } catch (const std::exception& error) {
        Debug::LogError("Feedback: the report could not be kept in " + outbox.string() + " (" + error.what() +
                        ")");
        return std::nullopt;
    }
}

void FeedbackReports::LogUnsent(const std::string& why, bool kept) {
    if (kept) {
        Debug::LogWarning("Feedback: " + why + "; the report is kept in " + OutboxPath().string() +
                          " and sent when the service can be reached");
    } else {
        Debug::LogError("Feedback: " + why + "; the report could not be kept and is lost");
    }
}

void FeedbackReports::SendReport(const FeedbackReport& report, std::function<void(bool)> done) {
    std::string body = report.ToJson();
    // Kept before it is sent and removed once the service took it: a report is never lost, not even to a
    // game that is closed or killed while it is on its way.
    std::optional<std::filesystem::path> kept = Keep(body);
    if (settings_.baseUrl.empty()) {
        LogUnsent("no report service is configured (SOYROAD_FEEDBACK_URL)", kept.has_value());
        // Answered at the next Update, not from inside this call, so done runs at the same point
        // of the frame as for a report that was really sent.
        ready_.push_back([done = std::move(done)] { done(false); });
        return;
    }
    std::string url = Endpoint("reports");
    Post(url, std::move(body), kept, [url, kept, done = std::move(done)](bool ok, const std::string& error) {
        if (!ok) {
            LogUnsent(url + ": " + error, kept.has_value());
        } else if (FeedbackReports* self = FeedbackReports::current()) {
            // The service is back: what waited goes out after this one.
            self->SendKeptReports();
        }
        if (done) done(ok);
    });
}

void FeedbackReports::Post(const std::string& url, std::string body,
                           std::optional<std::filesystem::path> kept,
                           std::function<void(bool ok, const std::string& error)> finish) {
    // Until its entry is erased, SendKeptReports passes this file over; otherwise a report still
    // on its way could be posted twice.
    if (kept) sending_.push_back(*kept);
    transport_->Post(
        url, body,
        [finished = finished_, kept, finish = std::move(finish)](bool ok, const std::string& error) {
            if (ok && kept) {
                std::error_code ignored;
                // Removed right in the transport's callback, not in the queued call: if the
                // service is destroyed before another Update, queued calls are dropped, and a
                // delivered report left on disk would be sent again by the next run.
                std::filesystem::remove(*kept, ignored);
            }
            finished->Add([kept, finish, ok, error] {
                // Looked up when the call runs instead of capturing this, as the service may have
                // been reset or replaced by then.
                FeedbackReports* self = FeedbackReports::current();
                // Comes before finish, which may call SendKeptReports; a file whose post failed is
                // then free to be tried again. The entry outlasts the file's removal, so a listing
                // made in between skips it.
                if (self && kept) std::erase(self->sending_, *kept);
                finish(ok, error);
            });
        });
}

// Oldest first, and every waiting file is queued at once. A file that cannot be read is logged and
// stays where it is.
void FeedbackReports::SendKeptReports() {
    if (settings_.baseUrl.empty()) return;
    std::string url = Endpoint("reports");
    for (const std::filesystem::path& path : KeptReports()) {
        if (std::find(sending_.begin(), sending_.end(), path) != sending_.end()) continue;
        std::vector<std::uint8_t> bytes;
        try {
            bytes = DataFile::ReadAll(path, kMaxKeptReportBytes);
        } catch (const std::exception& error) {
            Debug::LogWarning("Feedback: the kept report " + path.string() + " cannot be read (" +
                              error.what() + ")");
            continue;
        }
        Post(url, std::string(bytes.begin(), bytes.end()), path,
             [path, url](bool ok, const std::string& error) {
                 if (ok)
                     Debug::Log("Feedback: sent the kept report " + path.filename().string());
                 else
                     Debug::LogWarning("Feedback: " + url + ": " + error + "; " + path.string() +
                                       " waits for the next try");
             });
    }
}

void FeedbackReports::Update() {
    std::vector<std::function<void()>> finished;
    {
        // The lock covers only the swap. Run under it, a call that led to Finished::Add on this
        // thread would deadlock.
        std::lock_guard lock(finished_->mutex);
        finished.swap(finished_->calls);
    }
    std::vector<std::function<void()>> ready;
    // Calls may queue new ones, for instance when a created callback sends its report. Those go
    // into the emptied ready_ and wait for the next Update, leaving the loop's vector untouched.
    // From here on only local vectors are used, so a call may even reset the service.
    ready.swap(ready_);
    for (auto& call : ready)
        call();
    for (auto& call : finished)
        call();
}

// Waits for the transport alone. The done callbacks of the finished requests are then still queued
// and need an Update to run.
void FeedbackReports::WaitForRequests() {
    transport_->Wait();
}
