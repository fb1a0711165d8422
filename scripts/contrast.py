#!/usr/bin/env python3
"""Measures the contrast of text and icons on their background from the pixels of a screenshot.

    scripts/contrast.py SHOT.png X Y W H [X Y W H ...]

Each box (pixels, y down, as a picture viewer shows them) should hold one label or icon on its background.
The background is the box's most frequent colour; the foreground is the colour, among those that cover at
least 2 % of the box, that stands out most against it. Prints both colours and their contrast ratio as the
accessibility guidelines define it (4.5:1 is the least for text).
"""
import struct
import sys
import zlib
from collections import Counter


def read_png(path):
    """The picture as (width, height, rows of (r, g, b) tuples); 8-bit RGB or RGBA, not interlaced."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos : pos + 8])
        body = data[pos + 8 : pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlace")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1 : at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * channels : x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def luminance(colour):
    def channel(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

    r, g, b = (channel(c) for c in colour)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def measure(rows, x, y, w, h):
    counts = Counter(rows[j][i] for j in range(y, y + h) for i in range(x, x + w))
    background = counts.most_common(1)[0][0]
    enough = max(1, int(0.02 * w * h))
    candidates = [c for c, n in counts.items() if n >= enough and c != background] or [background]
    foreground = max(candidates, key=lambda c: ratio(c, background))
    return background, foreground, ratio(background, foreground)


def main(argv):
    if len(argv) < 6 or (len(argv) - 2) % 4:
        print(__doc__)
        return 2
    _, _, rows = read_png(argv[1])
    numbers = [int(v) for v in argv[2:]]
    worst = None
    for k in range(0, len(numbers), 4):
        x, y, w, h = numbers[k : k + 4]
        background, foreground, value = measure(rows, x, y, w, h)
        worst = value if worst is None else min(worst, value)
        print(f"{x},{y} {w}x{h}: {foreground} on {background}: {value:.2f}:1")
    return 0 if worst >= 4.5 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
