#!/usr/bin/env python3
"""Makes the collection of recorded games in this folder: each scenario below is played by the
talmero program in a headless run with --record, from a script this tool writes (the keyboard
cursor or the mouse walked to each cell), and the record is kept with what the scenario means to
give: the words accepted, the score and the Hall of Fame name, worked out here from the game's
rules of the clock and the bonus, not read back from the program.

    tests/records/make_records.py build/game

The records are checked by ctest (tests/game/recorded_games_test.cpp): talmero-verify must find
them to hold with those words and that score, and a headless replay must give them again.
"""
import pathlib
import shutil
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
LIST = "TALREC.LEX"
MODES = {"EasyVex": (4, 3, 200), "WordVex": (5, 3, 350), "BagoVex": (5, 7, 300)}
START_TICKS = 400


def decayed(bonus):
    """The bonus after a word: bonus / 1.2 to the nearest, as the game's extended division does."""
    b = bonus
    if b % 6 != 3:
        return (5 * b + 3) // 6
    x = (5 * b - 3) // 6
    p = 1
    while p * 2 <= x:
        p *= 2
    if 2 * x + 1 < 3 * p:
        return x if x % 2 == 0 else x + 1
    return x


def words_of_list():
    data = (HERE / LIST).read_bytes().split(b"\r\n")
    return {w.decode() for w in data[2:] if w}


def board_of(game_dir, mode, seed):
    out = subprocess.run([str(game_dir / "talmero-solve"), "--mode=" + mode, "--seed=" + str(seed),
                          str(HERE / LIST)], capture_output=True, text=True, check=True).stdout
    lines = out.splitlines()
    columns, rows, _ = MODES[mode]
    return [line.split() for line in lines[1:1 + rows]]


def may_follow(mode, path, cell):
    if cell in path:
        return False
    if not path or mode == "EasyVex":
        return True
    c, r = cell
    if mode == "WordVex":
        return any(abs(c - pc) + abs(r - pr) == 1 for pc, pr in path)
    lc, lr = path[-1]
    return abs(c - lc) <= 1 and abs(r - lr) <= 1


def path_for(mode, board, word, path=None):
    path = path or []
    if len(path) == len(word):
        return path
    for r, row in enumerate(board, 1):
        for c, letter in enumerate(row, 1):
            if letter == word[len(path)] and may_follow(mode, path, (c, r)):
                found = path_for(mode, board, word, path + [(c, r)])
                if found:
                    return found
    return None


class Player:
    """Writes the script and follows the game's clock and score as the rules say."""

    def __init__(self, mode, board, mouse):
        self.mode, self.board, self.mouse = mode, board, mouse
        self.lines = []
        self.cursor = (1, 1)
        self.pointer = (0, 0)
        self.path = []
        self.found = []
        self.granted = START_TICKS
        self.elapsed = 0
        self.bonus = MODES[mode][2]
        self.score = 0
        self.listed = words_of_list()

    def key(self, name):
        self.lines.append("key " + name)

    def point(self, x, y):
        self.lines.append(f"mouse move {x - self.pointer[0]} {y - self.pointer[1]}")
        self.pointer = (x, y)

    def click(self, button="left"):
        self.lines.append("click " + button)

    def wait(self, ticks):
        self.lines.append(f"wait {ticks}")
        self.elapsed += ticks

    def left(self):
        return self.granted - self.elapsed

    def choose(self, cell):
        if self.mouse:
            self.point(40 * cell[0] - 3, 40 * cell[1] + 117)
            self.click()
        else:
            c, r = self.cursor
            self.lines += ["key Right"] * max(0, cell[0] - c) + ["key Left"] * max(0, c - cell[0])
            self.lines += ["key Down"] * max(0, cell[1] - r) + ["key Up"] * max(0, r - cell[1])
            self.cursor = cell
            self.key("Enter")

    def start(self, mode_row):
        if self.mouse:
            self.point(50, 75)       # the first language
            self.click()
            self.point(50, 73 + 31 * mode_row + 15)
            self.click()
            self.click()             # "Ready!"
        else:
            self.key("Enter")
            self.lines += ["key Down"] * mode_row
            self.key("Enter")
            self.key("Enter")

    def lay(self, letters):
        path = path_for(self.mode, self.board, letters) if not self.path else None
        if path is None:
            raise SystemExit(f"{letters} cannot be laid on {self.board}")
        for cell in path:
            self.choose(cell)
        self.path = path

    def take_back(self, count):
        for _ in range(count):
            if self.mouse:
                self.click("right")
            else:
                self.key("Backspace")
            self.path.pop()

    def submit(self):
        word = "".join(self.board[r - 1][c - 1] for c, r in self.path)
        self.choose(self.path[-1])
        if word in self.listed and word not in self.found:
            self.granted += self.bonus
            self.score += self.left()
            self.bonus = decayed(self.bonus)
            self.found.append(word)
            self.path = []
        return word

    def run_out(self, name):
        self.wait(self.left() + 3)
        if self.score > 0:
            self.lines.append("type " + name)
            self.key("Enter")
        else:
            self.key("Enter")  # not enough points
        self.key("Enter")      # the listing
        self.key("Esc")        # the prompt


def scenario(name, mode, seed, mouse, steps, who="Ann"):
    return {"name": name, "mode": mode, "seed": seed, "mouse": mouse, "steps": steps, "who": who}


SCENARIOS = [
    scenario("easyvex-curious-taken-backs", "EasyVex", 8, False, [
        ("word", "ALERT"), ("wait", 20), ("word", "STARE"), ("word", "ALERT"), ("back", 5),
        ("letters", "TIB"), ("submit",), ("back", 3), ("wait", 7), ("word", "RICE")]),
    scenario("easyvex-ten-letters", "EasyVex", 10, True, [
        ("letters", "INRIISOEIA"), ("wait", 5), ("back", 10), ("word", "NOISE"), ("word", "LOAN")]),
    scenario("wordvex-edges", "WordVex", 9, True, [
        ("word", "TEARS"), ("wait", 30), ("word", "SIT"), ("word", "SEAT"), ("letters", "TE"),
        ("back", 1), ("wait", 3), ("back", 1), ("word", "EAST")]),
    scenario("wordvex-time-runs-out-mid-word", "WordVex", 9, False, [
        ("word", "ARE"), ("wait", 100), ("letters", "SEA")]),
    scenario("bagovex-last-tick", "BagoVex", 8, False, [
        ("word", "TREASON"), ("wait", 40), ("word", "ATONE"), ("last-tick-word", "TRAIN")], who="Zoë"),
    scenario("bagovex-long-words-mouse", "BagoVex", 8, True, [
        ("word", "ORDINATE"), ("word", "TREASON"), ("wait", 11), ("word", "IRON"), ("word", "LION"),
        ("letters", "BE"), ("back", 2)]),
]


def play(game_dir, work, spec):
    mode = spec["mode"]
    board = board_of(game_dir, mode, spec["seed"])
    player = Player(mode, board, spec["mouse"])
    player.start(list(MODES).index(mode))
    for step in spec["steps"]:
        kind = step[0]
        if kind == "word":
            player.lay(step[1])
            player.submit()
        elif kind == "letters":
            player.lay(step[1])
        elif kind == "submit":
            player.submit()
        elif kind == "back":
            player.take_back(step[1])
        elif kind == "wait":
            player.wait(step[1])
        elif kind == "last-tick-word":
            player.lay(step[1])
            player.wait(player.left() - 1)  # one tick left when the word comes
            player.submit()
    player.run_out(spec["who"])
    script = work / "game.script"
    script.write_text("\n".join(player.lines) + "\n", encoding="utf-8")
    record = work / (spec["name"] + ".rec")
    args = [str(game_dir / "talmero"), "--headless", "--script=game.script", "--seed=" +
            str(spec["seed"]), "--record=" + record.name, "--game-dir=.",
            "--clock=2027-01-02T10:00:00"]
    if not spec["mouse"]:
        args.append("--no-mouse")
    run = subprocess.run(args, cwd=work, capture_output=True, text=True)
    if run.returncode != 0:
        raise SystemExit(f"{spec['name']}: exit {run.returncode}: {run.stderr}")
    expect = [f"# {spec['name']}: what the scenario gives, by the rules",
              "# expect words " + " ".join(player.found),
              f"# expect score {player.score}",
              "# expect hall " + (spec["who"] if player.score > 0 else "")]
    return "\n".join(expect) + "\n" + record.read_text(encoding="utf-8")


def main():
    game_dir = pathlib.Path(sys.argv[1]).resolve()
    with tempfile.TemporaryDirectory() as temp:
        for spec in SCENARIOS:
            work = pathlib.Path(temp) / spec["name"]
            work.mkdir()
            for name in ["EGAVGA.BGI", "TRIP.CHR"]:
                shutil.copy(game_dir / name, work / name)
            shutil.copy(HERE / LIST, work / LIST)
            (HERE / (spec["name"] + ".rec")).write_text(play(game_dir, work, spec), encoding="utf-8")
            print("made", spec["name"])


if __name__ == "__main__":
    main()
