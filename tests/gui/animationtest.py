"""Helpers of the end-to-end tests of the animations and the renderings to files: a complete
parameter file with a few settings changed, the Animation menu, the file chooser of the saves,
and the frames and description of MNG files."""
import os
import re
import struct
import subprocess
import time
import zlib

import commandtest
import guitest

commandtest.ITEMS.setdefault("Animation", [
    "Zoom", "Transition: Mem1 <-> Mem2", "Rotation", "Stop", "Save Zoom as MNG",
    "Save Transition as MNG", "Save Rotation as MNG"])

DEFAULTS = [
    ("frameWidth", "600"), ("frameHeight", "450"), ("closeEdge", "0.600000"),
    ("previewSize", "0.400000"), ("pointsForFraming", "100000"),
    ("animationFraming", "0.100000"), ("minimalBuiltPoints", "1000"),
    ("pointsPerFrame", "20000"), ("intervalFrame", "40"), ("intervalMotionDetection", "40"),
    ("rotationShift", "0.050000"), ("imageSavedWidth", "800"), ("imageSavedHeight", "600"),
    ("animationSavedWidth", "160"), ("animationSavedHeight", "120"), ("framesPerCycle", "50"),
    ("logProbaHitMax", "9.210340"), ("clockNumber", "true"), ("blackBackground", "true"),
    ("transparency", "none"), ("trueDensity", "true"), ("systemType", "linear"),
]
PICK = "Pick a file"


def parameters(**changes):
    """A whole parameter file (a missing key would read as 0 or false) with changes."""
    lines = ["    <%s>%s</%s>" % (k, changes.get(k, v), k) for k, v in DEFAULTS]
    return "<parameters>\n" + "\n".join(lines) + "\n</parameters>\n"


def start(server, torva, files=None, **changes):
    """The program with tracing on and the parameter file small.xml made of the changes."""
    files = dict(files or {})
    files["small.xml"] = parameters(**changes)
    return guitest.Torva(server, torva, ["-p", "small.xml"], files=files)


def saved_file(program, name, complete, timeout=60):
    """Waits for a file of the working directory that complete(path) accepts."""
    path = program.path(name)
    return guitest.wait_for(lambda: os.path.exists(path) and complete(path) and path, timeout,
                            "the file " + name)


def no_chooser(program, seconds=3):
    """No file chooser appears for a while."""
    try:
        guitest.wait_for(lambda: program.server.windows_named(PICK), seconds, "a chooser")
    except AssertionError:
        return
    raise AssertionError("a file chooser appeared")


def mng_frames(path):
    """The frame sizes of an MNG file, as ImageMagick reads them."""
    result = subprocess.run(["identify", "-format", "%wx%h\n", path], capture_output=True,
                            text=True, timeout=60)
    return result.stdout.split() if result.returncode == 0 else None


def mng_complete(path):
    with open(path, "rb") as f:
        return f.read()[-8:-4] == b"MEND"


def mng_header(path):
    """Width, height and ticks per second of the MHDR chunk."""
    with open(path, "rb") as f:
        data = f.read()
    guitest.check(data[:8] == b"\x8aMNG\r\n\x1a\n", path + " is not an MNG file")
    guitest.check(data[12:16] == b"MHDR", "no MHDR first")
    return struct.unpack(">III", data[16:28])


def mng_description(path):
    """The text of the zTXt chunk "Description"."""
    with open(path, "rb") as f:
        data = f.read()
    at = 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"zTXt" and body.startswith(b"Description\0"):
            return zlib.decompress(body[13:]).decode("latin-1")
        at += 12 + length
    return None


def element(text, tag):
    found = re.search(r"<%s>(.*)</%s>" % (tag, tag), text, re.S)
    return found.group(1) if found else None


def changed_share(pixels_before, pixels_after):
    """The share of the samples that differ between two area shots."""
    return sum(1 for p, q in zip(pixels_before, pixels_after) if p != q) / len(pixels_before)


def area_samples(program, step=6, columns=None):
    """Pixels of every step-th row of the drawing area, every step-th column (or every columns-th
    one)."""
    pixel, _ = program.area_shot()
    return [pixel(x, y) for y in range(0, program.area[3], step)
            for x in range(0, program.area[2], columns or step)]


def shown_changes(program, shots=4, pause=0.4):
    """How many of a few shots of the drawing area differ from the shot before."""
    previous = area_samples(program)
    changes = 0
    for _ in range(shots):
        time.sleep(pause)
        current = area_samples(program)
        if changed_share(previous, current) > 0.01:
            changes += 1
        previous = current
    return changes


def editing(program):
    """The schema is shown again: the selected frame (map or general frame) has red sides. Every
    column is looked at: a thin slanted line may miss a grid of samples."""
    pixels = area_samples(program, step=2, columns=1)
    return sum(1 for p in pixels if p == (255, 0, 0)) > 20
