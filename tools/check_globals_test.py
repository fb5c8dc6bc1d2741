#!/usr/bin/env python3
"""The globals check on small objects compiled here: what it must find, what it must let pass."""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_globals  # noqa: E402

COMPILER = os.environ.get("CXX") or shutil.which("c++") or "g++"

# A module with every kind of writable variable the check must find, and constants it must not.
SOURCE = r"""
#include <atomic>
#include <iostream>
#include <string>
#include <vector>
int Counter = 0;                                  // .bss
int Started = 7;                                  // .data
const char* Title = "x";                          // .data.rel.local: the pointer is writable
namespace { std::string Name; }                   // .bss, with a dynamic initializer
thread_local int PerThread = 0;                   // .tbss
std::atomic<int> Flag{0};
struct Holder { static inline int shared = 0; };  // a static data member
int Next() {
  static std::vector<int> seen;                   // a function-local static, with its guard
  seen.push_back(Holder::shared++);
  return static_cast<int>(seen.size()) + PerThread;
}
constexpr int Table[] = {1, 2, 3};                // constants: read-only sections
const char* const Names[] = {"a", "b"};
int Look(int i) { return Table[i] + Names[i][0] + Counter + Started + Title[0] + Flag + Name.size(); }
void Say() { std::cout << "x"; }                  // std::ios_base::Init's object
"""
FOUND = {"Counter", "Started", "Title", "(anonymous namespace)::Name", "PerThread", "Flag",
         "Holder::shared", "Next()::seen"}


class GlobalsCheck(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = pathlib.Path(tempfile.mkdtemp(prefix="globals-"))
        (cls.root / "src/area").mkdir(parents=True)
        (cls.root / "src/area/module.cpp").write_text(SOURCE)
        cls.object = cls.root / "build/CMakeFiles/talmero_area.dir/src/area/module.cpp.o"
        cls.object.parent.mkdir(parents=True)
        subprocess.run([COMPILER, "-std=c++20", "-O2", "-c", str(cls.root / "src/area/module.cpp"),
                        "-o", str(cls.object)], check=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root)

    def check(self, allowed_text):
        allowed = self.root / "allowed.txt"
        allowed.write_text(allowed_text)
        return check_globals.check([str(self.object)], allowed, self.root)

    def test_every_writable_variable_is_found_and_nothing_else(self):
        self.assertEqual(set(check_globals.writable_variables(str(self.object))), FOUND)

    def test_each_variable_off_the_list_is_a_fault(self):
        _, faults = self.check("[the game's, to go]\nsrc/area/module.cpp | Counter | going\n")
        self.assertEqual(len(faults), len(FOUND) - 1, faults)
        self.assertTrue(all(f.startswith("src/area/module.cpp: writable at namespace scope")
                            for f in faults), faults)

    def test_a_list_that_holds_them_all_passes(self):
        entries = "".join(f"src/area/module.cpp | {name} | going\n" for name in sorted(FOUND))
        self.assertEqual(self.check("[the game's, to go]\n" + entries)[1], [])

    def test_the_lists_own_faults(self):
        entries = "".join(f"src/area/module.cpp | {name} | going\n" for name in sorted(FOUND))
        cases = [
            ("an entry no longer there", "src/area/module.cpp | Gone | going\n", "no longer there"),
            ("a line that is no entry", "src/area/module.cpp Counter\n",
             "not 'source | variable | reason'"),
        ]
        for what, extra, expected in cases:
            with self.subTest(what):
                faults = self.check("[the game's, to go]\n" + entries + extra)[1]
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(expected, faults[0])
        with self.subTest("a kept variable without its comment where it stands"):
            going = "".join(f"src/area/module.cpp | {name} | going\n"
                            for name in sorted(FOUND - {"Counter"}))
            faults = self.check("[kept]\nsrc/area/module.cpp | Counter | kept\n"
                                "[the game's, to go]\n" + going)[1]
            self.assertEqual(len(faults), 1, faults)
            self.assertIn("Stays at namespace scope", faults[0])

if __name__ == "__main__":
    unittest.main()
