#!/usr/bin/env python3
"""Draws the page's home-screen icon (a tofu block on a winding mountain road) into a PNG of the given
size, with nothing but the standard library: sampled shapes, 4x4 supersampling for smooth edges."""
import math
import struct
import sys
import zlib

SKY_TOP, SKY_LOW = (38, 58, 92), (244, 170, 84)
HILL = (62, 120, 78)
ROAD, EDGE, LINE = (70, 72, 80), (235, 235, 225), (250, 205, 70)
TOFU_TOP, TOFU_LEFT, TOFU_RIGHT = (252, 248, 232), (226, 218, 196), (204, 194, 170)


H = math.sqrt(3) / 2
TOP_FACE = [(0, -1), (H, -0.5), (0, 0), (-H, -0.5)]
LEFT_FACE = [(-H, -0.5), (0, 0), (0, 1), (-H, 0.5)]
RIGHT_FACE = [(0, 0), (H, -0.5), (H, 0.5), (0, 1)]


def inside(polygon, x, y):
    """Whether (x, y) is inside a convex polygon given clockwise on screen."""
    for (ax, ay), (bx, by) in zip(polygon, polygon[1:] + polygon[:1]):
        if (bx - ax) * (y - ay) - (by - ay) * (x - ax) < 0:
            return False
    return True


def road_centre(y):
    # The road winds up the picture and narrows into the distance.
    return 0.5 + 0.18 * math.sin(y * 6.0 + 0.6) * (1.0 - y * 0.6)


def colour_at(x, y):
    """The colour of the icon at (x, y) in 0..1, y down."""
    t = y
    c = tuple(SKY_TOP[i] + (SKY_LOW[i] - SKY_TOP[i]) * t for i in range(3))
    hill = 0.42 + 0.06 * math.sin(x * 9.0) + 0.03 * math.sin(x * 23.0 + 1.0)
    if y > hill:
        c = HILL
        depth = (y - hill) / (1.0 - hill)
        half = 0.03 + 0.2 * depth
        dx = abs(x - road_centre(1.0 - depth))
        if dx < half:
            c = ROAD
            if dx > half * 0.86:
                c = EDGE
            elif dx < half * 0.05 and int(depth * 14) % 2 == 0:
                c = LINE
    # The tofu block: an isometric cube in the lower middle, its three faces lit differently.
    px, py = (x - 0.5) / 0.17, (y - 0.64) / 0.17
    for face, colour in ((TOP_FACE, TOFU_TOP), (LEFT_FACE, TOFU_LEFT), (RIGHT_FACE, TOFU_RIGHT)):
        if inside(face, px, py):
            c = colour
    return c


def draw(size):
    rows = []
    radius = 0.18
    for j in range(size):
        row = bytearray([0])
        for i in range(size):
            acc = [0.0, 0.0, 0.0]
            alpha = 0
            for sj in range(4):
                for si in range(4):
                    x = (i + (si + 0.5) / 4) / size
                    y = (j + (sj + 0.5) / 4) / size
                    # Rounded corners, for launchers that show the icon as it is.
                    qx, qy = max(abs(x - 0.5) - (0.5 - radius), 0), max(abs(y - 0.5) - (0.5 - radius), 0)
                    if qx * qx + qy * qy > radius * radius:
                        continue
                    c = colour_at(x, y)
                    for k in range(3):
                        acc[k] += c[k]
                    alpha += 1
            if alpha:
                row += bytes(int(acc[k] / alpha) for k in range(3)) + bytes([alpha * 255 // 16])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    out, size = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 512
    with open(out, "wb") as f:
        f.write(png(size, draw(size)))
