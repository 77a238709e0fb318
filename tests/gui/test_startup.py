"""Start-up: the window size with and without a parameter file, a quiet start, and a skeleton
file that does not exist."""
import time

import guitest

DRAGON = [(0.5, 0.5, -0.5, 0.5, -0.25, 0.0), (-0.5, 0.5, -0.5, -0.5, 0.25, 0.0)]


def start(server, torva, arguments=(), files=None):
    return guitest.Torva(server, torva, arguments, files, trace=False)


def plain_start(server, torva):
    program = start(server, torva)
    try:
        geometry = program.wait_for_window()
        guitest.check(geometry[2:] == (600, 507), "window %s, not 600 x 507" % (geometry[2:],))
        time.sleep(1)
        guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
        guitest.check(program.stderr() == "", "standard error: %r" % program.stderr())
    finally:
        program.stop()


def parameter_file_size(server, torva):
    text = ("<parameters>\n    <frameWidth>800</frameWidth>\n"
            "    <frameHeight>600</frameHeight>\n</parameters>\n")
    program = start(server, torva, ["-p", "big.xml"], {"big.xml": text})
    try:
        geometry = program.wait_for_window()
        guitest.check(geometry[2:] == (800, 657), "window %s, not 800 x 657" % (geometry[2:],))
        guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
    finally:
        program.stop()


def default_parameter_file_without_parameters(server, torva):
    program = start(server, torva, [], {"param.xml": "<skeleton></skeleton>\n"})
    try:
        geometry = program.wait_for_window()
        guitest.check(geometry[2:] == (600, 507), "window %s" % (geometry[2:],))
        guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
        guitest.check(program.stderr() == "Failed to open: param.xml\n",
                      "standard error: %r" % program.stderr())
    finally:
        program.stop()


def missing_skeleton_file(server, torva):
    program = start(server, torva, ["nowhere.ifs"])
    try:
        program.wait_for_window()
        guitest.check("Failed to open: nowhere.ifs" in program.stderr(),
                      "standard error: %r" % program.stderr())
        saved = guitest.functions(program.save_skeleton("now.ifs"))
        guitest.check(saved == DRAGON, "the skeleton is not the dragon: %s" % saved)
        guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
    finally:
        program.stop()


def test(torva, *_):
    with guitest.XServer() as server:
        plain_start(server, torva)
        parameter_file_size(server, torva)
        default_parameter_file_without_parameters(server, torva)
        missing_skeleton_file(server, torva)


if __name__ == "__main__":
    guitest.main(test)
