#include "platform/services/FeedbackReports.h"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#endif

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/core/BuildInfo.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/input/SystemInfo.h"

namespace {
std::unique_ptr<FeedbackReports>& Current() {
    static std::unique_ptr<FeedbackReports> current;
    return current;
}

constexpr std::size_t kLogLinesInReport = 100;

#ifndef __EMSCRIPTEN__
size_t DiscardBody(char*, size_t size, size_t count, void*) {
    return size * count;
}

// One POST of a JSON body; true on a 2xx answer. Certificates are always verified and only http and
// https are spoken, whatever the address says.
bool PostJson(const std::string& url, const std::string& body, std::string& error) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        error = "the HTTP client could not start";
        return false;
    }
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DiscardBody);
    CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK) {
        error = curl_easy_strerror(rc);
        return false;
    }
    if (status < 200 || status > 299) {
        error = "the service answered " + std::to_string(status);
        return false;
    }
    return true;
}
} // namespace

// The requests in flight: a thread that posts them in turn and keeps the answers for the frame loop.
struct FeedbackReports::Requests {
    struct Job {
        std::string url;
        std::string body;
        std::function<void(bool)> done;
    };
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Job> jobs;
    std::vector<std::pair<std::function<void(bool)>, bool>> finished;
    std::vector<std::string> failures;
    int running = 0;
    bool stopping = false;
    std::thread thread;

    Requests() {
        thread = std::thread([this] { Run(); });
    }
    ~Requests() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        thread.join();
    }
    void Add(Job job) {
        std::lock_guard lock(mutex);
        jobs.push_back(std::move(job));
        wake.notify_all();
    }
    void Run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return stopping || !jobs.empty(); });
                if (jobs.empty()) return;
                job = std::move(jobs.front());
                jobs.pop_front();
                ++running;
            }
            std::string error;
            bool ok = PostJson(job.url, job.body, error);
            std::lock_guard lock(mutex);
            if (!ok) failures.push_back("Feedback: " + job.url + ": " + error);
            finished.emplace_back(std::move(job.done), ok);
            --running;
            idle.notify_all();
        }
    }
};
#else
} // namespace
#include "platform/services/FeedbackTransportWeb.h"
#endif

std::string FeedbackReport::ToJson() const {
    nlohmann::json doc = {{"projectIdentifier", projectIdentifier},
                          {"summary", summary},
                          {"appVersion", appVersion},
                          {"device", device},
                          {"operatingSystem", operatingSystem},
                          {"createdUtc", createdUtc},
                          {"logs", logLines}};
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
#ifndef __EMSCRIPTEN__
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)curlReady;
#endif
    Current().reset(new FeedbackReports(std::move(settings)));
}

void FeedbackReports::Reset() {
    Current().reset();
}

FeedbackReports::FeedbackReports(FeedbackSettings settings)
    : settings_(std::move(settings)), requests_(std::make_unique<Requests>()) {
    while (!settings_.baseUrl.empty() && settings_.baseUrl.back() == '/')
        settings_.baseUrl.pop_back();
}

FeedbackReports::~FeedbackReports() = default;

std::string FeedbackReports::Endpoint(const std::string& last) const {
    // The project identifier is a setting; escaped so that it can only ever name one path segment.
    std::string project;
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
    requests_->Add({Endpoint("ping"), "\"Ping\"", [](bool) {}});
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
    ready_.push_back([report = std::move(report), created = std::move(created)]() mutable { created(report); });
}

void FeedbackReports::SendReport(const FeedbackReport& report, std::function<void(bool)> done) {
    if (settings_.baseUrl.empty()) {
        Debug::LogWarning("Feedback: no report service is configured (SOYROAD_FEEDBACK_URL); the report was not sent");
        ready_.push_back([done = std::move(done)] { done(false); });
        return;
    }
    requests_->Add({Endpoint("reports"), report.ToJson(), std::move(done)});
}

void FeedbackReports::Update() {
    std::vector<std::pair<std::function<void(bool)>, bool>> finished;
    std::vector<std::string> failures;
    {
        std::lock_guard lock(requests_->mutex);
        finished.swap(requests_->finished);
        failures.swap(requests_->failures);
    }
    for (const std::string& line : failures)
        Debug::LogWarning(line);
    std::vector<std::function<void()>> ready;
    ready.swap(ready_);
    for (auto& call : ready)
        call();
    for (auto& [done, ok] : finished)
        if (done) done(ok);
}

void FeedbackReports::WaitForRequests() {
    std::unique_lock lock(requests_->mutex);
    requests_->idle.wait(lock, [&] { return requests_->jobs.empty() && requests_->running == 0; });
}
