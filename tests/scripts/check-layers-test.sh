#!/usr/bin/env bash
# scripts/check-layers.sh on a small tree that holds the repository's own cmake/layers.txt: each case puts one
# include into one file of an otherwise empty src/ and expects the check to pass, or to fail naming that file.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# Runs the check on a fresh tree: file, the include line it holds, the exceptions, and "pass" or "fail" (the
# message then names the file's line) or the text the failure must say.
check() {
    local file="$1" line="$2" exceptions="$3" expected="$4" tree="$work/tree" out status=0 said
    rm -rf "$tree"
    mkdir -p "$tree/cmake"
    cp "$repo/cmake/layers.txt" "$tree/cmake/"
    printf '%s\n' "$exceptions" > "$tree/cmake/layer-exceptions.txt"
    for folder in platform state road terrain vehicle race office shell content; do mkdir -p "$tree/src/$folder"; done
    mkdir -p "$(dirname "$tree/src/$file")"
    printf "#pragma once\n%s\n" "$line" > "$tree/src/$file"
    out="$("$repo/scripts/check-layers.sh" "$tree" 2>&1)" || status=$?
    said="$expected"
    [[ "$expected" == fail ]] && said="src/$file:2:"
    if [[ "$expected" == pass && $status -ne 0 ]] || [[ "$expected" != pass && ( $status -eq 0 || "$out" != *"$said"* ) ]]; then
        echo "FAILED: src/$file with '$line' should $expected; the check said (status $status):"
        echo "$out"
        failures=$((failures + 1))
    fi
}

# What the layers forbid: the engine sees nothing of the game; the store not the office, race or shell; road and
# terrain not the office or shell; no game folder the content; no include climbs out of src/ by "..".
check platform/core/Time.cpp '#include "state/VarKeeper.h"' '' fail
check platform/ui/Text.h '#include <content/ContentRegistry.h>' '' fail
check state/VarKeeper.cpp '#include "office/OfficeManager.h"' '' fail
check state/PPV.h '#include "race/RaceManager.h"' '' fail
check state/SettingsScript.cpp '#   include "shell/AudioManager.h"' '' fail
check road/RoadGenerator.cpp '#include "office/OfficeManager.h"' '' fail
check terrain/TerrainGenerator.h '#include "shell/LoadSceneScript.h"' '' fail
check office/CanvasShop.cpp '#include "content/ui/Theme.h"' '' fail
check road/RoadGenerator.cpp '#include "../office/OfficeManager.h"' '' fail
# What they allow.
check road/RoadGenerator.cpp '#include "race/RaceContext.h"' '' pass
check terrain/TerrainGenerator.cpp '#include "state/VarKeeper.h"' '' pass
check state/VarKeeper.cpp '#include "platform/core/Time.h"' '' pass
check shell/AppStart.cpp '#include "office/OfficeManager.h"' '' pass
check content/scenes/StartScene.cpp '#include "shell/AppStart.h"' '' pass
check state/VarKeeper.cpp '#include <glm/glm.hpp>' '' pass
check state/VarKeeper.cpp '#include "VarKeeper.h"' '' pass
# Exceptions let exactly their file and header through, and one whose include is gone fails.
check state/VarKeeper.cpp '#include "shell/AnalyticsManager.h"' 'state/VarKeeper.cpp shell/AnalyticsManager.h' pass
check state/ProgressFile.cpp '#include "shell/AnalyticsManager.h"' 'state/VarKeeper.cpp shell/AnalyticsManager.h' fail
check state/VarKeeper.cpp '#include "shell/AudioManager.h"' 'state/VarKeeper.cpp shell/AnalyticsManager.h' fail
check state/VarKeeper.cpp '#include "state/TextKeeper.h"' 'state/VarKeeper.cpp shell/AnalyticsManager.h' \
    'lists "state/VarKeeper.cpp shell/AnalyticsManager.h", which no longer crosses a layer' 
# A folder of src/ without a layer fails.
check tools/Tool.cpp '#include "platform/core/Time.h"' '' 'src/tools has no layer' 

if [[ $failures -gt 0 ]]; then
    echo "$failures case(s) of the layer check went wrong"
    exit 1
fi
echo "every case of the layer check held"
