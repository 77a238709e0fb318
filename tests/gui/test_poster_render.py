"""Save PNG at a poster size, far larger than the window: the window shows a part of the image,
and showing it must not eat the calculation. The saved picture is lit like a torva-render
picture of the same skeleton with as many points (every part of it converted, not only the part
that was shown), and drawing took a small share of the rendering's time (the trace line
"rendered N points, drawing D of T ms" written when space saves it; it was most of the
time when every frame converted the whole image)."""
import os
import re
import subprocess
import time

import animationtest
import commandtest
import guitest

WIDTH, HEIGHT = 4000, 3000
MESSAGE = ("Format: 'PNG gray-level'\nResolution: %d x %d\nUse the arrows on the keyboard to "
           "move the image.\nPress space bar to save the calculated image.") % (WIDTH, HEIGHT)
RENDERED = r"^torva-trace rendered (\d+) points, drawing (\d+) of (\d+) ms [0-9.]+$"


def lit_share(path):
    """The share of the pixels of a grey PNG file that are not black."""
    data = subprocess.run(["pngtopnm", path], capture_output=True, check=True,
                          timeout=60).stdout
    magic, width, height, _, pixels = data.split(maxsplit=4)
    guitest.check(magic == b"P5", "%s is not a grey picture" % path)
    size = int(width) * int(height)
    pixels = pixels[-size:]
    return (size - pixels.count(0)) / size


def sanitized(program):
    """Whether the program was built with AddressSanitizer, whose checks slow the drawing far
    more than the iteration: its share of the time says nothing about the release program."""
    with open(program, "rb") as binary:
        return b"libasan.so" in binary.read()


def test(torva, render=None, *_):
    if not render or not os.path.exists(render):
        print("skipped: no torva-render")
        raise SystemExit(guitest.SKIP)
    with guitest.XServer() as server:
        program = animationtest.start(server, torva, imageSavedWidth=WIDTH,
                                      imageSavedHeight=HEIGHT)
        try:
            program.wait_for_window()
            commandtest.menu(program, "File", "Save PNG")
            commandtest.expect_alert(program, MESSAGE, kind="message")
            time.sleep(4)
            program.key("space")
            program.choose_file(animationtest.PICK, "poster.png")
            path = animationtest.saved_file(program, "poster.png", commandtest.png_complete)
            found = guitest.wait_for(
                lambda: re.findall(RENDERED, program.stderr(), re.M), 30, "the trace line")
            points, drawing, total = (int(v) for v in found[-1])
            guitest.check(points > 0 and total > 0, "nothing rendered: %s" % (found[-1],))
            print("drawing took %d of %d ms of the rendering" % (drawing, total))
            guitest.check(drawing < 0.25 * total or sanitized(torva),
                          "drawing took %d of %d ms of the rendering" % (drawing, total))
            subprocess.run([render, "-q", "-j", "1", "-s", "%dx%d" % (WIDTH, HEIGHT), "-n",
                            str(points), "poster.png", "reference.png"], cwd=program.cwd,
                           check=True, timeout=120)
            shown, reference = lit_share(path), lit_share(program.path("reference.png"))
            guitest.check(abs(shown - reference) < 0.15 * reference,
                          "%.2f %% of the saved picture is lit, %.2f %% of torva-render's with "
                          "%d points" % (100 * shown, 100 * reference, points))
            guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
        finally:
            program.stop()


if __name__ == "__main__":
    guitest.main(test)
