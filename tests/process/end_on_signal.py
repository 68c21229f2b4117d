#!/usr/bin/env python3
"""A termination signal ends the real program as a close would.

The executable is copied into a scratch folder, so that its settings file is the one beside it,
and started on Qt's offscreen platform. Once start-up has rewritten the settings file, the signal
is sent; the program must end by that signal, with the settings saved as the close box saves them
(the keys of every section) and no temporary file of a save left beside them. A signal the program was started
with ignored (nohup) stays ignored. With a FIFO as the settings file beside it, start-up shows a box
saying it cannot be opened, and writes the user's own settings file just before; a signal then closes
the box and ends the program all the same, the settings saved in the user's file.

Usage: end_on_signal.py ORVEX
"""
import glob
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# Start-up under the sanitizers on a busy machine takes a while; a case never waits longer.
TIMEOUT = 60.0


class CheckFailed(Exception):
    pass


def wait_for(probe, what):
    deadline = time.monotonic() + TIMEOUT
    while not probe():
        if time.monotonic() > deadline:
            raise CheckFailed(f"timed out waiting for {what}")
        time.sleep(0.05)


def run_case(orvex, name, sent, ignored=(), fifo=False):
    scratch = tempfile.mkdtemp(prefix=f"orvex-signal-{name}-")
    process = None
    try:
        folder = os.path.join(scratch, "bin")
        os.makedirs(folder)
        program = os.path.join(folder, "orvex")
        # The executable and the parts it loads from beside it.
        shutil.copy2(orvex, program)
        parts = glob.glob(os.path.join(os.path.dirname(orvex), "orvex-*.so"))
        for part in parts:
            shutil.copy2(part, folder)
        beside = os.path.join(folder, "orvex.ini")
        if fifo:
            os.mkfifo(beside)
            settings = os.path.join(scratch, "orvex", "orvex.ini")
        else:
            settings = beside
            with open(settings, "wb") as written:
                written.write(b"[Form]\r\nrestoreForm=1\r\n"
                              b"; gone once start-up has written the file\r\n")
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("QT_", "XDG_", "DISPLAY", "WAYLAND_"))}
        env.update(QT_QPA_PLATFORM="offscreen", HOME=scratch, XDG_CONFIG_HOME=scratch,
                   XDG_RUNTIME_DIR=scratch, LANG="C.UTF-8", LC_ALL="C.UTF-8")

        def ignore():
            for number in ignored:
                signal.signal(number, signal.SIG_IGN)
        process = subprocess.Popen([program], cwd=scratch, env=env, start_new_session=True,
                                   preexec_fn=ignore, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE)

        def started():
            if process.poll() is not None:
                raise CheckFailed(f"the program ended at start-up ({process.returncode})")
            if not os.path.exists(settings):
                return False
            with open(settings, "rb") as read:
                return b"start-up" not in read.read()
        wait_for(started, "start-up to write the settings")
        for number in sent:
            os.kill(process.pid, number)
        wait_for(lambda: process.poll() is not None, "the program to end")
        expected = -sent[-1]
        if process.returncode != expected:
            raise CheckFailed(f"ended with {process.returncode}, not {expected}: "
                              f"{process.stderr.read().decode(errors='replace')}")
        with open(settings, "rb") as read:
            text = read.read()
        # The keys of every section, which start-up did not write, and the one it found.
        keys = set(re.findall(rb"^(\w+)=", text, re.MULTILINE))
        if not {b"outputLowerCase", b"mainFormWidth", b"BGColor"} <= keys \
                or (not fifo and b"restoreForm=1\r\n" not in text):
            raise CheckFailed(f"the settings were not saved as at a close: {text!r}")
        left = sorted(set(os.listdir(folder)) - {"orvex", "orvex.ini"}
                      - {os.path.basename(part) for part in parts})
        if fifo:
            left += sorted(set(os.listdir(os.path.dirname(settings))) - {"orvex.ini"})
        if left:
            raise CheckFailed(f"left beside the settings: {left}")
        print(f"ok {name}")
        return True
    except CheckFailed as failure:
        print(f"FAIL {name}: {failure}", file=sys.stderr)
        return False
    finally:
        if process is not None and process.poll() is None:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
        shutil.rmtree(scratch, ignore_errors=True)


def main():
    orvex = os.path.abspath(sys.argv[1])
    cases = [
        ("sigterm", [signal.SIGTERM], ()),
        ("sigint", [signal.SIGINT], ()),
        ("sighup", [signal.SIGHUP], ()),
        # Started under nohup: the hang-up is ignored, the termination that follows ends it.
        ("ignored_sighup", [signal.SIGHUP, signal.SIGTERM], (signal.SIGHUP,)),
        ("sigterm_at_the_start_up_box", [signal.SIGTERM], (), True),
    ]
    results = [run_case(orvex, *case) for case in cases]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
