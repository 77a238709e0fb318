#!/usr/bin/env python3
"""Draws the toolbar pictures and writes them as XPM files (run from this folder)."""
import math

PALETTE = {
    ".": "None", "k": "#000000", "d": "#404040", "g": "#808080", "l": "#C8C8C8",
    "w": "#FFFFFF", "y": "#F2C233", "o": "#E07020", "r": "#C82828", "G": "#2E9E40",
    "b": "#2F5FC8", "c": "#20B8D8", "m": "#C030B0", "n": "#1C2E6E",
}


class Picture:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.rows = [["."] * width for _ in range(height)]

    def dot(self, x, y, c):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rows[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dot(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.dot(x, y0, c)
            self.dot(x, y1, c)
        for y in range(y0, y1 + 1):
            self.dot(x0, y, c)
            self.dot(x1, y, c)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.dot(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def disc(self, cx, cy, r, colour_at):
        for y in range(self.height):
            for x in range(self.width):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    c = colour_at(x, y)
                    if c:
                        self.dot(x, y, c)

    def polygon(self, points, c):
        for y in range(self.height):
            for x in range(self.width):
                if inside(points, x + 0.5, y + 0.5):
                    self.dot(x, y, c)

    def xpm(self, name):
        used = sorted({c for row in self.rows for c in row})
        lines = [f'"{self.width} {self.height} {len(used)} 1",']
        lines += [f'"{c} c {PALETTE[c]}",' for c in used]
        lines += [f'"{"".join(row)}",' for row in self.rows]
        lines[-1] = lines[-1].rstrip(",")
        body = "\n".join(lines)
        return f"/* XPM */\nstatic const char* const {name}_xpm[] = {{\n{body}\n}};\n"


def inside(points, x, y):
    result = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            result = not result
        j = i
    return result


def folder():
    p = Picture(16, 16)
    p.rect(1, 3, 5, 4, "y")
    p.frame(1, 3, 6, 12, "k")
    p.rect(2, 4, 5, 11, "y")
    p.rect(6, 5, 13, 12, "y")
    p.frame(6, 5, 13, 12, "k")
    p.polygon([(3, 8), (16, 8), (13.5, 13), (1, 13)], "o")
    p.line(3, 7, 15, 7, "k")
    p.line(3, 7, 1, 12, "k")
    p.line(15, 7, 13, 12, "k")
    p.line(1, 12, 13, 12, "k")
    return p


def floppy(size, label):
    p = Picture(size, size)
    e = size - 1
    p.rect(1, 1, e - 1, e - 1, "n")
    p.frame(1, 1, e - 1, e - 1, "k")
    p.dot(e - 1, 1, ".")
    p.rect(4, 2, e - 5, 6, "l")
    p.rect(e - 8, 3, e - 7, 5, "n")
    p.rect(3, 9, e - 3, e - 2, "w")
    p.frame(3, 9, e - 3, e - 2, "k")
    label(p, e)
    return p


def mountains(p, e):
    p.polygon([(4, e - 2), (8, 11), (11, e - 4), (12, 12.5), (e - 3, e - 2)], "G")
    p.dot(e - 5, 11, "y")


def lightning(p, e):
    p.polygon([(11.5, 9.5), (6, 13), (8.5, 13), (6.5, e - 1), (13, 11.5), (10, 11.5), (12.5, 9.5)], "o")


def sliders():
    p = Picture(18, 18)
    for i, knob in enumerate((5, 12, 8)):
        y = 3 + 5 * i
        p.rect(1, y, 16, y + 1, "g")
        p.line(1, y + 1, 16, y + 1, "d")
        p.rect(knob - 1, y - 2, knob + 1, y + 3, "b")
        p.frame(knob - 1, y - 2, knob + 1, y + 3, "k")
    return p


def colour_or_grey():
    p = Picture(16, 16)

    def shade(x, y):
        if x < 8:
            return "l" if y < 8 else "d"
        return ("r" if y < 6 else "G" if y < 11 else "b")

    p.disc(8, 8, 7.5, lambda x, y: "k")
    p.disc(8, 8, 6.5, shade)
    p.line(8, 1, 8, 14, "k")
    return p


def colour_map():
    p = Picture(16, 16)
    stripes = "rroyyGGccbbmm"
    p.frame(0, 3, 15, 12, "k")
    for i, c in enumerate(stripes):
        p.rect(1 + i, 4, 1 + i, 11, c)
    p.rect(14, 4, 14, 11, "m")
    p.polygon([(5, 0), (11, 0), (8, 3)], "d")
    return p


def die():
    p = Picture(16, 16)
    p.rect(1, 1, 14, 14, "w")
    p.frame(1, 1, 14, 14, "k")
    p.dot(1, 1, ".")
    p.dot(14, 1, ".")
    p.dot(1, 14, ".")
    p.dot(14, 14, ".")
    for cx, cy in ((4, 4), (10, 4), (7, 7), (4, 10), (10, 10)):
        p.rect(cx, cy, cx + 1, cy + 1, "r")
    return p


def arrow(pointing_left):
    p = Picture(16, 17)
    shape = [(1, 8.5), (8, 1.5), (8, 5.5), (15, 5.5), (15, 11.5), (8, 11.5), (8, 15.5)]
    if not pointing_left:
        shape = [(16 - x, y) for x, y in shape]
    p.polygon(shape, "b")
    edge = [(round(x - 0.5 if x > 8 else x), round(y - 0.5)) for x, y in shape]
    for (x0, y0), (x1, y1) in zip(edge, edge[1:] + edge[:1]):
        p.line(x0, y0, x1, y1, "k")
    return p


def enlarge():
    p = Picture(18, 17)
    p.frame(4, 4, 13, 12, "g")
    p.rect(5, 5, 12, 11, "l")
    p.dot(9, 8, "k")
    for sx, sy in ((0, 0), (17, 0), (0, 16), (17, 16)):
        dx = 1 if sx == 0 else -1
        dy = 1 if sy == 0 else -1
        p.line(sx, sy, sx + 4 * dx, sy, "k")
        p.line(sx, sy, sx, sy + 4 * dy, "k")
        p.line(sx, sy, sx + 4 * dx, sy + 4 * dy, "k")
    return p


def rotation():
    p = Picture(16, 16)
    for k in range(0, 270, 3):
        a = math.radians(k - 30)
        for r in (5.0, 5.5, 6.0):
            p.dot(int(8 + r * math.cos(a)), int(8 - r * math.sin(a)), "G")
    a = math.radians(240)
    ex, ey = 8 + 5.5 * math.cos(a), 8 - 5.5 * math.sin(a)
    tx, ty = -math.sin(a), -math.cos(a)
    p.polygon([(ex + 3.5 * tx, ey + 3.5 * ty), (ex - 3 * ty, ey + 3 * tx), (ex + 3 * ty, ey - 3 * tx)],
              "G")
    p.line(8, 8, 12, 4, "r")
    p.rect(7, 7, 8, 8, "k")
    return p


PICTURES = {
    "open": folder,
    "save_png": lambda: floppy(18, mountains),
    "fast_save": lambda: floppy(18, lightning),
    "parameters": sliders,
    "color": colour_or_grey,
    "color_map": colour_map,
    "random": die,
    "previous": lambda: arrow(True),
    "next": lambda: arrow(False),
    "enlarge": enlarge,
    "rot_dil": rotation,
}

if __name__ == "__main__":
    for name, draw in PICTURES.items():
        with open(f"{name}.xpm", "w") as out:
            out.write(draw().xpm(name))
