"""The animations refuse what they cannot show, with one alert and nothing started: the zoom
outside a linear system, into the general frame or into a map that does not contract (from the
Zoom command and from Save Zoom as MNG); the transition between memories of different sizes
(from both commands). The rotation has no precondition. An MNG rendering whose frames would not
fit in memory is refused before it is announced, the transition's copies counted."""
import animationtest
import commandtest
import guitest

LINEAR = "The zoom animation requires a \"linear\" system."
GENERAL_FRAME = "To zoom inside the general frame is not allowed!"
NOT_CONTRACTING = "Selected function is not contracting!"
MEMORIES = "Memory 1 and 2 must have the same number of functions!"
NO_MEMORY = "Not enough memory for %d frames of 15000 x 15000 pixels."

# Map 1 stretches: axes of length 1.5 and 0.4.
STRETCHING = """<skeleton>
    <systemType>linear</systemType>
    <generalFrame>
        <function>
            <x1>1.000000</x1><y1>0.000000</y1><x2>0.000000</x2><y2>1.000000</y2>
            <xc>0.000000</xc><yc>0.000000</yc>
        </function>
    </generalFrame>
    <nbFunction>2</nbFunction>
    <function>
        <x1>1.500000</x1><y1>0.000000</y1><x2>0.000000</x2><y2>0.400000</y2>
        <xc>0.000000</xc><yc>0.300000</yc>
    </function>
    <function>
        <x1>0.500000</x1><y1>0.000000</y1><x2>0.000000</x2><y2>0.500000</y2>
        <xc>0.200000</xc><yc>-0.300000</yc>
    </function>
</skeleton>
"""

# Far more than any memory: 2000 rotation frames of 15000 x 15000 pixels take 9 TB.
HUGE = animationtest.parameters(framesPerCycle="1000", animationSavedWidth="15000",
                                animationSavedHeight="15000")


def refused(program, text, start):
    """start() is refused with the alert text and the program stays in editing."""
    start()
    commandtest.expect_alert(program, text)
    # Frames of the preview again: the command has ended, and any other box would be open.
    program.wait_frames(2)
    commandtest.no_new_alert(program)
    guitest.check(not commandtest.alerts(program, "message")[getattr(program, "seen_messages", 0):],
                  "a rendering was announced")
    guitest.wait_for(lambda: animationtest.editing(program), 30, "editing after the refusal")


def zoom_key(program):
    return lambda: program.key("z")


def save_zoom(program):
    return lambda: commandtest.menu(program, "Animation", "Save Zoom as MNG")


def zoom_refusals(program):
    program.open_skeleton("stretching.ifs")
    for start in (zoom_key(program), save_zoom(program)):
        refused(program, NOT_CONTRACTING, start)
    program.key("v")  # the previous slot of map 1: the general frame
    for start in (zoom_key(program), save_zoom(program)):
        refused(program, GENERAL_FRAME, start)
    commandtest.menu(program, "Function", "Sinusoidal")
    for start in (zoom_key(program), save_zoom(program)):
        refused(program, LINEAR, start)
    commandtest.menu(program, "Function", "Linear")


def transition_refusals(program):
    commandtest.new_skeleton(program, 3)
    program.key("5")  # in Memory1
    commandtest.new_skeleton(program, 2)
    program.key("6")  # in Memory2
    refused(program, MEMORIES, lambda: program.key("t"))
    refused(program, MEMORIES,
            lambda: commandtest.menu(program, "Animation", "Save Transition as MNG"))


def memory_refusals(program):
    commandtest.menu(program, "File", "Open Paramaters")
    program.choose_file("Open Parameters", "huge.xml")
    program.key("5")  # the same skeleton in both memories
    program.key("6")
    refused(program, NO_MEMORY % 2000,
            lambda: commandtest.menu(program, "Animation", "Save Rotation as MNG"))
    animationtest.no_chooser(program)
    refused(program, NO_MEMORY % 2002,
            lambda: commandtest.menu(program, "Animation", "Save Transition as MNG"))


def test(torva, *_):
    with guitest.XServer() as server:
        program = animationtest.start(server, torva,
                                      files={"stretching.ifs": STRETCHING, "huge.xml": HUGE})
        try:
            program.wait_for_window()
            zoom_refusals(program)
            transition_refusals(program)
            memory_refusals(program)
            guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
        finally:
            program.stop()


if __name__ == "__main__":
    guitest.main(test)
