#pragma once
// The desktop transport of feedback reports: libcurl on a thread of its own, one request after another.

#include <memory>

#include "platform/services/FeedbackTransport.h"

class CurlFeedbackTransport : public FeedbackTransport {
public:
    // Starts the thread that sends.
    CurlFeedbackTransport();
    // Finishes the requests already started, then stops the thread.
    ~CurlFeedbackTransport() override;

    // Queues the POST; certificates are always verified and only http and https are spoken.
    void Post(const std::string& url, const std::string& body,
              std::function<void(bool ok, const std::string& error)> done) override;
    // Waits until the queue is empty and no request is running.
    void Wait() override;

private:
    struct Requests;
    std::unique_ptr<Requests> requests_;
};
