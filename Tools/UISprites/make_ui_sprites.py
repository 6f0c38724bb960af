#!/usr/bin/env python3
"""Draws the interface's generated pictures into assets/Textures/UI (run from the project root).

    python3 Tools/UISprites/make_ui_sprites.py

Each picture is a function of the pixel centre (shapes in a unit square, 2x2 samples per pixel),
so the same script gives the same bytes. Pictures:
- Tutorial_Mask: dark everywhere but a soft round hole at the centre (the upgrade tutorial's mask).
- Brick_<Piece> and Brick_<Piece>_Ghost: the unlock screen's picture of each unlockable track
  piece and its silhouette (the same shape, dark).
"""
import math
import os
import struct
import zlib

OUT = os.path.join("assets", "Textures", "UI")


def write_png(path, width, height, pixels):
    raw = bytearray()
    for y in range(height - 1, -1, -1):  # pixels hold rows bottom to top; PNG rows go top down
        raw.append(0)
        for x in range(width):
            raw.extend(pixels[x + y * width])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def render(size, shade):
    """shade(u, v) -> (r, g, b, a) in 0..1 for a point of the unit square (v up)."""
    pixels = []
    offsets = (0.25, 0.75)
    for y in range(size):
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for oy in offsets:
                for ox in offsets:
                    r, g, b, a = shade((x + ox) / size, (y + oy) / size)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            a = acc[3] / 4.0
            if a > 0:
                rgb = [acc[i] / acc[3] for i in range(3)]
            else:
                rgb = [0.0, 0.0, 0.0]
            pixels.append(bytes(max(0, min(255, round(c * 255))) for c in (*rgb, a)))
    return pixels


def box(u, v, x0, y0, x1, y1):
    return x0 <= u <= x1 and y0 <= v <= y1


def disc(u, v, cx, cy, r):
    return (u - cx) ** 2 + (v - cy) ** 2 <= r * r


WATER = (0.2, 0.55, 0.9, 1.0)
WOOD = (0.62, 0.4, 0.2, 1.0)
WOOD_DARK = (0.45, 0.28, 0.13, 1.0)
NONE = (0.0, 0.0, 0.0, 0.0)


def bridge(u, v):
    # Planks across a river, two rails.
    if box(u, v, 0.08, 0.3, 0.92, 0.36) or box(u, v, 0.08, 0.64, 0.92, 0.7):
        return WOOD_DARK
    for i in range(6):
        x0 = 0.12 + i * 0.13
        if box(u, v, x0, 0.22, x0 + 0.1, 0.78):
            return WOOD
    if box(u, v, 0.0, 0.1, 1.0, 0.9):
        return WATER
    return NONE


def helicopter(u, v):
    # A landing pad with its H.
    if box(u, v, 0.33, 0.3, 0.41, 0.7) or box(u, v, 0.59, 0.3, 0.67, 0.7) or box(u, v, 0.41, 0.46, 0.59, 0.54):
        return (1.0, 1.0, 1.0, 1.0)
    if disc(u, v, 0.5, 0.5, 0.34):
        return (0.3, 0.32, 0.36, 1.0)
    if disc(u, v, 0.5, 0.5, 0.42):
        return (0.95, 0.75, 0.1, 1.0)
    return NONE


def bumper(u, v):
    # A boulder on a bouncy pad.
    if disc(u, v, 0.5, 0.58, 0.3):
        shade = 0.45 + 0.25 * max(0.0, (0.7 - math.hypot(u - 0.42, v - 0.68)) / 0.7)
        return (shade, shade, shade * 1.05, 1.0)
    if box(u, v, 0.12, 0.12, 0.88, 0.26):
        return (0.9, 0.2, 0.25, 1.0)
    return NONE


def raft(u, v):
    # Logs tied side by side, afloat.
    for i in range(5):
        cx = 0.22 + i * 0.14
        if box(u, v, cx - 0.06, 0.22, cx + 0.06, 0.78) or disc(u, v, cx, 0.78, 0.06) or disc(u, v, cx, 0.22, 0.06):
            if box(u, v, 0.1, 0.34, 0.9, 0.38) or box(u, v, 0.1, 0.62, 0.9, 0.66):
                return WOOD_DARK
            return WOOD
    if box(u, v, 0.0, 0.08, 1.0, 0.3):
        return WATER
    return NONE


def ghost(shade):
    def g(u, v):
        a = shade(u, v)[3]
        return (0.16, 0.17, 0.22, 0.9 * a)

    return g


def mask(u, v):
    # Edge from r = 0.055 to 0.065 of the square.
    d = math.hypot(u - 0.5, v - 0.5)
    t = max(0.0, min(1.0, (d - 0.055) / 0.01))
    return (0.0, 0.0, 0.05, 0.72 * t)


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "Tutorial_Mask.png"), 512, 512, render(512, mask))
    for name, shade in (("Bridge", bridge), ("Helicopter", helicopter), ("Bumper", bumper), ("Raft", raft)):
        write_png(os.path.join(OUT, "Brick_%s.png" % name), 128, 128, render(128, shade))
        write_png(os.path.join(OUT, "Brick_%s_Ghost.png" % name), 128, 128, render(128, ghost(shade)))


if __name__ == "__main__":
    main()
