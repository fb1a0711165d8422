// soyroad-cloud-load: simulates many devices syncing with the game's Redis cloud store and prints the
// figures as JSON. Run it against servers of one's own (see bench/cloud_load.py).

#include <sys/resource.h>

#include <cstdio>
#include <iostream>

#include "CloudLoad.h"
#include "CloudLoadOptions.h"
#include "CloudProbes.h"

int main(int argc, char** argv) {
    std::string error;
    std::optional<CloudLoadOptions> options = CloudLoadOptions::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "soyroad-cloud-load: %s\n%s", error.c_str(), CloudLoadOptions::Usage());
        return 2;
    }
    // Every device holds a connection or two of its own.
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
    if (options->bigHash > 0 || options->frozenExit) {
        std::optional<RedisAddress> server = RedisAddress::Parse(options->url, error);
        nlohmann::json figures;
        bool ok =
            server && (options->bigHash > 0 ? CloudProbes::BigHash(*server, options->bigHash, figures, error)
                                            : CloudProbes::FrozenExit(*server, figures, error));
        if (!ok) {
            std::fprintf(stderr, "soyroad-cloud-load: %s\n", error.c_str());
            return 1;
        }
        std::cout << figures.dump(2) << std::endl;
        return 0;
    }
    CloudLoad load(*options);
    bool ran = load.Run(error);
    std::cout << load.Figures().dump(2) << std::endl;
    if (!ran) {
        std::fprintf(stderr, "soyroad-cloud-load: %s\n", error.c_str());
        return 1;
    }
    const nlohmann::json figures = load.Figures();
    return figures["check"]["lost"] == 0 && figures["check"]["crossed"] == 0 ? 0 : 1;
}
