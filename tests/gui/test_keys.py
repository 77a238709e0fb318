"""The editor's keys: Left and Right walk the selection through the slots, a held Up key turns
the selected map, and Escape pauses the enlarged view until it is pressed again."""
import math
import time

import guitest
import viewtest

YELLOW, WHITE = viewtest.YELLOW, (255, 255, 255)
ORIGIN_Y = 225


def schema_colours(program):
    """(yellow pixels below the schema origin, yellow pixels, white pixels) right of the
    preview."""
    px, _ = program.area_shot()
    below = everywhere = white = 0
    for y in range(0, 450):
        for x in range(241, 600):
            p = px(x, y)
            if p == YELLOW:
                everywhere += 1
                below += y > ORIGIN_Y + 10
            elif p == WHITE:
                white += 1
    return below, everywhere, white


def selection_keys(program):
    below, yellow, _ = guitest.wait_for(lambda: (lambda c: c[1] > 50 and c)(
        schema_colours(program)), 60, "the selected map drawn")
    guitest.check(below == 0, "the dragon's map 1 should be selected at start")
    program.key("Right")
    guitest.wait_for(lambda: schema_colours(program)[0] > 20, 30, "map 2 selected after Right")
    program.key("Left", "Left")
    guitest.wait_for(lambda: (lambda c: c[1] == 0 and c[2] > 100)(schema_colours(program)), 30,
                     "the general frame selected (white) after Left twice")
    program.key("Right")
    guitest.wait_for(lambda: (lambda c: c[1] > 50 and c[0] == 0)(schema_colours(program)), 30,
                     "map 1 selected again")


def held_up_key_turns(program):
    before = guitest.functions(program.save_skeleton("before.ifs"))[0]
    program.key()
    program.server.xdotool("keydown", "Up")
    time.sleep(0.6)
    program.server.xdotool("keyup", "Up")
    after = guitest.functions(program.save_skeleton("turned.ifs"))[0]
    guitest.check(after[4:] == before[4:], "the centre moved")
    turn = math.atan2(after[1], after[0]) - math.atan2(before[1], before[0])
    turn = math.remainder(turn, 2 * math.pi)
    guitest.check(turn < -0.04, "Up did not turn the map clockwise: %f" % turn)
    guitest.check(abs(math.hypot(after[0], after[1]) - math.hypot(before[0], before[1])) < 1e-4,
                  "the turn changed a length")


def escape_pauses(program):
    program.key("b")
    guitest.wait_for(lambda: viewtest.enlarging(program), 60, "the enlarged view")
    program.key("Escape")
    guitest.wait_for(lambda: viewtest.pause_text_shown(program), 30, "press ESC to continue")
    first = program.server.screenshot().pixels()
    time.sleep(0.5)
    guitest.check(program.server.screenshot().pixels() == first, "the paused view still changes")
    program.click_top(12, 43, button=None)  # a tooltip over the Open button, then away again
    guitest.wait_for(program.server.popups, 30, "the tooltip of Open")
    program.move(program.area[2] - 5, program.area[3] - 5)
    guitest.wait_for(lambda: not program.server.popups(), 30, "the tooltip to go")
    guitest.wait_for(lambda: program.server.screenshot().pixels() == first, 10,
                     "the paused view restored where the tooltip was")
    program.key("Escape")
    guitest.wait_for(lambda: program.server.screenshot().pixels() != first, 30,
                     "the view to go on")
    program.key("space")
    guitest.wait_for(lambda: schema_colours(program)[1] > 50, 30, "editing after space")


def test(torva, *_):
    with guitest.XServer() as server:
        program = guitest.Torva(server, torva)
        try:
            program.wait_for_window()
            selection_keys(program)
            held_up_key_turns(program)
            escape_pauses(program)
            guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
        finally:
            program.stop()


if __name__ == "__main__":
    guitest.main(test)
