"""The Color menu, seen in the preview: a built-in map chosen in grey mode switches colour on,
Color / B&W switches it off again, and a POV-Ray map file colours the attractor with its stops;
maps in the three-component form "color rgb <r, g, b>" as well; a file without a colour map, or
with fewer than two stops, is refused and the map in force stays."""
import guitest
import commandtest

# The chooser's title.
CHOOSER = "Open Color Map (pov-ray format)"

RED_MAP = ("// all red\ncolor_map {\n"
           "    [0.0 color rgbt <1.0, 0.0, 0.0, 0.0>]\n"
           "    [1.0 color rgbt <1.0, 0.0, 0.0, 0.0>]\n}\n")
GREEN_MAP = ("color_map {\n"
             "    [0.0 color rgb <0.0, 1.0, 0.0>]\n"
             "    [1.0 color rgb <0.0, 1.0, 0.0>]\n}\n")
ONE_STOP_MAP = "color_map {\n    [0.5 color rgb <0.0, 0.0, 1.0>]\n}\n"


def coloured(p):
    return max(p) - min(p) > 60


def red(p):
    return p[0] > 60 and p[1] < 40 and p[2] < 40


def green(p):
    return p[1] > 60 and p[0] < 40 and p[2] < 40


def count(program, predicate):
    return sum(1 for p in commandtest.preview(program) if predicate(p))


def wait_count(program, predicate, what, at_least=200):
    guitest.wait_for(lambda: count(program, predicate) >= at_least, 30, what)


def built_in_map_switches_colour_on(program):
    guitest.wait_for(lambda: count(program, guitest.lit) > 500, 30, "the grey preview")
    guitest.check(count(program, coloured) == 0, "the grey preview has coloured pixels")
    commandtest.menu(program, "Color", "RGB")
    wait_count(program, coloured, "a coloured preview after RGB")


def grey_again(program):
    commandtest.menu(program, "Color", "Color / B&W")
    guitest.wait_for(lambda: count(program, guitest.lit) > 500 and count(program, coloured) == 0,
                     30, "a grey preview after Color / B&W")


def color_map_file(program):
    commandtest.menu(program, "Color", "Open Color Map")
    program.choose_file(CHOOSER, "red.map")
    commandtest.menu(program, "Color", "Color / B&W")
    wait_count(program, red, "the red preview of red.map")
    guitest.check(count(program, lambda p: coloured(p) and not red(p)) == 0,
                  "colours outside the map")
    commandtest.menu(program, "Color", "Open Color Map")
    program.choose_file(CHOOSER, "green.map")
    wait_count(program, green, "the green preview of green.map")
    commandtest.menu(program, "Color", "Open Color Map")
    program.choose_file(CHOOSER, "one-stop.map")
    commandtest.expect_alert(program, 'Failed to open "%s".' % program.path("one-stop.map"))
    wait_count(program, green, "the green preview kept after one-stop.map")
    guitest.check(count(program, lambda p: coloured(p) and not green(p)) == 0,
                  "a map of one stop replaced the green map")
    commandtest.menu(program, "Color", "Open Color Map")
    program.choose_file(CHOOSER, "plain.map")
    commandtest.expect_alert(program, 'Failed to open "%s".' % program.path("plain.map"))


def test(torva, *_):
    with guitest.XServer() as server:
        files = {"red.map": RED_MAP, "green.map": GREEN_MAP, "one-stop.map": ONE_STOP_MAP,
                 "plain.map": "[0.0 color rgbt <1.0, 0.0, 0.0, 0.0>]\n"}
        program = commandtest.start(server, torva, files)
        try:
            program.wait_for_window()
            built_in_map_switches_colour_on(program)
            grey_again(program)
            color_map_file(program)
            guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
        finally:
            program.stop()


if __name__ == "__main__":
    guitest.main(test)
