"""Animation > Save Zoom, Transition and Rotation as MNG: the message names the format and the
frame size, one cycle is calculated and a file name asked for; the MNG holds framesPerCycle,
2 x (framesPerCycle + 1) and 2 x framesPerCycle frames, plays at 1000 / intervalFrame ticks per
second and carries the animation's description. Space during the calculation cancels it: no
file name is asked for and nothing is written."""
import os

import animationtest
import commandtest
import guitest

FRAMES, WIDTH, HEIGHT = 4, 80, 60
MESSAGE = "Format: 'MNG gray-level'\nResolution: %d x %d\n\nPress space bar to cancel calculation."


def save(program, kind, name):
    commandtest.menu(program, "Animation", "Save %s as MNG" % kind)
    commandtest.expect_alert(program, MESSAGE % (WIDTH, HEIGHT), kind="message")
    program.choose_file(animationtest.PICK, name, timeout=120)
    return animationtest.saved_file(program, name, animationtest.mng_complete)


def skeleton_of(text):
    """The skeleton text without its selection."""
    import re
    return re.sub(r"\s*<selectedFunction>[^<]*</selectedFunction>", "", text)


def saved_animations(program):
    current = program.save_skeleton("current.ifs")
    expected = {"Zoom": (FRAMES, "zoom"), "Transition": (2 * (FRAMES + 1), "transition"),
                "Rotation": (2 * FRAMES, "rotation")}
    for kind, (count, tag) in expected.items():
        path = save(program, kind, kind.lower() + ".mng")
        frames = animationtest.mng_frames(path)
        guitest.check(frames == ["%dx%d" % (WIDTH, HEIGHT)] * count,
                      "%s: frames %s, expected %d of %dx%d" % (kind, frames, count, WIDTH, HEIGHT))
        guitest.check(animationtest.mng_header(path) == (WIDTH, HEIGHT, 1000 // 40),
                      "%s: MHDR %s" % (kind, animationtest.mng_header(path)))
        description = animationtest.mng_description(path)
        content = animationtest.element(description or "", tag)
        guitest.check(content is not None, "%s: description %r" % (kind, description))
        if tag == "transition":
            guitest.check(content.count("<skeleton>") == 2, "transition: %r" % content)
        else:
            guitest.check("<selectedFunction>1</selectedFunction>" in content,
                          "%s: no selection in %r" % (kind, content))
            lines = [line.strip() for line in skeleton_of(content).split("\n") if line.strip()]
            guitest.check(lines == [line.strip() for line in current.split("\n") if line.strip()],
                          "%s: the description is not the skeleton" % kind)


def cancelled(program):
    before = sorted(os.listdir(program.cwd))
    commandtest.menu(program, "Animation", "Save Rotation as MNG")
    commandtest.expect_alert(program, MESSAGE % (WIDTH, HEIGHT), kind="message")
    # The calculation follows the message in the same command: it reads the key.
    program.key("space")
    animationtest.no_chooser(program)
    guitest.check(sorted(os.listdir(program.cwd)) == before, "the cancelled rendering wrote")
    guitest.wait_for(lambda: animationtest.editing(program), 30, "editing after the cancel")


def test(torva, *_):
    with guitest.XServer() as server:
        program = animationtest.start(server, torva, framesPerCycle=FRAMES,
                                      animationSavedWidth=WIDTH, animationSavedHeight=HEIGHT)
        try:
            program.wait_for_window()
            saved_animations(program)
            commandtest.no_new_alert(program)
            guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
        finally:
            program.stop()
        # Enough frames for the calculation to last while space is pressed.
        program = animationtest.start(server, torva, framesPerCycle=100,
                                      animationSavedWidth=WIDTH, animationSavedHeight=HEIGHT)
        try:
            program.wait_for_window()
            cancelled(program)
            commandtest.no_new_alert(program)
            guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
        finally:
            program.stop()


if __name__ == "__main__":
    guitest.main(test)
