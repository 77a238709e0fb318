#!/usr/bin/env python3
"""Points the program gathers in a Save PNG rendering at 4000 x 3000 against torva-render.

Starts the program under its own X server (the helpers of tests/gui), renders the dragon as a
4000 x 3000 PNG for the given seconds, saves it with space and reads the points from the trace
line; then times torva-render -j N on the same size and skeleton and scales its rate to the same
seconds. Usage: gui-poster.py TORVA TORVA_RENDER [SECONDS] [JOBS]
"""
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "gui"))

import animationtest  # noqa: E402
import commandtest  # noqa: E402
import guitest  # noqa: E402

WIDTH, HEIGHT = 4000, 3000
MESSAGE = ("Format: 'PNG gray-level'\nResolution: %d x %d\nUse the arrows on the keyboard to "
           "move the image.\nPress space bar to save the calculated image.") % (WIDTH, HEIGHT)
RENDERED = r"^torva-trace rendered (\d+) points, drawing (\d+) of (\d+) ms [0-9.]+$"


def png_complete(path):
    try:
        return commandtest.png_chunks(path)[-1][0] == "IEND"
    except Exception:
        return False


def gui_points(torva, seconds):
    with guitest.XServer() as server:
        program = animationtest.start(server, torva, imageSavedWidth=WIDTH,
                                      imageSavedHeight=HEIGHT)
        try:
            program.wait_for_window()
            commandtest.menu(program, "File", "Save PNG")
            commandtest.expect_alert(program, MESSAGE, kind="message")
            time.sleep(seconds)
            program.key("space")
            program.choose_file(animationtest.PICK, "poster.png")
            animationtest.saved_file(program, "poster.png", png_complete, timeout=120)
            found = guitest.wait_for(
                lambda: re.findall(RENDERED, program.stderr(), re.M), 60, "the trace line")
            points, drawing, total = (int(v) for v in found[-1])
            program.quit()
            return points, drawing, total
        finally:
            program.stop()


def render_rate(render, jobs, points, workloads):
    with tempfile.TemporaryDirectory() as scratch:
        start = time.monotonic()
        subprocess.run([render, "-q", "-j", str(jobs), "-s", "%dx%d" % (WIDTH, HEIGHT), "-n",
                        str(points), "--seed", "1", os.path.join(workloads, "dragon.ifs"),
                        os.path.join(scratch, "r.png")], check=True)
        return points / (time.monotonic() - start)


def main():
    torva, render = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 20
    jobs = int(sys.argv[4]) if len(sys.argv) > 4 else os.cpu_count()
    print("load before", open("/proc/loadavg").read().split()[0])
    points, drawing, total = gui_points(torva, seconds)
    print("Save PNG %dx%d: %d points in %.1f s of rendering (drawing %d of %d ms)"
          % (WIDTH, HEIGHT, points, total / 1000, drawing, total))
    workloads = "/work/shared/bench"
    rate = render_rate(render, jobs, max(points, 10**8), workloads)
    print("torva-render -j %d: %.0f points/s, %.0f points in %.1f s" % (jobs, rate, rate * total / 1000, total / 1000))
    print("ratio GUI / torva-render: %.2f" % (points / (rate * total / 1000)))
    print("load after", open("/proc/loadavg").read().split()[0])


if __name__ == "__main__":
    main()
