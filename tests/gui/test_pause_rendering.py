"""Escape pauses an MNG rendering smaller than the window: "press ESC to continue" stands on a
dark box of its own, and the second Escape takes it away again while the rendering goes on (the
window around the small frames is not repainted by the frames)."""
import time

import animationtest
import commandtest
import guitest

MESSAGE = ("Format: 'MNG gray-level'\nResolution: 160 x 120\n\nPress space bar to cancel "
           "calculation.")


def yellowish(p):
    return p[0] > 200 and p[1] > 200 and p[2] < 60


def on_the_box(p):
    """Yellow text on black, with the shades of its smoothed edges."""
    return p[2] < 60 and abs(p[0] - p[1]) < 40


def text_pixels(program):
    pixel, _ = program.area_shot()
    height = program.area[3]
    return sum(1 for y in range(height - 20, height) for x in range(0, 160)
               if yellowish(pixel(x, y)))


def off_the_box(program):
    """Pixels behind the text that are neither the text nor its dark box."""
    pixel, _ = program.area_shot()
    height = program.area[3]
    return sum(1 for y in range(height - 14, height - 1) for x in range(1, 110)
               if not on_the_box(pixel(x, y)))


def test(torva, *_):
    with guitest.XServer() as server:
        program = animationtest.start(server, torva, framesPerCycle=200)
        try:
            program.wait_for_window()
            commandtest.menu(program, "Animation", "Save Rotation as MNG")
            commandtest.expect_alert(program, MESSAGE, kind="message")
            time.sleep(0.5)
            program.key("Escape")
            guitest.wait_for(lambda: text_pixels(program) > 40, 30, "press ESC to continue")
            guitest.check(off_the_box(program) == 0,
                          "%d pixels behind the pause text are not dark" % off_the_box(program))
            program.key("Escape")
            guitest.wait_for(lambda: text_pixels(program) == 0, 10,
                             "the pause text to go after the second Escape")
            program.key("space")
            animationtest.no_chooser(program)
            guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
        finally:
            program.stop()


if __name__ == "__main__":
    guitest.main(test)
