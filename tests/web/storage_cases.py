"""The page's storage and network failing, in headless Chromium: tabs of one browser that save one
Hall of Fame (and a tab that loads a file between their saves), a full storage quota, IndexedDB
refused, and a word list that cannot be fetched. Run by play_test.py after its own cases, with its
references and helpers (the module `play`).
"""
import json
import threading
import time

# The Hall of Fame as IndexedDB holds it: its size and the names of the first mode's places.
STORED_HALL = """(async () => {
    const db = await new Promise(r => { const q = indexedDB.open('talmero'); q.onsuccess = () => r(q.result); });
    const bytes = await new Promise(r => { const q = db.transaction('files').objectStore('files')
        .get('TALMERO.HSC'); q.onsuccess = () => r(q.result); });
    db.close();
    if (!bytes) return [0, []];
    const names = [];
    for (let k = 0; k < 100; ++k) {
      const score = bytes[4 * k] | bytes[4 * k + 1] << 8 | bytes[4 * k + 2] << 16 | bytes[4 * k + 3] << 24;
      if (score <= 0) break;
      const at = 1200 + 31 * k;
      names.push(Array.from(bytes.slice(at + 1, at + 1 + bytes[at]), (b) => String.fromCharCode(b)).join(''));
    }
    return [bytes.length, names];
})()"""

# IndexedDB refused as some private modes refuse it: the open throws.
REFUSE_PROBE = """
IDBFactory.prototype.open = function () {
  throw new DOMException('The user denied permission to access the database.', 'SecurityError');
};
"""

# The word lists' fetches fail while the test says so: as a 404, or as a server that is gone.
FETCH_PROBE = """
window.wordListsFail = '';
const realFetch = window.fetch;
window.fetch = function (resource) {
  const url = String((resource && resource.url) || resource);
  if (/words\\/TAL[^/]*\\.LEX$/.test(url) && window.wordListsFail === 'missing') {
    return Promise.resolve(new Response('', { status: 404, statusText: 'Not Found' }));
  }
  if (/words\\/TAL[^/]*\\.LEX$/.test(url) && window.wordListsFail === 'gone') {
    return Promise.reject(new TypeError('Failed to fetch'));
  }
  return realFetch.apply(this, arguments);
};
"""


def hall_names(record):
    """The names of the first mode's places of a table file's bytes, as STORED_HALL gives them."""
    names = []
    for k in range(100):
        if int.from_bytes(record[4 * k:4 * k + 4], "little", signed=True) <= 0:
            break
        at = 1200 + 31 * k
        names.append(record[at + 1:at + 1 + record[at]].decode("latin-1"))
    return names


def stored_hall(page, names, timeout=10):
    """Waits until IndexedDB holds a 21600-byte table of exactly these names; returns what it holds."""
    try:
        return page.wait_for(f"""(async () => {{ const [size, names] = await {STORED_HALL};
            return size === 21600 && JSON.stringify(names.slice().sort()) ===
                JSON.stringify({json.dumps(sorted(names))}) ? [size, names] : null; }})()""",
                             awaited=True, timeout=timeout)
    except TimeoutError:
        return page.evaluate(STORED_HALL, awaited=True)


def open_game(play, page, address, options="no-mouse"):
    page.navigate(f"{address}?seed={play.SEED}&clock={play.CLOCK}&{options}")
    page.wait_for("typeof TalmeroPage !== 'undefined' && TalmeroPage.paints > 0")
    return play.Game(page)


def enter_name(play, game, mouse_shots, name):
    game.wait_for_screen(mouse_shots["hall"], area=play.HALL_PROMPT, timeout=45,
                         what=f"the name prompt for {name}")
    game.page.type(name)
    game.page.key("Enter")


def from_modes_to_board(game, key_shots, what):
    """From the mode menu on the canvas: the first mode and Ready! with Enter, then the board."""
    game.wait_for_screen(key_shots["modes"], what=f"the mode menu {what}")
    game.page.key("Enter")
    time.sleep(0.2)
    game.page.key("Enter")
    game.wait_for_screen(key_shots["board"], area=(0, 0, 230, 480), what=f"the board {what}")


def listed_lines(play, rows):
    """How many of the listing's first lines hold the listing's ink in the name column."""
    return sum(any(c == 0 for row in line for c in row) for line in play.name_rows(rows, 4))


def tabs_case(page, address, references):
    """Three tabs play at once; two save one after the other, a fourth loads the desktop's file,
    then the third saves: every save starts from the table as it is stored."""
    play, key_shots, mouse_shots, desktop_hall = references
    context = play.context_of(page)
    tabs = [page] + [page.browser.new_page(context=context, new_window=True) for _ in range(2)]
    games = [open_game(play, tab, address) for tab in tabs]
    for game in games:
        game.wait_for_screen(key_shots["menu"], what="a tab's language menu")
        play.start_keyboard_game(game, key_shots)
    play.check(True, "three tabs of one browser play a game each, all begun before any saved")
    enter_name(play, games[0], mouse_shots, "Anna")
    held = stored_hall(page, ["Anna"])
    play.check(held == [21600, ["Anna"]], f"the first tab's entry is stored: {held}")
    enter_name(play, games[1], mouse_shots, "Bert")
    held = stored_hall(page, ["Anna", "Bert"])
    play.check(held is not None and sorted(held[1]) == ["Anna", "Bert"],
               f"the second tab's save kept the first tab's entry: {held}")
    lines = 0
    for _ in range(50):
        lines = listed_lines(play, games[1].canvas())
        if lines == 2:
            break
        time.sleep(0.1)
    play.check(lines == 2, f"the second tab's listing shows both entries: {lines} lines")
    loader = page.browser.new_page(context=context, new_window=True)
    play.load_hall_file(loader, address, desktop_hall)
    desktop = hall_names(open(desktop_hall, "rb").read())
    held = stored_hall(page, desktop)
    play.check(held is not None and sorted(held[1]) == sorted(desktop),
               f"a fourth tab loaded the desktop's Hall of Fame: {held}")
    enter_name(play, games[2], mouse_shots, "Cleo")
    held = stored_hall(page, desktop + ["Cleo"])
    play.check(held is not None and sorted(held[1]) == sorted(desktop + ["Cleo"]),
               f"the third tab's save went into the loaded table, which it did not overwrite: {held}")


def quota_case(page, address, references):
    """The browser's storage quota is full: the entry is said to be unsaved, as on the desktop."""
    play, key_shots, unsaved_shots = references
    origin = address.split("/")[0] + "//" + address.split("/")[2]
    page.call("Storage.overrideQuotaForOrigin", {"origin": origin, "quotaSize": 1})
    game = open_game(play, page, address)
    game.wait_for_screen(key_shots["menu"], what="the language menu with a full storage")
    play.start_keyboard_game(game, key_shots)
    enter_name(play, game, unsaved_shots, "Quinn")
    game.wait_for_screen(unsaved_shots["listing"], area=(play.NAME_COLUMN[0], 32, play.NAME_COLUMN[1], 48),
                         what="the listing")
    page.key("Enter")
    game.wait_for_screen(unsaved_shots["unsaved"], area=(0, 55, 640, 101),
                         what="the line about the unsaved entry")
    play.check(True, "with the storage full, the page says the entry could not be saved, as the desktop does")
    note = page.evaluate("document.getElementById('note').textContent")
    play.check("storage for this page is full" in note, f"the page's note says why: {note}")


def refused_and_fetch_case(page, address, references):
    """IndexedDB refused: the game plays and says in one line that it keeps nothing. Then, in a
    browser context of its own, a word list that cannot be fetched."""
    play, key_shots = references
    page.call("Page.addScriptToEvaluateOnNewDocument", {"source": REFUSE_PROBE})
    game = open_game(play, page, address)
    game.wait_for_screen(key_shots["menu"], what="the language menu without IndexedDB")
    note = page.wait_for("document.getElementById('note').textContent")
    play.check(note == "This browser refuses the page its storage (The user denied permission to access "
                       "the database.): you can play, but no Hall of Fame is kept.",
               f"without IndexedDB the page says so in one line: {note}")
    page.key("Enter")
    from_modes_to_board(game, key_shots, "without IndexedDB")
    play.check(True, "without IndexedDB the game plays")

    fetching = page.browser.new_page(context=page.browser.call("Target.createBrowserContext")["browserContextId"])
    fetching.call("Page.addScriptToEvaluateOnNewDocument", {"source": FETCH_PROBE})
    game = open_game(play, fetching, address)
    game.wait_for_screen(key_shots["menu"], what="the language menu")
    failed = ("!document.getElementById('fetch-failed').hidden && "
              "[document.getElementById('fetch-text').textContent, !document.getElementById('fetch-other').hidden]")
    for fault, said in [("missing", "the server answered 404 (Not Found)"),
                        ("gone", "the server could not be reached")]:
        fetching.evaluate(f"window.wordListsFail = '{fault}'")
        fetching.key("Enter")
        shown = fetching.wait_for(failed)
        play.check(shown == [f'A network failure: the word list "TALDEU.LEX" could not be fetched: {said}.', True],
                   f"a word list that is {fault} is said as a network failure with its name, with a retry: {shown[0]}")
        if fault == "missing":
            fetching.evaluate("document.getElementById('fetch-other').click()")
            fetching.wait_for("document.getElementById('fetch-failed').hidden")
            game.wait_for_screen(key_shots["menu"], what="the language menu after the failure")
    play.check(True, "the other choice went back to the language menu, where Enter chose the list again")
    fetching.evaluate("window.wordListsFail = ''; document.getElementById('fetch-retry').click()")
    from_modes_to_board(game, key_shots, "after the retry")
    ended = fetching.evaluate("TalmeroPage.ended")
    play.check(ended is None, "Retry fetched the list and the game plays")


def run(play, address, game_dir, work, mouse_shots, key_shots, desktop_hall, failures, shots):
    unsaved_shots, _, _ = play.desktop_references(
        game_dir, work, "unsaved", ["--no-mouse"],
        play.keyboard_steps("Quinn", ["key Enter", "wait 3", "screenshot unsaved.png"]),
        hall_read_only=True)
    unsaved_shots["hall"] = mouse_shots["hall"]
    cases = [(tabs_case, (play, key_shots, mouse_shots, desktop_hall)),
             (quota_case, (play, key_shots, unsaved_shots)),
             (refused_and_fetch_case, (play, key_shots))]
    threads = [threading.Thread(target=play.run_case, args=(case, address, references, failures, shots))
               for case, references in cases]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
