"""Helpers that read the main window's views in screenshots: the schema beside the preview, the
enlarged view and the text of its pause."""
import guitest

YELLOW = (255, 255, 0)
ENLARGE_BUTTON = (291, 43)  # in the top-level window: x 279..303, y 31..55


def yellowish(p):
    return p[0] > 200 and p[1] > 200 and p[2] < 60


def pause_text_shown(program):
    """"press ESC to continue" in yellow at the bottom left of the drawing area."""
    px, _ = program.area_shot()
    return sum(1 for y in range(430, 450) for x in range(0, 160) if yellowish(px(x, y))) > 40


def picture(program):
    """The lit pixels (every other row) of the drawing area, and the count of yellow ones."""
    px, _ = program.area_shot()
    pixels = [(x, y, px(x, y)) for y in range(0, 450, 2) for x in range(600)]
    lit = [(x, y) for x, y, p in pixels if guitest.lit(p)]
    yellow = sum(1 for _, _, p in pixels if p == YELLOW)
    return lit, yellow


def enlarged(program):
    """The dragon fills the window without the schema."""
    lit, yellow = picture(program)
    if yellow or len(lit) < 6000:
        return False
    xs = [x for x, _ in lit]
    ys = [y for _, y in lit]
    # Fitted into 600 x 450 with the 0.96 margin, far beyond the 240 x 180 preview.
    return max(xs) - min(xs) > 500 and max(ys) > 300


def enlarging(program):
    """The enlarged view of any skeleton has begun: no schema, points beyond the preview."""
    lit, yellow = picture(program)
    return not yellow and any(x > 241 or y > 181 for x, y in lit)


def editing(program):
    """The schema (its yellow selected map) and the attractor within the preview."""
    lit, yellow = picture(program)
    return yellow > 50 and lit and max(x for x, _ in lit) < 241
