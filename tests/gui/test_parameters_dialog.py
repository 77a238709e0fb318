"""The parameters dialog (key p), checked in the parameter file written by File > Save
parameters and in the preview: a size out of range is refused with its alert and the setting
kept, a valid one applied; more frames per cycle or points for framing than their limits are
refused, the limits themselves applied; the Density button switches the density model and rebuilds the
images; the frame budget switch; Black/White turns the preview's background white."""
import guitest
import commandtest

# Widget centres in the dialog.
IMAGE_WIDTH = (250, 129)
IMAGE_HEIGHT = (320, 129)
FRAMES_PER_CYCLE = (285, 197)
DENSITY = (45, 271)
POINTS_PER_FRAME = (20, 435)
BLACK_WHITE = (55, 478)
POINTS_FOR_FRAMING = (50, 336)


def saved_parameters(program, name):
    return commandtest.parameter_values(commandtest.saved_parameters(program, name))


def click(program, dialog, position):
    commandtest.click_in(program, dialog, position)


def type_size(program, dialog, field, text):
    click(program, dialog, field)
    program.server.xdotool("key", "ctrl+a", "BackSpace")
    program.server.xdotool("type", "--delay", 20, text)
    program.server.xdotool("key", "Tab")


def sizes(program, dialog):
    type_size(program, dialog, IMAGE_WIDTH, "15001")
    commandtest.expect_alert(program, "Width out of range.")
    commandtest.focus(program, dialog)
    type_size(program, dialog, IMAGE_HEIGHT, "1234")
    saved = saved_parameters(program, "sizes.xml")
    commandtest.no_new_alert(program)
    guitest.check((saved["imageSavedWidth"], saved["imageSavedHeight"]) == ("800", "1234"),
                  "image size saved as %s x %s" % (saved["imageSavedWidth"],
                                                   saved["imageSavedHeight"]))


def edit_field(program, dialog, field, *keys):
    """Clicks into a field, presses End and then the keys."""
    click(program, dialog, field)
    program.server.xdotool("key", "--delay", 20, "End", *keys)


def frames_per_cycle(program, dialog):
    # The field acts at every keystroke: 100 is applied, one more digit makes it 1001.
    type_size(program, dialog, FRAMES_PER_CYCLE, "100")
    edit_field(program, dialog, FRAMES_PER_CYCLE, "1")
    commandtest.expect_alert(program, "Value out of range.")
    saved = saved_parameters(program, "frames-refused.xml")
    guitest.check(saved["framesPerCycle"] == "100",
                  "after 1001 frames saved as " + saved["framesPerCycle"])
    commandtest.focus(program, dialog)
    edit_field(program, dialog, FRAMES_PER_CYCLE, "BackSpace", "0", "Tab")
    saved = saved_parameters(program, "frames.xml")
    commandtest.no_new_alert(program)
    guitest.check(saved["framesPerCycle"] == "1000",
                  "1000 frames saved as " + saved["framesPerCycle"])


def points_for_framing(program, dialog):
    type_size(program, dialog, POINTS_FOR_FRAMING, "100000001")
    commandtest.expect_alert(program, "Value out of range.")
    commandtest.focus(program, dialog)
    type_size(program, dialog, POINTS_FOR_FRAMING, "100000000")
    saved = saved_parameters(program, "framing.xml")
    commandtest.no_new_alert(program)
    guitest.check(saved["pointsForFraming"] == "100000000",
                  "points for framing saved as " + saved["pointsForFraming"])


def density_and_budget(program, dialog):
    # The true density lights the attractor's pixels near white, the pseudo-density much less.
    before = commandtest.mean_level(commandtest.settled_preview(program))
    guitest.check(before > 200, "mean level %.0f of the true density" % before)
    click(program, dialog, DENSITY)
    guitest.wait_for(lambda: 0 < commandtest.mean_level(commandtest.preview(program)) < 190, 30,
                     "the preview of the pseudo-density")
    click(program, dialog, POINTS_PER_FRAME)
    saved = saved_parameters(program, "density.xml")
    guitest.check(saved["trueDensity"] == "false", "trueDensity saved as " + saved["trueDensity"])
    guitest.check(saved["clockNumber"] == "false", "clockNumber saved as " + saved["clockNumber"])


def white_background(program, dialog):
    def white_share():
        pixels = commandtest.preview(program)
        return sum(1 for p in pixels if p == (255, 255, 255)) / len(pixels)
    guitest.check(white_share() < 0.2, "the preview is white before Black/White")
    click(program, dialog, BLACK_WHITE)
    guitest.wait_for(lambda: white_share() > 0.5, 30, "a white preview background")


def test(torva, *_):
    with guitest.XServer() as server:
        program = commandtest.start(server, torva)
        try:
            program.wait_for_window()
            program.key("p")
            dialog = commandtest.dialog(program, name="Parameters")
            commandtest.move_aside(program, dialog)
            guitest.check(program.server.geometry(dialog)[2:] == (360, 505),
                          "dialog size %s" % (program.server.geometry(dialog)[2:],))
            sizes(program, dialog)
            frames_per_cycle(program, dialog)
            density_and_budget(program, dialog)
            white_background(program, dialog)
            points_for_framing(program, dialog)
            commandtest.no_new_alert(program)
            guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
        finally:
            program.stop()


if __name__ == "__main__":
    guitest.main(test)
