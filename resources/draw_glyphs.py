#!/usr/bin/env python3
"""Draws the restore button's glyph and the program icon: PNG files for the window, and
the desktop's icons in every hicolor size plus a scalable SVG from the same shapes.

Both pictures are made from simple shapes, supersampled for smooth edges, and written
with nothing but the standard library. Run from anywhere; writes into resources/.
"""
import math
import os
import struct
import zlib

SS = 4  # supersampling per axis
APP_ID = "pl.brelmok.okno_tarnel"  # the desktop id, which names the icons


def write_png(path, width, height, pixels):
    """pixels: list of rows of (r, g, b, a) tuples."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def render(width, height, layers):
    """layers: list of (inside(x, y) -> bool, (r, g, b)), painted in order."""
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    x = px + (sx + 0.5) / SS
                    y = py + (sy + 0.5) / SS
                    color = None
                    for inside, rgb in layers:
                        if inside(x, y):
                            color = rgb
                    if color:
                        acc[0] += color[0]
                        acc[1] += color[1]
                        acc[2] += color[2]
                        acc[3] += 1
            n = acc[3]
            if n == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append((round(acc[0] / n), round(acc[1] / n), round(acc[2] / n),
                            round(255 * n / (SS * SS))))
        rows.append(row)
    return rows


def in_triangle(p, a, b, c):
    def side(p1, p2, p3):
        return (p1[0] - p3[0]) * (p2[1] - p3[1]) - (p2[0] - p3[0]) * (p1[1] - p3[1])
    d1, d2, d3 = side(p, a, b), side(p, b, c), side(p, c, a)
    neg = d1 < 0 or d2 < 0 or d3 < 0
    pos = d1 > 0 or d2 > 0 or d3 > 0
    return not (neg and pos)


def restore_glyph():
    """An arrow turning back anticlockwise: 'put the defaults back'."""
    w, h = 21, 17
    cx, cy, r, t = 10.5, 9.0, 5.6, 1.9
    gap_from, gap_to = -100.0, -20.0  # degrees, screen coordinates (y down)

    def arc(x, y):
        d = math.hypot(x - cx, y - cy)
        ang = math.degrees(math.atan2(y - cy, x - cx))
        return abs(d - r) <= t / 2 and not (gap_from <= ang <= gap_to)

    # Arrowhead at the arc's end at gap_from, pointing anticlockwise (towards the gap).
    a = math.radians(gap_from)
    ex, ey = cx + r * math.cos(a), cy + r * math.sin(a)
    tx, ty = -math.sin(a), math.cos(a)  # tangent, anticlockwise on screen reversed
    nx, ny = math.cos(a), math.sin(a)
    tip = (ex - tx * 4.2, ey - ty * 4.2)
    base1 = (ex + nx * 3.4, ey + ny * 3.4)
    base2 = (ex - nx * 3.4, ey - ny * 3.4)

    def head(x, y):
        return in_triangle((x, y), tip, base1, base2)

    blue = (24, 96, 176)
    return w, h, render(w, h, [(arc, blue), (head, blue)])


def in_polygon(p, points):
    """Even-odd rule."""
    x, y = p
    inside = False
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            inside = not inside
    return inside


def icon_shapes():
    """The program icon, designed on a 48-unit square: a window with its title bar and a
    resize arrow across its body. Returns a list of (polygon, (r, g, b)), painted in order;
    both the PNG sizes and the SVG are made from it."""
    def rect(x0, y0, x1, y1):
        return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]

    # Diagonal arrow from (16, 22) to (36, 40), heads at both ends.
    dx, dy = 20.0, 18.0
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    nx, ny = -uy, ux

    def at(along, across):
        return (16 + ux * along + nx * across, 22 + uy * along + ny * across)

    shaft = [at(3, -1.3), at(length - 3, -1.3), at(length - 3, 1.3), at(3, 1.3)]
    heads = []
    for (bx, by, sgn) in ((16, 22, 1), (36, 40, -1)):
        base = (bx + sgn * ux * 7, by + sgn * uy * 7)
        heads.append([(bx, by), (base[0] - uy * 4, base[1] + ux * 4),
                      (base[0] + uy * 4, base[1] - ux * 4)])
    blue = (24, 96, 176)
    return [
        (rect(4, 6, 44, 43), (60, 60, 70)),        # frame
        (rect(5, 7, 43, 15), (40, 110, 200)),      # title bar
        (rect(5, 15, 43, 42), (236, 236, 230)),    # client area
        (rect(36, 9, 41, 13), (230, 80, 70)),      # close box
        (rect(29, 9, 34, 13), (220, 220, 230)),    # maximize box
        (shaft, blue), (heads[0], blue), (heads[1], blue),
    ]


ICON_DESIGN = 48  # the icon's design units per side
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)


def program_icon(size=ICON_DESIGN):
    """The program icon rendered at size x size pixels."""
    scale = size / ICON_DESIGN
    layers = [((lambda pts: lambda x, y: in_polygon((x / scale, y / scale), pts))(pts), rgb)
              for pts, rgb in icon_shapes()]
    return size, size, render(size, size, layers)


def icon_svg():
    """The program icon as a scalable SVG document."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<svg xmlns="http://www.w3.org/2000/svg" width="{ICON_DESIGN}" '
             f'height="{ICON_DESIGN}" viewBox="0 0 {ICON_DESIGN} {ICON_DESIGN}">']
    for pts, (r, g, b) in icon_shapes():
        coords = " ".join(f"{x:.3f},{y:.3f}".replace(".000", "") for x, y in pts)
        lines.append(f'  <polygon points="{coords}" fill="#{r:02x}{g:02x}{b:02x}"/>')
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    out = os.path.dirname(os.path.abspath(__file__))
    for name, (w, h, px) in (("restore_glyph.png", restore_glyph()),
                             ("okno_tarnel.png", program_icon())):
        write_png(os.path.join(out, name), w, h, px)
    # The desktop's icons: hicolor sizes and a scalable SVG, named after the desktop id.
    icons = os.path.join(out, "icons")
    os.makedirs(icons, exist_ok=True)
    for size in ICON_SIZES:
        write_png(os.path.join(icons, f"{APP_ID}-{size}.png"), *program_icon(size))
    with open(os.path.join(icons, f"{APP_ID}.svg"), "w") as f:
        f.write(icon_svg())
