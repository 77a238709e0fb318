"""Helpers of the end-to-end tests of the menu commands and dialogs, on top of guitest: menus
opened with the mouse and walked with the keyboard, the program's dialogs found as its new
top-level windows, the alerts read back from the trace, and the text chunks of PNG files."""
import re
import struct
import subprocess
import zlib

import guitest

# Centres of the menu titles in the top-level window, and the items of each menu in order.
TITLES = {"File": 21, "Skeleton": 81, "Function": 158, "Color": 224, "Animation": 295,
          "Help": 364}
ITEMS = {
    "File": ["Open", "Save", "Export to Fractint", "Import Fractint", "Set Fast Save Directory",
             "Fast Save",
             "Save PNG", "Save PGM", "Save BMP bitmap", "Save BMP gray", "Edit Paramaters",
             "Open Paramaters", "Save parameters", "Quit"],
    "Skeleton": ["New", "Random", "Dimension", "Coordinates", "out Memory1", "out Memory2",
                 "out Memory3", "out Memory4", "in Memory1", "in Memory2", "in Memory3",
                 "in Memory4", "Undo", "Redo"],
    "Function": ["Previous", "Next", "Cut", "Copy", "Paste", "Reshape", "Linear", "Sinusoidal",
                 "Julia", "Formulas", "Edit Formulas", "Edit Coefficients"],
    "Color": ["Open Color Map", "Color / B&W", "Maps:", "Autumn", "Fast", "CMY", "RGB",
              "Light CMY", "Dark", "Rich"],
    "Help": ["Documentation", "Demo", "About"],
}
MENU_Y = 14


def start(server, torva, files=None):
    return guitest.Torva(server, torva, files=files)


def covers(geometry, x, y):
    gx, gy, gw, gh = geometry
    return gx <= x < gx + gw and gy <= y < gy + gh


def menu_open(program, title):
    """True when a menu window covers the title and another one hangs below the menu bar."""
    tx, ty, _, _ = program.server.geometry(program.top)
    x, y = tx + TITLES[title], ty + MENU_Y
    windows = program.server.popups()
    return (any(covers(g, x, y) for g in windows)
            and any(covers(g, x, ty + 40) for g in windows))


def menu(program, title, item):
    """Chooses a menu item: a click on the title, then, once the menu hangs below it, Down to
    the item and Enter (a key read before the menu is there is lost). Returns once the menu
    has closed: the command runs next, before any later input is read."""
    program.click_top(TITLES[title], MENU_Y)
    guitest.wait_for(lambda: menu_open(program, title), 30, "the menu " + title, interval=0.05)
    downs = ["Down"] * (ITEMS[title].index(item) + 1)
    program.server.xdotool("key", "--delay", 40, *downs, "Return")
    guitest.wait_for(lambda: not program.server.popups(), 30, "the menu %s to close" % title,
                     interval=0.05)


def top_levels(program):
    """The visible top-level windows of the program, menus and tooltips left out."""
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                             str(program.process.pid)], env=program.server.env(),
                            capture_output=True, text=True, timeout=10)
    server = program.server
    root = server.root()
    return [int(w) for w in result.stdout.split()
            if server.parent(int(w)) == root and not server.popup(int(w))]


def dialog(program, timeout=30, name=None):
    """A visible top-level window of the program other than the main one (named name when
    given), once it exists. The message and input boxes have no name."""
    def found():
        if program.process.poll() is not None:
            raise AssertionError("torva ended: " + program.stderr()[-2000:])
        windows = [w for w in top_levels(program) if w != program.top]
        if name is not None:
            windows = [w for w in windows if window_name(program, w) == name]
        return windows[0] if windows else None
    return guitest.wait_for(found, timeout, "a dialog" if name is None else "window " + name)


def move_aside(program, window, x=650, y=60):
    """Moves a dialog off the main window (there is no window manager to place it)."""
    program.server.xdotool("windowmove", "--sync", window, x, y)
    guitest.wait_for(lambda: program.server.geometry(window)[:2] == (x, y), 10, "the move")


def window_name(program, window):
    return program.server.window_name(window)


def click_in(program, window, position):
    """A click at a position of a window (a dialog's widget)."""
    x, y, _, _ = program.server.geometry(window)
    program.server.xdotool("mousemove", "--sync", x + position[0], y + position[1], "click", 1)


def focus(program, window):
    x, y, w, h = program.server.geometry(window)
    program.server.xdotool("mousemove", "--sync", x + w // 2, y + h // 2)
    program.server.xdotool("windowfocus", "--sync", window)


def wait_closed(program, window, timeout=30):
    guitest.wait_for(lambda: window not in top_levels(program), timeout, "the dialog to close")


def answer(program, text):
    """Replaces the proposal of the next input box by text and presses Enter; returns the
    box's question."""
    seen = getattr(program, "seen_inputs", 0)
    asked = guitest.wait_for(lambda: alerts(program, "input")[seen:], 30, "an input box")
    program.seen_inputs = seen + 1
    box = dialog(program, name="")
    focus(program, box)
    program.server.xdotool("key", "End", *["BackSpace"] * 12)
    program.server.xdotool("type", "--delay", 30, text)
    program.server.xdotool("key", "Return")
    wait_closed(program, box)
    return asked[0]


def new_skeleton(program, count):
    """Skeleton > New (Ctrl+N) answered with a number of maps."""
    program.key("ctrl+n")
    answer(program, str(count))


def save_parameters(program, name):
    menu(program, "File", "Save parameters")
    program.choose_file("Save Parameters", name)


def saved_parameters(program, name):
    """File > Save parameters into name; the text written."""
    save_parameters(program, name)
    return guitest.wait_for(lambda: guitest.read_complete(program.path(name), "</parameters>"),
                            30, "the parameter file " + name)


def parameter_values(text):
    """The settings of a parameter file: key -> text."""
    return {key: value for key, value in re.findall(r"<(\w+)>([^<]*)</\1>", text)}


def alerts(program, kind="alert"):
    """The texts of the boxes of a kind ("alert", "message" or "input") shown so far, line feeds
    as in the message."""
    found = re.findall(r"^torva-trace %s (.*) [0-9.]+$" % kind, program.stderr(), re.M)
    return [text.replace("\\n", "\n") for text in found]


def expect_alert(program, text, timeout=30, kind="alert", key="Return"):
    """Waits for the box of the kind with text, the only one of its kind since the last call,
    then closes it with key."""
    counter = "seen_%ss" % kind
    seen = getattr(program, counter, 0)
    shown = guitest.wait_for(lambda: alerts(program, kind)[seen:], timeout,
                             "the %s %r" % (kind, text))
    guitest.check(shown == [text], "%s boxes %r, expected %r" % (kind, shown, text))
    setattr(program, counter, seen + 1)
    # The trace line comes just before the box: a nameless window after it is the box.
    window = dialog(program, timeout, name="")
    focus(program, window)
    program.server.xdotool("key", key)
    wait_closed(program, window)


def no_new_alert(program):
    shown = alerts(program)[getattr(program, "seen_alerts", 0):]
    guitest.check(not shown, "unexpected alerts %r" % shown)


def preview(program):
    """The pixels of the preview (the top-left 240 x 180 of the drawing area) as a list."""
    pixel, _ = program.area_shot()
    return [pixel(x, y) for y in range(0, 180, 2) for x in range(0, 240, 2)]


def settled_preview(program):
    """The preview once it has run a while since its last restart."""
    program.wait_preview()
    return preview(program)


def lit_pixel(p):
    return max(p) > 30


def shape_difference(a, b):
    """The share of pixels lit in one preview and not in the other (on a black background).
    The grey levels keep changing while a preview runs; which pixels are lit soon stays."""
    return sum(1 for p, q in zip(a, b) if lit_pixel(p) != lit_pixel(q)) / len(a)


def mean_level(pixels):
    """The mean grey level of the lit pixels."""
    levels = [sum(p) / 3 for p in pixels if lit_pixel(p)]
    return sum(levels) / len(levels) if levels else 0


def png_chunks(path):
    with open(path, "rb") as f:
        data = f.read()
    guitest.check(data[:8] == b"\x89PNG\r\n\x1a\n", path + " is not a PNG file")
    at, chunks = 8, []
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunks.append((kind.decode("latin-1"), data[at + 8:at + 8 + length]))
        at += 12 + length
    return chunks


def png_complete(path):
    """A PNG file written up to its IEND chunk."""
    try:
        return png_chunks(path)[-1][0] == "IEND"
    except (AssertionError, OSError, struct.error):
        return False


def png_size(path):
    header = dict(png_chunks(path))["IHDR"]
    return struct.unpack(">II", header[:8])


def png_texts(path):
    """The text chunks of a PNG file: keyword -> text."""
    texts = {}
    for kind, body in png_chunks(path):
        if kind == "tEXt":
            key, _, text = body.partition(b"\0")
            texts[key.decode("latin-1")] = text.decode("latin-1")
        elif kind == "zTXt":
            key, _, rest = body.partition(b"\0")
            texts[key.decode("latin-1")] = zlib.decompress(rest[1:]).decode("latin-1")
        elif kind == "iTXt":
            key, _, rest = body.partition(b"\0")
            compressed, rest = rest[0], rest[2:]
            _, _, rest = rest.partition(b"\0")
            _, _, text = rest.partition(b"\0")
            texts[key.decode("latin-1")] = (zlib.decompress(text) if compressed
                                            else text).decode("utf-8")
    return texts


def system_type(skeleton_text):
    """The system keyword of a skeleton text; "formula" for the formula block."""
    found = re.search(r"<systemType>\s*(<formula>|[A-Za-z]*)", skeleton_text)
    if not found:
        return None
    return "formula" if found.group(1) == "<formula>" else found.group(1)


def choose_directory(program, title, name, timeout=30):
    """Chooses a directory of the working directory in a directory chooser: Enter on the pasted
    path opens the directory, a second Enter takes it."""
    guitest.wait_for(lambda: program.server.windows_named(title), timeout, "the chooser " + title)
    try:
        program.choose_file(title, name, timeout=2)
    except AssertionError:
        program.server.xdotool("key", "Return")
        guitest.wait_for(lambda: not program.server.windows_named(title), timeout,
                         "the chooser to close")
