#pragma once
// The browser's side of the feedback requests: each POST goes out with the page's fetch and its end comes
// back on the frame loop, so nothing waits on the network (a page has no threads to wait on).
#ifdef __EMSCRIPTEN__
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/FeedbackReports.h"

struct FeedbackReports::Requests {
    struct Job {
        std::string url;
        std::string body;
        std::function<void(bool)> done;
    };
    std::mutex mutex;
    std::condition_variable idle;
    std::deque<Job> jobs; // never filled: fetch takes each job at once
    std::vector<std::pair<std::function<void(bool)>, bool>> finished;
    std::vector<std::string> failures;
    int running = 0;

    Requests();
    // Answers that come in after this are dropped.
    ~Requests();
    // Starts the POST; its end joins `finished` when the answer (or the failure) comes in.
    void Add(Job job);
    // A POST of this client has ended (`error` names the address and what went wrong).
    void Finish(bool ok, const std::string& error, std::function<void(bool)> done);
};
#endif
