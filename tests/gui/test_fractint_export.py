"""File > Export to Fractint: the dragon as one Fractint IFS entry named after the chosen file's
base name up to its first dot; a write that fails is reported instead of passing silently."""

import guitest
import commandtest

DRAGON_LINES = ("  0.500000 -0.500000 0.500000 0.500000 -0.250000 0.000000 0.500000\n"
                "  -0.500000 -0.500000 0.500000 -0.500000 0.250000 0.000000 0.500000\n"
                "}\n")


def export(program, name):
    commandtest.menu(program, "File", "Export to Fractint")
    program.choose_file("Export Skeleton to Fractint", name)


def dragon_entry(program):
    export(program, "dragon.v2.ifs")
    path = program.path("dragon.v2.ifs")
    text = guitest.wait_for(lambda: guitest.read_complete(path, "}\n"), 30, "the exported file")
    expected = "dragon { ; exported from Torva\n" + DRAGON_LINES
    guitest.check(text == expected, "exported %r, expected %r" % (text, expected))


def failed_write(program):
    export(program, "/proc/torva.ifs")
    commandtest.expect_alert(program, 'Saving Fractint file "/proc/torva.ifs" failed.')


def test(torva, *_):
    with guitest.XServer() as server:
        program = commandtest.start(server, torva)
        try:
            program.wait_for_window()
            dragon_entry(program)
            commandtest.no_new_alert(program)
            failed_write(program)
            guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
        finally:
            program.stop()


if __name__ == "__main__":
    guitest.main(test)
