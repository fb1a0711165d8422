/*
 * Turns the command line into checked options, or into an error text with no options. Parse looks
 * up each argument in tables that pair a name with the field it sets, then checks the settings
 * against each other once all are read. The load relies on those checks, for instance on having at
 * least one device and no more players than devices.
 */
#include "CloudLoadOptions.h"

#include <charconv>
#include <cstring>
#include <utility>

namespace {
// Accepts the text only if all of it is the number: "12" passes, while "12x", an empty text or a
// value too large for T fails. "-1" passes too, so range checks are left to the caller.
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
    const std::pair<const char*, int*> whole[] = {
        {"--devices", &o.devices},      {"--players", &o.players},
        {"--threads", &o.threads},      {"--listeners-per-player", &o.listenersPerPlayer},
        {"--kill-master", &o.killPort}, {"--big-hash", &o.bigHash}};
    const std::pair<const char*, double*> real[] = {
        {"--rate", &o.rate}, {"--seconds", &o.seconds}, {"--kill-after", &o.killAfter}};
    const std::pair<const char*, bool*> flags[] = {
        {"--frozen-exit", &o.frozenExit}, {"--no-replica-wait", &o.replicaWait}, {"--no-setup", &o.setup}};
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool known = false, ok = true;
        // Generic because the tables hold pointers to different types; the field's type selects
        // how the text is read.
        auto take = [&](const auto& table) {
            for (const auto& [name, field] : table)
                if (a == name) {
                    known = true;
                    // A name at the very end has no value and fails here, before Number could be
                    // given null.
                    ok = value && Number(value, *field);
                    // Steps over the value, so that the loop does not take it for an argument.
                    ++i;
                }
        };
        take(whole);
        take(real);
        for (const auto& [name, field] : flags)
            if (a == name) {
                known = true;
                // --frozen-exit turns its setting on, the --no- flags theirs off.
                *field = a.rfind("--no-", 0) != 0;
            }
        if (a == "--url" && value) {
            o.url = value;
            known = true;
            ++i;
        }
        if (!known || !ok) {
            error = known ? a + " needs a number" : "unknown argument " + a;
            return std::nullopt;
        }
    }
    if (o.url.empty()) {
        error = "--url is needed";
        return std::nullopt;
    }
    // An '@' would bring credentials in the URL, but OpenDevices fills in user and password for
    // each device.
    if (o.url.find('@') != std::string::npos) {
        error = "--url names the servers only; each simulated player signs in as a user of its own";
        return std::nullopt;
    }
    // Zero players means two devices for each: 10 devices give 5 players, 9 give 4, and a single
    // device gives 1.
    if (o.players == 0) o.players = o.devices > 1 ? o.devices / 2 : 1;
    // A rate of 0 is allowed and means no pacing. More players than devices would leave some
    // without a device to save or be checked through.
    if (o.devices < 1 || o.players < 1 || o.players > o.devices || o.threads < 1 || o.seconds <= 0 ||
        o.rate < 0) {
        error = "devices, players, threads and seconds must be positive, players at most devices";
        return std::nullopt;
    }
    return o;
}
