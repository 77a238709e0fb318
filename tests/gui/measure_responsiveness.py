"""Measures (not a test) how often the preview is shown and how long after a pointer motion
of a drag the preview starts again on the changed skeleton, from the program's TORVA_TRACE
lines: python3 measure_responsiveness.py path/to/torva"""
import statistics
import sys
import time

import guitest


def trace(program):
    events = []
    for line in program.stderr().splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[0] == "torva-trace":
            events.append((parts[1], float(parts[2])))
    return events


def measure(torva):
    with guitest.XServer() as server:
        program = guitest.Torva(server, torva, env={"TORVA_TRACE": "1"})
        try:
            program.wait_for_window()
            time.sleep(3)
            start = time.monotonic() * 1000
            time.sleep(4)
            frames = [t for what, t in trace(program) if what == "frame" and t > start]
            print("preview frames per second (idle, 4 s): %.1f" % (len(frames) / 4))

            sent = []
            program.move(307, 225)
            server.xdotool("mousedown", 1)
            for i in range(1, 41):
                time.sleep(0.15)
                sent.append(time.monotonic() * 1000)
                program.move(307 + i, 225 + (i % 2))
            server.xdotool("mouseup", 1)
            time.sleep(0.5)
            events = trace(program)
            restarts = [t for what, t in events if what == "restart"]
            drags = [t for what, t in events if what == "drag"]
            frames = [t for what, t in events if what == "frame"]
            handled, restarted, shown = [], [], []
            for s in sent:
                drag = next((t for t in drags if t >= s), None)
                restart = next((t for t in restarts if t >= s), None)
                frame = next((t for t in frames if restart and t >= restart), None)
                if drag is not None and restart is not None and frame is not None:
                    handled.append(drag - s)
                    restarted.append(restart - s)
                    shown.append(frame - s)
            for name, values in (("motion sent -> drag handled", handled),
                                 ("motion sent -> preview restarted", restarted),
                                 ("motion sent -> first frame of the new preview", shown)):
                print("%s: median %.1f ms, 90%% %.1f ms, max %.1f ms (%d motions)" %
                      (name, statistics.median(values),
                       statistics.quantiles(values, n=10)[-1], max(values), len(values)))
            program.quit()
        finally:
            program.stop()


if __name__ == "__main__":
    guitest.require_tools("Xvfb", "xdotool", "xwd", "xwininfo")
    measure(sys.argv[1])
