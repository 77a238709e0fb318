"""Animation > Zoom (z), Rotation (r) and Transition (t) play in the window, the picture
changing from frame to frame, until space (or Animation > Stop) ends them; editing then goes
on. Help > Demo plays one animation after another until space."""
import animationtest
import commandtest
import guitest


def plays_until_stopped(program, start, stop, what):
    start()
    guitest.wait_for(lambda: not animationtest.editing(program), 60, what + " to start")
    guitest.wait_for(lambda: animationtest.shown_changes(program) >= 2, 60,
                     what + " changing from frame to frame")
    stop()
    guitest.wait_for(lambda: animationtest.editing(program), 60, "editing after " + what)


def test(torva, *_):
    with guitest.XServer() as server:
        program = animationtest.start(server, torva, framesPerCycle=20)
        try:
            program.wait_for_window()
            guitest.wait_for(lambda: animationtest.editing(program), 60, "the schema")
            space = lambda: program.key("space")
            cases = [
                ("the zoom", lambda: program.key("z"), space),
                ("the rotation", lambda: program.key("r"), space),
                ("the transition", lambda: program.key("t"),
                 lambda: commandtest.menu(program, "Animation", "Stop")),
                ("the demo", lambda: commandtest.menu(program, "Help", "Demo"), space),
            ]
            for what, start, stop in cases:
                plays_until_stopped(program, start, stop, what)
            commandtest.no_new_alert(program)
            guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
        finally:
            program.stop()


if __name__ == "__main__":
    guitest.main(test)
