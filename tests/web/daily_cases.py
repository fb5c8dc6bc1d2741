"""The board of the day and the history on the page, in headless Chromium set to Tokyo's time zone:
the page deals the board that the desktop program, in UTC, deals for the same instant; its share
line says what the desktop's says of its own game, and the copy button puts it on the clipboard
beside a running countdown; the history's line is kept in IndexedDB and the day's record in the
page's files, where the desktop's talmero-verify finds it holds; after a reload the panel shows the
game's summary and chart, a desktop history loads into it, and ?stats prints it. Run by
play_test.py beside its own cases, with its helpers (the module `play`).
"""
import os
import re
import subprocess
import tempfile
import time
import traceback

from cdp import Browser

# One instant: 09:30 UTC on 2027-01-02, which is 18:30 in Tokyo.
DATE = "2027-01-02"
PAGE_CLOCK = DATE + "T18:30:00"
DESKTOP_CLOCK = DATE + "T09:30:00"
BOARD_AREA = (0, 0, 230, 480)
SHARE_HEADING = (0, 55, 640, 95)
RECORD = f"daily-{DATE}-EasyVex-TALDEU.rec"
NEXT_BOARD = re.compile(r"^The next board comes in (\d+):(\d\d):(\d\d), at midnight UTC\.$")

# The lines IndexedDB keeps of the history, in the order they were added.
KEPT_LINES = """(async () => {
    const db = await new Promise(r => { const q = indexedDB.open('talmero-history'); q.onsuccess = () => r(q.result); });
    const lines = await new Promise(r => { const q = db.transaction('lines').objectStore('lines').getAll();
        q.onsuccess = () => r(q.result); });
    db.close();
    return lines;
})()"""

# A file the page keeps in IndexedDB, as text.
KEPT_FILE = """(async (name) => {
    const db = await new Promise(r => { const q = indexedDB.open('talmero'); q.onsuccess = () => r(q.result); });
    const bytes = await new Promise(r => { const q = db.transaction('files').objectStore('files').get(name);
        q.onsuccess = () => r(q.result); });
    db.close();
    return bytes ? new TextDecoder().decode(bytes) : null;
})(%r)"""


def daily_steps(keys):
    steps = ["wait 2", "key Enter", "wait 3", "key Enter", "wait 3", "key Enter", "wait 3",
             "screenshot board.png"]
    steps += [f"key {KEY_NAMES[k]}" for k in keys]
    steps += ["wait 5", "screenshot word.png", "wait 900", "screenshot hall.png", "type Ute",
              "key Enter", "wait 3", "screenshot listing.png", "key Enter", "wait 3",
              "screenshot share.png", "key Enter"]
    return steps


KEY_NAMES = {"ArrowDown": "Down", "ArrowUp": "Up", "ArrowRight": "Right", "ArrowLeft": "Left",
             "Enter": "Enter"}


def first_score(hall):
    """The score of the first place of EasyVex in the Hall of Fame's bytes."""
    return int.from_bytes(bytes(hall[0:4]), "little", signed=True)


def without_score(line):
    return re.sub(r": \d+ points?, ", ": # points, ", line)


def run(play, address, game, work, desktop_hall, failures, shots):
    word, board, _, keys, _ = play.word_on_board(game, [f"--daily={DATE}"])
    print(f"the day's word: {word} on {' / '.join(' '.join(row) for row in board)}", flush=True)
    reference, _, hall = play.desktop_references(
        game, work, "daily", ["--no-mouse", "--daily"], daily_steps(keys), timing=[f"--clock={DESKTOP_CLOCK}"],
        environment=dict(os.environ, TZ="UTC0"))
    place = os.path.dirname(hall)
    desktop_line = open(os.path.join(place, "stdout.txt"), encoding="utf-8").read().split("\n")[0]
    desktop_score = first_score(open(hall, "rb").read())
    mouse_history = os.path.join(os.path.dirname(desktop_hall), "TALMERO.HIS")
    browser = Browser(environment=dict(os.environ, TZ="Asia/Tokyo"))
    page = None
    try:
        page = browser.new_page(context=browser.call("Target.createBrowserContext")["browserContextId"])
        daily_case(play, page, address, game, work, reference, desktop_line, desktop_score, word,
                   keys, mouse_history)
    except Exception as failure:  # reported by the main thread
        failures.append(failure)
        traceback.print_exc()
        if page and shots:
            os.makedirs(shots, exist_ok=True)
            page.screenshot(os.path.join(shots, "daily_case.png"))
    finally:
        browser.close()


def daily_case(play, page, address, game, work, reference, desktop_line, desktop_score, word, keys,
               desktop_history):
    check = play.check
    page.call("Emulation.setDeviceMetricsOverride",
              {"width": 1100, "height": 760, "deviceScaleFactor": 1, "mobile": False})
    page.call("Emulation.setFocusEmulationEnabled", {"enabled": True})
    context = play.context_of(page)
    page.browser.call("Browser.grantPermissions", {"origin": address.rstrip("/"), "browserContextId": context,
                                                   "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    play_daily(play, page, address, reference, keys)

    line = page.wait_for("document.getElementById('share-line').textContent")
    score = first_score(page.evaluate("Array.from(FS.readFile('/game/TALMERO.HSC'))"))
    total = re.search(r" of (\d+) words", desktop_line).group(1)
    check(line == f"Talmero {DATE} EasyVex Deutsch: {score} points, 1 of {total} words, longest {word}"
          and desktop_line == f"Talmero {DATE} EasyVex Deutsch: {desktop_score} points, 1 of {total} words, "
                              f"longest {word}",
          f"the page's share line is the desktop's for the same day, each with its own game's score: {line}")
    check(without_score(line) == without_score(desktop_line), "the two share lines agree but for the score")
    first = NEXT_BOARD.match(page.evaluate("document.getElementById('share-next').textContent"))
    check(first and first.group(1) == "14", "the countdown to midnight UTC is beside it: 14 hours and some")
    page.wait_for("document.getElementById('share-next').textContent !== %r" % first.group(0), timeout=3)
    check(True, "the countdown runs on")
    page.click(*play.button_center(page, "share-copy"))
    copied = page.wait_for("navigator.clipboard.readText()", awaited=True, timeout=5)
    check(copied == line, "Copy the result put the share line on the clipboard")
    page.key("Enter")
    ended = page.wait_for("TalmeroPage.ended && !document.getElementById('ended').hidden && "
                          "[TalmeroPage.ended.exitCode, document.getElementById('ended-text').textContent]")
    check(ended[0] == 0 and ended[1].startswith(line + "\nThe next board comes in "),
          "a key after the share screen ended the daily run, its two lines over the game")

    kept = page.wait_for(KEPT_LINES, awaited=True, timeout=5)
    fields = kept[0].split("\t")
    check(len(kept) == 1 and fields[0].startswith(DATE + "T09:30") and
          fields[1:9] == ["Deutsch", "TALDEU.LEX", "EasyVex", "daily " + DATE, str(score), "1", total, word],
          "the game's line is kept in IndexedDB, its time in UTC")
    record = page.wait_for(KEPT_FILE % RECORD, awaited=True, timeout=5)
    with tempfile.NamedTemporaryFile("w", suffix=".rec", delete=False) as saved:
        saved.write(record)
    verified = subprocess.run([os.path.join(game, "talmero-verify"), saved.name, "TALDEU.LEX"], cwd=game,
                              capture_output=True, text=True, timeout=60)
    os.unlink(saved.name)
    check(verified.returncode == 0 and f"the board of the day {DATE}): holds" in verified.stdout and
          f"1 word, {score} points" in verified.stdout,
          "the page's record of the day's game holds for the desktop's talmero-verify")

    page.navigate(f"{address}?seed={play.SEED}")
    page.wait_for("typeof TalmeroPage !== 'undefined' && TalmeroPage.paints > 0")
    summary = page.wait_for("document.querySelector('#history-summaries h3') && "
                            "[document.querySelector('#history-summaries h3').textContent, "
                            "document.querySelector('#history-summaries canvas').dataset.scores]")
    check(summary == ["Deutsch, EasyVex: 1 game", str(score)],
          "after a reload the panel shows the game's summary and its score in the chart")

    # A desktop history joins the page's: its new line, and neither the page's own nor a torn one.
    joined = os.path.join(work, "joined.HIS")
    with open(joined, "w", encoding="utf-8") as out:
        out.write(open(desktop_history, encoding="utf-8").read() + kept[0] + "\n" + kept[0][:30])
    document = page.call("DOM.getDocument")["root"]["nodeId"]
    upload = page.call("DOM.querySelector", {"nodeId": document, "selector": "#history-upload"})["nodeId"]
    page.call("DOM.setFileInputFiles", {"nodeId": upload, "files": [joined]})
    note = page.wait_for("document.getElementById('history-note').textContent")
    check(note == '"joined.HIS": 1 game added.', f"Load history added the one line the page lacked: {note}")
    check(page.wait_for("document.querySelector('#history-summaries h3').textContent === "
                        "'Deutsch, EasyVex: 2 games'") and
          page.wait_for(KEPT_LINES + ".then((lines) => lines.length === 2)", awaited=True, timeout=5),
          "the panel and IndexedDB hold both games")
    saved = play.download(page, "history-download", "TALMERO.HIS", os.path.join(work, "daily-downloads"))
    held = page.evaluate("new TextDecoder().decode(FS.readFile('/game/TALMERO.HIS'))")
    check(os.path.exists(saved) and open(saved, encoding="utf-8").read() == held and held.count("\n") == 2,
          "Download history saved the page's TALMERO.HIS, both games' lines")

    page.navigate(f"{address}?stats")
    stats = page.wait_for("typeof TalmeroPage !== 'undefined' && TalmeroPage.ended && "
                          "document.getElementById('ended-text').textContent")
    check(stats.startswith("History file: TALMERO.HIS\nThe history holds 2 games.") and
          "Deutsch, EasyVex: 2 games" in stats and "daily streak: 1 day" in stats,
          f"?stats prints the history's summary as the desktop does: {stats[:300]!r}")


def play_daily(play, page, address, reference, keys):
    game = play.Game(page)
    page.navigate(f"{address}?daily&no-mouse&clock={PAGE_CLOCK}")
    page.wait_for("typeof TalmeroPage !== 'undefined' && TalmeroPage.paints > 0")
    page.key("Enter")
    time.sleep(0.3)
    page.key("Enter")
    time.sleep(0.2)
    page.key("Enter")
    game.wait_for_screen(reference["board"], area=BOARD_AREA, what="the board of the day")
    play.check(True, "in Tokyo at 18:30 the page dealt the board the desktop deals in UTC at 09:30")
    for key in keys:
        page.key(key)
        time.sleep(0.03)
    game.wait_for_screen(reference["word"], area=play.STACK, what="the day's word in the stack")
    game.wait_for_screen(reference["hall"], area=play.HALL_PROMPT, timeout=45, what="the daily Hall of Fame")
    page.type("Ute")
    page.key("Enter")
    game.wait_for_screen(reference["listing"], area=(play.NAME_COLUMN[0], 32, play.NAME_COLUMN[1], 48),
                         what="the daily listing")
    page.key("Enter")
    game.wait_for_screen(reference["share"], area=SHARE_HEADING, what="the share screen")
    play.check(True, "after the listing the share screen came, in the game's own style")
