#include "CloudLoadOptions.h"

#include <charconv>
#include <cstring>

namespace {
template <typename T> bool Number(const char* text, T& out) {
    const char* end = text + std::strlen(text);
    auto [stop, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && stop == end;
}
} // namespace

const char* CloudLoadOptions::Usage() {
    return "usage: soyroad-cloud-load --url redis://HOST:PORT | redis+cluster://HOST:PORT[,HOST:PORT...]\n"
           "         [--devices N] [--players M] [--rate SYNCS_PER_SECOND] [--seconds S] [--threads K]\n"
           "         [--listeners-per-player K] [--no-replica-wait] [--no-setup] [--kill-master PORT "
           "--kill-after S]\n"
           "       soyroad-cloud-load --url redis://HOST:PORT --big-hash FIELDS | --frozen-exit\n"
           "Simulates N devices of M players syncing as the game does and prints the figures as JSON; or\n"
           "times the read of a big hash, or the game's exit with the server frozen (servers of your own).\n";
}

std::optional<CloudLoadOptions> CloudLoadOptions::Parse(int argc, char** argv, std::string& error) {
    CloudLoadOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        auto need = [&](auto& out) {
            if (!value || !Number(value, out)) {
                error = a + " needs a number";
                return false;
            }
            ++i;
            return true;
        };
        if (a == "--url" && value) {
            o.url = value;
            ++i;
        } else if (a == "--devices") {
            if (!need(o.devices)) return std::nullopt;
        } else if (a == "--players") {
            if (!need(o.players)) return std::nullopt;
        } else if (a == "--rate") {
            if (!need(o.rate)) return std::nullopt;
        } else if (a == "--seconds") {
            if (!need(o.seconds)) return std::nullopt;
        } else if (a == "--threads") {
            if (!need(o.threads)) return std::nullopt;
        } else if (a == "--listeners-per-player") {
            if (!need(o.listenersPerPlayer)) return std::nullopt;
        } else if (a == "--kill-master") {
            if (!need(o.killPort)) return std::nullopt;
        } else if (a == "--kill-after") {
            if (!need(o.killAfter)) return std::nullopt;
        } else if (a == "--big-hash") {
            if (!need(o.bigHash)) return std::nullopt;
        } else if (a == "--frozen-exit") {
            o.frozenExit = true;
        } else if (a == "--no-replica-wait") {
            o.replicaWait = false;
        } else if (a == "--no-setup") {
            o.setup = false;
        } else {
            error = "unknown argument " + a;
            return std::nullopt;
        }
    }
    if (o.url.empty()) {
        error = "--url is needed";
        return std::nullopt;
    }
    if (o.url.find('@') != std::string::npos) {
        error = "--url names the servers only; each simulated player signs in as a user of its own";
        return std::nullopt;
    }
    if (o.players == 0) o.players = o.devices > 1 ? o.devices / 2 : 1;
    if (o.devices < 1 || o.players < 1 || o.players > o.devices || o.threads < 1 || o.seconds <= 0 ||
        o.rate < 0) {
        error = "devices, players, threads and seconds must be positive, players at most devices";
        return std::nullopt;
    }
    return o;
}
