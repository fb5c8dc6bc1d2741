#!/usr/bin/env python3
"""Checks that the game's includes run one way, from the program's order down to the machine.

Each folder of src/ (and the programs in tools/) sits in a layer; a file may include its own
folder and the layers below, never a layer above nor a folder beside it. No two source files may
depend on each other in a loop, the rules know no machine, and only the machine includes host
headers. Prints every fault and exits with 1 when there is one.

    tools/check_includes.py [--root DIR]
"""
import argparse
import pathlib
import re
import sys

# Top to bottom. Folders in one layer know nothing of each other.
LAYERS = [
    ["main", "tools", "server"],  # the program's entry, the programs beside the game, the score server
    ["shell"],                   # the order of the whole run
    ["game"],                    # mode menu and loop of games, board, selection, scoring
    ["halloffame", "lexicon"],   # the Hall of Fame; the word lists and the language menu
    ["input"],                   # key codes, the pointer, picking cells, text entry
    ["shared"],                  # the clock, the screen style, counted strings
    ["platform"],                # the machine
    ["rules"],                   # a game's rules, word lists, records: plain values, no machine
]

# The game's rules as plain values: they include only each other and the C++ standard library.
MACHINE_FREE_FOLDER = "rules"

# Folders that stand on the rules alone, whatever their layer: the score server knows no machine
# and no part of the running game.
RULES_ONLY_FOLDERS = {"server"}

# Headers of the host system, for the machine alone.
HOST_HEADER = re.compile(r"^(SDL|emscripten|sys/|unistd\.h|fcntl\.h|dirent\.h|pthread\.h|"
                         r"termios\.h|signal\.h|windows\.h)")

# The score server is a program of its own over an HTTP library; it sets one option of its
# listening socket itself.
HOST_HEADERS_ALLOWED = {"server": {"sys/socket.h"}}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
SOURCE_SUFFIXES = {".h", ".cpp"}


def folder_of(name):
    """The layered folder of a path relative to the root ("src/game/x.h" -> "game")."""
    parts = pathlib.PurePosixPath(name).parts
    if parts[0] == "tools":
        return "tools"
    return parts[1] if len(parts) > 2 else None


def layer_of(folder):
    for index, folders in enumerate(LAYERS):
        if folder in folders:
            return index
    return None


def source_files(root):
    files = []
    for top in ("src", "tools"):
        for path in sorted((root / top).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                files.append(path.relative_to(root).as_posix())
    return files


def resolve(root, includer, target):
    """The included file relative to root, or None for one outside the tree (generated ones)."""
    for base in (pathlib.PurePosixPath(includer).parent, pathlib.PurePosixPath("src")):
        candidate = base / target
        if (root / candidate).is_file():
            return candidate.as_posix()
    return None


def read_includes(root, files):
    """For every file, its quoted includes resolved, and its angle includes."""
    quoted, angled = {}, {}
    for name in files:
        text = (root / name).read_text(encoding="utf-8", errors="replace")
        quoted[name], angled[name] = [], []
        for kind, target in INCLUDE.findall(text):
            if kind == "<":
                angled[name].append(target)
            else:
                resolved = resolve(root, name, target)
                if resolved is not None:
                    quoted[name].append(resolved)
    return quoted, angled


def layer_faults(quoted):
    faults = []
    for name, targets in quoted.items():
        here = folder_of(name)
        for target in targets:
            there = folder_of(target)
            if here == there:
                continue
            up, down = layer_of(here), layer_of(there)
            if up is None or down is None:
                faults.append(f"{name}: includes {target}, and {here or there} has no layer")
            elif down <= up:
                where = "beside it" if down == up else "above it"
                faults.append(f"{name}: includes {target}: {there}/ is {where}")
    return faults


def rules_only_faults(quoted):
    faults = []
    for name, targets in quoted.items():
        here = folder_of(name)
        if here not in RULES_ONLY_FOLDERS:
            continue
        for target in targets:
            there = folder_of(target)
            if there not in (here, MACHINE_FREE_FOLDER):
                faults.append(f"{name}: includes {target}: {here}/ stands on the rules alone")
    return faults


def module_of(name):
    return str(pathlib.PurePosixPath(name).with_suffix(""))


def cycle_faults(quoted):
    """Loops between modules (a header with its source file), found by a depth-first walk."""
    edges = {}
    for name, targets in quoted.items():
        edges.setdefault(module_of(name), set()).update(
            module_of(t) for t in targets if module_of(t) != module_of(name))
    faults, state, stack = [], {}, []

    def visit(module):
        state[module] = "open"
        stack.append(module)
        for after in sorted(edges.get(module, ())):
            if state.get(after) == "open":
                loop = stack[stack.index(after):] + [after]
                faults.append("include loop: " + " -> ".join(loop))
            elif after not in state:
                visit(after)
        stack.pop()
        state[module] = "done"

    for module in sorted(edges):
        if module not in state:
            visit(module)
    return faults


def machine_free_faults(angled):
    """The rules, the bottom layer, include no folder above them; nor any header but C++'s own."""
    faults = []
    for src in angled:
        if folder_of(src) != MACHINE_FREE_FOLDER:
            continue
        for target in angled.get(src, []):
            if "." in target or "/" in target:
                faults.append(f"{src}: the rules include <{target}>, no C++ standard header")
    return faults


def host_header_faults(angled):
    faults = []
    for name, targets in angled.items():
        if name.startswith("src/platform/"):
            continue
        allowed = HOST_HEADERS_ALLOWED.get(folder_of(name), set())
        for target in targets:
            if HOST_HEADER.match(target) and target not in allowed:
                faults.append(f"{name}: includes the host header <{target}>, which only "
                              "src/platform may")
    return faults


def check(root):
    files = source_files(root)
    quoted, angled = read_includes(root, files)
    faults = layer_faults(quoted) + rules_only_faults(quoted) + cycle_faults(quoted)
    faults += machine_free_faults(angled) + host_header_faults(angled)
    return files, faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=pathlib.Path(__file__).resolve().parent.parent,
                        type=pathlib.Path, help="the source tree (default: this one)")
    root = parser.parse_args().root
    files, faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layering")
        return 1
    print(f"{len(files)} files: every include runs down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
