#!/usr/bin/env python3
"""Measures the page by hand: what a first game downloads, the time to the first frame, a key's way
to the canvas, and the page's processor time at an idle menu. Serve build-web/site first."""
import argparse
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from cdp import Browser, Page  # noqa: E402

TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")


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


def first_game_download(browser, address):
    """Bytes over the wire (compressed as served) for the page, its code and the German list."""
    page = browser.new_page()
    page.call("Network.enable")
    page.call("Network.setCacheDisabled", {"cacheDisabled": True})
    browser.events.clear()
    page.navigate(address)
    page.wait_for("typeof TalmeroPage !== 'undefined' && TalmeroPage.paints > 0")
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


def first_frame(browser, address, runs):
    times = []
    for _ in range(runs):
        context = browser.call("Target.createBrowserContext")["browserContextId"]
        page = browser.new_page(context=context)
        page.call("Network.enable")
        page.call("Network.setCacheDisabled", {"cacheDisabled": True})
        page.navigate(address)
        times.append(page.wait_for("typeof TalmeroPage !== 'undefined' && TalmeroPage.firstPaintAt"))
        page.call("Target.closeTarget", {"targetId": page.target})
        browser.call("Target.disposeBrowserContext", {"browserContextId": context})
    print(f"load to first frame, nothing cached, {runs} loads: median {statistics.median(times):.0f} ms, "
          f"max {max(times):.0f} ms")


def key_to_canvas(browser, address, presses):
    """From the key event's time stamp to the frame after the canvas was painted."""
    page = browser.new_page()
    page.navigate(address + "?no-mouse")
    page.wait_for("typeof TalmeroPage !== 'undefined' && TalmeroPage.paints > 0")
    time.sleep(0.5)
    page.evaluate("""(() => {
        document.addEventListener('keydown', (e) => { window.keyAt = e.timeStamp; }, true);
        const paint = TalmeroPage.paint;
        TalmeroPage.paint = function () {
          paint.apply(this, arguments);
          const at = performance.now();
          requestAnimationFrame(() => { window.shownAt = performance.now(); window.paintedAt = at; });
        };
    })()""")
    painted = []
    shown = []
    for n in range(presses):
        page.evaluate("window.shownAt = 0")
        page.key("ArrowDown" if n % 2 == 0 else "ArrowUp")
        page.wait_for("window.shownAt > 0", timeout=5)
        painted.append(page.evaluate("window.paintedAt - window.keyAt"))
        shown.append(page.evaluate("window.shownAt - window.keyAt"))
        time.sleep(0.1)
    print(f"key press to painted canvas, {presses} presses: median {statistics.median(painted):.1f} ms, "
          f"max {max(painted):.1f} ms; to the next frame: median {statistics.median(shown):.1f} ms, "
          f"max {max(shown):.1f} ms")
    page.call("Target.closeTarget", {"targetId": page.target})


def idle_cpu(address, seconds):
    """In a browser of its own, whose only tab shows the page: the renderers' processor time."""
    browser = Browser()
    try:
        target = next(t["targetId"] for t in browser.call("Target.getTargets")["targetInfos"]
                      if t["type"] == "page")
        session = browser.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(browser, session, target)
        page.navigate(address)
        page.wait_for("typeof TalmeroPage !== 'undefined' && TalmeroPage.paints > 0")
        time.sleep(3)
        pids = renderers(browser)
        everything = family(browser.process.pid)
        before = {pid: cpu_seconds(pid) for pid in everything}
        start = time.monotonic()
        time.sleep(seconds)
        elapsed = time.monotonic() - start
        used = {pid: cpu_seconds(pid) - before[pid] for pid in everything if os.path.exists(f"/proc/{pid}")}
        renderer = sum(used[pid] for pid in pids if pid in used)
        print(f"idle language menu, {seconds} s: the renderer{'s' if len(pids) > 1 else ''} "
              f"{100 * renderer / elapsed:.2f} % of a core, all of Chromium's processes "
              f"{100 * sum(used.values()) / elapsed:.2f} %")
    finally:
        browser.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("address", help="where the page is served, e.g. http://127.0.0.1:8080/")
    parser.add_argument("--idle-seconds", type=int, default=20)
    args = parser.parse_args()
    browser = Browser()
    try:
        first_game_download(browser, args.address)
        first_frame(browser, args.address, 7)
        key_to_canvas(browser, args.address, 20)
    finally:
        browser.close()
    idle_cpu(args.address, args.idle_seconds)
    return 0


if __name__ == "__main__":
    sys.exit(main())
