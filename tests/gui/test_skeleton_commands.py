"""Skeleton > New, Random, the memories and the clipboard of the Function menu, checked in the
skeleton files saved with File > Save: New lays out the maps asked for and refuses a count above
64 with its alert; Random draws contracting maps; a memory gives back the skeleton stored in it;
Cut moves the last map into the gap and Paste appends the cut one; the last map is not cut."""
import guitest
import commandtest

FOUR = [(0.5, 0.0, 0.0, 0.5, -0.25, -0.25), (0.5, 0.0, 0.0, 0.5, 0.25, -0.25),
        (0.5, 0.0, 0.0, 0.5, -0.25, 0.25), (0.5, 0.0, 0.0, 0.5, 0.25, 0.25)]


def contracting(f):
    x1, y1, x2, y2, _, _ = f
    a, b, d = x1 * x1 + y1 * y1, x2 * x2 + y2 * y2, x1 * y2 - x2 * y1
    return a <= 0.999 and b <= 0.999 and d * d + 1 > a + b


def new_and_refusal(program):
    commandtest.new_skeleton(program, 4)
    four = program.save_skeleton("four.ifs")
    guitest.check(guitest.functions(four) == FOUR, "New 4 gave %s" % guitest.functions(four))
    commandtest.new_skeleton(program, 65)
    commandtest.expect_alert(program, "The number of functions must be between 1 and 64")
    guitest.check(program.save_skeleton("refused.ifs") == four, "a refused New changed things")


def random_maps(program):
    program.key("h")
    text = program.save_skeleton("random.ifs")
    maps = guitest.functions(text)
    guitest.check(len(maps) == 4, "Random changed the number of maps: %s" % maps)
    guitest.check(len(set(maps)) == 4 and not set(maps) & set(FOUR), "maps not redrawn: %s" % maps)
    guitest.check(all(contracting(f) for f in maps), "a random map is not contracting: %s" % maps)
    return text


def memory_round_trip(program, stored):
    program.key("6")
    commandtest.new_skeleton(program, 3)
    guitest.check(len(guitest.functions(program.save_skeleton("three.ifs"))) == 3, "New 3 failed")
    program.key("2")
    guitest.check(program.save_skeleton("recalled.ifs") == stored,
                  "out Memory2 did not give back the skeleton stored by in Memory2")


def clipboard(program, maps):
    program.key("ctrl+x")
    cut = guitest.functions(program.save_skeleton("cut.ifs"))
    guitest.check(cut == [maps[3], maps[1], maps[2]], "Cut of map 1 gave %s" % cut)
    program.key("ctrl+v")
    pasted = guitest.functions(program.save_skeleton("pasted.ifs"))
    guitest.check(pasted == cut + [maps[0]], "Paste gave %s" % pasted)
    commandtest.new_skeleton(program, 1)
    single = program.save_skeleton("single.ifs")
    program.key("ctrl+x")
    commandtest.expect_alert(program, "Can not remove this function.\n"
                             "The system must contain 1 function at least.")
    guitest.check(program.save_skeleton("kept.ifs") == single, "the last map was cut")


def test(torva, *_):
    with guitest.XServer() as server:
        program = commandtest.start(server, torva)
        try:
            program.wait_for_window()
            new_and_refusal(program)
            stored = random_maps(program)
            memory_round_trip(program, stored)
            clipboard(program, guitest.functions(stored))
            commandtest.no_new_alert(program)
            guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
        finally:
            program.stop()


if __name__ == "__main__":
    guitest.main(test)
