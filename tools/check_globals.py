#!/usr/bin/env python3
"""Checks that nothing writable lives at namespace scope in the game's code but what the list allows.

Reads the symbol tables of built objects (objdump -t) and finds every variable the code itself
defines in a writable section (.data, .bss, .tdata, .tbss and their subsections, not .data.rel.ro):
namespace-scope and static data members, function-local statics and thread_local ones alike.
What the compiler makes for itself (guard variables, the personality routine's reference,
std::ios_base::Init's object, sanitizer tables) does not count. Each variable found must be on the
allowed list, and each entry of the list must still be found; an entry of the section "kept" also
needs its reason written where the variable stands, a comment that begins "Stays at namespace
scope". Prints every fault and exits with 1 when there is one.

    tools/check_globals.py --objects FILE [--allowed FILE] [--root DIR]

FILE of --objects lists the object files, one a line, as CMake writes $<TARGET_OBJECTS:...>.
"""
import argparse
import pathlib
import re
import subprocess
import sys

WRITABLE_SECTION = re.compile(r"^\.(data|bss|tdata|tbss)(\..*)?$")
READ_ONLY_SECTION = re.compile(r"^\.data\.rel\.ro(\..*)?$")
# One line of objdump -t: address, seven flag characters, section, tab, size, name.
SYMBOL_LINE = re.compile(r"^[0-9a-f]+ (.{7}) (\S+)\t[0-9a-f]+ (.*)$")
COMPILER_MADE = re.compile(
    r"^(guard variable for |DW\.ref\.|std::__ioinit$|__tls_guard$|TLS init function for |"
    r"TLS wrapper function for |__asan|___asan|__odr_asan|__sancov|__tsan|__ubsan|\.L)")
KEPT_COMMENT = "Stays at namespace scope"
SECTIONS = ("kept", "the game's, to go")


def source_of(object_path):
    """The source file of a CMake object: .../talmero_x.dir/src/a/b.cpp.o -> src/a/b.cpp."""
    text = pathlib.PurePosixPath(object_path).as_posix()
    if ".dir/" in text:
        text = text.split(".dir/", 1)[1]
    return text[:-2] if text.endswith(".o") else text


def writable_variables(object_path):
    """The variables of one object that the code defines in writable sections."""
    table = subprocess.run(["objdump", "-t", "-C", object_path], check=True, capture_output=True,
                           text=True).stdout
    found = []
    for line in table.splitlines():
        match = SYMBOL_LINE.match(line)
        if not match:
            continue
        flags, section, name = match.groups()
        if "d" in flags or "f" in flags or "F" in flags:  # sections, files and functions
            continue
        if not WRITABLE_SECTION.match(section) or READ_ONLY_SECTION.match(section):
            continue
        name = name.removeprefix(".hidden ").strip()
        if name and not COMPILER_MADE.match(name):
            found.append(name)
    return found


def read_allowed(path):
    """The allowed list: {(source, variable): section}. Lines "source | variable | reason" under
    a heading "[section]"; '#' starts a comment line."""
    allowed, section, faults = {}, None, []
    for number, line in enumerate(pathlib.Path(path).read_text(encoding="utf-8").splitlines(), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        if line.startswith("[") and line.endswith("]"):
            section = line[1:-1]
            if section not in SECTIONS:
                faults.append(f"{path}:{number}: unknown section [{section}]")
            continue
        parts = [part.strip() for part in line.split(" | ")]
        if len(parts) != 3 or not all(parts) or section is None:
            faults.append(f"{path}:{number}: not 'source | variable | reason' under a section")
            continue
        allowed[(parts[0], parts[1])] = section
    return allowed, faults


def check(objects, allowed_path, root):
    allowed, faults = read_allowed(allowed_path)
    seen = set()
    for object_path in objects:
        source = source_of(object_path)
        for variable in writable_variables(object_path):
            seen.add((source, variable))
            if (source, variable) not in allowed:
                faults.append(f"{source}: writable at namespace scope: {variable}")
    kept = {}
    for (source, variable), section in sorted(allowed.items()):
        if (source, variable) not in seen:
            faults.append(f"{allowed_path}: {source} | {variable}: no longer there, take it off")
        elif section == "kept":
            kept.setdefault(source, []).append(variable)
    for source, variables in sorted(kept.items()):
        text = (root / source).read_text(encoding="utf-8", errors="replace")
        # The instances of one template stand where the template does, under one comment.
        definitions = {re.sub(r"<[^<>]*>", "<>", variable) for variable in variables}
        if text.count(KEPT_COMMENT) < len(definitions):
            faults.append(f"{source}: {', '.join(variables)} kept, but not each with a comment "
                          f"where it stands that says why ('{KEPT_COMMENT}: ...')")
    return seen, faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = pathlib.Path(__file__).resolve().parent
    parser.add_argument("--objects", required=True, type=pathlib.Path,
                        help="a file that lists the objects, one a line")
    parser.add_argument("--allowed", default=here / "allowed_globals.txt", type=pathlib.Path)
    parser.add_argument("--root", default=here.parent, type=pathlib.Path, help="the source tree")
    args = parser.parse_args()
    objects = [line for line in args.objects.read_text().splitlines() if line.strip()]
    if not objects:
        print(f"{args.objects}: no objects listed")
        return 1
    seen, faults = check(objects, args.allowed, args.root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s) in the writable variables of {len(objects)} objects")
        return 1
    print(f"{len(objects)} objects: {len(seen)} writable variables, each on the allowed list")
    return 0


if __name__ == "__main__":
    sys.exit(main())
