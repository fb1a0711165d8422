#pragma once
// How feedback reports reach the report service: one POST of a JSON body at a time. The HTTP client of the
// desktop build is one transport; another platform brings its own.

#include <functional>
#include <string>

class FeedbackTransport {
public:
    virtual ~FeedbackTransport() = default;
    // Starts a POST of the JSON `body` to `url`; `done` is called once, from any thread, with whether the
    // service took it (a 2xx answer) and otherwise why not.
    virtual void Post(const std::string& url, const std::string& body,
                      std::function<void(bool ok, const std::string& error)> done) = 0;
    // Waits until every POST started so far has called its `done` (tests, shutting down).
    virtual void Wait() = 0;
};
