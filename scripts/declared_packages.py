#!/usr/bin/env python3
"""What a new machine would hold: the Debian packages the scripts declare, everything they depend
on, and a minimal root (every package of priority required or marked essential, and apt, as
`debootstrap --variant=minbase` installs), read from this machine's dpkg database. It catches a
package that this machine happens to have and the scripts do not install:

  declared_packages.py path FOLDER PACKAGE...
      fills FOLDER with links to every program those packages put in /usr/bin, /usr/sbin, /bin
      and /sbin (the alternatives they own included), so that with PATH=FOLDER a command of an
      undeclared package is not found;
  declared_packages.py build-files BUILD_DIR PACKAGE...
      fails when a header the build compiled with, a file its link lines name or a library its
      programs load comes from no such package (a declared package that is not installed is
      passed over here: it gave the build nothing).

--root DIR reads the system in DIR (its dpkg database and programs) instead of this machine's.
"""
import argparse
import os
import re
import subprocess
import sys

PROGRAM_FOLDERS = ("/usr/bin", "/usr/sbin", "/bin", "/sbin")


def paragraphs(path):
    with open(path, encoding="utf-8", errors="replace") as status:
        fields = {}
        key = None
        for line in status:
            line = line.rstrip("\n")
            if not line:
                if fields:
                    yield fields
                fields, key = {}, None
            elif line[0] in " \t":
                if key:
                    fields[key] += "\n" + line
            else:
                key, _, value = line.partition(":")
                fields[key] = value.strip()
        if fields:
            yield fields


def relations(text):
    """A Depends field as a list of alternatives, each a list of package names."""
    groups = []
    for group in text.split(","):
        names = [re.sub(r"[\s(\[].*", "", alternative.strip()).split(":")[0]
                 for alternative in group.split("|")]
        names = [name for name in names if name]
        if names:
            groups.append(names)
    return groups


class Database:
    """The installed packages of a dpkg database."""

    def __init__(self, admindir):
        self.admindir = admindir
        self.packages = {}
        self.providers = {}
        for fields in paragraphs(os.path.join(admindir, "status")):
            if not fields.get("Status", "").endswith(" installed"):
                continue
            name = fields["Package"]
            known = self.packages.setdefault(name, {"depends": [], "base": False, "arches": set()})
            known["depends"] += relations(fields.get("Pre-Depends", "") + "," +
                                          fields.get("Depends", ""))
            known["base"] |= (fields.get("Priority") == "required" or
                              fields.get("Essential") == "yes" or name == "apt")
            known["arches"].add(fields.get("Architecture", ""))
            for provided in relations(fields.get("Provides", "")):
                self.providers.setdefault(provided[0], []).append(name)

    def satisfying(self, alternatives):
        """The installed package apt would take for a dependency: the first alternative that is
        installed, itself or through a package that provides it."""
        for name in alternatives:
            if name in self.packages:
                return name
            if name in self.providers:
                return sorted(self.providers[name])[0]
        return None

    def closure(self, declared, strict=True):
        """The declared packages, the minimal root's and all they depend on. Strict, a declared
        package that is not installed is an error; else it is left out (it gave the build
        nothing)."""
        missing = [name for name in declared if name not in self.packages]
        if missing and strict:
            raise SystemExit("declared packages not installed here: " + " ".join(missing) +
                             "\n(scripts/deps, run as root, installs them)")
        base = {name for name, known in self.packages.items() if known["base"]}
        wanted = (set(declared) - set(missing)) | base
        pending = list(wanted)
        while pending:
            for alternatives in self.packages[pending.pop()]["depends"]:
                name = self.satisfying(alternatives)
                if name and name not in wanted:
                    wanted.add(name)
                    pending.append(name)
        return wanted

    def files(self, names):
        """Every path the packages list, as dpkg -L gives them."""
        listed = set()
        info = os.path.join(self.admindir, "info")
        for name in names:
            for arch in [""] + [":" + arch for arch in self.packages[name]["arches"]]:
                try:
                    with open(os.path.join(info, name + arch + ".list"),
                              encoding="utf-8", errors="surrogateescape") as paths:
                        listed.update(line.rstrip("\n") for line in paths)
                except FileNotFoundError:
                    pass
        return listed


def on_root(root, path):
    return os.path.join(root, path.lstrip("/"))


def real_path(root, path):
    """The real place of a path on the root (root included), links followed on the root: an
    alternative's absolute link points into the root's /etc/alternatives, not this machine's."""
    for _ in range(40):
        if root == "/" or not os.path.islink(path):
            break
        target = os.readlink(path)
        path = on_root(root, target) if os.path.isabs(target) else os.path.join(
            os.path.dirname(path), target)
    return os.path.realpath(path)


def executable(path):
    return os.path.isfile(path) and os.access(path, os.X_OK)


def programs(files, root="/"):
    """Program name to its path on the root: what the packages install in the program folders,
    and each alternative whose chosen program is one of theirs."""
    found = {}
    for path in sorted(files):
        if os.path.dirname(path) in PROGRAM_FOLDERS and executable(on_root(root, path)):
            found.setdefault(os.path.basename(path), on_root(root, path))
    real = {real_path(root, path) for path in found.values()}
    for folder in PROGRAM_FOLDERS:
        try:
            entries = list(os.scandir(on_root(root, folder)))
        except FileNotFoundError:
            continue
        for entry in entries:
            if (entry.is_symlink() and os.readlink(entry.path).startswith("/etc/alternatives/")
                    and real_path(root, entry.path) in real):
                found.setdefault(entry.name, entry.path)
    return found


def make_path_folder(folder, found):
    """FOLDER holding a link to each program, and nothing else."""
    os.makedirs(folder, exist_ok=True)
    for entry in os.scandir(folder):
        os.unlink(entry.path)
    for name, path in found.items():
        os.symlink(path, os.path.join(folder, name))


def build_inputs(build_dir):
    """The files outside the source and build trees that the build used: the headers of every
    compiled object (the compiler's .d files), the files its link lines name and the libraries
    its programs load (ldd)."""
    used = set()
    programs_built = []
    for folder, _, names in os.walk(build_dir):
        for name in names:
            path = os.path.join(folder, name)
            if name.endswith(".o.d") or name == "link.txt":
                with open(path, encoding="utf-8", errors="surrogateescape") as inputs:
                    used.update(word for word in inputs.read().replace("\\\n", " ").split()
                                if word.startswith("/"))
            elif not os.path.islink(path) and executable(path):
                with open(path, "rb") as program:
                    if program.read(4) == b"\x7fELF":
                        programs_built.append(path)
    if programs_built:
        listed = subprocess.run(["ldd", *programs_built], capture_output=True, text=True).stdout
        used.update(re.findall(r"(?:=>\s*|^\s+)(/\S+)", listed, re.MULTILINE))
    with open(os.path.join(build_dir, "CMakeCache.txt"), encoding="utf-8") as cache:
        sources = re.search(r"^CMAKE_HOME_DIRECTORY:INTERNAL=(.*)$", cache.read(), re.MULTILINE)
    trees = tuple(os.path.realpath(tree) + os.sep for tree in (sources.group(1), build_dir))
    real = {os.path.realpath(path) for path in used if os.path.exists(path)}
    return {path for path in real if not path.startswith(trees)}


def foreign_build_inputs(build_dir, files, root="/"):
    """The build's inputs that none of the packages' files is (by their real paths)."""
    known = {real_path(root, on_root(root, path)) for path in files}
    return sorted(path for path in build_inputs(build_dir) if path not in known)


def owner_hint(admindir, path):
    owner = subprocess.run(["dpkg", "--admindir", admindir, "-S", path], capture_output=True,
                           text=True).stdout
    return owner.split(":")[0] if owner else "no package"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default="/")
    commands = parser.add_subparsers(dest="command", required=True)
    path_command = commands.add_parser("path")
    path_command.add_argument("folder")
    path_command.add_argument("packages", nargs="+")
    files_command = commands.add_parser("build-files")
    files_command.add_argument("build_dir")
    files_command.add_argument("packages", nargs="+")
    arguments = parser.parse_args()

    admindir = on_root(arguments.root, "/var/lib/dpkg")
    database = Database(admindir)
    files = database.files(database.closure(arguments.packages,
                                            strict=arguments.command == "path"))
    if arguments.command == "path":
        make_path_folder(arguments.folder, programs(files, arguments.root))
        return 0
    foreign = foreign_build_inputs(arguments.build_dir, files, arguments.root)
    for path in foreign:
        print(f"FAIL: the build used {path} ({owner_hint(admindir, path)}), from no package "
              "the scripts install", file=sys.stderr)
    return 1 if foreign else 0


if __name__ == "__main__":
    sys.exit(main())
