"""While a file is written (the "Saving ... file" progress window is up) keys and clicks do not
run commands: z or r pressed during an MNG write start no animation under the writer (the file
holds the frames of the animation that was saved), and a second space during a still's write
opens no second file chooser. A chosen name holding a wildcard (Enter on the chooser's proposal
"*.png") is refused with an alert and nothing is written."""
import os
import subprocess
import time

import animationtest
import commandtest
import guitest

FRAMES, WIDTH, HEIGHT = 100, 640, 480
MNG_MESSAGE = ("Format: 'MNG gray-level'\nResolution: %d x %d\n\nPress space bar to cancel "
               "calculation.") % (WIDTH, HEIGHT)
STILL = (12000, 9000)
STILL_MESSAGE = ("Format: 'PNG gray-level'\nResolution: %d x %d\nUse the arrows on the keyboard "
                 "to move the image.\nPress space bar to save the calculated image.")
WILDCARD = "Nothing was saved: the name \"%s\" holds a wildcard (* or ?)."


def keys_during_write(program, key, progress):
    """Presses key again and again into the main window while the progress window shows; true
    when the progress window was seen."""
    program.key()
    typing = subprocess.Popen(["xdotool", "key", "--delay", "60", "--repeat", "60", key],
                              env=program.server.env(), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    seen = False
    try:
        while typing.poll() is None:
            seen = seen or bool(program.server.windows_named(progress))
            guitest.check(program.process.poll() is None,
                          "torva ended: " + program.stderr()[-2000:])
    finally:
        typing.wait(30)
    return seen


def mng_write(program, key):
    name = "rotation-%s.mng" % key
    commandtest.menu(program, "Animation", "Save Rotation as MNG")
    commandtest.expect_alert(program, MNG_MESSAGE, kind="message")
    program.choose_file(animationtest.PICK, name, timeout=120)
    seen = keys_during_write(program, key, "Saving MNG file")
    path = animationtest.saved_file(program, name, animationtest.mng_complete)
    frames = animationtest.mng_frames(path)
    guitest.check(frames == ["%dx%d" % (WIDTH, HEIGHT)] * (2 * FRAMES),
                  "%s during the write: %d frames %s" % (key, len(frames or []),
                                                          sorted(set(frames or []))))
    guitest.check(seen, "the write was over before %s was pressed" % key)
    program.key("space")  # ends an animation a late key may have started
    guitest.wait_for(lambda: animationtest.editing(program), 60, "editing again")


def still_write(program):
    program.key()
    commandtest.menu(program, "File", "Save PNG")
    commandtest.expect_alert(program, STILL_MESSAGE % STILL, kind="message")
    time.sleep(1)
    program.key("space")
    program.choose_file(animationtest.PICK, "still.png")
    seen = keys_during_write(program, "space", "Saving PNG file")
    guitest.check(len(program.server.windows_named(animationtest.PICK)) == 0,
                  "a second file chooser opened")
    animationtest.no_chooser(program)
    path = animationtest.saved_file(
        program, "still.png", lambda p: commandtest.png_chunks(p)[-1][0] == "IEND")
    guitest.check(commandtest.png_size(path) == STILL, "PNG %s" % (commandtest.png_size(path),))
    guitest.check(seen, "the write was over before space was pressed")


def rendered_png(program):
    commandtest.menu(program, "File", "Save PNG")
    commandtest.expect_alert(program, STILL_MESSAGE % STILL, kind="message")
    time.sleep(0.5)
    program.key("space")


def wildcard_names(program):
    for start, title, name in [(lambda: program.key("ctrl+s"), "Save Skeleton", "*.ifs"),
                               (lambda: rendered_png(program), animationtest.PICK, "*.png")]:
        start()
        program.choose_file(title, name)
        commandtest.expect_alert(program, WILDCARD % program.path(name))
        guitest.check(not os.path.exists(program.path(name)), name + " was written")


def test(torva, *_):
    with guitest.XServer() as server:
        program = animationtest.start(server, torva, framesPerCycle=FRAMES,
                                      animationSavedWidth=WIDTH, animationSavedHeight=HEIGHT,
                                      imageSavedWidth=STILL[0], imageSavedHeight=STILL[1])
        try:
            program.wait_for_window()
            for key in ("z", "r"):
                mng_write(program, key)
            still_write(program)
            wildcard_names(program)
            guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
        finally:
            program.stop()


if __name__ == "__main__":
    guitest.main(test)
