#ifdef __EMSCRIPTEN__
#include "platform/services/FeedbackTransportWeb.h"

#include <map>
#include <utility>

#include <emscripten.h>

namespace {
// A POST in flight; `owner` is the transport that sent it, cleared when that transport goes first.
struct Pending {
    const FeedbackTransportWeb* owner;
    std::function<void(bool, const std::string&)> done;
};
std::map<int, Pending>& InFlight() {
    static std::map<int, Pending> pending;
    return pending;
}
int nextId = 1;
} // namespace

// The page's side; the answer's body is not read.
// clang-format off
EM_JS(void, soyroad_fetch_post, (int id, const char* url, const char* body), {
    const address = UTF8ToString(url);
    const text = UTF8ToString(body);
    const end = function(ok, error) {
        const bytes = lengthBytesUTF8(error) + 1;
        const message = _malloc(bytes);
        stringToUTF8(error, message, bytes);
        _soyroad_feedback_done(id, ok ? 1 : 0, message);
        _free(message);
    };
    let protocol = "";
    try { protocol = new URL(address).protocol; } catch (e) {}
    if (protocol !== "http:" && protocol !== "https:") {
        end(false, "not an http or https address");
        return;
    }
    fetch(address, {method: "POST", headers: {"Content-Type": "application/json"}, body: text})
        .then(function(r) { end(r.ok, r.ok ? "" : "the service answered " + r.status); })
        .catch(function(e) { end(false, String((e && e.message) || e)); });
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void soyroad_feedback_done(int id, int ok, const char* error) {
    auto found = InFlight().find(id);
    if (found == InFlight().end()) return;
    Pending pending = std::move(found->second);
    InFlight().erase(found);
    if (pending.owner && pending.done) pending.done(ok != 0, error);
}

FeedbackTransportWeb::~FeedbackTransportWeb() {
    for (auto& [id, pending] : InFlight())
        if (pending.owner == this) pending.owner = nullptr;
}

void FeedbackTransportWeb::Post(const std::string& url, const std::string& body,
                                std::function<void(bool ok, const std::string& error)> done) {
    const int id = nextId++;
    InFlight()[id] = Pending{this, std::move(done)};
    soyroad_fetch_post(id, url.c_str(), body.c_str());
}

void FeedbackTransportWeb::Wait() {}
#endif
