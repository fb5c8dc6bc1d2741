#!/usr/bin/env python3
"""Whole games of Talmero in headless Chromium, checked against the desktop program's own screens.

The desktop program, run headless with the same seed and the same moves, draws the reference
screens; the page's canvas must show the same colour numbers there. A game with the mouse (the
"Ready!" button tapped), then, after a reload, one with the keyboard only: the Hall of Fame entry of
the first game must still be in the listing of the second. Then a word typed with ?type-words; and
on a phone-sized page beside it, a game by taps and a word slid over with one finger; and beside
them the board of the day, played in a browser of Tokyo's time zone (daily_cases.py). Beside the
canvas: the bar of the time left empties and grows with a bonus, the reader's text region follows
the keyboard game, and the picture fills a phone's width and a desktop window's height.
"""
import argparse
import base64
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import traceback
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser  # noqa: E402

SEED = 7
CLOCK = "2024-05-01T12:00:00"
# The board's cells on the screen (EasyVex: 4 x 3, any free cell may be chosen).
CELL_X = [37, 77, 117, 157]
CELL_Y = [157, 197, 237]
# The word to build: its cells, then its first cell again to submit it, and the keys that do the
# same from the keyboard cursor's start at the top-left cell. Found by word() with talmero-solve.
WORD_CELLS = []
WORD_KEYS = []
WORD = []
BOARD_LETTERS = []
BOARD = []  # the board's rows of letters
# A word of three letters on the same board whose cells follow one another, each beside the
# last, so that a finger slid from middle to middle passes over no other letter.
SLIDE_CELLS = []
LANGUAGE_ROW = (50, 75)   # Deutsch, the first row
MODE_ROW = (50, 85)       # EasyVex, the first row
READY = (70, 445)
MESSAGES = (0, 40, 230, 111)
# Screen areas (left, top, right, bottom; right and bottom excluded).
STACK = (230, 400, 640, 446)       # the row of the first word
WHOLE_STACK = (230, 30, 640, 446)
SCORE = (0, 430, 230, 480)
HALL_PROMPT = (0, 60, 640, 130)
BACKGROUND = 11  # light cyan
ROW_HEIGHT = 8   # of the listing, whose first row starts at y 40
HALL_BYTES = 21600
NAME_COLUMN = (24, 280)

# --- the desktop program's reference screens ------------------------------------------------------


def read_png(path):
    """An indexed-colour PNG as (width, height, rows of colour numbers, palette as 0xRRGGBB)."""
    data = open(path, "rb").read()
    at = 8
    chunks = {}
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunks.setdefault(kind, b"")
        chunks[kind] += data[at + 8:at + 8 + length]
        at += 12 + length
    width, height, depth, colour_type = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    assert colour_type == 3, "indexed colour expected"
    raw = zlib.decompress(chunks[b"IDAT"])
    stride = (width * depth + 7) // 8
    unit = max(1, depth // 8)
    rows = []
    previous = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - unit] if i >= unit else 0
            up = previous[i]
            corner = previous[i - unit] if i >= unit else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        previous = line
        per_byte = 8 // depth
        pixels = [(line[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & ((1 << depth) - 1)
                  for x in range(width)]
        rows.append(pixels)
    plte = chunks[b"PLTE"]
    palette = [(plte[i] << 16) | (plte[i + 1] << 8) | plte[i + 2] for i in range(0, len(plte), 3)]
    return width, height, rows, palette


def desktop_references(game, work, name, options, steps, hall_read_only=False, timing=None,
                       environment=None):
    """Runs the desktop program headless in a directory of its own; returns its screenshots. With
    hall_read_only, an empty Hall of Fame that no entry can be saved to lies there. timing replaces
    the run's seed and clock; what the run printed is kept in its directory's stdout.txt."""
    place = os.path.join(work, name)
    os.makedirs(place)
    for file in os.listdir(game):  # the game's data, and no scores of earlier runs
        if file.upper().endswith((".LEX", ".BGI", ".CHR")):
            os.symlink(os.path.join(game, file), os.path.join(place, file))
    if hall_read_only:
        with open(os.path.join(place, "TALMERO.HSC"), "wb") as hall:
            hall.write(bytes(HALL_BYTES))
        os.chmod(os.path.join(place, "TALMERO.HSC"), 0o444)
    with open(os.path.join(place, "script.txt"), "w", encoding="utf-8") as script:
        script.write("\n".join(steps) + "\n")
    log = os.path.join(place, "speaker.log")
    timing = timing or [f"--seed={SEED}", f"--clock={CLOCK}"]
    run = subprocess.run([os.path.join(game, "talmero"), "--headless", "--script=script.txt",
                          *timing, f"--speaker-log={log}", *options],
                         cwd=place, capture_output=True, timeout=60, env=environment)
    assert run.returncode == 0, f"the desktop reference run failed: {run.stderr.decode()}"
    with open(os.path.join(place, "stdout.txt"), "wb") as out:
        out.write(run.stdout)
    shots = {}
    for file in os.listdir(place):
        if file.endswith(".png"):
            _, _, shots[file[:-4]], palette = read_png(os.path.join(place, file))
            PALETTE[:] = palette
    return shots, open(log).read().split("\n"), os.path.join(place, "TALMERO.HSC")


def choose_word(game):
    """A four-letter word of the German list on the first EasyVex board of the seed, from the
    desktop's own solver, and the cells and keys that build and submit it; and a word of three
    letters side by side, for a slide."""
    word, board, cells, keys, lines = word_on_board(game, [f"--seed={SEED}", "--game=1"])
    WORD_CELLS[:] = cells
    WORD_KEYS[:] = keys
    WORD[:] = [word]
    BOARD_LETTERS[:] = [letter for row in board for letter in row]
    BOARD[:] = board
    three = next(n for n, line in enumerate(lines) if line.startswith("3 letters:"))
    count = int(lines[three].split(":")[1])
    for candidate in (line.strip() for line in lines[three + 1:three + 1 + count]):
        path = side_by_side_path(candidate, {(c, r): letter for r, row in enumerate(board)
                                              for c, letter in enumerate(row)}, [])
        if path:
            SLIDE_CELLS[:] = path
            break
    assert SLIDE_CELLS, "no word of three letters side by side on the board"
    print(f"the word: {word} on {' / '.join(' '.join(row) for row in board)}", flush=True)


def word_on_board(game, board_options):
    """A four-letter word of the German list on the EasyVex board that the solver's options name:
    the word, the board's rows, the cells that build and submit it, the keys that do, and the
    solver's lines."""
    run = subprocess.run([os.path.join(game, "talmero-solve"), "--mode=EasyVex", *board_options,
                          "TALDEU.LEX"], cwd=game, capture_output=True, text=True, timeout=60)
    assert run.returncode == 0, f"talmero-solve failed: {run.stderr}"
    lines = run.stdout.split("\n")
    start = next(n for n, line in enumerate(lines) if line.startswith("Board"))
    board = [line.split() for line in lines[start + 1:start + 1 + len(CELL_Y)]]
    four = next(n for n, line in enumerate(lines) if line.startswith("4 letters:"))
    word = lines[four + 1].strip()
    free = {(c, r): letter for r, row in enumerate(board) for c, letter in enumerate(row)}
    cells = []
    for letter in word:
        cell = next(at for at, on in sorted(free.items(), key=lambda i: (i[0][1], i[0][0])) if on == letter)
        del free[cell]
        cells.append(cell)
    keys = []
    at = (0, 0)
    for cell in cells:
        dx, dy = cell[0] - at[0], cell[1] - at[1]
        keys += ["ArrowRight" if dx > 0 else "ArrowLeft"] * abs(dx)
        keys += ["ArrowDown" if dy > 0 else "ArrowUp"] * abs(dy)
        keys.append("Enter")
        at = cell
    return word, board, cells + cells[:1], keys + ["Enter"], lines  # the last cell again submits


def side_by_side_path(word, cells, path):
    """Cells that spell word, each beside (diagonals too) the one before, or None."""
    if not word:
        return path
    for at, letter in sorted(cells.items(), key=lambda i: (i[0][1], i[0][0])):
        near = not path or (abs(at[0] - path[-1][0]) <= 1 and abs(at[1] - path[-1][1]) <= 1)
        if letter == word[0] and at not in path and near:
            found = side_by_side_path(word[1:], cells, path + [at])
            if found:
                return found
    return None


def slide_reference_steps():
    """The three letters chosen by three clicks and a fourth on the last, on the desktop."""
    steps = ["wait 2"]
    at = (0, 0)
    for point in [LANGUAGE_ROW, MODE_ROW, READY] + [(CELL_X[c], CELL_Y[r])
                                                    for c, r in SLIDE_CELLS + SLIDE_CELLS[-1:]]:
        steps += [f"mouse move {point[0] - at[0]} {point[1] - at[1]}", "click left", "wait 3"]
        at = point
    return steps + ["wait 5", "screenshot word.png", "quit"]


def mouse_steps():
    steps = ["wait 2", "screenshot menu.png"]
    at = (0, 0)
    for point, shot in [(LANGUAGE_ROW, "modes"), (MODE_ROW, None), (READY, "board")] + \
                       [((CELL_X[c], CELL_Y[r]), None) for c, r in WORD_CELLS]:
        steps += [f"mouse move {point[0] - at[0]} {point[1] - at[1]}", "click left", "wait 3"]
        at = point
        if shot:
            steps.append(f"screenshot {shot}.png")
    steps += ["wait 5", "screenshot word.png", "wait 900", "screenshot hall.png", "type Jörg",
              "key Enter", "wait 3", "screenshot listing.png", "quit"]
    return steps


SCRIPT_KEYS = {"ArrowDown": "Down", "ArrowUp": "Up", "ArrowRight": "Right", "ArrowLeft": "Left",
               "Enter": "Enter"}


def keyboard_steps(name="Bär", after_listing=()):
    steps = ["wait 2", "screenshot menu.png", "key Enter", "wait 3", "screenshot modes.png",
             "key Enter", "wait 3", "key Enter", "wait 3", "screenshot board.png"]
    steps += [f"key {SCRIPT_KEYS[k]}" for k in WORD_KEYS]
    steps += ["wait 5", "screenshot word.png", "wait 900", f"type {name}", "key Enter", "wait 3",
              "screenshot listing.png", *after_listing, "quit"]
    return steps


# --- the page -------------------------------------------------------------------------------------

class Game:
    def __init__(self, page):
        self.page = page

    def canvas(self):
        """The canvas as rows of colour numbers, by the desktop's palette (-1: no such colour)."""
        data = self.page.evaluate("""((palette) => {
            const c = document.getElementById('screen');
            const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            const numbers = new Uint8Array(c.width * c.height);
            for (let i = 0; i < numbers.length; ++i) {
              const n = palette.indexOf((d[4 * i] << 16) | (d[4 * i + 1] << 8) | d[4 * i + 2]);
              numbers[i] = n < 0 ? 255 : n;
            }
            let s = '';
            for (let i = 0; i < numbers.length; i += 8192) s += String.fromCharCode.apply(null, numbers.subarray(i, i + 8192));
            return [c.width, c.height, btoa(s)];
        })(%s)""" % PALETTE)
        width, height, numbers = data[0], data[1], base64.b64decode(data[2])
        return [list(numbers[y * width:(y + 1) * width]) for y in range(height)]

    def wait_for_screen(self, reference, area=(0, 0, 640, 480), timeout=10.0, what="screen"):
        deadline = time.monotonic() + timeout
        while True:
            shown = self.canvas()
            if region(shown, area) == region(reference, area):
                return shown
            if time.monotonic() > deadline:
                differing = sum(a != b for ra, rb in zip(region(shown, area), region(reference, area))
                                for a, b in zip(ra, rb))
                raise AssertionError(f"{what}: {differing} pixels differ from the desktop's in {area}")
            time.sleep(0.1)

    def page_point(self, x, y):
        box = self.page.evaluate("""(() => { const r = document.getElementById('screen')
            .getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()""")
        return box[0] + (x + 0.5) * box[2] / 640, box[1] + (y + 0.5) * box[3] / 480

    def click(self, x, y):
        self.page.click(*self.page_point(x, y))

    def tap(self, x, y):
        self.page.tap(*self.page_point(x, y))

    def speaker_log(self):
        return self.page.evaluate("""(() => { _talmero_flush_files();
            return new TextDecoder().decode(FS.readFile('/logs/speaker.log')); })()""").split("\n")


# The RGB of each colour number, from the desktop's screenshots.
PALETTE = []


def region(rows, area):
    left, top, right, bottom = area
    return [row[left:right] for row in rows[top:bottom]]


def beep_pattern(log):
    """The speaker's changes as (ticks since the first change, what): the same however late the run."""
    changes = [line.split(" ", 1) for line in log if line]
    first = int(changes[0][0])
    return [(int(tick) - first, what) for tick, what in changes]


def check(condition, message):
    if not condition:
        raise AssertionError(message)
    print("ok:", message, flush=True)


def start_server(site, port):
    server = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__), "..", "..",
                                                            "scripts", "web_server.py"), site,
                               f"--port={port}", "--quiet"], stdout=subprocess.PIPE, text=True)
    line = server.stdout.readline()
    assert "http://" in line, "the page server did not start"
    return server, line.split()[-1]


def time_left(page):
    """The bar of the time left: its filled part in percent (None while it is gone), its seconds."""
    return page.evaluate("""(() => {
        const bar = document.getElementById('time');
        if (bar.hidden || bar.classList.contains('idle')) return [null, ''];
        return [parseFloat(document.getElementById('time-fill').style.width),
                document.getElementById('time-seconds').textContent];
    })()""")


def below_canvas(page, element):
    """True when the element lies wholly below the canvas: beside the picture, never on it."""
    return page.evaluate(f"""(() => {{
        const c = document.getElementById('screen').getBoundingClientRect();
        const e = document.getElementById('{element}').getBoundingClientRect();
        return e.height > 0 && e.top >= c.bottom - 0.5;
    }})()""")


def help_shown(page):
    """Which of the help's ways to build a word the page shows: [sliding, typing]."""
    return page.evaluate("['help-swipe', 'help-type'].map((id) => !document.getElementById(id).hidden && "
                         "document.getElementById(id).getBoundingClientRect().height > 0)")


def play_with_mouse(game, reference, log):
    page = game.page
    game.wait_for_screen(reference["menu"], what="the backdrop and the language menu")
    check(True, "the backdrop and the language menu are on the canvas as on the desktop")
    game.click(*LANGUAGE_ROW)
    game.wait_for_screen(reference["modes"], what="the mode menu")
    check(True, "a click chose the language: the mode menu is shown")
    game.click(*MODE_ROW)
    time.sleep(0.3)
    page.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 2})
    game.tap(*READY)
    game.wait_for_screen(reference["board"], area=(0, 0, 230, 480), what="the board")
    check(True, "a click chose the mode, a tap pressed Ready!: the board shows the letters of the seed")
    page.call("Emulation.setTouchEmulationEnabled", {"enabled": False})
    started = page.wait_for("document.getElementById('time-fill').style.width && "
                            "!document.getElementById('time').classList.contains('idle')", timeout=3)
    first, _ = time_left(page)
    time.sleep(1.2)
    before, seconds = time_left(page)
    check(started and below_canvas(page, "time") and first is not None and before < first and
          seconds.endswith(" s") and 18 <= int(seconds.split()[0]) <= 22,
          f"under the picture, the time bar empties with the clock: {first:.0f} % then {before:.0f} %, {seconds}")
    for column, row in WORD_CELLS:
        game.click(CELL_X[column], CELL_Y[row])
        time.sleep(0.05)
    shown = game.wait_for_screen(reference["word"], area=STACK, what="the word stack")
    check(True, "the word's letters are in the stack")
    # The bonus (200 ticks, 11 s) goes beyond the start: the bar's whole length is the time now.
    # Read with the seconds that show the bonus, in one step: on a slow machine a later read finds
    # the bar already running down from its new whole length.
    grown, more = page.wait_for(
        f"parseInt(document.getElementById('time-seconds').textContent) > {seconds.split()[0]} + 5 && "
        "[parseFloat(document.getElementById('time-fill').style.width), "
        "document.getElementById('time-seconds').textContent]", timeout=2)
    check(grown > before + 5 and grown >= 95, f"the word's bonus grew the bar: {before:.0f} % to {grown:.0f} %, "
          f"{seconds} to {more}")
    score = region(shown, SCORE)
    check(any(c != BACKGROUND for row in score for c in row), "a score is shown")
    game.wait_for_screen(reference["hall"], area=HALL_PROMPT, timeout=45, what="the Hall of Fame prompt")
    check(True, "the time ran out: the Hall of Fame asks for a name")
    check(page.wait_for("document.getElementById('time').classList.contains('idle')", timeout=2),
          "outside the game the time bar is gone")
    beeps = beep_pattern(game.speaker_log())
    check(len(beeps) >= 10 and beeps == beep_pattern(log)[:len(beeps)],
          f"the speaker beeped as on the desktop: {len(beeps)} changes")
    check_tones(page)
    page.type("Jörg")
    page.key("Enter")
    game.wait_for_screen(reference["listing"], area=(NAME_COLUMN[0], 32, NAME_COLUMN[1], 48),
                         what="the listing")
    check(True, "the listing shows the name typed with an umlaut")
    kept = page.wait_for("""(async () => {
        const db = await new Promise(r => { const q = indexedDB.open('talmero'); q.onsuccess = () => r(q.result); });
        const bytes = await new Promise(r => { const q = db.transaction('files').objectStore('files')
            .get('TALMERO.HSC'); q.onsuccess = () => r(q.result); });
        db.close();
        return !!bytes && bytes.length === 21600 && Array.from(bytes).join(',').includes('74,148,114,103');
    })()""", awaited=True, timeout=5)
    check(kept is True, "the Hall of Fame file, 21600 bytes with the name, is in IndexedDB")


def button_center(page, element):
    return page.evaluate(f"""(() => {{ const r = document.getElementById('{element}').getBoundingClientRect();
        return [r.left + r.width / 2, r.top + r.height / 2]; }})()""")


def play_with_taps(game, reference):
    """A phone-sized page played by touch alone: taps, a long press, the page's key buttons."""
    page = game.page
    game.wait_for_screen(reference["menu"], what="the phone's language menu")
    game.tap(*LANGUAGE_ROW)
    game.wait_for_screen(reference["modes"], what="the phone's mode menu")
    game.tap(*MODE_ROW)
    time.sleep(0.3)
    game.tap(*READY)
    game.wait_for_screen(reference["board"], area=(0, 0, 230, 480), what="the phone's board")
    for column, row in WORD_CELLS:
        game.tap(CELL_X[column], CELL_Y[row])
        time.sleep(0.05)
    game.wait_for_screen(reference["word"], area=STACK, what="the phone's word stack")
    check(True, "on a phone-sized page, taps chose the language, the mode, Ready! and the word")
    game.tap(CELL_X[1], CELL_Y[0])
    time.sleep(0.3)
    check(region(game.canvas(), WHOLE_STACK) != region(reference["word"], WHOLE_STACK),
          "a tap chose a letter")
    x, y = game.page_point(CELL_X[2], CELL_Y[0])
    page.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
    time.sleep(0.8)
    page.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    game.wait_for_screen(reference["word"], area=WHOLE_STACK, timeout=3, what="the stack after a long press")
    check(True, "a long press was the right button: it took the letter back")
    game.tap(CELL_X[1], CELL_Y[0])
    time.sleep(0.3)
    check(region(game.canvas(), WHOLE_STACK) != region(reference["word"], WHOLE_STACK),
          "a tap chose a letter again")
    a, b = game.page_point(CELL_X[2], CELL_Y[1]), game.page_point(CELL_X[3], CELL_Y[1])
    page.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": a[0], "y": a[1]}]})
    page.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [
        {"x": a[0], "y": a[1], "id": 0}, {"x": b[0], "y": b[1], "id": 1}]})
    page.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    game.wait_for_screen(reference["word"], area=WHOLE_STACK, timeout=3, what="the stack after two fingers")
    check(True, "a two-finger tap was the right button too")
    game.wait_for_screen(reference["hall"], area=HALL_PROMPT, timeout=45, what="the phone's prompt")
    page.tap(*button_center(page, "keyboard"))
    page.call("Input.insertText", {"text": "Jörg"})
    page.tap(*button_center(page, "key-enter"))
    game.wait_for_screen(reference["listing"], area=(NAME_COLUMN[0], 32, NAME_COLUMN[1], 48),
                         what="the phone's listing")
    check(True, "the phone's on-screen keyboard typed the name, the page's Enter button ended it")


def play_by_sliding(game, reference):
    """A word slid over with one finger goes in as the finger lifts: as three taps and a fourth."""
    page = game.page
    game.wait_for_screen(reference["menu"], what="the phone's language menu, once more")
    game.tap(*LANGUAGE_ROW)
    time.sleep(0.3)
    game.tap(*MODE_ROW)
    time.sleep(0.3)
    game.tap(*READY)
    time.sleep(0.3)
    points = [game.page_point(CELL_X[c], CELL_Y[r]) for c, r in SLIDE_CELLS]
    page.call("Input.dispatchTouchEvent", {"type": "touchStart",
                                           "touchPoints": [{"x": points[0][0], "y": points[0][1]}]})
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        for step in range(1, 9):
            x, y = x0 + (x1 - x0) * step / 8, y0 + (y1 - y0) * step / 8
            page.call("Input.dispatchTouchEvent",
                      {"type": "touchMove", "touchPoints": [{"x": x, "y": y}]})
            time.sleep(0.02)
    page.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    game.wait_for_screen(reference["word"], area=STACK, what="the stack after a slide")
    game.wait_for_screen(reference["word"], area=MESSAGES, what="the messages after a slide")
    check(True, "a finger slid over three letters and lifted: the word went in, "
                "as by three taps and a fourth")


def play_by_typing(game, reference):
    """--type-words on the page: a letter that fits nowhere shows a sign that goes; the word typed
    in small letters is the one the keyboard cursor built."""
    page = game.page
    game.wait_for_screen(reference["menu"], what="the language menu for typing")
    page.key("Enter")
    time.sleep(0.3)
    page.key("Enter")
    time.sleep(0.2)
    page.key("Enter")
    board = game.wait_for_screen(reference["board"], area=(0, 0, 230, 130),
                                 what="the board for typing")
    refused = next(c for c in "QXYZJ" if c not in BOARD_LETTERS)
    page.type(refused.lower())
    deadline = time.monotonic() + 3
    while (region(game.canvas(), MESSAGES) == region(board, MESSAGES)
           and time.monotonic() < deadline):
        time.sleep(0.05)
    check(region(game.canvas(), MESSAGES) != region(board, MESSAGES),
          f"a typed {refused} that no path spells put up the sign")
    game.wait_for_screen(board, area=MESSAGES, timeout=3, what="the messages after the sign")
    check(True, "the sign went by itself")
    page.type(WORD[0].lower())
    page.key("Enter")
    game.wait_for_screen(reference["word"], area=STACK, what="the typed word")
    check(True, f"'{WORD[0].lower()}' typed and Enter: the word the keyboard cursor built went in")


def name_rows(rows, count):
    top = 40
    return [region(rows, (NAME_COLUMN[0], top + k * ROW_HEIGHT, NAME_COLUMN[1], top + (k + 1) * ROW_HEIGHT))
            for k in range(count)]


def start_keyboard_game(game, reference):
    """From the language menu, without a mouse: the first language and mode, Ready! and the word."""
    page = game.page
    page.key("Enter")
    time.sleep(0.3)
    page.key("Enter")
    time.sleep(0.2)
    page.key("Enter")
    game.wait_for_screen(reference["board"], area=(0, 0, 230, 480), what="the keyboard board")
    board_rows = "\n".join(f"Row {n}: {' '.join(row)}" for n, row in enumerate(BOARD, 1))
    told = page.wait_for(f"TalmeroReader.text().includes({board_rows!r}) && "
                         f"TalmeroReader.text().includes('Time left: ') && TalmeroReader.text()",
                         timeout=3)
    check(board_rows in told and "EasyVex: 4 by 3 letters" in told,
          "the reader's region holds the board's letters row by row, the mode and the time left")
    for key in WORD_KEYS[:-1]:
        page.key(key)
        time.sleep(0.03)
    word = WORD[0]
    told = page.wait_for(f"TalmeroReader.text().includes('Word: {word}') && TalmeroReader.text()", timeout=3)
    last = WORD_CELLS[-2]
    check(f"{BOARD[last[1]][last[0]]}, row {last[1] + 1}, column {last[0] + 1}, in the word" in told,
          f"the reader's region holds the word being built, {word}, and the cursor's cell")
    page.key(WORD_KEYS[-1])
    game.wait_for_screen(reference["word"], area=STACK, what="the keyboard word stack")


def play_with_keys(game, reference, mouse_reference):
    page = game.page
    game.wait_for_screen(reference["menu"], what="the language menu without a mouse")
    check(True, "after the reload, without a mouse: the language menu is on the canvas")
    start_keyboard_game(game, reference)
    check(True, "keys built and submitted the word: its letters are in the stack")
    word = WORD[0]
    told = page.wait_for(f"TalmeroReader.text().includes(\"'{word}' accepted\") && TalmeroReader.text()",
                         timeout=3)
    check("Score: " in told and "Word: none" in told,
          f"the reader's region says the verdict, '{word}' accepted, and the score")
    game.wait_for_screen(mouse_reference["hall"], area=HALL_PROMPT, timeout=45, what="the second prompt")
    page.type("Bär")
    page.key("Enter")
    jorg = name_rows(mouse_reference["listing"], 1)[0]
    bar = name_rows(reference["listing"], 1)[0]
    deadline = time.monotonic() + 5
    while True:
        rows = name_rows(game.canvas(), 2)
        if sorted(map(str, rows)) == sorted(map(str, [jorg, bar])) or time.monotonic() > deadline:
            break
        time.sleep(0.1)
    check(sorted(map(str, rows)) == sorted(map(str, [jorg, bar])),
          "the listing holds the new name and, kept across the reload, the first game's")
    told = page.wait_for("TalmeroReader.text().includes('Bär') && TalmeroReader.text()", timeout=3)
    check("Jörg" in told and "Press any key to continue..." in told,
          "the reader's region holds the Hall of Fame's listing and its prompt")
    page.key("Enter")
    time.sleep(0.3)
    page.key("Escape")
    ended = page.wait_for("TalmeroPage.ended && !document.getElementById('ended').hidden && "
                          "[TalmeroPage.ended.exitCode, document.getElementById('ended-text').textContent]")
    check(ended == [0, "Thanks for playing."], "Esc at the prompt ended the game on the page")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True, help="the built page (build-web/site)")
    parser.add_argument("--game", required=True, help="the desktop game directory (build/game)")
    parser.add_argument("--port", type=int, default=0, help="the page server's port (0: any free one)")
    parser.add_argument("--shots", help="a directory for the browser's screenshots on failure")
    args = parser.parse_args()
    args.game = os.path.abspath(args.game)
    work = tempfile.mkdtemp(prefix="talmero-web-test-")
    server, address = start_server(os.path.abspath(args.site), args.port)
    try:
        choose_word(args.game)
        mouse_shots, mouse_log, desktop_hall = desktop_references(args.game, work, "mouse", [], mouse_steps())
        key_shots, _, _ = desktop_references(args.game, work, "keys", ["--no-mouse"], keyboard_steps())
        slide_shots, _, _ = desktop_references(args.game, work, "slide", [],
                                               slide_reference_steps())
        # The phone and the board of the day play beside the desktop-sized page, each in a browser
        # of its own.
        failures = []
        phone = threading.Thread(target=run_case, args=(phone_case, address,
                                                        (mouse_shots, slide_shots), failures,
                                                        args.shots))
        phone.start()
        import daily_cases  # noqa: E402  (it builds on this module)
        daily = threading.Thread(target=daily_cases.run, args=(sys.modules[__name__], address, args.game,
                                                                work, desktop_hall, failures, args.shots))
        daily.start()
        import server_cases  # noqa: E402  (it builds on this module)
        scores = threading.Thread(target=server_cases.run, args=(sys.modules[__name__], os.path.abspath(args.site), args.game, work,
                                                                  failures, args.shots))
        scores.start()
        run_case(desktop_cases, address, (mouse_shots, mouse_log, key_shots, desktop_hall, work),
                 failures, args.shots)
        phone.join()
        daily.join()
        scores.join()
        if not failures:
            # Then the page's storage and network failing, each case in a browser of its own.
            import storage_cases  # noqa: E402  (it builds on this module)
            storage_cases.run(sys.modules[__name__], address, args.game, work, mouse_shots,
                              key_shots, desktop_hall, failures, args.shots)
        if failures:
            raise failures[0]
        print("all browser checks passed", flush=True)
        return 0
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)


def run_case(case, address, references, failures, shots):
    browser = Browser()
    page = None
    try:
        page = browser.new_page(context=browser.call("Target.createBrowserContext")["browserContextId"])
        case(page, address, references)
    except Exception as failure:  # reported by the main thread
        failures.append(failure)
        traceback.print_exc()
        if page and shots:
            os.makedirs(shots, exist_ok=True)
            page.screenshot(os.path.join(shots, f"{case.__name__}.png"))
        if page:
            try:
                print("the page then:", page.evaluate("""JSON.stringify({
                    started: typeof Module !== 'undefined' && !!Module.calledRun,
                    ended: typeof TalmeroPage !== 'undefined' && TalmeroPage.ended,
                    output: typeof TalmeroPage !== 'undefined' && TalmeroPage.output, trace: TalmeroPage.trace,
                    loaded: performance.getEntriesByType('resource').map((e) =>
                        [e.name.split('/').pop(), Math.round(e.startTime), Math.round(e.responseEnd)])})"""),
                      flush=True)
                for event in page.browser.events:
                    if event.get("method") == "Runtime.exceptionThrown":
                        print("exception:", str(event["params"])[:800], flush=True)
            except Exception:
                pass
    finally:
        browser.close()


# Records what the page asks of Web Audio: frequencies (20 Hz and up) and volumes (below 1).
AUDIO_PROBE = """
window.toneLog = [];
const setValueAtTime = AudioParam.prototype.setValueAtTime;
AudioParam.prototype.setValueAtTime = function (value, time) {
  window.toneLog.push(value);
  return setValueAtTime.call(this, value, time);
};
"""


def check_tones(page):
    tones = page.evaluate("window.toneLog")
    check(1000 in [v for v in tones if v >= 20] and sum(1 for v in tones if 0 < v < 1) >= 10,
          "Web Audio sounded the speaker's 1000 Hz tone, switched on at least ten times")


def context_of(page):
    return page.browser.call("Target.getTargetInfo", {"targetId": page.target})["targetInfo"]["browserContextId"]


def load_hall_file(page, address, path):
    """A fresh page's "Load Hall of Fame…" with the file; returns when the page has restarted."""
    page.navigate(f"{address}?seed={SEED}")
    page.wait_for("typeof TalmeroPage !== 'undefined' && TalmeroPage.paints > 0")
    document = page.call("DOM.getDocument")["root"]["nodeId"]
    upload = page.call("DOM.querySelector", {"nodeId": document, "selector": "#upload"})["nodeId"]
    page.evaluate("window.beforeLoad = true")
    page.call("DOM.setFileInputFiles", {"nodeId": upload, "files": [path]})
    page.wait_for("typeof TalmeroPage !== 'undefined' && !window.beforeLoad && TalmeroPage.paints > 0")


def download(page, button, name, downloads):
    """Clicks the page's download button; the path of the file it saved (maybe missing), once there."""
    page.browser.call("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads,
                                                      "browserContextId": context_of(page)})
    page.evaluate(f"document.getElementById('{button}').click()")
    saved = os.path.join(downloads, name)
    deadline = time.monotonic() + 5
    while not os.path.exists(saved) and time.monotonic() < deadline:
        time.sleep(0.1)
    return saved


def move_hall_files(page, address, desktop_hall, work):
    """The page's buttons take the Hall of Fame file to the desktop and bring the desktop's in."""
    saved = download(page, "download", "TALMERO.HSC", os.path.join(work, "downloads"))
    kept = page.evaluate("Array.from(FS.readFile('/game/TALMERO.HSC'))")
    check(os.path.exists(saved) and list(open(saved, "rb").read()) == kept,
          "Download Hall of Fame saved the page's 21600-byte file")
    load_hall_file(page, address, desktop_hall)
    shown = page.evaluate("Array.from(FS.readFile('/game/TALMERO.HSC'))")
    check(shown == list(open(desktop_hall, "rb").read()),
          "Load Hall of Fame brought the desktop's file in: the page restarted with it")


def desktop_cases(page, address, references):
    mouse_shots, mouse_log, key_shots, desktop_hall, work = references
    page.call("Page.addScriptToEvaluateOnNewDocument", {"source": AUDIO_PROBE})
    page.call("Emulation.setDeviceMetricsOverride",
              {"width": 1000, "height": 760, "deviceScaleFactor": 1, "mobile": False})
    game = Game(page)
    page.navigate(f"{address}?seed={SEED}&clock={CLOCK}&speaker-log")
    page.wait_for("typeof TalmeroPage !== 'undefined' && TalmeroPage.paints > 0")
    check(help_shown(page) == [False, False], "with a mouse and no options the help names no slide and no typing")
    play_with_mouse(game, mouse_shots, mouse_log)
    page.navigate(f"{address}?seed={SEED}&clock={CLOCK}&no-mouse")
    page.wait_for("typeof TalmeroPage !== 'undefined' && TalmeroPage.paints > 0")
    play_with_keys(game, key_shots, mouse_shots)
    page.navigate(f"{address}?seed={SEED}&clock={CLOCK}&no-mouse&type-words")
    page.wait_for("typeof TalmeroPage !== 'undefined' && TalmeroPage.paints > 0")
    check(help_shown(page) == [False, True], "with ?type-words the help says how to type a word")
    play_by_typing(game, key_shots)
    move_hall_files(page, address, desktop_hall, work)
    page.navigate(f"{address}?display=ega")
    ended = page.wait_for("typeof TalmeroPage !== 'undefined' && TalmeroPage.ended && "
                          "!document.getElementById('ended').hidden && "
                          "[TalmeroPage.ended.exitCode, document.getElementById('ended-text').textContent]")
    check(ended == [1, "Your graphics system is not capable of the requiring resolution!"],
          "a fatal start ended the page's game with the game's own message")
    fitting_case(page, address)


def canvas_box(page):
    return page.evaluate("""(() => { const r = document.getElementById('screen').getBoundingClientRect();
        const s = document.getElementById('stage').getBoundingClientRect();
        return [r.left, r.top, r.width, r.height, s.height, innerWidth, innerHeight,
                document.getElementById('note').textContent]; })()""")


def phone_case(page, address, references):
    mouse_shots, slide_shots = references
    page.call("Emulation.setDeviceMetricsOverride",
              {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
    page.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    page.navigate(f"{address}?seed={SEED}&clock={CLOCK}")
    page.wait_for("typeof TalmeroPage !== 'undefined' && TalmeroPage.paints > 0")
    left, top, width, height, _, screen_width, _, _ = canvas_box(page)
    check(left == 0 and top == 0 and abs(width - screen_width) < 0.5 and abs(height - 0.75 * width) < 0.5,
          f"upright on a 390 x 844 phone the picture fills the screen's width: {width:.1f} x {height:.1f}")
    check(all(below_canvas(page, element) for element in ("key-enter", "keyboard", "help", "help-swipe")),
          "the touch buttons and the help sit below the picture")
    check(help_shown(page) == [True, False], "on a touch screen the help says how to slide across the letters")
    play_with_taps(Game(page), mouse_shots)
    page.navigate(f"{address}?seed={SEED}&clock={CLOCK}")
    page.wait_for("typeof TalmeroPage !== 'undefined' && TalmeroPage.paints > 0")
    play_by_sliding(Game(page), {"word": slide_shots["word"], "menu": mouse_shots["menu"]})


def fitting_case(page, address):
    """A desktop window's height filled, ?scale=N taken or refused with a word, a whole scale where
    it loses little, the pointer's place kept at each scale, and ?no-time-bar."""
    page.call("Emulation.setDeviceMetricsOverride",
              {"width": 1280, "height": 900, "deviceScaleFactor": 1, "mobile": False})
    for query, wanted in [("", None), ("&scale=2", None), ("&scale=1", 1.0)]:
        page.navigate(f"{address}?seed={SEED}{query}")
        page.wait_for("typeof TalmeroPage !== 'undefined' && TalmeroPage.paints > 0")
        _, _, width, height, stage, _, window_height, note = canvas_box(page)
        if wanted is None:
            check(abs(height - stage) < 1 and stage > window_height - 120 and below_canvas(page, "time"),
                  f"{query or 'no scale'} in a 1280 x 900 window: the picture fills its height, "
                  f"{width:.0f} x {height:.0f} of {stage:.0f}, the time bar under it")
            if query:
                check(note.startswith("?scale=2 does not fit this window"), f"the page says so: {note}")
        else:
            check(width == 640 and height == 480 and note == "", "?scale=1 is taken: 640 x 480")
    game = Game(page)
    page.call("Emulation.setDeviceMetricsOverride",
              {"width": 1400, "height": 1100, "deviceScaleFactor": 1, "mobile": False})
    page.navigate(f"{address}?seed={SEED}&no-time-bar")
    page.wait_for("typeof TalmeroPage !== 'undefined' && TalmeroPage.paints > 0")
    _, _, width, height, _, _, _, _ = canvas_box(page)
    check(width == 1280 and height == 960 and page.evaluate("document.getElementById('time').hidden"),
          f"1400 x 1100 takes the whole scale 2 ({width:.0f} x {height:.0f}); ?no-time-bar shows no bar")
    # The game's pointer, whose tip is a black pixel, where the host pointer is: on the backdrop.
    page.mouse("mouseMoved", *game.page_point(300, 300))
    deadline = time.monotonic() + 5
    while game.canvas()[300][300] != 0 and time.monotonic() < deadline:
        time.sleep(0.1)
    shown = game.canvas()
    check(shown[300][300] == 0 and shown[299][300] == BACKGROUND and shown[300][299] == BACKGROUND,
          "at scale 2 the game's pointer stands exactly under the host pointer")


if __name__ == "__main__":
    sys.exit(main())
