#!/usr/bin/env python3
"""Random-play soak: random scripted games of talmero, each played twice to the same end.

Every run gets a game directory of its own with some of the shipped word lists and of the odd
ones made here (empty, one word, CR-only line ends, a word across a block boundary, too large,
cut short), maybe entries that only look like word lists (a folder, a FIFO, links to nowhere and
to the FIFO) or a link to one of its lists, maybe a Hall of Fame file (a table, junk, a FIFO), a
random display, with or without a mouse, a fixed --seed and --clock, and a script of random play
over the menus, the board, the name entry, the listings and the prompt. It is played twice, in
two fresh copies of that directory; the two must end alike: exit code, text output, screenshots,
speaker log and Hall of Fame bytes. No run may report a sanitizer fault, end by a signal or leave a broken table.

With --reference, the second play is the reference build's program instead (another commit's, say),
given the same script, options and files (the driver files and word lists of --game): the build
must end every run exactly as the reference does; its mouse play also slides the held button over
the board, which without --swipe picks only where the button went down, as it always did. Without
--reference, the play also types letters, and some runs take --type-words or --swipe.

    tests/soak/soak.py --game build-asan/game --runs 150
    tests/soak/soak.py --game build/game --reference /tmp/reference/build/game --runs 200
"""
import argparse
import collections
import concurrent.futures
import os
import random
import re
import shutil
import struct
import subprocess
import stat
import sys
import tempfile

BLOCK = 49152
MOST_BYTES = 30 * BLOCK
RECORD_SIZE = 21600
GRAPHICS_FILES = ["EGAVGA.BGI", "VESA16.BGI", "CGA.BGI", "VGA4.BGI", "TRIP.CHR"]
# Esc or quit; a word list or the screen refused; the script used up; Ctrl+Break.
EXIT_CODES = {0, 1, 3, 255}
SANITIZER_MARKS = ["ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "Runtime error"]
DISPLAYS = ["vga"] * 40 + ["svga"] * 4 + ["mcga"] * 2 + ["vga4"] * 2 + ["ega", "none"]
CLOCKS = ["2026-12-24T09:00:00", "1999-12-31T23:59:50", "1980-01-01T00:00:00",
          "2099-12-31T23:59:58", "2024-02-29T12:30:00"]
MODE_COLUMNS_ROWS = [(4, 3), (5, 3), (5, 7)]
KEYS_IN_PLAY = ["Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn", "Enter", "Space",
                "Backspace", "Esc", "Tab", "a", "Z", "5", "F1", "Del"]
NAME_TEXT = "AbcXyz 09-_.äöüéñ"
TYPED_TEXT = "AEIRSTNaeirstnäöüQz"


def lexicon(name, alphabet, words, line_end=b"\r\n"):
    """A word-list file: lead byte, name line, alphabet line, the words."""
    head = b"\x01" + name + b"\r\n" + b'"' + alphabet + b"\r\n"
    return head + b"".join(word + line_end for word in words)


def across_block_boundary():
    """Short words over AB, then filler lines up to a word whose bytes straddle block 1 and 2."""
    body = lexicon(b"Span", b"AB", [b"A", b"B", b"AB", b"BA"])
    filler = b"BBBBBBB\r\n"
    count = (BLOCK - 3 - len(body)) // len(filler)
    body += filler * count
    body += b"X" * (BLOCK - 3 - len(body)) + b"\r\n"  # ends 1 byte before the boundary
    return body + b"ABBA\r\nAAB\r\n"


def dense():
    """Every word of 1 to 4 letters over ABC: a player pressing at random finds words."""
    words = [b""]
    found = []
    for _ in range(4):
        words = [w + c for w in words for c in (b"A", b"B", b"C")]
        found += words
    return lexicon(b"Dense", b"ABC", found)


def odd_lexicons(shipped):
    """The odd word lists, by file name."""
    odd = {
        "TALEMPTY.LEX": b"",
        "TALONE.LEX": lexicon(b"One word", b"A", [b"A"]),
        "TALCR.LEX": lexicon(b"CR only", b"ABC", [b"AB", b"BA", b"CAB", b"ABC"], b"\r"),
        "TALSPAN.LEX": across_block_boundary(),
        "TALDENSE.LEX": dense(),
        "TALBIG.LEX": lexicon(b"Too large", b"AB", [b"AB"]) + b"B\r\n" * (MOST_BYTES // 3 + 1),
    }
    if shipped:
        with open(shipped[0], "rb") as f:
            whole = f.read()
        alphabet_end = whole.index(b"\r", whole.index(b'"'))
        odd["TALCUT1.LEX"] = whole[:8]  # within the name line
        odd["TALCUT2.LEX"] = whole[:alphabet_end - 1]  # within the alphabet
        odd["TALCUT3.LEX"] = whole[:len(whole) * 2 // 3 + 1]  # within a word
    return odd


def hall_table(rng):
    """A table with a few sorted entries in each mode."""
    score, name, when, words, language = [0] * 300, [b""] * 300, [0] * 300, [0] * 300, [b""] * 300
    for mode in range(3):
        top = rng.randrange(0, 120)
        for place in range(min(top, 100)):
            i = mode * 100 + place
            score[i] = 5000 - 40 * place
            name[i] = ("Player %d" % place).encode()
            when[i] = (46 << 25) | (12 << 21) | (24 << 16) | (9 << 11)
            words[i] = place % 17
            language[i] = b"English"
    slot = lambda text: bytes([len(text)]) + text.ljust(30, b"\0")
    record = b"".join(struct.pack("<i", s) for s in score) + b"".join(slot(n) for n in name)
    record += b"".join(struct.pack("<I", w) for w in when)
    record += b"".join(struct.pack("<H", w) for w in words) + b"".join(slot(l) for l in language)
    assert len(record) == RECORD_SIZE
    return record


class Script:
    """The random script of one run. It aims at menu rows and cells by pushing the pointer into
    the top-left corner first, where it stops, and moving it from there."""

    def __init__(self, rng, mouse, additions=False):
        self.rng, self.mouse, self.lines, self.shots = rng, mouse, [], 0
        self.additions = additions  # typed letters, for --type-words

    def add(self, line):
        self.lines.append(line)

    def point_at(self, x, y):
        self.add("mouse move -2000 -2000")  # into the top-left corner, where the pointer stops
        self.add("mouse move %d %d" % (x, y))

    def pick_row(self, row, origin, height, x):
        if self.mouse:
            self.point_at(x, origin + height * row + height // 2)
            self.add("click left")
        else:
            for _ in range(row):
                self.add("key Down")
            self.add("key Enter")

    def maybe_screenshot(self, chance):
        if self.rng.random() < chance:
            self.shots += 1
            self.add("screenshot shot-%02d.png" % self.shots)

    def word(self, columns, rows):
        """A few neighbouring cells chosen, then the last one again: the word is submitted."""
        c, r = self.rng.randrange(columns), self.rng.randrange(rows)
        for _ in range(self.rng.choice([1, 1, 2, 3])):
            c = min(max(c + self.rng.choice([-1, 0, 1]), 0), columns - 1)
            r = min(max(r + self.rng.choice([-1, 0, 1]), 0), rows - 1)
            if self.mouse:
                self.point_at(40 + 40 * c, 160 + 40 * r)
                self.add("click left")
            else:
                self.add("key %s" % self.rng.choice(["Up", "Down", "Left", "Right", "Home"]))
                self.add("key Enter")
        self.add("click left" if self.mouse else "key Space")

    def slide_or_type(self, columns, rows):
        """The button pressed on a cell and moved about before it goes up, or letters typed."""
        if self.mouse and (not self.additions or self.rng.random() < 0.6):
            self.point_at(40 + 40 * self.rng.randrange(columns),
                          160 + 40 * self.rng.randrange(rows))
            self.add("mouse down left")
            for _ in range(self.rng.choice([1, 2, 3, 5])):
                self.add("mouse move %d %d" % (self.rng.randint(-90, 90),
                                               self.rng.randint(-90, 90)))
                if self.rng.random() < 0.2:
                    self.add("wait 1")
            self.add("mouse up left")
        else:
            letters = "".join(self.rng.choice(TYPED_TEXT) for _ in range(self.rng.randrange(1, 5)))
            self.add("type " + letters)
            self.add("key %s" % self.rng.choice(["Enter", "Enter", "Backspace", "Space"]))

    def play(self, mode):
        columns, rows = MODE_COLUMNS_ROWS[mode]
        ticks = 0
        while ticks < 480:
            if (self.additions or self.mouse) and self.rng.random() < 0.15:
                self.slide_or_type(columns, rows)
                continue
            roll = self.rng.random()
            if roll < 0.25:
                self.word(columns, rows)
            elif roll < 0.4 and self.mouse:
                c, r = self.rng.randrange(columns + 1), self.rng.randrange(rows + 1)
                self.point_at(40 + 40 * c, 160 + 40 * r)
                self.add("click %s" % self.rng.choice(["left"] * 5 + ["right", "middle"]))
            elif roll < 0.7:
                self.add("key %s" % self.rng.choice(KEYS_IN_PLAY if not self.mouse else
                                                     ["Enter", "a", "Space", "Esc"]))
            elif roll < 0.75:
                self.add("mouse move %d %d" % (self.rng.randint(-300, 300),
                                               self.rng.randint(-300, 300)))
            else:
                n = self.rng.choice([1, 2, 5, 10, 40, 120])
                ticks += n
                self.add("wait %d" % n)
            self.maybe_screenshot(0.01)

    def after_game(self):
        """The Hall of Fame's entry or message, the listing's pages, then the prompt."""
        self.maybe_screenshot(0.3)
        name = "".join(self.rng.choice(NAME_TEXT) for _ in range(self.rng.randrange(0, 34)))
        if name.strip():
            self.add("type " + name)
        if self.rng.random() < 0.2:
            self.add("key Backspace")
        self.add("key Enter")
        for _ in range(self.rng.randrange(1, 4)):
            self.add("key Space")
        self.maybe_screenshot(0.3)

    def text(self):
        return "\n".join(self.lines) + "\n"


def make_run(index, seed, lexicon_pool, odd_names, additions):
    """The plan of one run: its files, options and script; with additions, also slides, typed
    letters, --type-words and --swipe (which a reference build may not know)."""
    rng = random.Random(seed * 100003 + index)
    odd_first = rng.random() < 0.5 and odd_names
    pool = odd_names if odd_first else lexicon_pool
    chosen = sorted(set(rng.sample(pool, rng.randint(1, min(4, len(pool))))))
    hall = rng.choice(["none", "table", "table", "junk", "full junk", "fifo"])
    hall_bytes = None
    if hall == "table":
        hall_bytes = hall_table(rng)
    elif hall == "junk":
        hall_bytes = bytes(rng.randrange(256) for _ in range(rng.randrange(0, 600)))
    elif hall == "full junk":
        hall_bytes = bytes(rng.randrange(256) for _ in range(RECORD_SIZE))
    oddities = [entry for entry, chance in
                 ((("folder", "TALADIR.LEX"), 0.2), (("link", "TALGONE.LEX", "nowhere"), 0.2),
                  (("link", "TALLINK.LEX", chosen[0]), 0.2), (("fifo", "TALFIFO.LEX"), 0.1),
                  (("fifo", "TALPIPE.LEX"), 0.1), (("link", "TALLPIPE.LEX", "TALPIPE.LEX"), 0.1))
                 if rng.random() < chance]
    if hall == "fifo":
        oddities.append(("fifo", "TALMERO.HSC"))
    mouse = rng.random() < 0.5
    display = rng.choice(DISPLAYS)
    options = ["--headless", "--script=run.script", "--speaker-log=speaker.log", "--game-dir=.",
               "--seed=%d" % rng.randrange(2 ** 32), "--clock=" + rng.choice(CLOCKS),
               "--display=" + display]
    if not mouse:
        options.append("--no-mouse")
    if rng.random() < 0.1:
        options.append("--mute")
    if additions and rng.random() < 0.3:
        options.append("--type-words")
    if additions and mouse and rng.random() < 0.85:
        options.append("--swipe")
    script = Script(rng, mouse, additions)
    mode = rng.randrange(3)
    script.maybe_screenshot(0.5)
    script.pick_row(rng.randrange(len(chosen)), 60, 30, 100)
    script.pick_row(mode, 73, 31, 80)
    script.maybe_screenshot(0.3)
    for game in range(rng.choice([1, 2, 3, 4])):
        if game > 0:
            script.add("key Enter")  # any key but Esc at the prompt: the next game
        script.add("click left" if mouse else "key Space")  # "Ready!"
        script.play(mode)
        script.after_game()
    ending = rng.random()
    if ending < 0.5:
        script.add("key Esc")
    elif ending < 0.7:
        script.add("quit")
    elif ending < 0.75:
        script.add("key Ctrl+Break")
    # otherwise the script runs out: exit code 3
    return {"index": index, "lexicons": chosen, "oddities": oddities, "hall": hall_bytes,
            "hall_is_fifo": hall == "fifo",
            "options": options, "script": script.text(), "mode": mode}


def place(source, target):
    """A hard link where the file system allows it, else a copy."""
    try:
        os.link(source, target)
    except OSError:
        shutil.copyfile(source, target)


RECORD = "run.rec"


def recorded_games(text):
    """The recorded games of a record's text: [{"mode", "list", "score", "name"}]."""
    games = []
    for line in text.splitlines():
        field, _, rest = line.partition(" ")
        if line == "talmero-record 1":
            games.append({"name": ""})
        elif field == "mode":
            games[-1]["mode"] = ["EasyVex", "WordVex", "BagoVex"].index(rest)
        elif field == "list":
            games[-1]["list"] = rest.split(" ")[0]
        elif field == "result":
            games[-1]["score"] = int(rest.split(" ")[0])
        elif field == "name":
            games[-1]["name"] = rest
    return games


def record_faults(plan, game, directory, left):
    """What is wrong with the games a run recorded: each must hold, its score as the game gave it
    (a name entered: the Hall of Fame holds it with that score), and a replay must give them again."""
    if RECORD not in left["files"]:
        return []
    found = []
    text = left["files"][RECORD].decode("utf-8")
    games = recorded_games(text)
    hall = left["files"].get("TALMERO.HSC")
    for number, played in enumerate(games, 1):
        if played.get("score") is None:
            found.append("recorded game %d has no result" % number)
            continue
        verified = subprocess.run(
            [os.path.join(game, "talmero-verify"), RECORD, os.path.join(directory, played["list"])],
            cwd=directory, capture_output=True, timeout=60)
        if verified.returncode != 0:
            found.append("talmero-verify: " + verified.stderr.decode("utf-8", "replace").strip())
            break
        # The mode's last game's entry is in the table still. An earlier one a later game of its
        # mode may push out, even one with no name (an empty name is no "name" line), and even
        # with no points when a planted table ranks negative scores.
        last_of_mode = max(n for n, g in enumerate(games, 1) if g.get("mode") == played.get("mode"))
        if (number == last_of_mode and played["name"] and isinstance(hall, bytes)
                and len(hall) == RECORD_SIZE):
            scores = struct.unpack_from("<300i", hall)
            names = [hall[1200 + 31 * i + 1:1200 + 31 * i + 1 + hall[1200 + 31 * i]]
                     for i in range(300)]
            name = played["name"].encode("cp437", "replace")[:30]
            base = played["mode"] * 100
            if not any(scores[i] == played["score"] and names[i] == name
                       for i in range(base, base + 100)):
                found.append("recorded game %d's score %d is in no Hall of Fame entry of %r"
                             % (number, played["score"], played["name"]))
    if found or not games:
        return found
    replay_dir = directory + "-replay"
    shutil.rmtree(replay_dir, ignore_errors=True)
    os.makedirs(replay_dir)
    for name in GRAPHICS_FILES:
        place(os.path.join(game, name), os.path.join(replay_dir, name))
    for name in sorted({played["list"] for played in games}):
        shutil.copyfile(os.path.join(directory, name), os.path.join(replay_dir, name))
    kept = [o for o in plan["options"] if o.startswith(("--display", "--no-mouse", "--mute"))]
    replayed = subprocess.run(
        [os.path.join(game, "talmero"), "--headless", "--game-dir=.",
         "--replay=" + os.path.join(directory, RECORD)] + kept,
        cwd=replay_dir, capture_output=True, timeout=120)
    said = replayed.stdout.decode("utf-8", "replace")
    if replayed.returncode != 0 or replayed.stderr:
        found.append("the replay: exit %d: %s" % (replayed.returncode,
                                                   replayed.stderr.decode("utf-8", "replace")[-600:]))
    lines = said.splitlines()
    for number, played in enumerate(games, 1):
        line = lines[number - 1] if len(lines) >= number else ""
        if not re.search(r"\): \d+ words?, %d points?" % played["score"], line):
            found.append("the replay of game %d did not give %d points: %r"
                         % (number, played["score"], line))
    if not found:
        shutil.rmtree(replay_dir)
    return found


def play(plan, program, game, lexicon_files, directory):
    """Plays the plan once with the program in a fresh directory, the driver files from the game
    directory; returns what the run left."""
    shutil.rmtree(directory, ignore_errors=True)  # a failed soak's, kept to look at
    os.makedirs(directory)
    for name in GRAPHICS_FILES:
        place(os.path.join(game, name), os.path.join(directory, name))
    for name in plan["lexicons"]:
        place(lexicon_files[name], os.path.join(directory, name))
    for oddity in plan["oddities"]:
        if oddity[0] == "folder":
            os.mkdir(os.path.join(directory, oddity[1]))
        elif oddity[0] == "fifo":
            os.mkfifo(os.path.join(directory, oddity[1]))
        else:
            os.symlink(oddity[2], os.path.join(directory, oddity[1]))
    if plan["hall"] is not None:
        with open(os.path.join(directory, "TALMERO.HSC"), "wb") as f:
            f.write(plan["hall"])
    with open(os.path.join(directory, "run.script"), "w", encoding="utf-8") as f:
        f.write(plan["script"])
    done = subprocess.run([program] + plan["options"], cwd=directory,
                          stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
    # Messages may name files by their full path, which differs between the two plays.
    said = lambda output: output.replace(os.fsencode(directory), b"<game directory>")
    left = {"exit": done.returncode, "stdout": said(done.stdout), "stderr": said(done.stderr),
            "files": {}}
    for name in sorted(os.listdir(directory)):
        if (name.endswith(".png") or name in ("speaker.log", "TALMERO.HSC", RECORD)
                or name.startswith("TALMERO.HSC-")):
            path = os.path.join(directory, name)
            if not stat.S_ISREG(os.lstat(path).st_mode):
                left["files"][name] = "not a file"  # a FIFO is never opened here: it would block
                continue
            with open(path, "rb") as f:
                left["files"][name] = f.read()
    return left


def faults(plan, first, second, two="the two plays"):
    """What is wrong with a run played twice; empty when nothing is."""
    found = []
    for left in (first, second):
        said = left["stderr"].decode("utf-8", "replace")
        for mark in SANITIZER_MARKS:
            if mark in said:
                found.append("sanitizer report: " + said[-3000:])
                break
        if left["exit"] not in EXIT_CODES:
            found.append("exit code %d" % left["exit"])
        hall = left["files"].get("TALMERO.HSC")
        if plan["hall_is_fifo"]:
            if hall != "not a file":
                found.append("a FIFO as the Hall of Fame was replaced")
        elif hall is not None and len(hall) != RECORD_SIZE and hall != plan["hall"]:
            found.append("a Hall of Fame of %d bytes" % len(hall))
        if any(name.startswith("TALMERO.HSC-") for name in left["files"]):
            found.append("a temporary table file was left behind")
    for what in ("exit", "stdout", "stderr"):
        if first[what] != second[what]:
            found.append("%s differ in their %s" % (two, what))
    names = set(first["files"]) | set(second["files"])
    for name in sorted(names):
        if first["files"].get(name) != second["files"].get(name):
            found.append("%s differ in %s" % (two, name))
    return found


def soak_one(plan, game, reference, lexicon_files, work, keep, recorded):
    """Plays the plan twice, the second time with the reference's program when there is one."""
    base = os.path.join(work, "run-%04d" % plan["index"])
    program = os.path.join(game, "talmero")
    if recorded:
        plan = dict(plan, options=plan["options"] + ["--record=" + RECORD])
    first = play(plan, program, game, lexicon_files, base + "-a")
    second = play(plan, os.path.join(reference or game, "talmero"), game, lexicon_files, base + "-b")
    found = faults(plan, first, second, "the build and the reference" if reference else "the two plays")
    if recorded and not found:
        found = record_faults(plan, game, base + "-a", first)
    if not found and not keep:
        shutil.rmtree(base + "-a")
        shutil.rmtree(base + "-b")
    return plan, first, found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True,
                        help="the game directory: talmero, its drivers and word lists")
    parser.add_argument("--reference",
                        help="a reference build's game directory: its talmero plays each run the "
                             "second time, on the files of --game, and must end it alike")
    parser.add_argument("--runs", type=int, default=150, help="random runs, each played twice")
    parser.add_argument("--seed", type=int, default=1, help="the seed of the random plans")
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)),
                        help="runs side by side (default: the processors this may use)")
    parser.add_argument("--work", help="where the runs play (default: a temporary directory)")
    parser.add_argument("--keep", action="store_true", help="keep every run's directory")
    parser.add_argument("--recorded", action="store_true",
                        help="record every run's games and check each record: talmero-verify "
                             "and a headless replay must give its games again")
    args = parser.parse_args()
    if args.recorded and args.reference:
        parser.error("--recorded and --reference: one or the other (a reference may not record)")
    game = os.path.abspath(args.game)
    reference = os.path.abspath(args.reference) if args.reference else None
    if reference and not os.access(os.path.join(reference, "talmero"), os.X_OK):
        parser.error("no talmero program in the reference directory %s" % reference)
    work = os.path.abspath(args.work) if args.work else tempfile.mkdtemp(prefix="talmero_soak_")
    os.makedirs(work, exist_ok=True)

    shipped = sorted(os.path.join(game, n) for n in os.listdir(game)
                     if n.startswith("TAL") and n.endswith(".LEX"))
    lexicon_files = {os.path.basename(p): p for p in shipped}
    odd = odd_lexicons(shipped)
    os.makedirs(os.path.join(work, "lexicons"), exist_ok=True)
    for name, data in odd.items():
        path = os.path.join(work, "lexicons", name)
        with open(path, "wb") as f:
            f.write(data)
        lexicon_files[name] = path
    plans = [make_run(i, args.seed, sorted(lexicon_files), sorted(odd), not reference)
             for i in range(args.runs)]

    exits, games, saves, failed = collections.Counter(), collections.Counter(), 0, []
    recorded_count = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        runs = [pool.submit(soak_one, p, game, reference, lexicon_files, work, args.keep,
                            args.recorded)
                for p in plans]
        for run in concurrent.futures.as_completed(runs):
            plan, first, found = run.result()
            exits[first["exit"]] += 1
            hall = first["files"].get("TALMERO.HSC")
            saves += isinstance(hall, bytes) and hall != plan["hall"]
            if first["files"].get("speaker.log"):  # the clock beeped: a game ran to its end
                games["EasyVex WordVex BagoVex".split()[plan["mode"]]] += 1
            if found:
                failed.append((plan, found))
            if RECORD in first["files"]:
                recorded_count += len(recorded_games(first["files"][RECORD].decode("utf-8")))
    how = "compared with the reference %s" % reference if reference else "played twice"
    print("soak: %d runs %s in %s; exit codes %s; games played to the end in %s; "
          "%d wrote the Hall of Fame; %d differ or failed" %
          (args.runs, how, work, dict(sorted(exits.items())), dict(sorted(games.items())), saves,
           len(failed)))
    if args.recorded:
        print("soak: %d recorded games, each verified and replayed" % recorded_count)
    for plan, found in sorted(failed, key=lambda f: f[0]["index"]):
        print("run %d (%s): %s" % (plan["index"], " ".join(plan["options"]), "; ".join(found)))
        print("  its directories: %s/run-%04d-a and -b" % (work, plan["index"]))
    if failed:
        return 1
    if not args.work and not args.keep:
        shutil.rmtree(work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
