"""Undo and redo, the document's name in the title, the question before a file is replaced,
typed coefficients and the Fractint import, driven as a user would and checked in the saved
skeleton files and the title read back with xdotool."""
import time

import commandtest
import guitest

UNTITLED = "Torva \u2014 untitled"
FRACTINT = """; two entries
fern { ; Barnsley
  0 0 0 .16 0 0 .01
  .85 .04 -.04 .85 0 1.6 .85
  .2 -.26 .23 .22 0 1.6 .07
  -.15 .28 .26 .24 0 .44 .07
}
cube (3D) {
  .5 0 0 0 .5 0 0 0 .5 0 0 0 1
}
"""
FERN = [(0, 0, 0, 0.16, 0, 0), (0.85, -0.04, 0.04, 0.85, 0, 1.6),
        (0.2, 0.23, -0.26, 0.22, 0, 1.6), (-0.15, 0.26, 0.28, 0.24, 0, 0.44)]


def title(program):
    return program.server.window_name(program.top)


def wait_title(program, expected):
    guitest.wait_for(lambda: title(program) == expected, 30,
                     "the title %r (it is %r)" % (expected, title(program)))


def close(a, b, tolerance=2e-6):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def undo_goes_back_to_the_start(program):
    wait_title(program, UNTITLED)
    start = program.save_skeleton("start.ifs")
    wait_title(program, "Torva \u2014 start.ifs")
    program.drag(1, (307, 225), (357, 195))
    wait_title(program, "*Torva \u2014 start.ifs")
    program.key("h")
    time.sleep(0.5)
    program.key("ctrl+z")
    time.sleep(0.3)
    program.key("ctrl+z")
    wait_title(program, "Torva \u2014 start.ifs")
    guitest.check(program.save_skeleton("undone.ifs") == start,
                  "two undos did not give back the start")
    program.key("ctrl+shift+z")
    time.sleep(0.3)
    dragged = guitest.functions(program.save_skeleton("redone.ifs"))
    x1, y1, x2, y2, xc, yc = guitest.functions(start)[0]
    guitest.check(close(dragged[0], (x1, y1, x2, y2, xc + 50 / 270, yc + 30 / 270)),
                  "redo did not bring the drag back: %s" % (dragged[0],))
    program.key("ctrl+y")
    time.sleep(0.3)
    randomised = guitest.functions(program.save_skeleton("random.ifs"))
    guitest.check(randomised[0] != dragged[0], "Ctrl+Y did not redo Random")
    return start


def replace_asks_first(program, start):
    program.key("ctrl+s")
    program.choose_file("Save Skeleton", "start.ifs")
    commandtest.expect_alert(program, "Replace start.ifs?", kind="question", key="Escape")
    time.sleep(0.5)
    guitest.check(guitest.read_complete(program.path("start.ifs"), "</skeleton>") == start,
                  "a refused replacement wrote the file")
    wait_title(program, "Torva \u2014 random.ifs")


def coefficient_field(program, window, index):
    """Screen position of coefficient index (x1 y1 x2 y2 xc yc) in the window."""
    x, y, _, _ = program.server.geometry(window)
    return x + 35 + (index % 2) * 105 + 40, y + 32 + (index // 2) * 32 + 13


def type_coefficient(program, window, index, text):
    program.server.move_pointer(*coefficient_field(program, window, index))
    program.server.xdotool("click", "--repeat", 3, 1)
    program.server.xdotool("key", "ctrl+a")
    program.server.xdotool("type", "--delay", 30, "--", text)
    program.server.xdotool("key", "Return")
    time.sleep(0.5)


def typed_coefficients(program):
    commandtest.menu(program, "Function", "Edit Coefficients")
    window = commandtest.dialog(program, name="Edit Coefficients")
    commandtest.move_aside(program, window)
    before = guitest.functions(program.save_skeleton("before-typing.ifs"))
    commandtest.focus(program, window)
    type_coefficient(program, window, 5, "-0.25")
    typed = guitest.functions(program.save_skeleton("typed.ifs"))
    guitest.check(typed[0][5] == -0.25, "yc is %s, not -0.25" % typed[0][5])
    guitest.check(typed[0][:5] == before[0][:5], "other coefficients changed")
    commandtest.focus(program, window)
    type_coefficient(program, window, 4, "abc")
    guitest.check(guitest.functions(program.save_skeleton("refused.ifs")) == typed,
                  "an unreadable coefficient changed the map")
    program.key("ctrl+z")
    time.sleep(0.3)
    guitest.check(guitest.functions(program.save_skeleton("untyped.ifs")) == before,
                  "the typed coefficient was not one undo step")
    # In a field with nothing typed, the keys act on the skeleton's steps too.
    commandtest.focus(program, window)
    program.server.move_pointer(*coefficient_field(program, window, 5))
    program.server.xdotool("click", 1)
    program.server.xdotool("key", "ctrl+y")
    time.sleep(0.5)
    guitest.check(guitest.functions(program.save_skeleton("retyped.ifs")) == typed,
                  "Ctrl+Y in the window did not redo the typed coefficient")


def new_is_untitled(program):
    """A new skeleton is no longer the file's: Save must not propose to replace it."""
    program.save_skeleton("named.ifs")
    wait_title(program, "Torva \u2014 named.ifs")
    commandtest.new_skeleton(program, 3)
    wait_title(program, "*" + UNTITLED)


def fractint_import(program):
    commandtest.menu(program, "File", "Import Fractint")
    program.choose_file("Import Fractint", "library.ifs")
    entries = commandtest.dialog(program, name="Fractint Entries")
    commandtest.focus(program, entries)
    program.server.xdotool("key", "Return")
    commandtest.wait_closed(program, entries)
    fern = guitest.functions(program.save_skeleton("fern.ifs"))
    guitest.check(len(fern) == 4 and all(close(a, b, 1e-6) for a, b in zip(fern, FERN)),
                  "imported maps %s" % fern)
    commandtest.menu(program, "File", "Import Fractint")
    program.choose_file("Import Fractint", "library.ifs")
    entries = commandtest.dialog(program, name="Fractint Entries")
    commandtest.focus(program, entries)
    program.server.xdotool("key", "Down", "Return")
    commandtest.expect_alert(program, "The entry \"cube\" of \"%s\" cannot be imported: a "
                             "three-dimensional entry." % program.path("library.ifs"))
    guitest.check(guitest.functions(program.save_skeleton("still-fern.ifs")) == fern,
                  "a refused entry changed the skeleton")


def test(torva, *_):
    with guitest.XServer() as server:
        program = commandtest.start(server, torva, files={"library.ifs": FRACTINT})
        try:
            program.wait_for_window()
            start = undo_goes_back_to_the_start(program)
            replace_asks_first(program, start)
            typed_coefficients(program)
            new_is_untitled(program)
            fractint_import(program)
            guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
        finally:
            program.stop()


if __name__ == "__main__":
    guitest.main(test)
