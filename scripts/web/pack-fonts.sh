#!/usr/bin/env bash
# Packs the game's fonts for the page: the same Debian fonts as the desktop's, each cut to the characters
# that the texts of the 18 languages (and the game's own strings) use, so that the page stays small.
# Usage: pack-fonts.sh LOCALIZATION_XML OUT_DIR
set -euo pipefail
xml="$1"
out="$2"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
mkdir -p "$out"
chars="$out/characters.txt"
python3 - "$xml" "$root/src" "$chars" <<'PY'
import pathlib, sys, xml.etree.ElementTree as ET
xml, src, out = sys.argv[1:4]
seen = set(chr(c) for c in range(0x20, 0x7f))
seen.update("\u00a0\u2026\u2013\u2014\u00d7\u00b7\u2022")
for node in ET.parse(xml).iter():
    for value in node.attrib.values():
        seen.update(value)
    seen.update(node.text or "")
# Characters the game writes itself (symbols, arrows, the icons' private-use code points).
for path in pathlib.Path(src).rglob("*.[ch]*"):
    seen.update(c for c in path.read_text(encoding="utf-8", errors="ignore") if ord(c) >= 0x80)
pathlib.Path(out).write_text("".join(sorted(c for c in seen if c.isprintable() or c == "\u00a0")), encoding="utf-8")
PY
cut() {
    local from="$1" to="$2"; shift 2
    pyftsubset "$from" --text-file="$chars" --output-file="$out/$to" --layout-features='*' --notdef-outline \
        --name-IDs='*' "$@"
}
cut /usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf Comfortaa-Regular.ttf
cut /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf Comfortaa-Bold.ttf
cut /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf DejaVuSans.ttf
cut /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf DejaVuSans-Bold.ttf
cut /usr/share/fonts/truetype/wqy/wqy-microhei.ttc wqy-microhei.ttf --font-number=0
# The icon font is small and its code points are named in many ways in the code: it is kept whole.
cp /usr/share/fonts/truetype/fork-awesome/forkawesome-webfont.ttf "$out/forkawesome.ttf"
rm "$chars"
touch "$out/.packed"
