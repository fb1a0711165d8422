#pragma once
// The browser's transport of feedback reports: each POST goes out with the page's fetch and its end comes
// back on the frame loop, so nothing waits on the network (a page has no threads to wait on).
#ifdef __EMSCRIPTEN__
#include "platform/services/FeedbackTransport.h"

class FeedbackTransportWeb : public FeedbackTransport {
public:
    // Answers that come in after the transport is gone are dropped.
    ~FeedbackTransportWeb() override;
    // Starts the fetch; only http and https are spoken, whatever the address says.
    void Post(const std::string& url, const std::string& body,
              std::function<void(bool ok, const std::string& error)> done) override;
    // A page cannot block for an answer: the POSTs end on later frames, so this returns at once.
    void Wait() override;
};
#endif
