"""The system types of the Function menu and the formulas editor: each system type changes the
preview and is carried by a saved skeleton; a formula pair with an error (tokens after a complete
expression among them) keeps the pair in force and says so, a valid pair replaces it."""
import re

import guitest
import commandtest

NEXT_X_FIELD = (285, 81)  # in the formulas editor: the inputs at y 67 and 98, x 60..510
NEXT_Y_FIELD = (285, 112)


def formulas(skeleton_text):
    return tuple(re.search(r"<%s>([^<]*)</%s>" % (k, k), skeleton_text).group(1)
                 for k in ("nextX", "nextY"))


def switch(program, item, keyword, before):
    commandtest.menu(program, "Function", item)
    guitest.wait_for(
        lambda: commandtest.shape_difference(before, commandtest.preview(program)) > 0.05, 30,
        "the preview of the %s system" % item)
    text = program.save_skeleton(keyword + ".ifs")
    guitest.check(commandtest.system_type(text) == keyword,
                  "the skeleton saved after %s has the system %r" %
                  (item, commandtest.system_type(text)))
    return commandtest.settled_preview(program), text


def type_into(program, editor, field, text):
    commandtest.click_in(program, editor, field)
    program.server.xdotool("key", "ctrl+a", "BackSpace")
    program.server.xdotool("type", "--delay", 20, text)


def edit_formulas(program, next_x, next_y):
    commandtest.menu(program, "Function", "Edit Formulas")
    editor = commandtest.dialog(program, name="Formulas editor")
    commandtest.move_aside(program, editor)
    commandtest.focus(program, editor)
    type_into(program, editor, NEXT_X_FIELD, next_x)
    type_into(program, editor, NEXT_Y_FIELD, next_y)
    program.server.xdotool("key", "Return")
    return editor


def formulas_editor(program, in_force):
    editor = edit_formulas(program, "* x 0.5", "+ y")
    seen = getattr(program, "seen_alerts", 0)
    guitest.wait_for(lambda: commandtest.alerts(program)[seen:], 30, "the parse error alert")
    shown = commandtest.alerts(program)[seen]
    guitest.check(shown.startswith("Error occured during parsing:\n") and len(shown) > 31,
                  "alert %r" % shown)
    commandtest.expect_alert(program, shown)
    kept = formulas(program.save_skeleton("kept.ifs"))
    guitest.check(kept == in_force, "a pair with an error changed the formulas: %s" % (kept,))
    commandtest.focus(program, editor)
    type_into(program, editor, NEXT_Y_FIELD, "+ y 1 <nbFunction>")
    program.server.xdotool("key", "Return")
    commandtest.expect_alert(program, 'Error occured during parsing:\n'
                             'token "<nbFunction>" follows the complete expression')
    kept = formulas(program.save_skeleton("kept-again.ifs"))
    guitest.check(kept == in_force, "a formula with a trailing token was installed: %s" % (kept,))
    commandtest.focus(program, editor)
    type_into(program, editor, NEXT_Y_FIELD, "* y 0.5")
    program.server.xdotool("key", "Return")
    installed = formulas(program.save_skeleton("set.ifs"))
    commandtest.no_new_alert(program)
    guitest.check(installed == ("* x 0.5", "* y 0.5"), "Set formulas did not install a valid pair")
    # Escape closes the editor (which deletes it); a new one opens on the formulas in force,
    # and setting them unchanged raises no alert.
    commandtest.focus(program, editor)
    program.server.xdotool("key", "Escape")
    commandtest.wait_closed(program, editor)
    commandtest.menu(program, "Function", "Edit Formulas")
    reopened = commandtest.dialog(program, name="Formulas editor")
    commandtest.focus(program, reopened)
    program.server.xdotool("key", "Return")
    kept = formulas(program.save_skeleton("reopened.ifs"))
    commandtest.no_new_alert(program)
    guitest.check(kept == ("* x 0.5", "* y 0.5"),
                  "the reopened editor did not set the formulas in force")


def test(torva, *_):
    with guitest.XServer() as server:
        program = commandtest.start(server, torva)
        try:
            program.wait_for_window()
            linear = commandtest.settled_preview(program)
            sinusoidal, _ = switch(program, "Sinusoidal", "sinusoidal", linear)
            julia, _ = switch(program, "Julia", "juliaLinear", sinusoidal)
            _, text = switch(program, "Formulas", "formula", julia)
            formulas_editor(program, formulas(text))
            guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
        finally:
            program.stop()


if __name__ == "__main__":
    guitest.main(test)
