"""The enlarged view: key b (and the toolbar's Enlarge button) shows the attractor at the
window's size without the schema; space (and the button again) returns to editing."""
import guitest
import viewtest


def test(torva, *_):
    with guitest.XServer() as server:
        program = guitest.Torva(server, torva)
        try:
            program.wait_for_window()
            guitest.wait_for(lambda: viewtest.editing(program), 60, "the schema and the preview")
            program.key("b")
            guitest.wait_for(lambda: viewtest.enlarged(program), 60, "the enlarged view after b")
            program.key("space")
            guitest.wait_for(lambda: viewtest.editing(program), 60, "editing after space")
            program.click_top(*viewtest.ENLARGE_BUTTON)
            guitest.wait_for(lambda: viewtest.enlarged(program), 60, "the enlarged view after Enlarge")
            program.click_top(*viewtest.ENLARGE_BUTTON)
            guitest.wait_for(lambda: viewtest.editing(program), 60, "editing after Enlarge again")
            guitest.check(program.quit() == 0, "Ctrl+Q did not end with status 0")
        finally:
            program.stop()


if __name__ == "__main__":
    guitest.main(test)
