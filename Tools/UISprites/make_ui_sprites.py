#!/usr/bin/env python3
"""Draws the interface's generated pictures into assets/Textures/UI (run from the project root).

    python3 Tools/UISprites/make_ui_sprites.py

Each picture is a function of the pixel centre (shapes in a unit square, 2x2 samples per pixel),
so the same script gives the same bytes. Pictures:
- Tutorial_Mask: dark everywhere but a soft round hole at the centre (the upgrade tutorial's mask).
- Brick_<Piece> and Brick_<Piece>_Ghost: the unlock screen's picture of each unlockable track
  piece and its silhouette (the same shape, dark).
- Key and Key_Slot: the key of the key counter, the chest room's key row and the flying key, and
  the dim place of a spent key.
- Chest_Closed and Chest_Open: a chest of the chest room, shut and opened.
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


GOLD = (1.0, 0.78, 0.15, 1.0)
GOLD_DARK = (0.8, 0.55, 0.08, 1.0)


def key(u, v):
    # A bow with its hole on the left, the shaft to the right, two teeth below its end.
    if disc(u, v, 0.28, 0.5, 0.09):
        return NONE
    if disc(u, v, 0.28, 0.5, 0.2):
        return GOLD if disc(u, v, 0.25, 0.54, 0.17) else GOLD_DARK
    if box(u, v, 0.44, 0.45, 0.92, 0.55):
        return GOLD
    if box(u, v, 0.7, 0.3, 0.77, 0.45) or box(u, v, 0.84, 0.34, 0.92, 0.45):
        return GOLD_DARK
    return NONE


def key_slot(u, v):
    a = key(u, v)[3]
    return (0.1, 0.12, 0.2, 0.55 * a)


def chest_base(u, v):
    # The body of a chest with its bands and feet; None outside it.
    if box(u, v, 0.1, 0.12, 0.9, 0.56):
        if box(u, v, 0.2, 0.12, 0.28, 0.56) or box(u, v, 0.72, 0.12, 0.8, 0.56):
            return GOLD_DARK
        if box(u, v, 0.1, 0.12, 0.9, 0.16):
            return WOOD_DARK
        return WOOD
    return None


def chest_closed(u, v):
    if box(u, v, 0.43, 0.44, 0.57, 0.64):
        return GOLD if not box(u, v, 0.48, 0.49, 0.52, 0.56) else WOOD_DARK
    body = chest_base(u, v)
    if body:
        return body
    # The lid: a rounded top over the body.
    if box(u, v, 0.1, 0.56, 0.9, 0.7) or (v > 0.7 and ((u - 0.5) / 0.4) ** 2 + ((v - 0.7) / 0.14) ** 2 <= 1.0):
        if box(u, v, 0.2, 0.56, 0.28, 0.9) or box(u, v, 0.72, 0.56, 0.8, 0.9):
            return GOLD_DARK
        return WOOD_DARK if v < 0.6 else (0.7, 0.46, 0.24, 1.0)
    return NONE


def chest_open(u, v):
    body = chest_base(u, v)
    if body:
        return body
    # Coins heaped in the open chest, the lid thrown back behind them.
    for cx, cy in ((0.3, 0.6), (0.5, 0.63), (0.7, 0.6), (0.4, 0.68), (0.6, 0.68)):
        if disc(u, v, cx, cy, 0.08):
            return GOLD if disc(u, v, cx - 0.02, cy + 0.02, 0.05) else GOLD_DARK
    if box(u, v, 0.12, 0.56, 0.88, 0.62):
        return (0.2, 0.12, 0.05, 1.0)
    if box(u, v, 0.14, 0.62, 0.86, 0.92):
        if box(u, v, 0.22, 0.62, 0.3, 0.92) or box(u, v, 0.7, 0.62, 0.78, 0.92):
            return GOLD_DARK
        return (0.35, 0.2, 0.09, 1.0)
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
    for name, shade in (("Key", key), ("Key_Slot", key_slot), ("Chest_Closed", chest_closed), ("Chest_Open", chest_open)):
        write_png(os.path.join(OUT, "%s.png" % name), 128, 128, render(128, shade))


if __name__ == "__main__":
    main()
