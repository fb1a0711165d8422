#!/usr/bin/env bash
# Draws every screen of the game offscreen, in several languages and at several screen shapes, into
# OUT_DIR/<language>/<width>x<height>/<screen>.png, to look at them as a player would.
#
#   scripts/shots.sh [OUT_DIR]                      (default: build/shots)
#
# Narrow it down with the environment (space-separated lists):
#   SHOTS_LANGS    languages as locale names' first part   (default: en ru ja nl)
#   SHOTS_SIZES    window sizes                           (default: the eight below)
#   SHOTS_SCREENS  screens                                (default: all of SCREENS below)
#   SHOTS_LEVELS   room levels O,T,S,G of the office      (default: 3,3,3,3)
#   SHOTS_JOBS     games drawn at once                    (default: 4)
# The game is built first when needed (as ./run.sh does).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
soyroad_install_packages
soyroad_build

OUT="${1:-$SOYROAD_BUILD/shots}"
LANGS=(${SHOTS_LANGS:-en ru ja nl})
SIZES=(${SHOTS_SIZES:-540x960 720x1280 1080x1920 1080x2400 768x1024 1536x2048 1280x720 1920x1080})
LEVELS="${SHOTS_LEVELS:-3,3,3,3}"
JOBS="${SHOTS_JOBS:-4}"
GAME="$SOYROAD_BUILD/soyroad"
RACE_DEF="TwoWay,Grass,1700,10,2,1,1"

# Each screen: the arguments that bring the game to it and the frame that is drawn.
declare -A SCREENS=(
    [office]="--office-room 1 --frames 120"
    [production]="--office-room 2 --frames 120"
    [storage]="--office-room 3 --frames 120"
    [garage-room]="--office-room 4 --frames 120"
    [missions]="--office-panel missions --frames 150"
    [upgrade-office]="--office-panel upgrade-office --frames 150"
    [upgrade-tofu]="--office-panel upgrade-tofu --frames 150"
    [upgrade-storage]="--office-panel upgrade-storage --frames 150"
    [upgrade-garage]="--office-panel upgrade-garage --frames 150"
    [shop]="--office-panel shop --frames 150"
    [garage]="--office-panel garage --frames 150"
    [settings]="--office-panel settings --frames 150"
    [support]="--office-panel support --frames 150"
    [cloud]="--office-panel cloud --frames 150"
    [language]="--office-panel language --frames 150"
    [speedup]="--office-panel speedup --frames 150"
    [race-tutorial]="--scene TrackScene --mission-def $RACE_DEF --seed 2 --frames 200"
    [race]="--scene TrackScene --autopilot --mission-def $RACE_DEF --seed 2 --frames 1500"
    [results]="--scene ResultsShowcase --frames 900"
    [results-partial]="--scene ResultsShowcasePartial --frames 900"
)
if [ -n "${SHOTS_SCREENS:-}" ]; then WANTED=(${SHOTS_SCREENS}); else WANTED=("${!SCREENS[@]}"); fi

locale_of() {
    case "$1" in
    en) echo en_US.UTF-8 ;; ru) echo ru_RU.UTF-8 ;; ja) echo ja_JP.UTF-8 ;; nl) echo nl_NL.UTF-8 ;;
    *) echo "$1.UTF-8" ;;
    esac
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A stored progress per language: the rooms at the wanted levels, the office greeting and the race tutorial
# already seen, so that the screens show themselves rather than the first visit's messages.
for lang in "${LANGS[@]}"; do
    dir="$scratch/base-$lang"
    LANG=$(locale_of "$lang") LC_ALL= LC_MESSAGES= "$GAME" --headless --cloud none --data-dir "$dir" \
        --room-levels "$LEVELS" --frames 5 >/dev/null 2>&1
    python3 - "$dir/prefs.sqlite3" <<'EOF'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
for key in ("office_tutorial", "race_tutorial"):
    db.execute("INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?, 0, 1)", (key,))
db.commit()
EOF
done

jobs_file="$scratch/jobs"
: >"$jobs_file"
for lang in "${LANGS[@]}"; do
    for size in "${SIZES[@]}"; do
        for screen in "${WANTED[@]}"; do
            [ -n "${SCREENS[$screen]+x}" ] || { echo "shots: unknown screen $screen" >&2; exit 2; }
            printf '%s\t%s\t%s\n' "$lang" "$size" "$screen" >>"$jobs_file"
        done
    done
done

shoot() {
    local lang="$1" size="$2" screen="$3"
    local out="$OUT/$lang/$size/$screen.png" dir="$scratch/$lang-$size-$screen"
    mkdir -p "$(dirname "$out")"
    cp -r "$scratch/base-$lang" "$dir"
    local args=(${SCREENS[$screen]})
    if [ "$screen" = race-tutorial ]; then
        python3 -c 'import sqlite3, sys; db = sqlite3.connect(sys.argv[1]); db.execute("DELETE FROM prefs WHERE key = ?", ("race_tutorial",)); db.commit()' "$dir/prefs.sqlite3"
    fi
    if ! LANG=$(locale_of "$lang") LC_ALL= LC_MESSAGES= "$GAME" --cloud none --data-dir "$dir" --size "$size" \
        "${args[@]}" --screenshot "$out" >"$dir.log" 2>&1; then
        echo "shots: FAILED $lang $size $screen (see below)" >&2
        tail -5 "$dir.log" >&2
        return 1
    fi
    rm -rf "$dir"
    echo "$out"
}
export -f shoot locale_of
export OUT GAME scratch
export SCREENS_DUMP="$(declare -p SCREENS)"

status=0
while IFS=$'\t' read -r lang size screen; do
    printf '%s\0%s\0%s\0' "$lang" "$size" "$screen"
done <"$jobs_file" | xargs -0 -n 3 -P "$JOBS" bash -c 'eval "$SCREENS_DUMP"; shoot "$@"' _ || status=1
echo "shots: written under $OUT" >&2
exit $status
