"""Escape pauses the enlarged view; the pause ends with the view. Whatever leaves the paused view
(space, b, the Enlarge button, a command that ends it) brings the preview back without another
Escape, and a command that calculates the view afresh (Random) ends the pause, so that the next
Escape pauses again at once."""
import time

import commandtest
import guitest
import viewtest


def count(program, what):
    return program.traced().count(what)


def pause_enlarged_view(program):
    program.key("b")
    guitest.wait_for(lambda: viewtest.enlarging(program), 60, "the enlarged view")
    program.key("Escape")
    guitest.wait_for(lambda: viewtest.pause_text_shown(program), 30, "press ESC to continue")


def still(program, seconds=0.6):
    first = program.server.screenshot().pixels()
    time.sleep(seconds)
    return program.server.screenshot().pixels() == first


def preview_runs_again(program, restarts):
    guitest.wait_for(lambda: count(program, "restart") > restarts, 30, "the preview to restart")
    frames = count(program, "frame")
    guitest.wait_for(lambda: count(program, "frame") > frames + 2, 30, "preview frames")


def random_then_escape(program):
    program.key("h")
    guitest.wait_for(lambda: not still(program), 30, "the view to change after Random")
    program.key("Escape")
    guitest.wait_for(lambda: viewtest.pause_text_shown(program), 10, "the pause after one Escape")
    guitest.check(still(program), "the view still changes after Escape")
    program.key("Escape")
    guitest.wait_for(lambda: not still(program), 30, "the view to go on after Escape")
    program.key("space")


CASES = [
    ("space", lambda program: program.key("space")),
    ("b", lambda program: program.key("b")),
    ("the Enlarge button", lambda program: program.click_top(*viewtest.ENLARGE_BUTTON)),
    ("Skeleton > New answered with 3", lambda program: commandtest.new_skeleton(program, 3)),
    ("Random, then Escape", random_then_escape),
]


def test(torva, *_):
    with guitest.XServer() as server:
        program = commandtest.start(server, torva)
        try:
            program.wait_for_window()
            guitest.wait_for(lambda: count(program, "frame") > 3, 60, "the first preview")
            for name, leave in CASES:
                pause_enlarged_view(program)
                restarts = count(program, "restart")
                try:
                    leave(program)
                    preview_runs_again(program, restarts)
                except AssertionError as error:
                    raise AssertionError("paused, then %s: %s" % (name, error))
            guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
        finally:
            program.stop()


if __name__ == "__main__":
    guitest.main(test)
