"""Help > Documentation (F1) shows the manual in a help viewer, one more viewer at every use;
run in the build folder, where the build puts the manual."""
import os

import guitest

TITLE = "Torva user manual"


def test(torva, *_):
    build = os.path.dirname(os.path.dirname(os.path.abspath(torva)))
    guitest.check(os.path.exists(os.path.join(build, "manual_en.html")),
                  "the build folder has no manual_en.html")
    with guitest.XServer() as server:
        program = guitest.Torva(server, torva, cwd=build)
        try:
            program.wait_for_window()
            program.key("F1")
            guitest.wait_for(lambda: len(server.windows_named(TITLE)) == 1, 30, "the manual")
            program.key("F1")
            guitest.wait_for(lambda: len(server.windows_named(TITLE)) == 2, 30,
                             "a second viewer")
            guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
        finally:
            program.stop()


if __name__ == "__main__":
    guitest.main(test)
