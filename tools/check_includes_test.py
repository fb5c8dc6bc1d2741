#!/usr/bin/env python3
"""The include check on small source trees: each fault it must find, and a tree it must pass."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_includes  # noqa: E402


def tree(files):
    """A temporary source tree: {path: [included paths, as written]}."""
    root = pathlib.Path(tempfile.mkdtemp(prefix="layers-"))
    for name, includes in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        lines = [f"#include <{i[1:-1]}>" if i.startswith("<") else f'#include "{i}"'
                 for i in includes]
        path.write_text("// a file of the test tree\n" + "\n".join(lines) + "\n")
    for name in ("src", "tools"):
        (root / name).mkdir(exist_ok=True)
    return root


# A tree that keeps to the layers, and each case adds one file to it.
CLEAN = {
    "src/platform/graph.h": ["<SDL.h>"],
    "src/main/main.cpp": ["shell/program.h", "platform/graph.h"],
    "src/shared/style.h": ["platform/graph.h"],
    "src/rules/counted_string.h": ["<string_view>"],
    "src/input/keys.h": ["shared/style.h"],
    "src/lexicon/store.h": ["input/keys.h", "rules/counted_string.h"],
    "src/halloffame/entry.h": ["input/keys.h"],
    "src/rules/rules.h": ["rules/counted_string.h", "<optional>"],
    "src/rules/rules.cpp": ["rules/rules.h"],
    "src/game/modes.cpp": ["rules/rules.h", "halloffame/entry.h", "lexicon/store.h"],
    "src/shell/program.h": [],
    "src/shell/program.cpp": ["shell/program.h", "game/modes.cpp", "platform/graph.h"],
    "tools/solve/solve.cpp": ["rules/rules.h", "lexicon/store.h", "helper.h"],
    "tools/solve/helper.h": [],
    "src/server/server.cpp": ["rules/rules.h", "<httplib.h>", "<sys/socket.h>"],
}


class IncludeCheck(unittest.TestCase):
    def faults(self, extra):
        _, faults = check_includes.check(tree({**CLEAN, **extra}))
        return faults

    def test_a_tree_that_keeps_to_the_layers_passes(self):
        self.assertEqual(self.faults({}), [])

    def test_each_fault_is_found(self):
        cases = [
            ("an include upward", {"src/input/mouse.cpp": ["game/modes.cpp"]}, "game/ is above it"),
            ("the machine includes the game", {"src/platform/x.cpp": ["shared/style.h"]},
             "shared/ is above it"),
            ("the Hall of Fame reads the lexicon", {"src/halloffame/x.cpp": ["lexicon/store.h"]},
             "lexicon/ is beside it"),
            ("the game includes the program's order", {"src/game/x.cpp": ["shell/program.h"]},
             "shell/ is above it"),
            ("a folder without a layer", {"src/extra/x.cpp": ["shared/style.h"]}, "has no layer"),
            ("two modules that include each other",
             {"src/game/a.h": [], "src/game/a.cpp": ["game/b.h"], "src/game/b.h": [],
              "src/game/b.cpp": ["game/a.h"]},
             "include loop: src/game/a -> src/game/b -> src/game/a"),
            ("the rules reach the clock",
             {"src/shared/clock.h": [], "src/rules/rules.h": ["shared/clock.h"]},
             "shared/ is above it"),
            ("the rules include more than the standard library",
             {"src/rules/deal.cpp": ["rules/rules.h", "<emmintrin.h>"]},
             "the rules include <emmintrin.h>, no C++ standard header"),
            ("SDL outside the machine", {"src/input/x.cpp": ["<SDL.h>"]}, "host header <SDL.h>"),
            ("POSIX outside the machine", {"tools/x.cpp": ["<sys/stat.h>"]}, "host header"),
            ("the score server reaches the game", {"src/server/x.cpp": ["game/modes.cpp"]},
             "server/ stands on the rules alone"),
            ("the score server reaches for the files", {"src/server/y.cpp": ["<sys/stat.h>"]},
             "host header <sys/stat.h>"),
        ]
        for what, extra, expected in cases:
            with self.subTest(what):
                faults = self.faults(extra)
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(expected, faults[0])


if __name__ == "__main__":
    unittest.main()
