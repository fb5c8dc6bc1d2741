"""The page served by talmero-server, in headless Chromium: two players, each in a browser of its
own (a profile of its own), play the day's board with ?daily; the panel beside the game offers
each game with its share line and Hall of Fame name, sends it, and reads the rank, the percentile,
the players and the best of the board from the server; a name with markup is refused with the
server's reason and a name that would read as markup shows as text; a third page whose server
stopped says in one line that it cannot be reached, and its game ends as always. Run by
play_test.py beside its own cases, with its helpers (the module `play`).
"""
import os
import subprocess
import tempfile
import time
import traceback

from cdp import Browser

DATE = "2027-03-14"
CLOCK = DATE + "T12:00:00"
PANEL = """(() => {
  const text = (id) => document.getElementById(id).textContent;
  return {hidden: document.getElementById('server').hidden, line: text('server-line'),
          name: document.getElementById('server-name').value, status: text('server-status'),
          rank: text('server-rank'), bold: document.querySelectorAll('#server b').length,
          top: Array.from(document.querySelectorAll('#server-top li'), (li) =>
                 Array.from(li.children, (part) => part.textContent)),
          html: document.getElementById('server-top').innerHTML};
})()"""


SITE = [os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "build-web", "site")]



def click_send(play, page):
    """Clicks the panel's send button as a player does, scrolled to it first: under the game on a
    window of this size the panel may lie below the window's edge."""
    page.evaluate("document.getElementById('server-send').scrollIntoView({block: 'center'})")
    page.click(*play.button_center(page, "server-send"))

def start_score_server(game, work, name):
    """talmero-server on 127.0.0.1 and a free port with the page, the game's word lists and a
    SQLite file of its own, its clock at the test's noon; the process and its address."""
    folder = tempfile.mkdtemp(prefix=name + "-", dir=work)  # a database of its own, empty
    site = SITE[0]
    server = subprocess.Popen(
        [os.path.join(game, "talmero-server"), "--port=0", "--database=" + os.path.join(folder, "scores.sqlite"),
         "--site=" + os.path.abspath(site), "--lexicons=" + game, "--clock=" + CLOCK],
        stdout=subprocess.PIPE, stderr=open(os.path.join(folder, "server.log"), "w"), text=True)
    line = server.stdout.readline()
    assert "serving http://" in line, "talmero-server did not start: " + line
    return server, line.split()[-1]


def run(play, site, game, work, failures, shots):
    SITE[0] = site
    server, address = start_score_server(game, work, "scores")
    stopped, stopped_address = start_score_server(game, work, "stopped")
    browsers = [Browser(environment=dict(os.environ, TZ="UTC0")) for _ in range(3)]
    pages = []
    try:
        word, _, _, keys, _ = play.word_on_board(game, [f"--daily={DATE}"])
        pages = [browser.new_page() for browser in browsers]
        for page in pages:
            page.call("Emulation.setDeviceMetricsOverride",
                      {"width": 1100, "height": 760, "deviceScaleFactor": 1, "mobile": False})
            page.call("Emulation.setFocusEmulationEnabled", {"enabled": True})
        ute, bo, late = pages
        # The three games run side by side: Ute finds a word, Bo and the third none.
        start_game(ute, address, keys)
        start_game(bo, address, [])
        start_game(late, stopped_address, [])
        check = play.check
        check(all(page.evaluate("document.getElementById('server').hidden") for page in pages),
              "while the game is played the panel is hidden")
        stopped.terminate()
        stopped.wait(timeout=30)
        end_game(ute, "Ute")
        end_game(bo, None)
        end_game(late, None)

        panel = ute.wait_for(PANEL + ".line && " + PANEL)
        check(not panel["hidden"] and panel["line"].startswith(f"Talmero {DATE} EasyVex Deutsch: ") and
              f"1 of " in panel["line"] and panel["line"].endswith("longest " + word) and panel["name"] == "Ute",
              f"after the daily game the panel offers it with its share line and Hall of Fame name: {panel}")
        click_send(play, ute)
        panel = ute.wait_for(PANEL + ".rank && " + PANEL, timeout=15)
        check(panel["status"] == "The game is accepted." and
              panel["rank"].startswith("Rank 1 of 1 player, percentile 100.0, ") and
              panel["top"] == [["1.", "Ute", panel["rank"].split(", ")[2].split()[0]]],
              f"Ute's game is accepted and ranked first of one: {panel}")

        panel = bo.wait_for(PANEL + ".line && " + PANEL)
        check(panel["name"] == "Anonymous", "a game without a Hall of Fame entry is offered as Anonymous")
        bo.evaluate("document.getElementById('server-name').value = '<b>x</b>'")
        click_send(play, bo)
        panel = bo.wait_for(PANEL + ".status.startsWith('The server refused') && " + PANEL, timeout=15)
        check("markup" in panel["status"] and panel["bold"] == 0,
              f"a name with markup is refused with the server's reason, shown as text: {panel['status']}")
        # "&lt" without its semicolon is text to the server, and markup to innerHTML ("<").
        bo.evaluate("document.getElementById('server-name').value = 'Bo &lt 3'")
        click_send(play, bo)
        panel = bo.wait_for(PANEL + ".status === 'The game is accepted.' && " + PANEL, timeout=15)
        check(panel["rank"] == "Rank 2 of 2 players, percentile 50.0, 0 points." and len(panel["top"]) == 2 and
              panel["top"][0][1] == "Ute" and panel["top"][1] == ["2.", "Bo &lt 3", "0"] and
              "&amp;lt 3" in panel["html"],
              f"Bo's game ranks second of two, the best of the board read, the name as text: {panel['top']}")
        check(bo.evaluate("new Promise((done) => { const q = indexedDB.open('talmero-server'); "
                          "q.onsuccess = () => q.result.transaction('player').objectStore('player').get('key')"
                          ".onsuccess = (e) => done(/^[0-9a-f]{32}$/.test(e.target.result)); })", awaited=True),
              "the player's key is kept in IndexedDB, 32 hex digits")
        # Bo's second page of the same browser keeps the key: Ute's own ranking is Ute's.
        ranking = ute.evaluate("fetch('/api/daily/%s/TALDEU/EasyVex/ranking?around=' + TalmeroServer.key)"
                               ".then((r) => r.json())" % DATE, awaited=True)
        check(ranking["rank"] == 1 and ranking["players"] == 2, "the server ranks Ute first of two by Ute's key")

        panel = late.wait_for(PANEL + ".status && " + PANEL, timeout=15)
        check(panel["status"] == "The score server cannot be reached: no connection; the game can be sent when it can." and
              "\n" not in panel["status"],
              f"with its server stopped the panel says so in one line: {panel['status']}")
        click_send(play, late)
        panel = late.wait_for(PANEL + ".status.endsWith('not sent.') && " + PANEL, timeout=15)
        check(panel["status"] == "The score server cannot be reached: no connection; the game was not sent.",
              f"sending it then says the same, in one line: {panel['status']}")
        late.key("Enter")
        ended = late.wait_for("TalmeroPage.ended && [TalmeroPage.ended.exitCode, "
                              "document.getElementById('ended-text').textContent]")
        check(ended[0] == 0 and ended[1].startswith(f"Talmero {DATE} EasyVex Deutsch: 0 points"),
              "and the game went on to its end as always")
        ute.key("Enter")
        check(ute.wait_for("TalmeroPage.ended && TalmeroPage.ended.exitCode === 0"),
              "the sent game's run ends with its key as always")
        # The page sends to its own origin: --server is the desktop's.
        bo.navigate(f"{address}?daily&server=http://127.0.0.1:1")
        ended = bo.wait_for("typeof TalmeroPage !== 'undefined' && TalmeroPage.ended && "
                            "[TalmeroPage.ended.exitCode, document.getElementById('ended-text').textContent]")
        check(ended == [2, 'The option "server" belongs to the desktop program, not to the page.'],
              f"?server is refused on the page: {ended}")
    except Exception as failure:  # reported by the main thread
        failures.append(failure)
        traceback.print_exc()
        if shots:
            os.makedirs(shots, exist_ok=True)
            for n, page in enumerate(pages):
                page.screenshot(os.path.join(shots, f"server_case_{n}.png"))
    finally:
        for browser in browsers:
            browser.close()
        for process in (server, stopped):
            if process.poll() is None:
                process.terminate()
                process.wait(timeout=30)


def start_game(page, address, keys):
    """The day's board in German EasyVex with the keyboard, the keys played on it."""
    page.navigate(f"{address}?daily&no-mouse&clock={CLOCK}")
    page.wait_for("typeof TalmeroPage !== 'undefined' && TalmeroPage.paints > 0")
    for pause in (0.3, 0.3, 0.2):
        page.key("Enter")
        time.sleep(pause)
    page.wait_for("FS.stat('/game/TALDEU.LEX').size > 100000")  # the word list came
    time.sleep(0.3)
    for key in keys:
        page.key(key)
        time.sleep(0.03)


def end_game(page, name):
    """After the time ran out (the history's line is the sign): the Hall of Fame's name when the
    game entered it, the listing, and the share screen, where the run waits for a key."""
    page.wait_for("TalmeroHistory.lines === 1", timeout=60)
    time.sleep(0.5)
    if name:
        page.type(name)
    page.key("Enter")
    time.sleep(0.5)
    page.key("Enter")
    page.wait_for("!document.getElementById('share').hidden")
