"""The Calibrate button of the parameters dialog: after the question and the frame rate it
measures for eight seconds (again with a shorter interval when the passes took longer), then
"Points per frame" is in force with the measured count and five times as many framing points.
A rate that is not a positive number is refused; Escape during the measurement stores
nothing."""
import animationtest
import commandtest
import guitest

CALIBRATE = (287, 435)
QUESTION = ("Do you want the program to calibrate the number\nof pixels to calculate for each "
            "frame?\n\n(Esc to cancel the process)")
RATE = "How many frames per second?"


def saved(program, name):
    return commandtest.parameter_values(commandtest.saved_parameters(program, name))


def calibrate(program, dialog, rate):
    commandtest.click_in(program, dialog, CALIBRATE)
    commandtest.expect_alert(program, QUESTION, kind="question")
    asked = commandtest.answer(program, rate)
    guitest.check(asked == RATE, "input box %r" % asked)


def refused_rate(program, dialog):
    calibrate(program, dialog, "0")
    commandtest.expect_alert(program, "The number of frames per second must be a positive number.")


def cancelled(program, dialog):
    calibrate(program, dialog, "20")
    guitest.wait_for(lambda: not animationtest.editing(program), 30, "the measurement")
    program.key("Escape")
    guitest.wait_for(lambda: animationtest.editing(program), 30, "editing after Escape")
    values = saved(program, "cancelled.xml")
    kept = {k: values[k] for k in ("pointsPerFrame", "pointsForFraming", "intervalFrame",
                                   "clockNumber")}
    guitest.check(kept == {"pointsPerFrame": "20000", "pointsForFraming": "100000",
                           "intervalFrame": "40", "clockNumber": "false"},
                  "a cancelled calibration stored %s" % kept)


def measured(program, dialog):
    calibrate(program, dialog, "20")
    guitest.wait_for(lambda: not animationtest.editing(program), 30, "the measurement")
    guitest.wait_for(lambda: animationtest.editing(program), 150, "the end of the calibration",
                     interval=1)
    values = saved(program, "calibrated.xml")
    points = int(values["pointsPerFrame"])
    guitest.check(values["clockNumber"] == "false", "clockNumber " + values["clockNumber"])
    guitest.check(points > 0 and points != 20000, "pointsPerFrame %d" % points)
    guitest.check(int(values["pointsForFraming"]) == 5 * points,
                  "pointsForFraming %s for %d points per frame" % (values["pointsForFraming"],
                                                                   points))
    # 1000 / 20 ms when the first pass ran in its eight seconds. A later pass, after one slowed
    # by a busy machine, may run its frames in fewer whole seconds than it was given, which
    # lengthens the interval: by less than twice, as its frames take their processor time.
    guitest.check(1 <= int(values["intervalFrame"]) < 2 * 1000 // 20,
                  "intervalFrame " + values["intervalFrame"])


def test(torva, *_):
    with guitest.XServer() as server:
        program = animationtest.start(server, torva, clockNumber="false")
        try:
            program.wait_for_window()
            program.key("p")
            dialog = commandtest.dialog(program, name="Parameters")
            commandtest.move_aside(program, dialog)
            refused_rate(program, dialog)
            cancelled(program, dialog)
            measured(program, dialog)
            commandtest.no_new_alert(program)
            guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
        finally:
            program.stop()


if __name__ == "__main__":
    guitest.main(test)
