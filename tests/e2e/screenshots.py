#!/usr/bin/env python3
"""The README's pictures, taken of the real program on an Xvfb display with openbox (the set-up of
e2e.py): the main window after a SHA-256 run over a small folder, and the digest list window after
`orvex --check SHA256SUMS` found one file good, one changed and one missing. Each picture is the
window with its frame, as a PNG.

scripts/screenshots builds the program and writes them into docs/; CTest writes them into the build
tree, so the script keeps working.

Usage: screenshots.py --orvex EXE OUTPUT_FOLDER
"""
import argparse
import hashlib
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e  # noqa: E402
from e2e import check, make_files  # noqa: E402

MAIN_WINDOW = "main-window.png"
CHECK_RESULTS = "check-results.png"

# What the pictures show: a release folder as a user downloads it.
RELEASE_FILES = {
    b"README.txt": b"Orvex 1.0.0\n" * 40,
    "はじめにお読みください.txt".encode(): "リリースノート\n".encode() * 60,
    b"orvex-1.0.0.tar.gz": bytes(range(256)) * 700,
    b"orvex_1.0.0_amd64.deb": bytes(range(255, -1, -1)) * 900,
    b"docs/manual.pdf": b"%PDF-1.4\n" * 3000,
}


# The settings the pictures are taken with, beside the program's copy: SHA-256 chosen, and the
# windows and their name columns wide enough for the folder's paths.
SETTINGS = """[General]
defaultDigestType=2
[Form]
restoreForm=1
mainFormLeft=40
mainFormTop=40
mainFormWidth=1020
mainFormHeight=300
mainFormC0={main_name_width}
mainFormC1=230
mainFormC2=60
mainFormC3=80
mainFormC4=140
hashListFormLeft=40
hashListFormTop=380
hashListFormWidth=1020
hashListFormHeight=260
hashFormC0=250
hashFormC1=44
hashFormC2=200
hashFormC3=380
hashFormC4=110
"""
MAIN_NAME_WIDTH = 480


def window_picture(session, window, path):
    """The window and its frame from the screen, as a PNG."""
    left, top, width, height = session.frame_geometry(window)
    subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}",
                    "+repage", path], env=session.env, capture_output=True, timeout=30,
                   check=True)


def main_window(session, folder, output):
    rows = len(RELEASE_FILES)
    window = session.start_orvex(folder, cwd=folder, rows=rows)
    session.keys(window, "alt+a")
    session.wait_for_rows(window, "name", rows, selected=True)
    session.keys(window, "alt+e")
    # The value column lies where the settings put it: past the wide name column.
    _, _, _, height = session.inner_geometry(window)
    values = (MAIN_NAME_WIDTH + 4, 0, 222, height - 56)
    e2e.wait_for_value(lambda: len(session.list_rows(window, values, 1)), rows,
                       "rows of the file list with a value")
    window_picture(session, window, os.path.join(output, MAIN_WINDOW))
    session.orvex.terminate()
    session.orvex.wait(timeout=e2e.PATIENCE)


def check_results(session, folder, output):
    """A SHA256SUMS of the folder, then one file changed and one removed, checked by
    `orvex --check`; the picture once every row shows its result."""
    lines = []
    for name in sorted(RELEASE_FILES):
        with open(os.path.join(os.fsencode(folder), name), "rb") as data:
            lines.append(f"{hashlib.sha256(data.read()).hexdigest()}  {name.decode()}\n")
    listed = os.path.join(folder, "SHA256SUMS")
    with open(listed, "w", encoding="utf-8") as written:
        written.writelines(lines)
    with open(os.path.join(folder, "README.txt"), "ab") as changed:
        changed.write(b"changed after the list was made\n")
    os.remove(os.path.join(folder, "docs", "manual.pdf"))
    session.start_orvex("--check", listed, cwd=folder)
    hash_list = session.window("^Orvex - リスト$", session.orvex)
    session.wait_for_results(hash_list, len(RELEASE_FILES), results_left=250 + 44 + 200 + 380)
    session.run(["xdotool", "windowactivate", "--sync", hash_list])
    window_picture(session, hash_list, os.path.join(output, CHECK_RESULTS))


def take_pictures(session, output):
    folder = os.path.join(session.scratch, "orvex-1.0.0")
    make_files(folder, RELEASE_FILES)
    main_window(session, folder, output)
    check_results(session, folder, output)
    for name in (MAIN_WINDOW, CHECK_RESULTS):
        size = subprocess.run(["identify", "-format", "%wx%h", os.path.join(output, name)],
                              capture_output=True, text=True, timeout=30).stdout
        check(size and size != "0x0", f"{name}: no picture")
        print(f"{os.path.join(output, name)}: {size}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--orvex", required=True)
    parser.add_argument("output")
    arguments = parser.parse_args()
    output = os.path.abspath(arguments.output)
    os.makedirs(output, exist_ok=True)
    session = e2e.Session("screenshots", os.path.abspath(arguments.orvex), None)
    with open(os.path.splitext(session.orvex_copy)[0] + ".ini", "w", newline="\r\n") as ini:
        ini.write(SETTINGS.format(main_name_width=MAIN_NAME_WIDTH))
    return e2e.run_case(session, lambda session: take_pictures(session, output),
                        e2e.Session.start_display)


if __name__ == "__main__":
    sys.exit(main())
