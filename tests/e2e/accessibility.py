#!/usr/bin/python3
"""Accessibility checks of the real orvex executable on a real X server, read as a screen reader
reads it: through AT-SPI (the registry of Debian's at-spi2-core on a session bus of the case's
own, read with pyatspi), with the program driven by key events only.

Run it under a session bus of its own: dbus-run-session -- /usr/bin/python3 accessibility.py ...
The display, window manager, scratch folder and process handling are those of e2e.py.

Usage: accessibility.py --orvex EXE --drag-source EXE --screenshots DIR CASE
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e  # noqa: E402
from e2e import check, make_files, wait_for  # noqa: E402


class Reader:
    """The program's accessible tree as AT-SPI gives it."""

    def __init__(self, session):
        # The registry is reached through the session bus; the program joins it at start.
        os.environ["DISPLAY"] = session.env["DISPLAY"]
        import pyatspi
        self.pyatspi = pyatspi
        self.desktop = pyatspi.Registry.getDesktop(0)

    def application(self):
        def found():
            for index in range(self.desktop.childCount):
                app = self.desktop.getChildAtIndex(index)
                if app is not None and app.name == "Orvex":
                    return app
            return None
        return wait_for(found, "Orvex on the accessibility bus", timeout=20)

    def nodes(self, node=None):
        """Every accessible below node (the application when None), a table's cells left out."""
        node = node or self.application()
        found = [node]
        if node.getRoleName() == "table":
            return found
        for index in range(node.childCount):
            child = node.getChildAtIndex(index)
            if child is not None:
                found.extend(self.nodes(child))
        return found

    def by_role(self, role):
        return [node for node in self.nodes() if node.getRoleName() == role]

    def table(self, name):
        tables = [node for node in self.by_role("table") if node.name == name]
        check(tables, f"no list named {name!r}")
        return tables[0]

    @staticmethod
    def cells(table, column):
        grid = table.queryTable()
        return [grid.getAccessibleAt(row, column).name for row in range(grid.nRows)]


def start(session):
    session.env["DBUS_SESSION_BUS_ADDRESS"] = os.environ["DBUS_SESSION_BUS_ADDRESS"]
    # Qt joins the accessibility bus only when asked; a screen reader would ask through the
    # bus's status, which nothing sets here.
    session.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    session.start_display()
    # The accessibility bus the session bus starts puts its socket in the runtime folder, or in
    # ~/.cache without one: the case's own, or cases running at the same time share the socket.
    session.run(["dbus-update-activation-environment",
                 f"XDG_RUNTIME_DIR={session.env['XDG_RUNTIME_DIR']}",
                 f"DISPLAY={session.env['DISPLAY']}"])


def case_accessible_tree(session):
    folder = os.path.join(session.scratch, "files")
    make_files(folder, {b"a.txt": b"a", b"b.txt": b"b"})
    main = session.start_orvex(folder)
    reader = Reader(session)
    files = reader.table("ファイル一覧")
    wait_for(lambda: files.queryTable().nRows == 2, "the two files listed")
    check(sorted(reader.cells(files, 0)) == sorted(os.path.join(folder, name)
                                                   for name in ("a.txt", "b.txt")),
          f"file cells: {reader.cells(files, 0)}")
    headers = [files.queryTable().getColumnHeader(column).name for column in range(5)]
    check(headers == ["ファイル名", "値", "タイプ", "サイズ", "タイムスタンプ"], f"headers {headers}")
    # The digest list window too.
    session.keys(main, "alt+o", "l")
    session.window("^Orvex - リスト$", session.orvex)
    wait_for(lambda: [node for node in reader.by_role("table") if node.name == "値の一覧"],
             "the digest list on the bus")
    buttons = reader.by_role("push button")
    unnamed = [button for button in buttons if not button.name.strip()]
    check(not unnamed, f"{len(unnamed)} buttons without a name")
    names = {button.name for button in buttons}
    expected = {"全選択(A)", "選択解除(D)", "全消去(C)", "実行(E)", "追加(A)", "比較(P)", "全選択(S)",
                "削除(D)", "全削除(E)", "閉じる(C)"}
    check(expected <= names, f"buttons missing: {expected - names}")
    lists = reader.by_role("table")
    check(all(table.name for table in lists), "a list without a name")


def case_keyboard_only(session):
    """Add a folder through the menu, select all, run, save a list, load it, compare: keys only."""
    folder = os.path.join(session.scratch, "files")
    make_files(folder, {b"a.txt": b"alpha", b"sub/b.txt": b"beta", b"c.txt": b""})
    main = session.start_orvex()
    reader = Reader(session)
    files = reader.table("ファイル一覧")

    session.open_dialog(main, ("alt+f", "d"), "^Orvex - フォルダーを追加", "folder dialog")
    session.type_text(folder)
    session.run(["xdotool", "key", "Return"])
    wait_for(lambda: files.queryTable().nRows == 3, "the folder's three files listed", timeout=20)

    # A button's key clicks it a moment later, and 実行 takes no key until rows are selected.
    session.keys(main, "alt+a")
    wait_for(lambda: files.queryTable().nSelectedRows == 3, "every file selected")
    session.keys(main, "alt+e")
    wait_for(lambda: all(reader.cells(files, 1)), "every value written", timeout=30)

    listed = os.path.join(session.scratch, "keys.md5")
    session.save_list(main, listed)
    wait_for(lambda: os.path.exists(listed), "the list saved")

    # The main window is titled "Orvex" too: the dialog's own title, translated or not.
    session.open_dialog(main, ("alt+f", "l"), "^(開く|Open)$", "open dialog")
    session.type_text(listed)
    session.run(["xdotool", "key", "Return"])
    digests = session.window("^Orvex - リスト$", session.orvex)
    values = reader.table("値の一覧")
    wait_for(lambda: values.queryTable().nRows == 3, "the list's three rows loaded")

    session.keys(digests, "alt+s")
    wait_for(lambda: values.queryTable().nSelectedRows == 3, "every row selected")
    session.keys(digests, "alt+p")
    matched_column = 3
    wait_for(lambda: all(reader.cells(values, matched_column)), "every row matched", timeout=20)
    check(sorted(reader.cells(values, matched_column)) == sorted(reader.cells(files, 0)),
          f"matched {reader.cells(values, matched_column)}")
    # Each row's result, and the summary as the window's description, which a reader reads out.
    result_column = 4
    check(reader.cells(values, result_column) == ["OK"] * 3,
          f"results {reader.cells(values, result_column)}")
    windows = [node for node in reader.nodes() if node.name == "Orvex - リスト"]
    descriptions = [window.description for window in windows]
    check(any(text.startswith("すべて OK　比較 3 件") for text in descriptions),
          f"the digest list window's description {descriptions}")


# Kana, the CJK ideographs, the ideographic punctuation and the full-width forms.
JAPANESE_SCRIPT = re.compile("[\u3000-\u30ff\u3400-\u9fff\uf900-\ufaff\uff00-\uffef]")


def japanese_names(reader):
    """The accessible names, descriptions and list headers that hold Japanese script."""
    texts = []
    for node in reader.nodes():
        texts += [node.name, node.description]
        if node.getRoleName() == "table":
            grid = node.queryTable()
            headers = [grid.getColumnHeader(column) for column in range(grid.nColumns)]
            texts += [header.name for header in headers if header is not None]
    return [text for text in texts if text and JAPANESE_SCRIPT.search(text)]


def case_english_interface(session):
    """Under an English locale every window, control, menu item and header is named in English,
    the access keys work, and a screenshot shows the windows."""
    for variable in ("LANGUAGE", "LC_ALL", "LC_MESSAGES"):
        session.env.pop(variable, None)
    session.env["LANG"] = "en_US.UTF-8"
    folder = os.path.join(session.scratch, "files")
    make_files(folder, {b"a.txt": b"a", b"b.txt": b"b"})
    main = session.start_orvex(folder)
    reader = Reader(session)
    files = reader.table("File list")
    wait_for(lambda: files.queryTable().nRows == 2, "the two files listed")
    headers = [files.queryTable().getColumnHeader(column).name for column in range(5)]
    check(headers == ["File name", "Value", "Type", "Size", "Time stamp"], f"headers {headers}")
    # Select All and Run by their keys: the values written.
    session.keys(main, "alt+a")
    wait_for(lambda: files.queryTable().nSelectedRows == 2, "every file selected")
    session.keys(main, "alt+r")
    wait_for(lambda: all(reader.cells(files, 1)), "every value written", timeout=30)
    # The digest list window through the Options menu, the paste window through its Add button.
    session.keys(main, "alt+o", "l")
    digests = session.window("^Orvex - List$", session.orvex)
    wait_for(lambda: [node for node in reader.by_role("table") if node.name == "Values"],
             "the digest list on the bus")
    session.keys(digests, "alt+a")
    paste = session.window("^Orvex - Paste Values to Add$", session.orvex)
    check(not japanese_names(reader), f"Japanese names: {japanese_names(reader)}")
    # Pictures to look at, in the screenshot folder.
    session.screenshot(session.screenshots, "english_windows")
    session.close_with_key(paste, "alt+c", "^Orvex - Paste Values to Add$")
    # The settings dialog and the About window.
    session.keys(main, "alt+o", "s")
    settings = session.window("^Orvex - Settings$", session.orvex)
    check(not japanese_names(reader), f"Japanese names: {japanese_names(reader)}")
    session.screenshot(session.screenshots, "english_settings")
    session.close_with_key(settings, "Escape", "^Orvex - Settings$")
    session.keys(main, "alt+h", "a")
    about = session.window("^Orvex - About$", session.orvex)
    check(not japanese_names(reader), f"Japanese names: {japanese_names(reader)}")
    session.close_with_key(about, "Return", "^Orvex - About$")
    buttons = {button.name for button in reader.by_role("push button")}
    expected = {"Select All", "Deselect", "Clear", "Run", "Add...", "Compare", "Select All",
                "Delete", "Delete All", "Close"}
    check(expected <= buttons, f"buttons missing: {expected - buttons}")


CASES = {"accessible_tree": case_accessible_tree, "keyboard_only": case_keyboard_only,
         "english_interface": case_english_interface}


if __name__ == "__main__":
    sys.exit(e2e.main(CASES, prepare=start))
