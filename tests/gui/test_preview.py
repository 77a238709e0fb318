"""The live preview a few seconds after start: a lit attractor filling the preview on a black
background, and the schema with the dashed unit square and the dragon's two frames."""
import guitest

GREY_DASH = (83, 83, 83)  # FL_DARK3
YELLOW, RED, BLUE = (255, 255, 0), (255, 0, 0), (0, 0, 255)
PREVIEW = (240, 180)  # 0.4 of 600 x 450
# The unit square around the schema origin (375, 225), 270 pixels a side; its right and bottom
# sides lie one pixel inside the general frame's, which is the same square drawn solid.
DASHED_RIGHT, DASHED_BOTTOM = 509, 359


def attractor_shown(program):
    px, _ = program.area_shot()
    pixels = [px(x, y) for y in range(PREVIEW[1]) for x in range(PREVIEW[0])]
    lit = [i for i, p in enumerate(pixels) if guitest.lit(p)]
    if len(lit) < 2000:
        return None
    return px, pixels, lit


def dashed(pixels):
    on = [p == GREY_DASH for p in pixels]
    gaps = sum(1 for a, b in zip(on, on[1:]) if a and not b)
    return 0.6 * len(on) < sum(on) < 0.9 * len(on) and gaps > 20


def test(torva, *_):
    with guitest.XServer() as server:
        program = guitest.Torva(server, torva)
        try:
            program.wait_for_window()
            px, pixels, lit = guitest.wait_for(lambda: attractor_shown(program), 60,
                                               "a lit attractor in the preview")
            blacks = sum(1 for p in pixels if guitest.black(p))
            guitest.check(blacks > len(pixels) // 3, "the preview background is not black")
            columns = {i % PREVIEW[0] for i in lit}
            rows = {i // PREVIEW[0] for i in lit}
            guitest.check(max(columns) - min(columns) > 0.85 * PREVIEW[0],
                          "the attractor does not fill the preview's width")
            guitest.check(max(rows) - min(rows) > 0.5 * PREVIEW[1], "the attractor is flat")

            right = [px(DASHED_RIGHT, y) for y in range(95, 355)]
            bottom = [px(x, DASHED_BOTTOM) for x in range(250, 500)]
            guitest.check(dashed(right) and dashed(bottom), "no dashed unit square")
            schema = [px(x, y) for y in range(450) for x in range(PREVIEW[0] + 1, 600)]
            for colour, what in ((YELLOW, "selected map (yellow)"), (RED, "selected map (red)"),
                                 (BLUE, "other map (blue)")):
                guitest.check(schema.count(colour) > 100, "no frame of the " + what)
            guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
        finally:
            program.stop()


if __name__ == "__main__":
    guitest.main(test)
