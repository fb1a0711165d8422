/*
 * Sends a JSON body with the browser's fetch and records how the request ended. Add puts each
 * request in a map under a fresh id and passes that id to JavaScript. The answer comes back
 * through soyroad_feedback_done, which takes the entry out and runs its callback, ending in
 * Finish. JavaScript holds the id rather than a pointer to the owner, so an owner can go while its
 * requests are still in flight.
 */
#ifdef __EMSCRIPTEN__
#include "platform/services/FeedbackTransportWeb.h"

#include <map>

#include <emscripten.h>

namespace {
// A POST in flight; `owner` is the client that sent it, cleared when that client goes first.
struct Pending {
    const void* owner;
    std::function<void(bool, const std::string&)> finish;
};
std::map<int, Pending>& InFlight() {
    static std::map<int, Pending> pending;
    return pending;
}
int nextId = 1;
} // namespace

// Only http and https are spoken, whatever the address says; the answer's body is not read.
// clang-format off
EM_JS(void, soyroad_fetch_post, (int id, const char* url, const char* body), {
    const address = UTF8ToString(url);
    const text = UTF8ToString(body);
    const end = (ok, error) => {
        const bytes = lengthBytesUTF8(error) + 1;
        const message = _malloc(bytes);
        stringToUTF8(error, message, bytes);
        _soyroad_feedback_done(id, ok ? 1 : 0, message);
        _free(message);
    };
    let protocol = "";
    try { protocol = new URL(address).protocol; } catch (e) {}
    if (protocol !== "http:" && protocol !== "https:") { end(false, "not an http or https address"); return; }
    fetch(address, {method: "POST", headers: {"Content-Type": "application/json"}, body: text})
        .then(r => end(r.ok, r.ok ? "" : "the service answered " + r.status))
        .catch(e => end(false, String(e && e.message || e)));
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void soyroad_feedback_done(int id, int ok, const char* error) {
    auto found = InFlight().find(id);
    if (found == InFlight().end()) return;
    // Moved out and erased before the callback runs, so the callback may add a request and change
    // the map. An id that comes in again finds nothing and is ignored.
    Pending pending = std::move(found->second);
    InFlight().erase(found);
    if (pending.owner) pending.finish(ok != 0, error);
}

FeedbackReports::Requests::Requests() = default;

FeedbackReports::Requests::~Requests() {
    // The entries stay in the map without an owner, because their callbacks hold this object's
    // address; a late answer then just erases its entry.
    for (auto& [id, pending] : InFlight())
        if (pending.owner == this) pending.owner = nullptr;
}

void FeedbackReports::Requests::Add(Job job) {
    const int id = nextId++;
    ++running;
    // Recorded before the fetch starts: an address that is not http or https is answered from
    // inside soyroad_fetch_post, and that answer must find its entry.
    InFlight()[id] =
        Pending{this, [this, url = job.url, done = std::move(job.done)](bool ok, const std::string& error) {
                    Finish(ok, url + ": " + error, done);
                }};
    soyroad_fetch_post(id, job.url.c_str(), job.body.c_str());
}

void FeedbackReports::Requests::Finish(bool ok, const std::string& error, std::function<void(bool)> done) {
    if (!ok) failures.push_back("Feedback: " + error);
    finished.emplace_back(std::move(done), ok);
    --running;
}
#endif
