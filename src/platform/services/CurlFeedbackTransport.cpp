/*
 * Sends feedback posts through libcurl from one background thread. Post queues a job under the
 * mutex and returns at once; Run takes jobs from the front, performs each with PostJson and calls
 * its done callback on that same thread, not on the caller's. Wait blocks until the queue is
 * drained, and destruction drains it too.
 */
#ifndef __EMSCRIPTEN__
#include "platform/services/CurlFeedbackTransport.h"

#include <curl/curl.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

// libcurl takes a return value other than the number of bytes offered as a write error, so the
// full size is reported although nothing is stored.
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
    // libcurl keeps this pointer without copying the text, so body has to outlive
    // curl_easy_perform.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    // Timeouts must not be built on signals here, because the request runs outside the main
    // thread.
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
    // Redirects are not followed by default, so a 302 fails here just as a 404 does.
    if (status < 200 || status > 299) {
        error = "the service answered " + std::to_string(status);
        return false;
    }
    return true;
}

} // namespace

// The requests in flight: a thread that posts them in turn.
struct CurlFeedbackTransport::Requests {
    struct Job {
        std::string url;
        std::string body;
        std::function<void(bool, const std::string&)> done;
    };
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Job> jobs;
    int running = 0;
    bool stopping = false;
    std::thread thread;

    Requests() {
        // The global set-up runs once per process, before the first worker thread exists, however
        // many transports are made.
        static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        (void)curlReady;
        thread = std::thread([this] { Run(); });
    }
    // Run leaves its loop only when the queue is empty, so join also waits for jobs not yet begun.
    // At 30 s each, three unanswered jobs can hold this up for 90 s.
    ~Requests() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        thread.join();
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
            // Called without the mutex, so done may call Post. It must not call Wait: running
            // drops only after done returns, which is also why Wait cannot return before the last
            // callback has ended.
            if (job.done) job.done(ok, error);
            std::lock_guard lock(mutex);
            --running;
            idle.notify_all();
        }
    }
};

CurlFeedbackTransport::CurlFeedbackTransport() : requests_(std::make_unique<Requests>()) {}

CurlFeedbackTransport::~CurlFeedbackTransport() = default;

void CurlFeedbackTransport::Post(const std::string& url, const std::string& body,
                                 std::function<void(bool ok, const std::string& error)> done) {
    std::lock_guard lock(requests_->mutex);
    requests_->jobs.push_back({url, body, std::move(done)});
    requests_->wake.notify_all();
}

void CurlFeedbackTransport::Wait() {
    std::unique_lock lock(requests_->mutex);
    requests_->idle.wait(lock, [&] { return requests_->jobs.empty() && requests_->running == 0; });
}
#endif
