#!/usr/bin/env bash
# Runs every fuzz target of fuzz/ for a bounded time (default 60 s each; ./scripts/fuzz.sh 300 for longer).
# Builds them with clang into build-fuzz/, seeds each corpus from real files (the game's tables, progress
# files and a cloud save written by the game itself) and stops with status 1 when a target finds a crash;
# the input that crashed is kept in build-fuzz/crashes/ and should become a regression test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
SOYROAD_PACKAGES+=(clang libclang-rt-14-dev)
soyroad_install_packages
soyroad_build # the game itself writes the seed files

seconds="${1:-60}"
fuzz_build="$SOYROAD_ROOT/build-fuzz"
if [ ! -f "$fuzz_build/build.ninja" ] && [ ! -f "$fuzz_build/Makefile" ]; then
    generator=()
    command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
    CC=clang CXX=clang++ cmake -S "$SOYROAD_ROOT" -B "$fuzz_build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
        -DSOYROAD_FUZZ=ON -DSOYROAD_BUILD_TESTS=OFF -DSOYROAD_BUILD_BENCH=OFF >&2
fi
targets=()
for source in "$SOYROAD_ROOT"/fuzz/*.cpp; do
    targets+=("soyroad_fuzz_$(basename "$source" .cpp)")
done
cmake --build "$fuzz_build" --parallel "$(nproc)" --target "${targets[@]}" >&2

# Seeds: real files of each kind.
seeds="$fuzz_build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds/ProgressFileFuzz" "$seeds/XmlTablesFuzz" "$seeds/CloudSnapshotFuzz"
cp "$SOYROAD_ROOT"/assets/*.xml "$seeds/XmlTablesFuzz/"
profile="$(mktemp -d)"
cloud="$(mktemp -d)"
trap 'rm -rf "$profile" "$cloud"' EXIT
"$SOYROAD_BUILD/soyroad" --headless --frames 5 --data-dir "$profile" --cloud "dir:$cloud" \
    --mission-def TwoWay,Grass,1700,10,2,1,1 >/dev/null 2>&1 || true
cp "$profile"/*.dat "$seeds/ProgressFileFuzz/" 2>/dev/null || true
cp "$SOYROAD_ROOT"/fuzz/seeds/* "$seeds/CloudSnapshotFuzz/"

mkdir -p "$fuzz_build/crashes"
status=0
for target in "${targets[@]}"; do
    name="${target#soyroad_fuzz_}"
    corpus="$fuzz_build/corpus/$name"
    mkdir -p "$corpus"
    echo "fuzz: $name for ${seconds}s" >&2
    if ! "$fuzz_build/$target" "$corpus" "$seeds/$name" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$fuzz_build/crashes/$name-" >&2 \
        2>"$fuzz_build/$name.log"; then
        echo "fuzz: $name found a crash; see $fuzz_build/$name.log and $fuzz_build/crashes/" >&2
        status=1
    fi
done
exit "$status"
