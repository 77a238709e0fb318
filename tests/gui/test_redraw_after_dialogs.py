"""A dialog or an alert closing over the schema leaves the schema as it was: the window repaints
what the dialog covered with the current skeleton, not with frames of an older one (the start-up
dragon) from the window's back buffer."""
import time

import commandtest
import guitest

PREVIEW = (242, 182)  # the preview and its border; it goes on changing


def schema(program):
    """The pixels of the drawing area outside the preview."""
    pixel, _ = program.area_shot()
    width, height = program.area[2], program.area[3]
    return [pixel(x, y) for y in range(height) for x in range(width)
            if x >= PREVIEW[0] or y >= PREVIEW[1]]


def cancelled_new(program):
    program.key("ctrl+n")
    box = commandtest.dialog(program, name="")
    commandtest.focus(program, box)
    program.server.xdotool("key", "Escape")
    commandtest.wait_closed(program, box)


def cancelled_open(program):
    program.key("ctrl+o")
    chooser = guitest.wait_for(lambda: program.server.windows_named("Open Skeleton"), 30,
                               "the file chooser")[0]
    commandtest.focus(program, chooser)
    program.server.xdotool("key", "Escape")
    guitest.wait_for(lambda: not program.server.windows_named("Open Skeleton"), 30,
                     "the chooser to close")


def alert(program):
    # The memories hold skeletons of three and of two maps: refused.
    program.key()
    commandtest.menu(program, "Animation", "Save Transition as MNG")
    commandtest.expect_alert(program, "Memory 1 and 2 must have the same number of functions!")


CASES = [("Ctrl+N, then Escape", cancelled_new), ("a cancelled Open", cancelled_open),
         ("an alert", alert)]


def test(torva, *_):
    import animationtest  # adds the Animation menu to the items commandtest knows
    with guitest.XServer() as server:
        program = commandtest.start(server, torva)
        try:
            program.wait_for_window()
            # Another skeleton than the one the window was first drawn with, and memories that
            # no transition can join.
            program.key("ctrl+n")
            commandtest.answer(program, "2")
            program.key("6")  # in Memory2
            program.key("ctrl+n")
            commandtest.answer(program, "3")
            program.key("5")  # in Memory1
            time.sleep(1.5)
            before = schema(program)
            for name, close in CASES:
                close(program)
                # Off the program's windows: no tooltip of the toolbar over the schema.
                server.move_pointer(1200, 1000)
                changed = []

                def restored():
                    changed.append(sum(1 for p, q in zip(before, schema(program)) if p != q))
                    return changed[-1] == 0
                try:
                    # A loaded machine may take a while to repaint; a stale picture stays.
                    guitest.wait_for(restored, 10, "the schema", interval=0.5)
                except AssertionError:
                    raise AssertionError("%d pixels of the schema changed after %s"
                                         % (changed[-1], name))
            guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
        finally:
            program.stop()


if __name__ == "__main__":
    guitest.main(test)
