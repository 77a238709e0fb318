"""Measures (not a test) how the undo history behaves over a 30-second editing session driven
like a user: drags with every button, held rotation keys, selection changes, Random, Reshape,
undo and redo. The steps are counted from the program's TORVA_TRACE lines ("step N", "undo",
"redo"); at the end everything is undone and the skeleton compared with the start:
python3 measure_undo_session.py path/to/torva"""
import random
import sys
import time

import guitest


def trace(program, kind):
    return [line for line in program.stderr().splitlines()
            if line.startswith("torva-trace " + kind)]


def session(program, seconds, rng):
    actions = {"drag": 0, "drag motions": 0, "rotation run": 0, "select": 0, "command": 0,
               "undo": 0, "redo": 0}
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        choice = rng.random()
        if choice < 0.4:
            button = rng.choice([1, 1, 2, 3])
            start = (rng.randint(290, 460), rng.randint(100, 350))
            end = (start[0] + rng.randint(-60, 60), start[1] + rng.randint(-60, 60))
            steps = rng.randint(5, 15)
            program.drag(button, start, end, steps=steps, pause=0.02)
            actions["drag"] += 1
            actions["drag motions"] += steps
        elif choice < 0.55:
            key = rng.choice(["Up", "Down"])
            program.server.xdotool("keydown", key)
            time.sleep(rng.uniform(0.2, 0.6))
            program.server.xdotool("keyup", key)
            actions["rotation run"] += 1
        elif choice < 0.65:
            program.server.xdotool("key", rng.choice(["Left", "Right"]))
            actions["select"] += 1
        elif choice < 0.75:
            program.server.xdotool("key", rng.choice(["h", "s"]))
            actions["command"] += 1
        elif choice < 0.9:
            program.server.xdotool("key", "ctrl+z")
            actions["undo"] += 1
        else:
            program.server.xdotool("key", "ctrl+shift+z")
            actions["redo"] += 1
        time.sleep(0.1)
    return actions


def measure(torva):
    rng = random.Random(20261221)
    with guitest.XServer() as server:
        program = guitest.Torva(server, torva, env={"TORVA_TRACE": "1"})
        try:
            program.wait_for_window()
            start = program.save_skeleton("start.ifs")
            program.key()
            actions = session(program, 30, rng)
            time.sleep(1)
            steps = trace(program, "step")
            print("actions over 30 s: %s" % actions)
            print("steps recorded: %d (undos %d, redos %d took effect)" %
                  (len(steps), len(trace(program, "undo")), len(trace(program, "redo"))))
            before = len(trace(program, "undo"))
            for _ in range(250):
                program.server.xdotool("key", "ctrl+z")
                time.sleep(0.05)
            time.sleep(1)
            undone = len(trace(program, "undo")) - before
            back = program.save_skeleton("back.ifs") == start
            print("undos to the start: %d; back at the start: %s" % (undone, back))
            program.quit()
        finally:
            program.stop()


if __name__ == "__main__":
    guitest.require_tools("Xvfb", "xdotool", "xwd", "xwininfo", "xclip")
    measure(sys.argv[1])
