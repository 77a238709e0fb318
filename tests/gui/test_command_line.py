"""The command-line cases that end at once: text on standard error, status 0, no window (they
run without any display, where opening a window would fail)."""
import os
import subprocess
import tempfile

import guitest

USAGE = "Usage: torva [-p paramFile.xml] [skeletonFile.ifs]"
VERSION = "1.1\nWritten by the Torva developers.\n"

CASES = [
    (["-v"], VERSION),
    (["-h"], USAGE),
    (["-x"], USAGE),
    (["-p"], USAGE),
    (["first.ifs", "second.ifs"], USAGE),
    (["-p", "missing.xml", "-v", "more.ifs"], VERSION),
    (["-v", "-h"], VERSION),
]


def test(torva, *_):
    env = dict(os.environ, LC_ALL="C")
    env.pop("DISPLAY", None)
    env.pop("LANGUAGE", None)
    cwd = tempfile.mkdtemp(prefix="torva-cli-")
    for arguments, expected in CASES:
        result = subprocess.run([torva, *arguments], env=env, cwd=cwd, capture_output=True,
                                text=True, timeout=20)
        guitest.check(result.returncode == 0, "%s: status %d" % (arguments, result.returncode))
        # The version is all there is; the usage text may follow the option parser's complaint.
        shown = result.stderr == expected if expected == VERSION else expected in result.stderr
        guitest.check(shown, "%s: standard error was %r" % (arguments, result.stderr))
        guitest.check(result.stdout == "", "%s: standard output was %r" % (arguments,
                                                                          result.stdout))
    guitest.check(os.listdir(cwd) == [], "a file was written: %s" % os.listdir(cwd))
    translated_usage(torva, env)


def translated_usage(torva, env):
    """The build folder holds the compiled catalogues: the usage text in German there."""
    locales = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    if "de_DE.utf8" not in locales:
        print("German locale not installed: translation not checked")
        return
    build = os.path.dirname(os.path.dirname(os.path.abspath(torva)))
    german = dict(env, LANG="de_DE.UTF-8")
    german.pop("LC_ALL")
    result = subprocess.run([torva, "-h"], env=german, cwd=build, capture_output=True,
                            text=True, timeout=20)
    guitest.check(result.returncode == 0, "translated usage: status %d" % result.returncode)
    guitest.check("Aufruf: torva [-p Parameterdatei.xml] [Skelettdatei.ifs]" in result.stderr,
                  "the usage text is not translated: %r" % result.stderr)


if __name__ == "__main__":
    guitest.main(test)
