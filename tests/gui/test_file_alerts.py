"""The boxes of the File and Help commands, read back from the trace: Open and Open Paramaters
refuse a file that is not theirs, Save and Save parameters report a file they cannot write, a
parameter file with an unusable value names the key, one with an unusable system description
says the system is kept; each refusal keeps the state in force.
About shows its message; New asks in an input box and a cancelled question changes nothing."""
import os
import subprocess

import commandtest
import guitest

NOT_A_SKELETON = "<nothing>here</nothing>\n"


def save_skeleton_to(program, path):
    program.key("ctrl+s")
    program.choose_file("Save Skeleton", path)


def open_parameters(program, name):
    commandtest.menu(program, "File", "Open Paramaters")
    program.choose_file("Open Parameters", name)


def skeleton_alerts(program):
    kept = program.save_skeleton("kept.ifs")
    program.open_skeleton("junk.ifs")
    commandtest.expect_alert(program, 'Failed to open "%s".' % program.path("junk.ifs"))
    guitest.check(program.save_skeleton("still.ifs") == kept, "a refused Open changed things")
    save_skeleton_to(program, "/proc/torva.ifs")
    commandtest.expect_alert(program, 'Saving skeleton file "/proc/torva.ifs" failed.')


def parameter_alerts(program):
    text = commandtest.saved_parameters(program, "good.xml")
    commandtest.no_new_alert(program)
    guitest.check("<framesPerCycle>50</framesPerCycle>" in text, "framesPerCycle not saved")
    with open(program.path("bad.xml"), "w") as f:
        f.write(text.replace("<framesPerCycle>50<", "<framesPerCycle>1<"))
    open_parameters(program, "bad.xml")
    commandtest.expect_alert(program, 'Unusable values in "%s" were replaced by defaults: '
                             "framesPerCycle" % program.path("bad.xml"))
    with open(program.path("spiral.xml"), "w") as f:
        f.write(text.replace("<systemType>linear<", "<systemType>spiral<"))
    open_parameters(program, "spiral.xml")
    commandtest.expect_alert(program, 'The system description in "%s" could not be used; the '
                             "system stays as it was." % program.path("spiral.xml"))
    open_parameters(program, "junk.ifs")
    commandtest.expect_alert(program, 'Failed to open "%s".' % program.path("junk.ifs"))
    commandtest.save_parameters(program, "/proc/param.xml")
    commandtest.expect_alert(program, 'Saving parameter file "/proc/param.xml" failed.')
    guitest.check(commandtest.saved_parameters(program, "again.xml") == text,
                  "the refused files changed the parameters")


def about_and_new(program, torva):
    version = subprocess.run([torva, "-v"], capture_output=True, text=True,
                             timeout=20).stderr.splitlines()[0]
    commandtest.menu(program, "Help", "About")
    commandtest.expect_alert(program, "Torva " + version + "\nExploring, rendering and animating IFS "
                             "fractals.\nWritten by the Torva developers.", kind="message")
    kept = program.save_skeleton("before-new.ifs")
    program.key("ctrl+n")
    commandtest.expect_alert(program, "Number of functions (1->64) ?", kind="input",
                             key="Escape")
    guitest.check(program.save_skeleton("after-new.ifs") == kept, "a cancelled New changed things")
    commandtest.no_new_alert(program)


def test(torva, *_):
    with guitest.XServer() as server:
        program = commandtest.start(server, torva, files={"junk.ifs": NOT_A_SKELETON})
        try:
            program.wait_for_window()
            skeleton_alerts(program)
            parameter_alerts(program)
            about_and_new(program, os.path.abspath(torva))
            guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
        finally:
            program.stop()


if __name__ == "__main__":
    guitest.main(test)
