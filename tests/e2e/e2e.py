#!/usr/bin/env python3
"""End-to-end checks of the real orvex executable on a real X server.

Each case gets its own Xvfb display with openbox as the window manager, its own scratch folder and
its own copy of the executable (so the settings written beside it stay the case's own), drives the
program with xdotool as a user would (keys, and real drags from the drag-source program through
XDND), and reads titles and frames with xprop and xwininfo. Every process a case starts is ended
when the case ends, also on failure; a failed case leaves a screenshot in the screenshot folder.

The X servers take display numbers from ORVEX_E2E_DISPLAYS (FIRST-LAST, both included; by
default 4000-4999, above the numbers that VNC, xrdp and x2go servers, ssh's forwarded displays
(:10 to :999) and xvfb-run (:99 on) take).

Usage: e2e.py --orvex EXE --drag-source EXE --screenshots DIR CASE
"""
import argparse
import csv
import glob
import hashlib
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time


class CheckFailed(Exception):
    pass


class CaseStopped(BaseException):
    """The case ran out of time or was told to stop: not a failed check that a wait may retry."""


def check(condition, message):
    if not condition:
        raise CheckFailed(message)


# Seconds a wait gives the program: generous, as a loaded machine and the sanitizers slow it down
# many times over; the case as a whole has its own limit (CASE_TIME_LIMIT).
PATIENCE = 30.0


def wait_for(probe, what, timeout=PATIENCE):
    """The first true value of probe() within the timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise CheckFailed(f"timed out waiting for {what}")
        time.sleep(0.1)


def wait_for_value(probe, expected, what, timeout=PATIENCE):
    """Waits until probe() gives the expected value; the failure names the last value seen."""
    seen = []
    def reached():
        seen.append(probe())
        return seen[-1] == expected
    try:
        wait_for(reached, what, timeout)
    except CheckFailed:
        raise CheckFailed(f"{what}: {seen[-1] if seen else None}, not {expected}")


DEFAULT_DISPLAYS = "4000-4999"
LAST_DISPLAY = 65535


def display_range(text):
    """The display numbers FIRST-LAST (both included) as a range; ValueError when it is none."""
    match = re.fullmatch(r"\s*(\d+)\s*-\s*(\d+)\s*", text)
    if not match or not int(match.group(1)) <= int(match.group(2)) <= LAST_DISPLAY:
        raise ValueError(f"ORVEX_E2E_DISPLAYS={text!r} is not a range FIRST-LAST of display "
                         f"numbers from 0 to {LAST_DISPLAY}, such as {DEFAULT_DISPLAYS}")
    return range(int(match.group(1)), int(match.group(2)) + 1)


def lock_owner(display_number):
    """The process id in a display's lock file: the server that holds the number."""
    try:
        with open(f"/tmp/.X{display_number}-lock") as lock:
            return int(lock.read().strip())
    except (OSError, ValueError):
        return None


# Where the main window's file list shows a column's text: left edge and width inside the window.
# The value column lies right of the menu bar's titles.
MAIN_LIST_COLUMNS = {"name": (4, 240), "value": (304, 192)}


def copy_program(orvex, copy):
    """The executable copied to `copy`, with the parts it loads from beside it."""
    shutil.copy2(orvex, copy)
    for part in glob.glob(os.path.join(os.path.dirname(orvex), "orvex-*.so")):
        shutil.copy2(part, os.path.dirname(copy))


class Session:
    """One X display with a window manager; every process started here ends with it."""

    def __init__(self, name, orvex, drag_source):
        self.name = name
        self.scratch = tempfile.mkdtemp(prefix=f"orvex-e2e-{name}-")
        self.processes = []
        self.orvex_copy = os.path.join(self.scratch, "bin", "orvex")
        os.makedirs(os.path.dirname(self.orvex_copy))
        copy_program(orvex, self.orvex_copy)
        self.drag_source = drag_source
        self.log = open(os.path.join(self.scratch, "processes.log"), "wb")
        self.env = self._environment()

    def _environment(self):
        # No locale of the user's: the program's own language unless a case sets another.
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("QT_", "XDG_", "WAYLAND_", "DBUS_", "LC_"))
               and key != "LANGUAGE"}
        for folder in ("home", "config", "cache", "runtime"):
            os.makedirs(os.path.join(self.scratch, folder), mode=0o700)
        env.update(HOME=os.path.join(self.scratch, "home"),
                   XDG_CONFIG_HOME=os.path.join(self.scratch, "config"),
                   XDG_CACHE_HOME=os.path.join(self.scratch, "cache"),
                   XDG_RUNTIME_DIR=os.path.join(self.scratch, "runtime"),
                   LANG="C.UTF-8", LC_ALL="C.UTF-8", QT_QPA_PLATFORM="xcb")
        return env

    def start_display(self):
        # A free display number of the range: Xvfb takes the number's lock file atomically and
        # ends at once when another server holds it, so two cases never share a display. Cases
        # started together begin at different places of the range.
        numbers = display_range(os.environ.get("ORVEX_E2E_DISPLAYS", DEFAULT_DISPLAYS))
        first = os.getpid() % len(numbers)
        for number in (str(numbers[(first + offset) % len(numbers)])
                       for offset in range(len(numbers))):
            if os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(
                    f"/tmp/.X11-unix/X{number}"):
                continue
            # -noreset: the server would reset when the probe below disconnects, and refuse
            # the window manager's connection meanwhile.
            server = self.spawn(["Xvfb", f":{number}", "-screen", "0", "1280x800x24",
                                 "-nolisten", "tcp", "-noreset"])
            if self._serves(server, number):
                break
            self.processes.remove(server)
            if server.poll() is None:
                server.terminate()  # lets it remove its socket and lock
            server.wait()
        else:
            raise CheckFailed("Xvfb did not start")
        self.env["DISPLAY"] = f":{number}"
        self.spawn(["openbox"])
        wait_for(lambda: "window id" in self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                                 check_status=False),
                 "openbox to manage the display")

    def _serves(self, server, number, timeout=20.0):
        """Whether the server holds the number's lock and answers on the display."""
        deadline = time.monotonic() + timeout
        while server.poll() is None and time.monotonic() < deadline:
            if lock_owner(number) == server.pid and subprocess.run(
                    ["xprop", "-display", f":{number}", "-root", "-notype", "RESOURCE_MANAGER"],
                    capture_output=True, timeout=30).returncode == 0:
                return True
            time.sleep(0.05)
        return False

    def spawn(self, argv, cwd=None, pass_fds=(), stdout=None):
        process = subprocess.Popen(argv, cwd=cwd or self.scratch, env=getattr(self, "env", None),
                                   stdout=stdout or self.log, stderr=self.log, pass_fds=pass_fds,
                                   start_new_session=True)
        self.processes.append(process)
        return process

    def run(self, argv, check_status=True, cwd=None):
        result = subprocess.run(argv, env=self.env, cwd=cwd, capture_output=True, timeout=30)
        if check_status and result.returncode != 0:
            raise CheckFailed(f"{argv[0]} failed: {result.stderr.decode(errors='replace')}")
        return result.stdout.decode(errors="replace")

    def screenshot(self, folder, picture=None):
        """The whole screen into folder/NAME.png, NAME the case's unless `picture` is given."""
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, f"{picture or self.name}.png")
        subprocess.run(["import", "-window", "root", path], env=self.env,
                       capture_output=True, timeout=30)
        return path

    def close(self):
        # The newest first: the program and the drag source, then openbox, then Xvfb.
        for process in reversed(self.processes):
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGTERM)
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
        self.log.close()
        shutil.rmtree(self.scratch, ignore_errors=True)

    # The program and its windows.

    def start_orvex(self, *arguments, cwd=None, rows=0):
        """Starts the program with the arguments and returns its main window once the paths given
        are listed there in that many rows: the window takes no input while it lists them."""
        self.orvex = self.spawn([self.orvex_copy, *arguments], cwd=cwd)
        # The adding window and the selector's entries have the same title, and belong to the
        # main window.
        def transient_for_none(window):
            return "window id" not in self.run(["xprop", "-id", window, "WM_TRANSIENT_FOR"],
                                               check_status=False)
        window = self.window("^Orvex$", self.orvex, which=transient_for_none)
        if rows:
            self.wait_for_rows(window, "name", rows)
        return window

    def windows(self, title_pattern, process):
        output = self.run(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                           str(process.pid), "--name", title_pattern], check_status=False)
        return output.split()

    def window(self, title_pattern, process, timeout=PATIENCE, which=lambda window: True):
        """The first shown window of the process whose title matches (and that is one for which
        which(window) is true)."""
        def found():
            check(process.poll() is None, f"the program ended with status {process.returncode}")
            return [window for window in self.windows(title_pattern, process) if which(window)]
        return wait_for(found, f"a window titled {title_pattern}", timeout)[0]

    def popups(self):
        """The program's shown windows that the window manager does not manage: menus and the
        selector's list."""
        return [window for window in self.windows("", self.orvex)
                if re.search(r"Override Redirect State:\s+yes",
                             self.run(["xwininfo", "-id", window], check_status=False))]

    def wait_for_focus(self, window, name):
        """Waits until the window has the keyboard focus, so that typed keys reach it."""
        wait_for(lambda: self.run(["xdotool", "getwindowfocus"], check_status=False).strip()
                 == window, f"the {name} to have the keyboard focus")

    def title(self, window):
        output = self.run(["xprop", "-id", window, "-notype", "_NET_WM_NAME"])
        match = re.search(r'= "(.*)"$', output.strip())
        check(match, f"no title on window {window}: {output}")
        return match.group(1)

    def frame_geometry(self, window):
        """The outer rectangle (frame included) as left, top, width, height."""
        info = self.run(["xwininfo", "-id", window])
        value = {key: int(number) for key, number in re.findall(
            r"(Absolute upper-left X|Absolute upper-left Y|Width|Height):\s+(-?\d+)", info)}
        extents = self.run(["xprop", "-id", window, "-notype", "_NET_FRAME_EXTENTS"])
        left, right, top, bottom = (int(n) for n in re.findall(r"\d+", extents.split("=")[-1]))
        return (value["Absolute upper-left X"] - left, value["Absolute upper-left Y"] - top,
                value["Width"] + left + right, value["Height"] + top + bottom)

    def wait_for_frame_geometry(self, window, expected, name, timeout=5.0):
        """Waits until the window's outer rectangle is the one expected."""
        wait_for_value(lambda: self.frame_geometry(window), expected, f"the {name}'s frame",
                       timeout)

    def inner_geometry(self, window):
        info = self.run(["xwininfo", "-id", window])
        return tuple(int(re.search(rf"{key}:\s+(-?\d+)", info).group(1)) for key in
                     ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

    def allowed_actions(self, window):
        """The window manager's allowed actions, without their _NET_WM_ACTION_ prefix."""
        output = self.run(["xprop", "-id", window, "-notype", "_NET_WM_ALLOWED_ACTIONS"])
        return set(re.findall(r"_NET_WM_ACTION_(\w+)", output))

    def pixels(self, window, x, y, width, height):
        """The window's pixels in the rectangle (inside coordinates) as rows of (r, g, b)."""
        left, top, _, _ = self.inner_geometry(window)
        data = subprocess.run(
            ["import", "-window", "root", "-crop", f"{width}x{height}+{left + x}+{top + y}",
             "+repage", "-depth", "8", "rgb:-"],
            env=self.env, capture_output=True, timeout=30, check=True).stdout
        check(len(data) == width * height * 3, f"a screen grab of {len(data)} bytes")
        return [[tuple(data[(row * width + column) * 3:(row * width + column) * 3 + 3])
                 for column in range(width)] for row in range(height)]

    def list_rows(self, window, strip, lines_above, selected=False):
        """The rows of a list that show text in a strip (left, top, width, height inside the
        window) below lines_above other lines of text (the header's, the menu bar's), as (first,
        last) pixel rows; with selected only the rows painted as selected."""
        pixels = self.pixels(window, *strip)
        rows = text_bands(pixels)[lines_above:]
        if selected:
            rows = [band for band in rows if is_dark(background(pixels[band[0]:band[1] + 1]))]
        return rows

    def main_list_rows(self, window, column, selected=False):
        """How many rows of the main window's file list show text in the column ("name" or
        "value"), or only those painted as selected: the lines of text above the button and edit
        strips, less the header's and, in the name column, the menu bar's."""
        left, width = MAIN_LIST_COLUMNS[column]
        _, _, _, height = self.inner_geometry(window)
        return len(self.list_rows(window, (left, 0, width, height - 56),
                                  2 if column == "name" else 1, selected))

    def wait_for_rows(self, window, column, count, selected=False):
        """Waits until that many rows of the main window's file list show text in the column
        (and are painted as selected, with selected)."""
        wait_for_value(lambda: self.main_list_rows(window, column, selected), count,
                       f"{'selected ' if selected else ''}rows of the file list with a {column}")

    def run_digests(self, window, rows):
        """Selects every row and runs the digests by keys; waits for the rows' values to show,
        which they do once the run has ended and the window takes input again."""
        self.keys(window, "alt+a")
        # A button's key clicks it a moment later, and 実行 takes no key until rows are selected.
        self.wait_for_rows(window, "name", rows, selected=True)
        self.keys(window, "alt+e")
        self.wait_for_rows(window, "value", rows)

    def keys(self, window, *keys):
        """Activates the window and presses the keys, one after another."""
        self.run(["xdotool", "windowactivate", "--sync", window])
        for key in keys:
            self.run(["xdotool", "key", "--clearmodifiers", key])

    def close_with_key(self, window, key, title_pattern):
        """Presses the key in the window and waits until no window of that title is shown."""
        self.keys(window, key)
        wait_for(lambda: not self.windows(title_pattern, self.orvex), f"{title_pattern} to close")

    def choose_digest(self, window, steps_down):
        """Opens the digest selector with a click and moves down its entries with the keys."""
        x, y, _, height = self.inner_geometry(window)
        # The selector sits 8 pixels in, in the button strip above the 24-pixel edit strip.
        self.run(["xdotool", "windowactivate", "--sync", window])
        self.run(["xdotool", "mousemove", "--sync", str(x + 40), str(y + height - 40),
                  "click", "1"])
        wait_for(self.popups, "the selector's entries to open")
        for _ in range(steps_down):
            self.run(["xdotool", "key", "Down"])
        self.run(["xdotool", "key", "Return"])
        wait_for(lambda: not self.popups(), "the selector's entries to close")

    def type_text(self, text):
        self.run(["xdotool", "type", "--delay", "20", text])

    def drag(self, paths, target):
        """Drags the paths (bytes) from the drag source onto the middle of the target window."""
        source = self.spawn([self.drag_source, *paths], stdout=subprocess.PIPE)
        source_window = self.window("^orvex drag source$", source)
        self.run(["xdotool", "windowmove", "--sync", source_window, "980", "500"])
        x, y, width, height = self.inner_geometry(source_window)
        target_x, target_y, target_width, target_height = self.inner_geometry(target)
        to_x, to_y = target_x + target_width // 2, target_y + target_height // 3
        from_x, from_y = x + width // 2, y + height // 2
        self.run(["xdotool", "mousemove", "--sync", str(from_x), str(from_y)])
        self.run(["xdotool", "mousedown", "1"])
        # Past the drag distance inside the source, then over to the target once the drag runs.
        self.run(["xdotool", "mousemove", "--sync", str(from_x - 30), str(from_y)])
        self.expect_line(source, "started", "the drag to start")
        steps = 10
        for step in range(1, steps + 1):
            self.run(["xdotool", "mousemove", "--sync",
                      str(from_x - 30 + (to_x - from_x + 30) * step // steps),
                      str(from_y + (to_y - from_y) * step // steps)])
        self.expect_line(source, "taken", "the target to take the drop")
        self.run(["xdotool", "mouseup", "1"])
        self.expect_line(source, "accepted", "the drag to end with the drop taken")

    def expect_line(self, process, expected, what):
        """Reads the next line the process prints and checks it is the expected one."""
        ready, _, _ = select.select([process.stdout], [], [], PATIENCE)
        check(ready, f"timed out waiting for {what}")
        line = process.stdout.readline().decode().strip()
        check(line == expected, f"{what}: {line!r}, not {expected!r}")

    def open_dialog(self, window, keys, title_pattern, name):
        """Opens a dialog of the window by keys and waits until it has the keyboard focus."""
        self.keys(window, *keys)
        dialog = self.window(title_pattern, self.orvex)
        self.wait_for_focus(dialog, name)
        return dialog

    def save_list(self, main_window, typed_name):
        """Saves the file list through the real save dialog, typing the name."""
        save_dialog = self.open_dialog(main_window, ("alt+f", "s"), "^Orvex - リストの保存",
                                       "save dialog")
        self.type_text(typed_name)
        self.run(["xdotool", "key", "Return"])
        wait_for(lambda: not self.windows("^Orvex - リストの保存", self.orvex),
                 "the save dialog to close")
        return save_dialog


    def wait_for_results(self, hash_list, rows, results_left=504):
        """Waits until that many rows of the digest list window show their result's mark (the
        "結果" column, shown fourth, from 504 pixels on with the columns' widths as designed), as
        they do once the comparison has ended and the window takes input again."""
        def marked():
            marks = self.pixels(hash_list, results_left + 2, 0, 14, 150)
            return sum(1 for first, last in self.list_rows(hash_list, (4, 0, 240, 150), 1)
                       if sum(ink(row) for row in marks[first:last + 1]) > 5)
        wait_for_value(marked, rows, "rows of the digest list with a result")

    def saved_results(self, hash_list, results):
        """Saves the digest list's results through the real save dialog, typing the name, and
        gives the rows of the CSV file read back."""
        # The comparison's results are painted once it has ended and the window takes input again.
        self.open_dialog(hash_list, ("alt+r",), "^Orvex - 結果の保存", "results' save dialog")
        self.type_text(results)
        self.run(["xdotool", "key", "Return"])
        wait_for(lambda: os.path.exists(results), "the results file")
        with open(results, encoding="cp932", newline="") as saved:
            return list(csv.reader(saved))


def md5sum_lines(path):
    with open(path, "rb") as listed:
        return {line.rstrip(b"\r") for line in listed.read().split(b"\n") if line}


def list_name(path):
    """A base name as the md5sum list writes it: Shift-JIS, or the bytes as they are."""
    name = os.path.basename(path)
    try:
        return name.decode("utf-8").encode("cp932")
    except UnicodeError:
        return name


def digest_line(path, algorithm):
    with open(path, "rb") as data:
        value = hashlib.new(algorithm, data.read()).hexdigest().encode()
    return value + b" *" + list_name(path)


def make_files(folder, contents):
    """Files of the given contents under folder (bytes paths); returns their full paths."""
    paths = []
    for relative, data in contents.items():
        path = os.path.join(os.fsencode(folder), relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as written:
            written.write(data)
        paths.append(path)
    return paths


# The cases.

def case_main_window(session):
    """The main window's title, outer geometry as designed, and its icon."""
    window = session.start_orvex()
    check(session.title(window) == "Orvex", f"title {session.title(window)!r}")
    icon = session.run(["xprop", "-id", window, "_NET_WM_ICON"], check_status=False)
    check("not found" not in icon and "=" in icon, "the window has no icon")
    geometry = wait_for(lambda: session.frame_geometry(window), "the frame")
    check(geometry == (130, 65, 781, 361), f"outer geometry {geometry}, not (130, 65, 781, 361)")
    # The digest list window, made hidden at start-up, is shown after the main window.
    session.keys(window, "alt+o", "l")
    listed = session.window("^Orvex - リスト$", session.orvex)
    geometry = wait_for(lambda: session.frame_geometry(listed), "the list window's frame")
    check(geometry == (508, 295, 740, 290), f"list window at {geometry}, not (508, 295, 740, 290)")


def case_folder_drop(session):
    """A real drag of a folder with Japanese, spaced and non-UTF-8 names; run and save by keys."""
    folder = os.path.join(session.scratch, "drop")
    files = make_files(folder, {
        "日本語の名前.txt".encode(): b"nihongo\n",
        b"with two  spaces.txt": b"spaces\n",
        b"\x83\x65\x83\x58\x83\x67.txt": b"shift-jis name\n",  # "テスト" in Shift-JIS
        "sub folder/中身 です.bin".encode(): bytes(range(256)) * 64,
    })
    out = os.path.join(session.scratch, "out")
    os.makedirs(out)
    window = session.start_orvex(cwd=out)
    session.drag([os.fsencode(folder)], window)
    session.wait_for_rows(window, "name", len(files))
    session.run_digests(window, len(files))
    session.save_list(window, os.path.join(out, "dropped"))
    saved = os.path.join(out, "dropped.md5")
    wait_for(lambda: os.path.exists(saved), "the saved list")
    expected = {digest_line(path, "md5") for path in files}
    listed = md5sum_lines(saved)
    check(listed == expected, f"listed {sorted(listed)}, expected {sorted(expected)}")


def case_command_line_run_and_save(session):
    """`orvex DIR` lists DIR's files; SHA256 chosen, run and saved by keys; sha256sum -c agrees."""
    folder = os.path.join(session.scratch, "files")
    files = make_files(folder, {
        b"alpha.txt": b"alpha\n",
        b"two words.txt": b"two words\n",
        b"empty": b"",
        b"megabyte.bin": os.urandom(1 << 20),
    })
    window = session.start_orvex(folder, cwd=folder, rows=len(files))
    session.choose_digest(window, steps_down=2)  # SHA256
    session.run_digests(window, len(files))
    session.save_list(window, "checked")
    # A list of SHA-256 values takes their extension.
    saved = os.path.join(folder, "checked.sha256")
    wait_for(lambda: os.path.exists(saved), "the saved list")
    expected = {digest_line(path, "sha256") for path in files}
    listed = md5sum_lines(saved)
    check(listed == expected, f"listed {sorted(listed)}, expected {sorted(expected)}")
    verified = subprocess.run(["sha256sum", "-c", "checked.sha256"], cwd=folder,
                              capture_output=True, text=True)
    check(verified.returncode == 0, f"sha256sum -c: {verified.stdout}{verified.stderr}")


def case_clear_question(session):
    """The clear-all question: titled "警告"; キャンセル keeps the rows, OK clears them."""
    folder = os.path.join(session.scratch, "files")
    make_files(folder, {b"a.txt": b"a\n", b"b.txt": b"b\n"})
    window = session.start_orvex(folder, rows=2)
    question_pattern = "^警告"

    def ask():
        return session.open_dialog(window, ("alt+c",), question_pattern, "clear question")
    question = ask()
    title = session.title(question)
    session.run(["xdotool", "key", "Escape"])
    wait_for(lambda: not session.windows(question_pattern, session.orvex), "the answer")
    # Asked again: 全消去 is enabled only while there are rows.
    ask()
    session.run(["xdotool", "key", "Return"])
    wait_for(lambda: not session.windows(question_pattern, session.orvex), "the answer")
    session.wait_for_rows(window, "name", 0)
    check(title == "警告", f"the question is titled {title!r}, not '警告'")


def ink(row):
    """How many pixels of a row of pixels differ from its commonest colour: drawn text."""
    common = max(set(row), key=row.count)
    return sum(1 for pixel in row if sum(abs(a - b) for a, b in zip(pixel, common)) > 96)


def background(pixels):
    """The commonest colour of a rectangle of pixels."""
    colours = [pixel for row in pixels for pixel in row]
    return max(set(colours), key=colours.count)


def is_dark(colour):
    """Whether a background is darker than the lists' and the header's: a selection's."""
    return sum(colour) < 3 * 200


def text_bands(pixels):
    """The runs of pixel rows that hold text, as (first, last) row numbers."""
    bands, start = [], None
    for number, row in enumerate(pixels + [[(0, 0, 0)]]):
        if ink(row) > 0 and start is None:
            start = number
        elif ink(row) == 0 and start is not None:
            bands.append((start, number - 1))
            start = None
    return bands


def check_own_caption(session, window, name):
    """The window has no frame of the window manager's, whose title bar would carry buttons that
    the window must not have (openbox adds them whatever the window asks), and cannot be
    resized."""
    extents = session.run(["xprop", "-id", window, "-notype", "_NET_FRAME_EXTENTS"])
    check(re.findall(r"\d+", extents.split("=")[-1]) == ["0"] * 4,
          f"the {name} is decorated by the window manager: {extents.strip()}")
    check("RESIZE" not in session.allowed_actions(window), f"the {name} can be resized")


def case_checking_windows(session):
    """The digest list window, its paste window, the settings dialog and the About window:
    titles, outer geometry, frames and what the window manager lets the user do with them."""
    main_window = session.start_orvex()
    session.keys(main_window, "alt+o", "l")
    hash_list = session.window("^Orvex - リスト$", session.orvex)
    check(session.title(hash_list) == "Orvex - リスト", f"title {session.title(hash_list)!r}")
    # Shown before its own frame was known, it still lands with the frame where it was placed:
    # the program places it again once the window manager has framed it.
    session.wait_for_frame_geometry(hash_list, (508, 295, 740, 290), "list window")
    check({"RESIZE", "MAXIMIZE_HORZ"} <= session.allowed_actions(hash_list),
          "the list window cannot be resized")

    session.keys(hash_list, "alt+a")
    paste = session.window("^Orvex - 貼り付けて追加してください$", session.orvex)
    session.wait_for_frame_geometry(paste, (735, 445, 506, 253), "paste window")
    state = session.run(["xprop", "-id", paste, "-notype", "_NET_WM_STATE"])
    check("_NET_WM_STATE_MODAL" in state, f"the paste window is not modal: {state}")
    session.close_with_key(paste, "alt+F4", "^Orvex - 貼り付け")

    session.keys(main_window, "alt+o", "s")
    settings = session.window("^Orvex - 設定$", session.orvex)
    check_own_caption(session, settings, "settings dialog")
    left, top, width, height = session.inner_geometry(settings)
    check((left, top) == (631, 83), f"settings dialog at {left}, {top}, not 631, 83")
    check(width == 477 + 2, f"settings dialog {width} wide, not its client's 477 and its border")
    session.close_with_key(settings, "Escape", "^Orvex - 設定")

    session.keys(main_window, "alt+h", "a")
    about = session.window("^Orvex - About$", session.orvex)
    check_own_caption(session, about, "About window")
    left, top, width, height = session.inner_geometry(about)
    check(width == 285 + 2, f"About window {width} wide, not its client's 285 and its border")
    screen = session.run(["xwininfo", "-root"])
    screen_width, screen_height = (int(re.search(rf"{key}:\s+(\d+)", screen).group(1))
                                   for key in ("Width", "Height"))
    check(abs(left + width // 2 - screen_width // 2) <= 1
          and abs(top + height // 2 - screen_height // 2) <= 1,
          f"About window at {left}, {top} ({width}x{height}) is not centred")
    # The icon, 32 pixels square at 8, 8 of the client area below the caption.
    caption = height - 169 - 2
    icon = session.pixels(about, 1 + 8, 1 + caption + 8, 32, 32)
    check(len({pixel for row in icon for pixel in row}) > 8, "the About window shows no icon")
    session.close_with_key(about, "Return", "^Orvex - About")


def case_load_and_compare(session):
    """SHA256 values computed by keys, a sha256sum list of the folder as it was, then one file
    corrupted and another deleted; the list opened through the real open dialog and compared: the
    rows of the good files name them, the results saved through the real save dialog tell which
    file is wrong and which is missing, and the summary's verdict is no success."""
    folder = os.path.join(session.scratch, "files")
    names = [b"first.txt", b"second.txt", b"third.txt", b"fourth.txt"]
    files = make_files(folder, {name: name * 50 for name in names})
    corrupted, deleted = 2, 3
    lines = []
    for path in files:
        value = hashlib.sha256(open(path, "rb").read()).hexdigest()
        lines.append(f"{value}  {os.path.basename(path).decode()}\n")
    listed = os.path.join(session.scratch, "expected.sha256")
    with open(listed, "w") as written:
        written.writelines(lines)
    with open(files[corrupted], "ab") as damaged:
        damaged.write(b"!")
    os.remove(files[deleted])

    present = len(files) - 1
    main_window = session.start_orvex(folder, rows=present)
    session.choose_digest(main_window, steps_down=2)  # SHA256
    session.run_digests(main_window, present)
    session.open_dialog(main_window, ("alt+f", "l"), "^開く$", "open dialog")
    session.type_text(listed)
    session.run(["xdotool", "key", "Return"])
    hash_list = session.window("^Orvex - リスト$", session.orvex)

    # The list's text rows: the header, then one band per row. The value column shows in every
    # row; "合致したファイル" (shown last, after "結果" from 504 pixels on) only where a file
    # matched.
    # Above the list's scroll bar, which the summary line moved up.
    def value_rows(selected=False):
        return session.list_rows(hash_list, (4, 0, 240, 150), 1, selected)
    wait_for_value(lambda: len(value_rows()), len(files), "rows of the digest list")
    rows_shown = value_rows()

    # The summary line stands right above the 39-pixel button strip; "すべて OK" is green there.
    _, _, width, height = session.inner_geometry(hash_list)
    def green_in_summary():
        line = session.pixels(hash_list, 0, height - 39 - 24, min(width, 400), 24)
        return sum(1 for row in line for r, g, b in row if g > r + 40 and g > b + 40)

    # The first row alone: its file is good, but the rows never compared keep the verdict from
    # being a success.
    left, top, _, _ = session.inner_geometry(hash_list)
    def click_row(row, modifier=None):
        middle = (rows_shown[row][0] + rows_shown[row][1]) // 2
        command = ["xdotool", "mousemove", "--sync", str(left + 100), str(top + middle)]
        if modifier:
            command += ["keydown", modifier, "click", "1", "keyup", modifier]
        else:
            command += ["click", "1"]
        session.run(command)
    session.run(["xdotool", "windowactivate", "--sync", hash_list])
    click_row(0)
    wait_for_value(lambda: len(value_rows(selected=True)), 1, "selected rows of the digest list")
    session.keys(hash_list, "alt+p")
    session.wait_for_results(hash_list, 1)
    check(green_in_summary() == 0, "the verdict すべて OK with rows never compared")

    session.keys(hash_list, "alt+s")
    # A button's key clicks it a moment later, and 比較 compares the selected rows.
    wait_for_value(lambda: len(value_rows(selected=True)), len(files),
                   "selected rows of the digest list")
    session.keys(hash_list, "alt+p")
    session.wait_for_results(hash_list, len(files))
    check(green_in_summary() == 0, "the verdict すべて OK with a corrupted and a missing file")

    def matched_rows():
        matched = session.pixels(hash_list, 612, 0, 120, 150)
        return [sum(ink(row) for row in matched[first:last + 1]) > 10
                for first, last in value_rows()]
    expected = [number not in (corrupted, deleted) for number in range(len(files))]
    wait_for_value(matched_rows, expected, "rows with a matched file")

    rows = session.saved_results(hash_list, os.path.join(session.scratch, "results.csv"))
    shown = {row[2].strip(): row[4] for row in rows[1:] if row[2]}
    want = {"first.txt": "OK", "second.txt": "OK", "third.txt": "不一致",
            "fourth.txt": "ファイルなし"}
    check(shown == want, f"results {shown}, expected {want}")
    check(rows[0][4] == "結果", f"the results' captions {rows[0]}")

    # Without the rows of the corrupted and the missing file, every row compared is a success.
    session.run(["xdotool", "windowactivate", "--sync", hash_list])
    click_row(corrupted)
    click_row(deleted, "ctrl")
    wait_for_value(lambda: len(value_rows(selected=True)), 2, "selected problem rows")
    session.keys(hash_list, "Delete")
    wait_for_value(lambda: len(value_rows()), len(files) - 2, "rows left in the digest list")
    session.keys(hash_list, "alt+s")
    wait_for_value(lambda: len(value_rows(selected=True)), len(files) - 2,
                   "selected rows of the digest list")
    session.keys(hash_list, "alt+p")
    wait_for(lambda: green_in_summary() > 5, "the verdict すべて OK over the good rows")


def case_check_from_command_line(session):
    """`orvex --check LIST`, as a file manager's action starts it: the list's window comes up with
    every row's result, the files it names in the main list; the results saved through the real
    save dialog tell which file is good, which corrupted, which missing."""
    folder = os.path.join(session.scratch, "download")
    names = [b"good.txt", b"sub/also good.txt", b"corrupted.txt", b"missing.txt"]
    files = make_files(folder, {name: name * 40 for name in names})
    lines = []
    for name, path in zip(names, files):
        value = hashlib.sha256(open(path, "rb").read()).hexdigest()
        lines.append(f"{value}  {name.decode()}\n")
    listed = os.path.join(folder, "SHA256SUMS")
    with open(listed, "w") as written:
        written.writelines(lines)
    with open(files[2], "ab") as damaged:
        damaged.write(b"!")
    os.remove(files[3])

    session.start_orvex("--check", listed)
    hash_list = session.window("^Orvex - リスト$", session.orvex)
    # The window takes no input while the files are digested and compared.
    session.wait_for_results(hash_list, len(files))
    rows = session.saved_results(hash_list, os.path.join(session.scratch, "results.csv"))
    shown = {row[2].strip(): (row[4], row[3]) for row in rows[1:] if row[2]}
    want = {"good.txt": ("OK", os.fsdecode(files[0])),
            "sub/also good.txt": ("OK", os.fsdecode(files[1])),
            "corrupted.txt": ("不一致", ""), "missing.txt": ("ファイルなし", "")}
    check(shown == want, f"results {shown}, expected {want}")


def case_progress_window_stays_above(session):
    """A run over a file large enough to take a while: the progress window belongs to the main
    window (WM_TRANSIENT_FOR), stays above it when the main window is clicked, shows the bytes
    line under its counter, and Escape there stops the run. A screenshot of the screen at that
    moment is left in the screenshots' folder."""
    folder = os.path.join(session.scratch, "files")
    os.makedirs(folder)
    large = os.path.join(folder, "large.bin")
    with open(large, "wb") as written:
        written.truncate(64 << 30)  # sparse: read at memory speed, for longer than the case
    main_window = session.start_orvex(folder, rows=1)
    session.keys(main_window, "alt+a")
    session.wait_for_rows(main_window, "name", 1, selected=True)
    session.keys(main_window, "alt+e")
    progress = session.window("^処理中$", session.orvex)
    owner = session.run(["xprop", "-id", progress, "WM_TRANSIENT_FOR"], check_status=False)
    check(int(main_window) == int(owner.split()[-1], 16) if "window id" in owner else False,
          f"the progress window belongs to no window: {owner.strip()}")

    # A click on the main window, away from the progress window in its middle.
    left, top, _, _ = session.inner_geometry(main_window)
    session.run(["xdotool", "mousemove", "--sync", str(left + 30), str(top + 60), "click", "1"])
    def stacking():
        listed = session.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"])
        return [int(number, 16) for number in re.findall(r"0x[0-9a-f]+", listed)]
    def above():
        order = stacking()
        return int(progress) in order and int(main_window) in order \
            and order.index(int(progress)) > order.index(int(main_window))
    # The bytes line makes the window taller than its designed client of 61 pixels.
    wait_for(lambda: session.inner_geometry(progress)[3] > 61 + 30,
             "the bytes line under the progress window's counter")
    wait_for(above, "the progress window above the main window after the click")
    shot = os.path.join(session.screenshots, "progress_window_stays_above.png")
    os.makedirs(session.screenshots, exist_ok=True)
    session.run(["import", "-window", "root", shot])

    session.keys(progress, "Escape")
    wait_for(lambda: not session.windows("^処理中$", session.orvex), "the run to stop")
    check(above() is False, "the progress window is still listed")


# Seconds; CTest's timeout for a case is longer.
CASE_TIME_LIMIT = 90

CASES = {
    "main_window": case_main_window,
    "folder_drop": case_folder_drop,
    "command_line_run_and_save": case_command_line_run_and_save,
    "clear_question": case_clear_question,
    "checking_windows": case_checking_windows,
    "load_and_compare": case_load_and_compare,
    "check_from_command_line": case_check_from_command_line,
    "progress_window_stays_above": case_progress_window_stays_above,
}


def main(cases=None, prepare=Session.start_display):
    """Runs the case the command line names, of `cases` (these cases when None), on a session that
    `prepare` has set up (a display with its window manager)."""
    cases = cases or CASES
    parser = argparse.ArgumentParser()
    parser.add_argument("--orvex", required=True)
    parser.add_argument("--drag-source", required=True)
    parser.add_argument("--screenshots", required=True)
    parser.add_argument("case", choices=sorted(cases))
    arguments = parser.parse_args()
    session = Session(arguments.case, os.path.abspath(arguments.orvex),
                      os.path.abspath(arguments.drag_source))
    session.screenshots = arguments.screenshots
    return run_case(session, cases[arguments.case], prepare, arguments.screenshots)


def run_case(session, case, prepare, screenshots=None):
    """Runs case(session) once prepare(session) has set it up, and ends the session; 0 when the
    case passed, else 1, with what failed, a screenshot in the folder `screenshots` (when given)
    and the end of the processes' log on standard error."""
    # A case ends itself well before CTest's timeout, and on SIGTERM, so its clean-up always runs.
    def give_up(signal_number, _frame):
        raise CaseStopped(f"the case was stopped (signal {signal_number})")
    signal.signal(signal.SIGALRM, give_up)
    signal.signal(signal.SIGTERM, give_up)
    signal.alarm(CASE_TIME_LIMIT)
    try:
        prepare(session)
        case(session)
    except (CheckFailed, CaseStopped, subprocess.SubprocessError, OSError) as failure:
        shot = (session.screenshot(screenshots)
                if screenshots and "DISPLAY" in session.env else None)
        print(f"FAIL {session.name}: {failure}\nscreenshot: {shot}", file=sys.stderr)
        session.log.flush()
        with open(os.path.join(session.scratch, "processes.log"), "rb") as log:
            sys.stderr.write(log.read().decode(errors="replace")[-4000:])
        return 1
    finally:
        session.close()
    print(f"ok {session.name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
