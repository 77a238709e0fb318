#!/usr/bin/env python3
"""torva-render against flam3-render on the dragon workloads, as whole processes.

Every row runs the two programs in pairs, interleaved (A B A B ...), and reports the ratio of
the peer's median wall time to torva-render's (above 1: torva-render is faster) and the peak
resident memory of each. The machine may be shared: quote the load printed with the figures.
The workloads are dragon.ifs and dragon.flam3 of the shared bench folder (see its README);
other sizes rescale flam3's size, scale and quality together.
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def find_workloads(given):
    here = os.path.dirname(os.path.abspath(__file__))
    for folder in [given, os.path.join(here, "..", "..", "shared", "bench"),
                   os.path.join(here, "..", "..", "..", "shared", "bench"), "/work/shared/bench"]:
        if folder and os.path.isfile(os.path.join(folder, "dragon.flam3")):
            return os.path.abspath(folder)
    sys.exit("peer.py: no folder with dragon.ifs and dragon.flam3 (give --workloads)")


def flam3_for(template, width, height, points, out):
    text = open(template).read()
    factor = width / 800.0
    quality = points / float(width * height)
    text = re.sub(r'size="[^"]*"', f'size="{width} {height}"', text, count=1)
    text = re.sub(r' scale="[^"]*"', f' scale="{576 * factor:g}"', text, count=1)
    text = re.sub(r'quality="[^"]*"', f'quality="{quality:.6f}"', text, count=1)
    open(out, "w").write(text)


def timed(command, env=None):
    """Wall seconds and peak resident kilobytes of one whole run."""
    with tempfile.NamedTemporaryFile("r", suffix=".time") as report:
        full = ["/usr/bin/time", "-f", "%e %M", "-o", report.name] + command
        subprocess.run(full, env=env, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        seconds, kilobytes = report.read().split()[-2:]
        return float(seconds), int(kilobytes)


def load():
    return open("/proc/loadavg").read().split()[0]


class Bench:
    def __init__(self, args, workloads, scratch):
        self.args = args
        self.ifs = os.path.join(workloads, "dragon.ifs")
        self.flam3 = os.path.join(workloads, "dragon.flam3")
        self.scratch = scratch

    def torva(self, jobs, width, height, points, colour):
        command = [self.args.torva, "-q", "-j", str(jobs), "-n", f"{points:g}",
                   "-s", f"{width}x{height}", "--seed", "1"]
        if colour:
            command += ["-c", "rich"]
        return command + [self.ifs, os.path.join(self.scratch, "t.png")]

    def peer(self, threads, width, height, points):
        genome = os.path.join(self.scratch, f"d{width}x{height}.flam3")
        flam3_for(self.flam3, width, height, points, genome)
        env = dict(os.environ, nthreads=str(threads), out=os.path.join(self.scratch, "f.png"))
        env["in"] = genome
        return ["flam3-render"], env

    def apart(self, processes, width, height, points, colour):
        """Wall seconds of the points split over separate one-thread processes run at once."""
        start = time.monotonic()
        running = []
        for k in range(processes):
            command = self.torva(1, width, height, points // processes, colour)
            command[-1] = os.path.join(self.scratch, f"apart{k}.png")
            running.append(subprocess.Popen(command, stdout=subprocess.DEVNULL,
                                            stderr=subprocess.DEVNULL))
        for process in running:
            process.wait()
        return time.monotonic() - start

    def pairs(self, a, b, runs):
        """Interleaved runs of a and b, each a (command, env) pair."""
        ta, tb, ma, mb = [], [], [], []
        for _ in range(runs):
            s, m = timed(*a)
            ta.append(s)
            ma.append(m)
            s, m = timed(*b)
            tb.append(s)
            mb.append(m)
        return statistics.median(ta), statistics.median(tb), max(ma), max(mb)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--torva", required=True, help="the torva-render to measure")
    parser.add_argument("--workloads", help="folder of dragon.ifs and dragon.flam3")
    parser.add_argument("--runs", type=int, default=3, help="pairs per row (default 3)")
    parser.add_argument("--cores", type=int, default=os.cpu_count())
    parser.add_argument("--quick", action="store_true", help="a tenth of the points")
    parser.add_argument("--rows", default="1,2,3,4,5,6", help="rows to run, e.g. 1,2")
    args = parser.parse_args()
    if not shutil.which("flam3-render"):
        sys.exit("peer.py: flam3-render missing (scripts/install-deps.sh --bench installs it)")
    scale = 0.1 if args.quick else 1.0
    rows = {int(r) for r in args.rows.split(",")}
    n = args.cores
    with tempfile.TemporaryDirectory() as scratch:
        bench = Bench(args, find_workloads(args.workloads), scratch)
        print(f"cores {n}, runs per row {args.runs}, load at start {load()}")
        print(f"{'workload':<44} {'torva s':>8} {'flam3 s':>8} {'ratio':>6} "
              f"{'torva MB':>9} {'flam3 MB':>9} {'load':>5}")

        def row(label, jobs, width, height, points, colour):
            points = int(points * scale)
            t = (bench.torva(jobs, width, height, points, colour), None)
            f = bench.peer(jobs, width, height, points)
            ts, fs, tm, fm = bench.pairs(t, f, args.runs)
            print(f"{label:<44} {ts:8.2f} {fs:8.2f} {fs / ts:6.2f} {tm / 1024:9.0f} "
                  f"{fm / 1024:9.0f} {load():>5}", flush=True)

        if 1 in rows:
            row("800x600 1e8 grey, one thread", 1, 800, 600, 1e8, False)
        if 2 in rows:
            row("800x600 1e8 colour (rich), one thread", 1, 800, 600, 1e8, True)
        if 3 in rows:
            row(f"800x600 1e8 colour, {n} threads", n, 800, 600, 1e8, True)
        if 4 in rows:
            row(f"4000x3000 1e9 colour, {n} threads", n, 4000, 3000, 1e9, True)
        if 5 in rows:
            row(f"4000x3000 1e9 grey, {n} threads", n, 4000, 3000, 1e9, False)
        if 6 in rows:
            points = int(2e8 * scale)
            one = None
            print(f"{'thread scaling, 800x600 2e8 colour':<44} {'-j':>4} {'s':>8} "
                  f"{'speed-up':>9} {'goal':>6} {'machine':>8}")
            counts = sorted({1, 2, 4, 8, n})
            times = {j: [] for j in counts}
            apart = {j: [] for j in counts}
            for _ in range(args.runs):
                for j in counts:
                    times[j].append(timed(bench.torva(j, 800, 600, points, True))[0])
                    apart[j].append(bench.apart(j, 800, 600, points, True))
            one = statistics.median(times[1])
            alone = statistics.median(apart[1])
            for j in counts:
                s = statistics.median(times[j])
                bound = alone / statistics.median(apart[j])
                print(f"{'':<44} {j:>4} {s:8.2f} {one / s:9.2f} {0.8 * j:6.1f} {bound:8.2f}")
            print("machine: the speed-up of the same points split over N separate one-thread "
                  "processes run at once, the most the cores give to N workers that share "
                  "nothing")
            print(f"load at end {load()}")


if __name__ == "__main__":
    main()
