"""Texts the user has to read: the overlay's dimension and coordinates stand out from the
overlay's grey (a contrast of at least 4.5:1), and the "Points per frame" label of the parameters
dialog ends before the input next to it."""
import time

import commandtest
import guitest

# The dialog's "Points per frame" radio button spans x 10 .. 136, its input starts at 142.
POINTS_ROWS = range(428, 443)
BEFORE_INPUT = range(133, 142)


def luminance(p):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in p)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(p, q):
    a, b = sorted((luminance(p), luminance(q)))
    return (b + 0.05) / (a + 0.05)


def text_contrast(program, x0, y0, width, height):
    """The contrast of the pixel of a text box most unlike the overlay's grey behind it."""
    pixel, _ = program.area_shot()
    background = pixel(x0 + width + 40, y0 + height // 2)
    return max(contrast(pixel(x, y), background)
               for y in range(y0, y0 + height) for x in range(x0, x0 + width))


def overlay_texts(program):
    height = program.area[3]
    for name, show, box in [
            ("the dimension", lambda: program.key("ctrl+d"), (0, height - 16, 180, 16)),
            ("the coordinates", lambda: commandtest.menu(program, "Skeleton", "Coordinates"),
             (0, height - 102, 100, 84))]:
        show()
        time.sleep(1)
        shown = text_contrast(program, *box)
        guitest.check(shown >= 4.5, "%s has a contrast of %.1f:1" % (name, shown))


def points_label_fits(program):
    program.key("p")
    dialog = commandtest.dialog(program, name="Parameters")
    commandtest.move_aside(program, dialog)
    time.sleep(0.5)
    x, y, _, _ = program.server.geometry(dialog)
    shot = program.server.screenshot()
    background = shot.pixel(x + 5, y + 435)
    inked = sum(1 for row in POINTS_ROWS for column in BEFORE_INPUT
                if shot.pixel(x + column, y + row) != background)
    guitest.check(inked == 0, "the label runs into its input (%d pixels)" % inked)


def test(torva, *_):
    with guitest.XServer() as server:
        program = commandtest.start(server, torva)
        try:
            program.wait_for_window()
            overlay_texts(program)
            points_label_fits(program)
            guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
        finally:
            program.stop()


if __name__ == "__main__":
    guitest.main(test)
