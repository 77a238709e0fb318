"""File > Fast Save (key f and the toolbar button): the first one asks for a directory, the
later ones do not; each writes a 128 x 96 PNG named by the date and time whose description is
the current skeleton, which File > Open reads back. The enlarged view goes on afterwards. A
file chosen as the directory is refused and the directory in use stays."""
import os
import re
import time

import guitest
import commandtest

TITLE = "Choose a directory for fast saving"
FAST_SAVE_BUTTON = (64, 43)  # in the top-level window: x 52..76, y 31..55
NAME = re.compile(r"^(\d{4})(\d\d)(\d\d)_(\d\d)h(\d\d)m(\d\d)s\.png$")
YELLOW = (255, 255, 0)


def pictures(program):
    """The finished pictures: a picture being written has a temporary name until complete."""
    return sorted(n for n in os.listdir(program.path("shots")) if n.endswith(".png"))


def wait_pictures(program, count):
    return guitest.wait_for(lambda: len(pictures(program)) >= count and pictures(program), 60,
                            "%d fast-save pictures" % count)


def named_by_time(name, before, after):
    match = NAME.match(name)
    guitest.check(match, "fast-save name %r" % name)
    taken = time.mktime(tuple(int(g) for g in match.groups()) + (0, 0, -1))
    guitest.check(before - 1 <= taken <= after + 1, "%s is not the time of saving" % name)


def first_fast_save(program, current):
    before = time.time()
    program.key("f")
    commandtest.choose_directory(program, TITLE, "shots")
    name = wait_pictures(program, 1)[0]
    named_by_time(name, before, time.time())
    path = os.path.join(program.path("shots"), name)
    guitest.check(commandtest.png_size(path) == (128, 96), "size %s" % (commandtest.png_size(path),))
    description = commandtest.png_texts(path).get("Description")
    guitest.check(description == current, "description %r, expected %r" % (description, current))
    return name


def second_fast_save_asks_nothing(program):
    time.sleep(1.1)
    program.click_top(*FAST_SAVE_BUTTON)
    wait_pictures(program, 2)
    guitest.check(not program.server.windows_named(TITLE), "the second fast save asked again")


def reopened(program, name, current):
    commandtest.new_skeleton(program, 5)
    program.open_skeleton(os.path.join("shots", name))
    guitest.check(program.save_skeleton("reopened.ifs") == current,
                  "the fast-save picture does not reopen as the skeleton it shows")


def yellow_pixels(program):
    pixel, _ = program.area_shot()
    return sum(1 for y in range(0, 450, 3) for x in range(0, 600, 3) if pixel(x, y) == YELLOW)


def enlarged_view_goes_on(program):
    program.key("b")
    guitest.wait_for(lambda: yellow_pixels(program) == 0, 30, "the enlarged view")
    program.key("f")
    wait_pictures(program, 3)
    time.sleep(1)
    guitest.check(yellow_pixels(program) == 0, "the enlarged view ended with the fast save")
    program.key("space")
    guitest.wait_for(lambda: yellow_pixels(program) > 0, 30, "editing after space")


def not_a_directory(program):
    commandtest.menu(program, "File", "Set Fast Save Directory")
    commandtest.choose_directory(program, TITLE, "current.ifs")
    commandtest.expect_alert(program, "You did not enter a valid directory:\n" +
                             program.path("current.ifs"))
    time.sleep(1.1)
    program.key("f")
    wait_pictures(program, 4)


def test(torva, *_):
    with guitest.XServer() as server:
        program = commandtest.start(server, torva)
        os.mkdir(program.path("shots"))
        try:
            program.wait_for_window()
            commandtest.new_skeleton(program, 3)
            current = program.save_skeleton("current.ifs")
            name = first_fast_save(program, current)
            second_fast_save_asks_nothing(program)
            reopened(program, name, current)
            enlarged_view_goes_on(program)
            not_a_directory(program)
            guitest.check(sorted(os.listdir(program.path("shots"))) == pictures(program),
                          "files other than pictures left: %s" % os.listdir(program.path("shots")))
            commandtest.no_new_alert(program)
            guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
        finally:
            program.stop()


if __name__ == "__main__":
    guitest.main(test)
