#!/usr/bin/env python3
"""The guard that a new machine has what the suite needs (scripts/declared_packages.py): on a small
root with a dpkg database of its own, which programs a PATH of the declared packages holds and
which build inputs it reports; then, on this machine, that the build tree given used only headers
and libraries of the packages the scripts declare.

Usage: declared_packages_test.py BUILD_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCES = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", ".."))
GUARD = os.path.join(SOURCES, "scripts", "declared_packages.py")
BUILD_DIR = None

# name: (status fields, files listed as dpkg -L gives them). Programs are the files under */bin.
PACKAGES = {
    "base-files": ("Priority: required\nEssential: yes", ["/usr/bin/base-program"]),
    "apt": ("Priority: important", ["/usr/bin/apt-get"]),
    "tool": ("Priority: optional\nPre-Depends: early\n"
             "Depends: libfoo (>= 1.0) | libbar, virtual-thing, helper:any (>= 2)",
             ["/usr/bin/tool", "/usr/bin/tool-cc", "/usr/bin/tool-notes",
              "/usr/include/tool.h"]),
    "early": ("Priority: optional", ["/bin/early"]),
    "libbar": ("Priority: optional", ["/usr/bin/bar-program", "/usr/lib/libbar.a"]),
    "provider": ("Priority: optional\nProvides: virtual-thing (= 2)", ["/usr/sbin/provided"]),
    "helper": ("Priority: optional\nArchitecture: amd64", ["/usr/bin/helper"]),
    "stray": ("Priority: optional\nDepends: libstray", ["/usr/bin/stray", "/usr/include/stray.h"]),
    "libstray": ("Priority: optional", ["/usr/bin/stray-helper", "/usr/lib/libstray.so"]),
    "removed": ("Priority: required", ["/usr/bin/removed-program"]),
}
EXECUTABLE = {"tool-notes": False}
STATUS = {"removed": "deinstall ok config-files"}


def make_root(root):
    """The packages installed on ROOT, their files in place, /bin a link to usr/bin as on a merged
    root, and two alternatives: cc for tool's compiler and stray-alt for stray's program."""
    for folder in ("usr/bin", "usr/sbin", "usr/include", "usr/lib", "etc/alternatives",
                   "var/lib/dpkg/info"):
        os.makedirs(os.path.join(root, folder))
    os.symlink("usr/bin", os.path.join(root, "bin"))
    with open(os.path.join(root, "var/lib/dpkg/status"), "w") as status:
        for name, (fields, files) in PACKAGES.items():
            status.write(f"Package: {name}\nStatus: {STATUS.get(name, 'install ok installed')}\n"
                         f"{fields}\n\n")
            list_name = f"{name}:amd64.list" if "Architecture: amd64" in fields else f"{name}.list"
            with open(os.path.join(root, "var/lib/dpkg/info", list_name), "w") as listed:
                listed.write("".join(f"{path}\n" for path in files))
            for path in files:
                placed = os.path.join(root, path.lstrip("/"))
                with open(placed, "w") as content:
                    content.write("#!/bin/sh\n")
                executable = "bin/" in path and EXECUTABLE.get(os.path.basename(path), True)
                os.chmod(placed, 0o755 if executable else 0o644)
    for name, program in (("cc", "/usr/bin/tool-cc"), ("stray-alt", "/usr/bin/stray")):
        os.symlink(program, os.path.join(root, "etc/alternatives", name))
        os.symlink(f"/etc/alternatives/{name}", os.path.join(root, "usr/bin", name))


def guard(root, *arguments):
    return subprocess.run([sys.executable, GUARD, "--root", root, *arguments],
                          capture_output=True, text=True, timeout=120)


class SmallRoot(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="orvex-declared-")
        self.root = os.path.join(self.scratch, "root")
        make_root(self.root)

    def tearDown(self):
        shutil.rmtree(self.scratch)

    def path_folder(self, *declared):
        folder = os.path.join(self.scratch, "programs")
        result = guard(self.root, "path", folder, *declared)
        self.assertEqual(result.returncode, 0, result.stderr)
        return folder

    def test_path_holds_the_programs_of_the_declared_packages_what_they_need_and_the_base(self):
        folder = self.path_folder("tool")
        cases = {
            "tool": True, "tool-cc": True,
            "tool-notes": False,          # listed in a bin folder, but not executable
            "early": True,                # a pre-dependency, listed under /bin
            "bar-program": True,          # the installed one of two alternatives
            "provided": True,             # from the package that provides a virtual one
            "helper": True,               # an architecture-qualified dependency and its list
            "base-program": True, "apt-get": True,   # the minimal root
            "cc": True,                   # an alternative chosen from a declared package
            "stray": False, "stray-helper": False, "stray-alt": False,  # not declared
            "removed-program": False,     # only its configuration is left
        }
        for name, present in cases.items():
            with self.subTest(name):
                self.assertEqual(shutil.which(name, path=folder) is not None, present)

    def test_a_program_of_an_undeclared_package_is_found_once_it_is_declared(self):
        self.assertIsNone(shutil.which("stray-helper", path=self.path_folder("tool")))
        folder = self.path_folder("tool", "stray")
        self.assertEqual(os.path.realpath(shutil.which("stray-helper", path=folder)),
                         os.path.join(os.path.realpath(self.root), "usr/bin/stray-helper"))

    def test_path_of_a_declared_package_that_is_not_installed_is_an_error(self):
        result = guard(self.root, "path", os.path.join(self.scratch, "programs"), "tool", "absent")
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("absent", result.stderr)

    def test_build_inputs_from_undeclared_packages_are_reported(self):
        sources = os.path.join(self.scratch, "sources")
        build = os.path.join(self.scratch, "build")
        objects = os.path.join(build, "CMakeFiles", "program.dir")
        os.makedirs(objects)
        os.makedirs(sources)
        for made in (os.path.join(sources, "own.h"), os.path.join(build, "generated.h")):
            open(made, "w").close()
        with open(os.path.join(build, "CMakeCache.txt"), "w") as cache:
            cache.write(f"CMAKE_HOME_DIRECTORY:INTERNAL={sources}\n")
        include = os.path.join(self.root, "usr/include")
        with open(os.path.join(objects, "main.cpp.o.d"), "w") as depends:
            depends.write(f"main.cpp.o: {sources}/main.cpp {sources}/own.h \\\n"
                          f" {build}/generated.h {include}/tool.h \\\n {include}/stray.h\n")
        with open(os.path.join(objects, "link.txt"), "w") as link:
            link.write(f"c++ main.cpp.o -o program {self.root}/usr/lib/libbar.a "
                       f"{self.root}/usr/lib/libstray.so -lpthread\n")
        open(os.path.join(sources, "main.cpp"), "w").close()

        reported = guard(self.root, "build-files", build, "tool", "absent")
        self.assertNotEqual(reported.returncode, 0)
        foreign = sorted(line.split()[4] for line in reported.stderr.splitlines())
        self.assertEqual(foreign, [os.path.join(os.path.realpath(self.root), path) for path in
                                   ("usr/include/stray.h", "usr/lib/libstray.so")])
        self.assertEqual(guard(self.root, "build-files", build, "tool", "stray").returncode, 0)


class ThisMachine(unittest.TestCase):
    def test_the_build_used_only_files_of_declared_packages(self):
        declared = subprocess.run(
            ["bash", "-c", 'source "$1/scripts/common.sh" && orvex_declared_packages', "bash",
             SOURCES], capture_output=True, text=True, check=True, timeout=60).stdout.split()
        result = subprocess.run([sys.executable, GUARD, "build-files", BUILD_DIR, *declared],
                                capture_output=True, text=True, timeout=300)
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    BUILD_DIR = sys.argv.pop(1)
    unittest.main()
