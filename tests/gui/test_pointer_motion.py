"""Moving the pointer over the window without a button restarts the preview (the trace line
"restart" of every preview run), and a still pointer lets the preview run on."""
import re
import time

import commandtest
import guitest


def restarts(program):
    return len(re.findall(r"^torva-trace restart [0-9.]+$", program.stderr(), re.M))


def test(torva, *_):
    with guitest.XServer() as server:
        program = commandtest.start(server, torva)
        try:
            program.wait_for_window()
            program.move(300, 200)
            guitest.wait_for(lambda: restarts(program) >= 1, 60, "the first preview")
            time.sleep(1)
            still = restarts(program)
            time.sleep(1)
            guitest.check(restarts(program) == still, "the preview restarts with no motion")
            for step in range(1, 9):
                program.move(300 + 20 * step, 200 + 10 * step)
                time.sleep(0.25)
            guitest.wait_for(lambda: restarts(program) >= still + 4, 10,
                             "restarts after eight pointer motions (%d so far)"
                             % (restarts(program) - still))
            guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
        finally:
            program.stop()


if __name__ == "__main__":
    guitest.main(test)
