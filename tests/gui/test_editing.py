"""Editing the schema with the mouse, checked in the skeleton files saved through File > Save:
a left drag moves the selected map by pixels / scale, a right drag moves a vertex, and with
Rot/Dil on a left drag turns the map toward the pointer."""
import math

import guitest

SCALE = 270.0  # pixels per skeleton unit: 450 * closeEdge 0.6
ORIGIN = (375, 225)
ROT_DIL_BUTTON = (336, 43)  # in the top-level window: the light button at x 314..359, y 31..56


def skeleton_point(px, py):
    return (px - ORIGIN[0]) / SCALE, -(py - ORIGIN[1]) / SCALE


def close(a, b, tolerance=2e-6):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def left_drag_translates(program):
    before = guitest.functions(program.save_skeleton("before.ifs"))
    program.drag(1, (307, 225), (357, 195))
    after = guitest.functions(program.save_skeleton("moved.ifs"))
    x1, y1, x2, y2, xc, yc = before[0]
    expected = (x1, y1, x2, y2, xc + 50 / SCALE, yc + 30 / SCALE)
    guitest.check(close(after[0], expected), "map 1 is %s, expected %s" % (after[0], expected))
    guitest.check(after[1] == before[1], "map 2 changed")
    return after


def right_drag_moves_a_vertex(program, before):
    program.drag(3, (420, 150), (460, 120))
    after = guitest.functions(program.save_skeleton("vertex.ifs"))
    guitest.check(close(after[0][4:], before[0][4:]), "the centre moved: %s" % (after[0],))
    axes_before, axes_after = before[0][:4], after[0][:4]
    guitest.check(not close(axes_before, axes_after, 1e-3), "no vertex moved")
    unchanged = close(axes_before[:2], axes_after[:2]) or close(axes_before[2:], axes_after[2:])
    guitest.check(unchanged, "both axis vectors changed: %s -> %s" % (axes_before, axes_after))
    return after


def rot_dil_drag_rotates(program, before):
    program.click_top(*ROT_DIL_BUTTON)
    target = (420, 330)
    program.drag(1, (400, 300), target)
    after = guitest.functions(program.save_skeleton("rotated.ifs"))
    x1, y1, x2, y2, xc, yc = after[0]
    guitest.check(close((xc, yc), before[0][4:]), "the centre moved")
    for old, new in (((before[0][0], before[0][1]), (x1, y1)),
                     ((before[0][2], before[0][3]), (x2, y2))):
        guitest.check(abs(math.hypot(*old) - math.hypot(*new)) < 1e-4, "an axis changed length")
    guitest.check(not close(before[0][:4], after[0][:4], 1e-3), "nothing turned")
    corner = (xc - (x1 + x2) / 2, yc - (y1 + y2) / 2)
    pointer = skeleton_point(*target)
    corner_angle = math.atan2(corner[1] - yc, corner[0] - xc)
    pointer_angle = math.atan2(pointer[1] - yc, pointer[0] - xc)
    difference = math.remainder(corner_angle - pointer_angle, 2 * math.pi)
    guitest.check(abs(difference) < 2e-3, "the base corner does not point at the pointer")


def test(torva, *_):
    with guitest.XServer() as server:
        program = guitest.Torva(server, torva)
        try:
            program.wait_for_window()
            moved = left_drag_translates(program)
            vertex = right_drag_moves_a_vertex(program, moved)
            rot_dil_drag_rotates(program, vertex)
            guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
        finally:
            program.stop()


if __name__ == "__main__":
    guitest.main(test)
