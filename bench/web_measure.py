#!/usr/bin/env python3
"""Measures the page beside its yardsticks, side by side in one run, in headless Chromium over the
DevTools protocol with the pages served from 127.0.0.1: what a first game downloads; the first
frame after the load against a blank canvas page (bench/pages/blank.html), load by load in turn; the
first key after the load against the later keys; and the processor time of the idle page (the
language menu) against a page that runs only the same 18.2 Hz timer (bench/pages/timer.html), each
in a browser of its own over the same seconds. Prints each figure and its ratio.

    bench/web_measure.py [--site build-web/site] [--loads 9] [--idle-seconds 20] [--idle-rounds 3]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.join(HERE, "..")
sys.path.insert(0, os.path.join(TOP, "tests", "web"))
from cdp import Browser, Page  # noqa: E402

TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")
SHOWN = "typeof TalmeroPage !== 'undefined' && TalmeroPage.paints > 0"


def cpu_seconds(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS_PER_SECOND


def parent_of(pid):
    return int(open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()[1])


def family(root):
    """The browser's process and all its descendants."""
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                parents[int(entry)] = parent_of(entry)
            except OSError:
                pass
    pids = {root}
    grew = True
    while grew:
        grew = False
        for pid, parent in parents.items():
            if parent in pids and pid not in pids:
                pids.add(pid)
                grew = True
    return pids


def renderers(browser):
    found = []
    for pid in family(browser.process.pid):
        try:
            if b"--type=renderer" in open(f"/proc/{pid}/cmdline", "rb").read():
                found.append(pid)
        except OSError:
            pass
    return found


def serve(site):
    """The page's files and the yardsticks in one directory, served as the page is."""
    root = tempfile.mkdtemp(prefix="talmero-bench-")
    for name in os.listdir(site):
        os.symlink(os.path.join(os.path.abspath(site), name), os.path.join(root, name))
    for name in ("blank.html", "timer.html"):
        shutil.copy(os.path.join(HERE, "pages", name), os.path.join(root, name))
    server = subprocess.Popen([sys.executable, os.path.join(TOP, "scripts", "web_server.py"), root,
                               "--port=0", "--quiet"], stdout=subprocess.PIPE, text=True)
    address = server.stdout.readline().split()[-1]
    return server, address, root


def median_ratio(pairs):
    return statistics.median(a / b for a, b in pairs)


def first_game_download(browser, address):
    """Bytes over the wire (compressed as served) for the page, its code and the German list."""
    page = browser.new_page()
    page.call("Network.enable")
    page.call("Network.setCacheDisabled", {"cacheDisabled": True})
    browser.events.clear()
    page.navigate(address)
    page.wait_for(SHOWN)
    box = page.evaluate("(() => { const r = document.getElementById('screen').getBoundingClientRect();"
                        " return [r.left, r.top, r.width / 640]; })()")
    page.click(box[0] + 50 * box[2], box[1] + 75 * box[2])
    page.wait_for("TalmeroPage.paints > 2", timeout=10)
    time.sleep(0.5)
    page.evaluate("1")  # collects the events that came meanwhile
    urls = {}
    total = 0
    for event in browser.events:
        if event.get("method") == "Network.responseReceived":
            urls[event["params"]["requestId"]] = event["params"]["response"]["url"]
        if event.get("method") == "Network.loadingFinished":
            size = event["params"]["encodedDataLength"]
            total += size
            print(f"  {size:9d}  {urls.get(event['params']['requestId'], '?')}")
    print(f"download for a first game (German, the second largest list): {total} bytes "
          f"({total / 1048576:.2f} MiB)")
    page.call("Target.closeTarget", {"targetId": page.target})


def first_frame_of(browser, url, ready):
    """Milliseconds from the navigation to the frame after the first paint, nothing cached."""
    context = browser.call("Target.createBrowserContext")["browserContextId"]
    page = browser.new_page(context=context)
    page.call("Network.enable")
    page.call("Network.setCacheDisabled", {"cacheDisabled": True})
    page.navigate(url)
    shown = page.wait_for(ready)
    page.call("Target.closeTarget", {"targetId": page.target})
    browser.call("Target.disposeBrowserContext", {"browserContextId": context})
    return shown


def first_frame(browser, address, loads):
    pairs = []
    for _ in range(loads):
        game = first_frame_of(browser, address,
                              "typeof TalmeroPage !== 'undefined' && TalmeroPage.firstFrameAt")
        blank = first_frame_of(browser, address + "blank.html", "window.firstFrameAt")
        pairs.append((game, blank))
    games = [a for a, _ in pairs]
    blanks = [b for _, b in pairs]
    print(f"load to first frame, nothing cached, {loads} loads each in turn: the page median "
          f"{statistics.median(games):.0f} ms (max {max(games):.0f}), a blank canvas page "
          f"{statistics.median(blanks):.0f} ms (max {max(blanks):.0f}): ratio {median_ratio(pairs):.2f}")


KEY_PROBE = """(() => {
    window.keyTimes = [];
    document.addEventListener('keydown', (e) => { window.keyAt = e.timeStamp; }, true);
    const paint = TalmeroPage.paint;
    TalmeroPage.paint = function () {
      paint.apply(this, arguments);
      if (window.keyAt === undefined) return;
      const at = performance.now(), key = window.keyAt;
      window.keyAt = undefined;
      requestAnimationFrame(() => window.keyTimes.push([at - key, performance.now() - key]));
    };
})()"""


def key_times(browser, address, loads, presses):
    """From a key event's time stamp to the canvas painted with its change, and to the next frame:
    the first key after each load, and the keys after it."""
    first, later = [], []
    for _ in range(loads):
        context = browser.call("Target.createBrowserContext")["browserContextId"]
        page = browser.new_page(context=context)
        page.navigate(address + "?no-mouse")
        page.wait_for(SHOWN)
        time.sleep(0.5)
        page.evaluate(KEY_PROBE)
        for n in range(presses):
            page.key("ArrowDown" if n % 2 == 0 else "ArrowUp")
            page.wait_for(f"window.keyTimes.length > {n}", timeout=5)
            time.sleep(0.15)
        times = page.evaluate("window.keyTimes")
        first.append(times[0])
        later.extend(times[1:])
        page.call("Target.closeTarget", {"targetId": page.target})
        browser.call("Target.disposeBrowserContext", {"browserContextId": context})
    for what, n in (("painted", 0), ("next frame", 1)):
        a = statistics.median(t[n] for t in first)
        b = statistics.median(t[n] for t in later)
        print(f"key to {what}: the first key after the load median {a:.1f} ms (max "
              f"{max(t[n] for t in first):.1f}, {loads} loads), later keys median {b:.1f} ms (max "
              f"{max(t[n] for t in later):.1f}, {len(later)} keys): ratio {a / b:.2f}")


def page_alone(url, ready):
    """A browser whose only tab shows the page."""
    browser = Browser()
    target = next(t["targetId"] for t in browser.call("Target.getTargets")["targetInfos"]
                  if t["type"] == "page")
    session = browser.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
    page = Page(browser, session, target)
    page.navigate(url)
    page.wait_for(ready)
    return browser


def idle_cpu(address, seconds, rounds):
    """The game at its language menu and the timer-only page, each in a browser of its own, measured
    over the same seconds: their renderers' processor time."""
    browsers = [page_alone(address, SHOWN), page_alone(address + "timer.html", "window.firstFrameAt")]
    try:
        time.sleep(3)
        pairs = []
        for _ in range(rounds):
            pids = [renderers(b) for b in browsers]
            before = [sum(cpu_seconds(p) for p in group) for group in pids]
            start = time.monotonic()
            time.sleep(seconds)
            elapsed = time.monotonic() - start
            after = [sum(cpu_seconds(p) for p in group) for group in pids]
            pairs.append(tuple(100 * (a - b) / elapsed for a, b in zip(after, before)))
        game = statistics.median(a for a, _ in pairs)
        timer = statistics.median(b for _, b in pairs)
        print(f"idle, {rounds} x {seconds} s side by side: the page's renderer at its language menu "
              f"{game:.2f} % of a core, the timer-only page's {timer:.2f} %: ratio "
              f"{sum(a for a, _ in pairs) / sum(b for _, b in pairs):.2f} "
              f"(rounds: {', '.join(f'{a:.2f}/{b:.2f}' for a, b in pairs)})")
    finally:
        for browser in browsers:
            browser.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", default=os.path.join(TOP, "build-web", "site"))
    parser.add_argument("--loads", type=int, default=9)
    parser.add_argument("--presses", type=int, default=12)
    parser.add_argument("--idle-seconds", type=int, default=20)
    parser.add_argument("--idle-rounds", type=int, default=3)
    args = parser.parse_args()
    server, address, root = serve(args.site)
    try:
        browser = Browser()
        try:
            first_game_download(browser, address)
            first_frame(browser, address, args.loads)
            key_times(browser, address, args.loads, args.presses)
        finally:
            browser.close()
        idle_cpu(address, args.idle_seconds, args.idle_rounds)
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(root, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
