"""Helpers of the end-to-end tests: a private X server, the real torva program driven with
xdotool, and screenshots read back from xwd files."""
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

SKIP = 77
MENU_AND_TOOLBAR = 57
TRACE_LINE = re.compile(r"^torva-trace (.*) [0-9.]+$", re.M)


def require_tools(*tools):
    missing = [t for t in tools if shutil.which(t) is None]
    if missing:
        print("skipped: missing " + ", ".join(missing))
        sys.exit(SKIP)


def wait_for(condition, timeout, what, interval=0.1):
    """Polls condition until it returns a true value, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(interval)


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def placement(window_info):
    """Absolute position and size from what xwininfo says of a window."""
    return (int(window_info["Absolute upper-left X"]), int(window_info["Absolute upper-left Y"]),
            int(window_info["Width"]), int(window_info["Height"]))


class XServer:
    """An Xvfb server on a free display, for the duration of a with block."""

    def __init__(self, width=1280, height=1024):
        self.size = (width, height)
        self.process = None
        self.display = None

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             "%dx%dx24" % self.size, "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    raise AssertionError("Xvfb did not start")
                number += chunk
        self.display = ":" + number.decode().strip()
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()

    def env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        env.pop("LANGUAGE", None)
        env["LC_ALL"] = "C"
        return env

    def run(self, *command, timeout=20):
        return subprocess.run(list(command), env=self.env(), capture_output=True, text=True,
                              timeout=timeout, check=True).stdout

    def xdotool(self, *arguments):
        return self.run("xdotool", *[str(a) for a in arguments])

    def move_pointer(self, x, y):
        """Moves the pointer and waits until it is there (xdotool's --sync waits for ever when
        the pointer is there already)."""
        location = self.xdotool("getmouselocation", "--shell")
        here = dict(line.split("=") for line in location.split())
        if (int(here["X"]), int(here["Y"])) != (x, y):
            self.xdotool("mousemove", "--sync", x, y)

    def offer_clipboard(self, text, timeout=20):
        """An xclip process that owns the clipboard with text and ends once it is pasted; it is
        returned when the clipboard is its (asking for the clipboard's targets is no paste)."""
        owner = subprocess.Popen(["xclip", "-selection", "clipboard", "-loops", "1", "-quiet"],
                                 stdin=subprocess.PIPE, env=self.env(),
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        owner.stdin.write(text.encode())
        owner.stdin.close()

        def owned():
            if owner.poll() is not None:
                raise AssertionError("xclip ended before the paste")
            targets = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"],
                                     env=self.env(), capture_output=True, text=True, timeout=10)
            return targets.returncode == 0 and "UTF8_STRING" in targets.stdout
        wait_for(owned, timeout, "xclip to own the clipboard", interval=0.02)
        return owner

    def popups(self):
        """The geometries of the mapped override-redirect windows: open menus, tooltips."""
        found = []
        for window in re.findall(r"^\s+(0x[0-9a-f]+) ", self.run("xwininfo", "-root", "-children"),
                                 re.M):
            values = self.window_info(int(window, 16))
            if (values and values.get("Map State") == "IsViewable"
                    and values.get("Override Redirect State") == "yes"):
                found.append(placement(values))
        return found

    def screenshot(self):
        data = subprocess.run(["xwd", "-root", "-silent"], env=self.env(), capture_output=True,
                              timeout=30, check=True).stdout
        return Screenshot(data)

    def windows_named(self, name):
        """The windows whose name is name, character for character. xdotool takes an extended
        regular expression and ignores case: the name is escaped and the matches compared."""
        pattern = "^" + re.sub(r"([\\.\[()*+?{|^$])", r"\\\1", name) + "$"
        result = subprocess.run(["xdotool", "search", "--name", pattern],
                                env=self.env(), capture_output=True, text=True, timeout=10)
        return [int(w) for w in result.stdout.split() if self.window_name(int(w)) == name]

    def window_name(self, window):
        """The name of a window; None when the window is gone."""
        result = subprocess.run(["xdotool", "getwindowname", str(window)], env=self.env(),
                                capture_output=True, text=True, timeout=10)
        return result.stdout.rstrip("\n") if result.returncode == 0 else None

    def window_info(self, window):
        """What xwininfo says of a window (key -> text); None when the window is gone."""
        result = subprocess.run(["xwininfo", "-id", str(window)], env=self.env(),
                                capture_output=True, text=True, timeout=20)
        if result.returncode != 0:
            return None
        values = {}
        for line in result.stdout.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return values

    def geometry(self, window):
        """Absolute position and size of a window."""
        values = self.window_info(window)
        check(values is not None, "window %d is gone" % window)
        return placement(values)

    def popup(self, window):
        """An override-redirect window: a menu or a tooltip, no dialog."""
        values = self.window_info(window)
        return values is not None and values.get("Override Redirect State") == "yes"

    def parent(self, window):
        """The parent of a window; None when the window is gone (a box closing meanwhile)."""
        result = subprocess.run(["xwininfo", "-tree", "-id", str(window)], env=self.env(),
                                capture_output=True, text=True, timeout=20)
        if result.returncode != 0:
            return None
        for line in result.stdout.splitlines():
            if "Parent window id:" in line:
                return int(line.split()[3], 16)
        return None

    def root(self):
        info = self.run("xwininfo", "-root")
        for line in info.splitlines():
            if "Window id:" in line:
                return int(line.split()[3], 16)
        return None


class Screenshot:
    """The pixels of an xwd dump of a 24-bit screen."""

    def __init__(self, data):
        header = struct.unpack(">25I", data[:100])
        header_size, depth = header[0], header[3]
        self.width, self.height = header[4], header[5]
        self.little_endian = header[7] == 0
        self.bytes_per_pixel = header[11] // 8
        self.bytes_per_line = header[12]
        self.masks = header[14:17]
        check(depth == 24 and self.bytes_per_pixel == 4, "unexpected screen depth")
        self.offset = header_size + header[19] * 12
        self.data = data

    def pixel(self, x, y):
        at = self.offset + y * self.bytes_per_line + x * 4
        value = int.from_bytes(self.data[at:at + 4], "little" if self.little_endian else "big")
        return tuple((value & mask) >> (mask & -mask).bit_length() - 1 for mask in self.masks)

    def pixels(self):
        """The pixel bytes alone (the colour table of an xwd dump holds undefined bytes)."""
        return self.data[self.offset:]

    def region(self, x0, y0, width, height):
        return [[self.pixel(x, y) for x in range(x0, x0 + width)]
                for y in range(y0, y0 + height)]

    def count(self, x0, y0, width, height, predicate):
        return sum(1 for row in self.region(x0, y0, width, height) for p in row if predicate(p))


def lit(p):
    return min(p) > 200


def black(p):
    return max(p) < 20


class Torva:
    """The torva program running on an X server, with its trace on (trace=False for a program
    whose standard error is looked at as a user sees it).

    The trace says what the program did: "restart" and "frame" for the preview, "alert <text>"
    and the like for each box (written just before the box shows), and the lines of the
    features that trace what they do. A test waits on these lines rather than for a fixed time:
        since = program.mark()
        ... act ...
        program.wait_trace("alert .*", since)
    wait_frames() waits for preview frames, wait_preview() for a preview that has run a while
    since its last restart."""

    def __init__(self, server, program, arguments=(), files=None, env=None, cwd=None,
                 trace=True):
        self.server = server
        self.cwd = cwd or tempfile.mkdtemp(prefix="torva-gui-")
        for name, text in (files or {}).items():
            with open(os.path.join(self.cwd, name), "w") as f:
                f.write(text)
        self.stderr_path = os.path.join(tempfile.mkdtemp(prefix="torva-err-"), "stderr")
        process_env = server.env()
        self.tracing = trace
        if trace:
            process_env["TORVA_TRACE"] = "1"
        process_env.update(env or {})
        self.stderr_file = open(self.stderr_path, "w")
        self.process = subprocess.Popen([program, *arguments], cwd=self.cwd, env=process_env,
                                        stdout=subprocess.DEVNULL, stderr=self.stderr_file)
        self.top = None
        self.area = None

    def path(self, name):
        return os.path.join(self.cwd, name)

    def stderr(self):
        if not self.stderr_file.closed:
            self.stderr_file.flush()
        with open(self.stderr_path) as f:
            return f.read()

    def traced(self):
        """The trace lines so far, without their times."""
        return TRACE_LINE.findall(self.stderr())

    def mark(self):
        """The place in the trace after the lines so far."""
        return len(self.traced())

    def wait_trace(self, pattern, since=0, timeout=30, count=1):
        """Waits until count trace lines after the place since match pattern (a regular
        expression for the whole line, time left out); returns them."""
        matcher = re.compile(pattern)

        def found():
            if self.process.poll() is not None:
                raise AssertionError("torva ended: " + self.stderr()[-2000:])
            lines = [line for line in self.traced()[since:] if matcher.fullmatch(line)]
            return lines if len(lines) >= count else None
        try:
            return wait_for(found, timeout, "%d trace line(s) %r" % (count, pattern))
        except AssertionError as error:
            recent = [line for line in self.traced()[since:] if line != "frame"][-5:]
            raise AssertionError("%s; the trace since had %s" % (error, recent)) from None

    def wait_frames(self, count, since=None, timeout=60):
        """Waits for count preview frames after the place since (by default: from now)."""
        self.wait_trace("frame", self.mark() if since is None else since, timeout, count)

    def wait_preview(self, frames=25, since=None, timeout=60):
        """Waits until the preview has shown frames frames since its last restart (one after the
        place since, when given): its points are then spread over the whole attractor. The
        frames come by processor time, so the wait stretches with the load of the machine."""
        def settled():
            lines = self.traced()[since or 0:]
            restarts = [i for i, line in enumerate(lines) if line == "restart"]
            if since is not None and not restarts:
                return False
            return lines[restarts[-1] if restarts else 0:].count("frame") >= frames
        wait_for(settled, timeout, "%d preview frames since the last restart" % frames)

    def wait_for_window(self, timeout=60):
        """Waits for the top-level window; returns its geometry. self.area is the drawing area
        (the main window below the menu bar and toolbar) in screen coordinates."""
        root = self.server.root()

        def top_level():
            if self.process.poll() is not None:
                raise AssertionError("torva ended: " + self.stderr())
            result = subprocess.run(["xdotool", "search", "--pid", str(self.process.pid)],
                                    env=self.server.env(), capture_output=True, text=True,
                                    timeout=10)
            for w in result.stdout.split():
                if self.server.parent(int(w)) == root:
                    return int(w)
            return None

        self.top = wait_for(top_level, timeout, "the top-level window")
        # Keys reach a window once it is mapped, and the program reads them once its loop runs
        # (the preview's first restart).
        wait_for(lambda: (self.server.window_info(self.top) or {}).get("Map State") ==
                 "IsViewable", timeout, "the top-level window mapped")
        if self.tracing:
            self.wait_trace("restart", timeout=timeout)
        x, y, w, h = self.server.geometry(self.top)
        self.area = (x, y + MENU_AND_TOOLBAR, w, h - MENU_AND_TOOLBAR)
        return (x, y, w, h)

    def area_shot(self):
        """The drawing area of a fresh screenshot, as a function (x, y) -> pixel."""
        shot = self.server.screenshot()
        ax, ay = self.area[0], self.area[1]
        return lambda x, y: shot.pixel(ax + x, ay + y), shot

    def to_screen(self, x, y):
        return self.area[0] + x, self.area[1] + y

    def move(self, x, y):
        self.server.move_pointer(*self.to_screen(x, y))

    def key(self, *keys):
        """Keys typed into the window, with the pointer over the drawing area. There is no
        window manager: the test gives the window the keyboard focus as one would."""
        self.move(self.area[2] - 5, self.area[3] - 5)
        self.server.xdotool("windowfocus", "--sync", self.top)
        if keys:
            self.server.xdotool("key", *keys)

    def drag(self, button, start, end, steps=10, pause=0.03):
        self.move(*start)
        self.server.xdotool("mousedown", button)
        time.sleep(pause)
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i // steps
            y = start[1] + (end[1] - start[1]) * i // steps
            self.move(x, y)
            time.sleep(pause)
        self.server.xdotool("mouseup", button)
        time.sleep(pause)

    def click_top(self, x, y, button=1):
        """A click at a position of the top-level window (menu bar, toolbar); with no button
        the pointer only goes there."""
        tx, ty, _, _ = self.server.geometry(self.top)
        self.server.move_pointer(tx + x, ty + y)
        if button:
            self.server.xdotool("click", button)

    def choose_file(self, title, name, timeout=30):
        """Puts the absolute path of a file of the working directory into the file chooser's
        name field and presses Enter. The path is pasted: the chooser completes and rewrites
        the field after every typed character."""
        chooser = wait_for(lambda: self.server.windows_named(title), timeout,
                           "the file chooser '%s'" % title)[0]
        x, y, w, h = self.server.geometry(chooser)
        self.server.move_pointer(x + w // 2, y + h // 2)
        self.server.xdotool("windowfocus", "--sync", chooser)
        owner = self.server.offer_clipboard(self.path(name))
        self.server.xdotool("key", "End", "shift+Home", "ctrl+v")
        try:
            owner.wait(timeout)
        except subprocess.TimeoutExpired:
            owner.kill()
            raise AssertionError("the chooser did not take the pasted name")
        # The owner has handed the text over before it ended: the chooser reads it before the
        # key that follows.
        self.server.xdotool("key", "Return")
        wait_for(lambda: not self.server.windows_named(title), timeout, "the chooser to close")

    def save_skeleton(self, name):
        self.key("ctrl+s")
        self.choose_file("Save Skeleton", name)
        return wait_for(lambda: read_complete(self.path(name), "</skeleton>"), 30,
                        "the saved skeleton")

    def open_skeleton(self, name):
        self.key("ctrl+o")
        self.choose_file("Open Skeleton", name)

    def quit(self, timeout=30):
        """Ctrl+Q; returns the exit status."""
        self.key("ctrl+q")
        try:
            status = self.process.wait(timeout)
        finally:
            self.stop()
        return status

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
            self.process.wait()
        self.stderr_file.close()


def read_complete(path, end):
    """The text of a file once it holds end (its last element); None before."""
    try:
        with open(path) as f:
            text = f.read()
    except FileNotFoundError:
        return None
    return text if end in text else None


def functions(skeleton_text):
    """The coefficient tuples (x1, y1, x2, y2, xc, yc) of the maps of a skeleton file."""
    import re
    body = skeleton_text.split("</generalFrame>", 1)[-1]
    result = []
    for block in re.findall(r"<function>(.*?)</function>", body, re.S):
        result.append(tuple(float(re.search(r"<%s>([^<]*)</%s>" % (k, k), block).group(1))
                            for k in ("x1", "y1", "x2", "y2", "xc", "yc")))
    return result


def main(test):
    """Runs a test function with the program paths of the command line; reports failures."""
    require_tools("Xvfb", "xdotool", "xwd", "xwininfo", "xclip")
    try:
        test(*sys.argv[1:])
    except AssertionError as error:
        print("FAILED: %s" % error)
        sys.exit(1)
    print("passed")
