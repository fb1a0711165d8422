#!/usr/bin/env bash
# Fails when a file of src/ includes a folder its layer may not see (cmake/layers.txt), naming the file, the
# line and the rule; includes listed in cmake/layer-exceptions.txt pass, and an exception whose include is gone
# fails too, so that the list only shrinks. The build enforces the same rules through each folder's include
# roots; this check says plainly which line broke one. Run by ./test.sh before it builds.
# Usage: scripts/check-layers.sh [ROOT]   (ROOT: a tree with cmake/ and src/; default this repository)
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
rules="$root/cmake/layers.txt"
exceptions="$root/cmake/layer-exceptions.txt"
cd "$root/src"

declare -A sees=()
while IFS= read -r line; do
    [[ "$line" =~ ^([a-z_]+):(.*)$ ]] || continue
    read -ra seen <<< "${BASH_REMATCH[2]}"
    sees[${BASH_REMATCH[1]}]=" ${BASH_REMATCH[1]} ${seen[*]} "
done < "$rules"

declare -A allowed=() used=()
while read -r file header _; do
    [[ -z "${file:-}" || "$file" == \#* ]] && continue
    allowed["$file $header"]=1
done < "$exceptions"

failures=0
fail() {
    echo "check-layers: $*" >&2
    failures=$((failures + 1))
}

for dir in */; do
    folder="${dir%/}"
    if [[ -z "${sees[$folder]:-}" ]]; then
        fail "src/$folder has no layer: give it a line in cmake/layers.txt"
        continue
    fi
    while IFS=: read -r file number text; do
        [[ "$text" =~ include[[:space:]]*[\<\"]([^\">]*) ]] || continue
        target="${BASH_REMATCH[1]}"
        if [[ "$target" == ../* || "$target" == */../* ]]; then
            fail "src/$file:$number: includes \"$target\"; name headers from src/ (\"folder/Name.h\")"
            continue
        fi
        [[ "$target" == */* ]] || continue
        other="${target%%/*}"
        [[ -d "$other" ]] || continue # a library's header such as <glm/glm.hpp>
        [[ "${sees[$folder]}" == *" $other "* ]] && continue
        if [[ -n "${allowed["$file $target"]:-}" ]]; then
            used["$file $target"]=1
            continue
        fi
        fail "src/$file:$number: $folder/ may not include $other/ (\"$target\"); it may include: $(echo ${sees[$folder]})"
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$folder" \
        --include='*.h' --include='*.cpp' --include='*.in' || true)
done

for exception in "${!allowed[@]}"; do
    [[ -n "${used[$exception]:-}" ]] ||
        fail "cmake/layer-exceptions.txt lists \"$exception\", which no longer crosses a layer: remove the line"
done

if [[ $failures -gt 0 ]]; then
    echo "check-layers: $failures problem(s) with the layers of cmake/layers.txt" >&2
    exit 1
fi
echo "check-layers: every include of src/ stays within its layer"
