"""File > Save PNG, PGM, BMP bitmap and BMP gray: the message names the format and size, the
picture is calculated at the saved-image size until space, which asks for a file name; the
file has that size and a PNG carries the skeleton, which File > Open reads back. A colour switch
while the picture is calculated keeps its size. A file that cannot be written is reported."""
import subprocess

import animationtest
import commandtest
import guitest

WIDTH, HEIGHT = 640, 480  # larger than the 600 x 450 window: a part of it is shown
MESSAGE = ("Format: '%s'\nResolution: %d x %d\nUse the arrows on the keyboard to move the "
           "image.\nPress space bar to save the calculated image.")


def render(program, item, format_name, name, scroll=()):
    commandtest.menu(program, "File", item)
    commandtest.expect_alert(program, MESSAGE % (format_name, WIDTH, HEIGHT), kind="message")
    # The calculation follows the message in the same command and reads the keys in order.
    if scroll:
        program.key(*scroll)
    program.key("space")
    program.choose_file(animationtest.PICK, name)


def png_saved(program, name):
    return animationtest.saved_file(program, name, commandtest.png_complete)


def png_colour_type(path):
    return dict(commandtest.png_chunks(path))["IHDR"][9]


def netpbm_size(program, command):
    output = subprocess.run(command, shell=True, capture_output=True, text=True, timeout=30,
                            cwd=program.cwd).stdout
    words = output.split()
    at = words.index("by")
    return int(words[at - 1]), int(words[at + 1])


def png_reopens(program, current):
    render(program, "Save PNG", "PNG gray-level", "still.png", scroll=("Left", "Up"))
    path = png_saved(program, "still.png")
    guitest.check(commandtest.png_size(path) == (WIDTH, HEIGHT),
                  "PNG size %s" % (commandtest.png_size(path),))
    guitest.check(png_colour_type(path) == 0, "a grey picture is not grey")
    description = commandtest.png_texts(path).get("Description")
    guitest.check(description == current, "description %r" % description)
    commandtest.new_skeleton(program, 5)
    program.open_skeleton("still.png")
    guitest.check(program.save_skeleton("reopened.ifs") == current,
                  "the PNG does not reopen as the skeleton it shows")


def netpbm_formats(program):
    for item, format_name, name, command in [
            ("Save PGM", "PGM", "still.pgm", "pamfile still.pgm"),
            ("Save BMP bitmap", "BMP bitmap", "bitmap.bmp", "bmptopnm bitmap.bmp | pamfile"),
            ("Save BMP gray", "BMP gray-level", "gray.bmp", "bmptopnm gray.bmp | pamfile")]:
        render(program, item, format_name, name)
        animationtest.saved_file(program, name, lambda path: netpbm_size(
            program, command) == (WIDTH, HEIGHT))


def colour_switch_keeps_the_size(program):
    commandtest.menu(program, "File", "Save PNG")
    commandtest.expect_alert(program, MESSAGE % ("PNG gray-level", WIDTH, HEIGHT), kind="message")
    commandtest.menu(program, "Color", "Color / B&W")
    program.key("space")
    program.choose_file(animationtest.PICK, "colour.png")
    path = png_saved(program, "colour.png")
    guitest.check(commandtest.png_size(path) == (WIDTH, HEIGHT),
                  "after the colour switch the PNG is %s" % (commandtest.png_size(path),))
    guitest.check(png_colour_type(path) == 2, "the switched picture is not in colour")
    commandtest.menu(program, "Color", "Color / B&W")


def failed_saves_are_reported(program):
    for item, format_name, name, alert in [
            ("Save PNG", "PNG gray-level", "/proc/still.png", "Saving PNG file failed."),
            ("Save PGM", "PGM", "/proc/still.pgm", "Saving PGM file failed.")]:
        render(program, item, format_name, name)
        commandtest.expect_alert(program, alert)


def test(torva, *_):
    with guitest.XServer() as server:
        program = animationtest.start(server, torva, imageSavedWidth=WIDTH,
                                      imageSavedHeight=HEIGHT)
        try:
            program.wait_for_window()
            commandtest.new_skeleton(program, 3)
            current = program.save_skeleton("current.ifs")
            png_reopens(program, current)
            netpbm_formats(program)
            colour_switch_keeps_the_size(program)
            failed_saves_are_reported(program)
            guitest.wait_for(lambda: animationtest.editing(program), 30, "editing again")
            commandtest.no_new_alert(program)
            guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
        finally:
            program.stop()


if __name__ == "__main__":
    guitest.main(test)
