"""The enlarged view: key b (and the toolbar's Enlarge button) shows the attractor at the
window's size without the schema; space (and the button again) returns to editing."""
import guitest

YELLOW = (255, 255, 0)
ENLARGE_BUTTON = (291, 43)  # in the top-level window: x 279..303, y 31..55


def picture(program):
    px, _ = program.area_shot()
    pixels = [(x, y, px(x, y)) for y in range(0, 450, 2) for x in range(600)]
    lit = [(x, y) for x, y, p in pixels if guitest.lit(p)]
    yellow = sum(1 for _, _, p in pixels if p == YELLOW)
    return lit, yellow


def enlarged(program):
    lit, yellow = picture(program)
    if yellow or len(lit) < 6000:
        return False
    xs = [x for x, _ in lit]
    ys = [y for _, y in lit]
    # The dragon fitted into 600 x 450 with the 0.96 margin, far beyond the 240 x 180 preview.
    return max(xs) - min(xs) > 500 and max(ys) > 300


def editing(program):
    lit, yellow = picture(program)
    return yellow > 50 and lit and max(x for x, _ in lit) < 241


def test(torva, *_):
    with guitest.XServer() as server:
        program = guitest.Torva(server, torva)
        try:
            program.wait_for_window()
            guitest.wait_for(lambda: editing(program), 60, "the schema and the preview")
            program.key("b")
            guitest.wait_for(lambda: enlarged(program), 60, "the enlarged view after b")
            program.key("space")
            guitest.wait_for(lambda: editing(program), 60, "editing after space")
            program.click_top(*ENLARGE_BUTTON)
            guitest.wait_for(lambda: enlarged(program), 60, "the enlarged view after Enlarge")
            program.click_top(*ENLARGE_BUTTON)
            guitest.wait_for(lambda: editing(program), 60, "editing after Enlarge again")
            guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
        finally:
            program.stop()


if __name__ == "__main__":
    guitest.main(test)
