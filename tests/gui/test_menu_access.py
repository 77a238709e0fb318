"""The menu bar from the keyboard: Alt and a title's underlined letter open that menu (and fire
no item), Escape closes it and the program goes on; the item shortcuts still act (Ctrl+D shows
and hides the dimension, h draws new maps)."""
import time

import commandtest
import guitest

# Alt + letter -> the menu it opens. Alt+H must open Help, not fire Random (shortcut h).
ACCESS_KEYS = [("alt+f", "File"), ("alt+s", "Skeleton"), ("alt+h", "Help")]


def access_keys_open_menus(program):
    before = program.save_skeleton("before.ifs")
    for key, title in ACCESS_KEYS:
        program.key(key)
        guitest.wait_for(lambda: commandtest.menu_open(program, title), 30, key + " to open " + title)
        program.server.xdotool("key", "Escape")
        guitest.wait_for(lambda: not program.server.popups(), 30, "Escape to close " + title)
        time.sleep(0.3)
        guitest.check(program.process.poll() is None, "Escape after %s ended torva" % key)
    guitest.check(program.save_skeleton("after.ifs") == before, "an access key fired an item")


def dimension_pixels(program):
    """Pixels of the bottom-left corner of the drawing area unlike its background."""
    pixel, _ = program.area_shot()
    height = program.area[3]
    background = pixel(100, height - 2)
    return sum(1 for y in range(height - 16, height) for x in range(0, 90)
               if pixel(x, y) != background)


def item_shortcuts_act(program):
    guitest.check(dimension_pixels(program) == 0, "something drawn where the dimension goes")
    program.key("ctrl+d")
    guitest.wait_for(lambda: dimension_pixels(program) > 30, 30, "Ctrl+D to show the dimension")
    program.key("ctrl+d")
    guitest.wait_for(lambda: dimension_pixels(program) == 0, 30, "Ctrl+D to hide the dimension")
    before = guitest.functions(program.save_skeleton("unchanged.ifs"))
    program.key("h")
    after = guitest.functions(program.save_skeleton("random.ifs"))
    guitest.check(len(after) == len(before) and not set(after) & set(before),
                  "h did not draw new maps: %s" % after)


def test(torva, *_):
    with guitest.XServer() as server:
        program = commandtest.start(server, torva)
        try:
            program.wait_for_window()
            access_keys_open_menus(program)
            item_shortcuts_act(program)
            guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
        finally:
            program.stop()


if __name__ == "__main__":
    guitest.main(test)
