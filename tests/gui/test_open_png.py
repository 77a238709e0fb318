"""File > Open of a PNG written by torva-render loads the skeleton stored in its description."""
import os
import subprocess

import guitest

MAPS = [(0.5, 0.0, 0.0, 0.5, -0.25, -0.2), (0.5, 0.0, 0.0, 0.5, 0.25, -0.2),
        (0.4, 0.1, -0.1, 0.4, 0.0, 0.25)]


def skeleton_text(maps):
    def function(values, indent):
        keys = ("x1", "y1", "x2", "y2", "xc", "yc")
        lines = ["%s<function>" % indent]
        lines += ["%s    <%s>%f</%s>" % (indent, k, v, k) for k, v in zip(keys, values)]
        return lines + ["%s</function>" % indent]

    lines = ["<skeleton>", "    <systemType>linear</systemType>", "    <generalFrame>"]
    lines += function((1, 0, 0, 1, 0, 0), "        ")
    lines += ["    </generalFrame>", "    <nbFunction>%d</nbFunction>" % len(maps)]
    for values in maps:
        lines += function(values, "    ")
    return "\n".join(lines + ["</skeleton>", ""])


def test(torva, render=None, *_):
    if not render or not os.path.exists(render):
        print("skipped: no torva-render")
        raise SystemExit(guitest.SKIP)
    with guitest.XServer() as server:
        program = guitest.Torva(server, torva, files={"three.ifs": skeleton_text(MAPS)})
        try:
            subprocess.run([render, "-q", "-s", "160x120", "-n", "200000", "--seed", "7",
                            "three.ifs", "three.png"], cwd=program.cwd, check=True, timeout=60)
            os.remove(program.path("three.ifs"))
            program.wait_for_window()
            program.open_skeleton("three.png")
            saved = guitest.functions(program.save_skeleton("reopened.ifs"))
            guitest.check(saved == MAPS, "the opened skeleton is %s" % saved)
            guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
        finally:
            program.stop()


if __name__ == "__main__":
    guitest.main(test)
