#!/usr/bin/env python3
"""talmero --stats on a history of 10,000 games, the whole program timed beside talmero --version.

The history is made here (docs/HISTORY.md: tab-separated fields closed by their CRC-32): games of
three languages in all three modes over a year and a half, a daily game most days. Each round runs
--stats, then --version (the floor: the program's start and end alone), in turn, and the figures
are the medians of their wall times. The answer must come within 50 ms:

    bench/stats_bench.py build/game/talmero [--games 10000] [--rounds 41]
"""
import argparse
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time
import zlib

LANGUAGES = [("English", "TALENG.LEX"), ("Deutsch", "TALDEU.LEX"), ("Español", "TALESP.LEX")]
MODES = ["EasyVex", "WordVex", "BagoVex"]
WORDS = ["PLANTED", "STONE", "TREAD", "ÄPFEL", "CANCIÓN", "AB", "-"]


def history_line(rng, second, daily):
    language, word_list = rng.choice(LANGUAGES)
    found = rng.randrange(0, 60)
    stamp = time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime(second))
    board = "daily " + stamp[:10] if daily else "seed %d game %d" % (rng.randrange(2 ** 32),
                                                                      rng.randrange(1, 9))
    fields = "\t".join([stamp, language, word_list, rng.choice(MODES), board,
                        str(rng.randrange(0, 5000)), str(found), str(found + rng.randrange(0, 400)),
                        rng.choice(WORDS)])
    return "%s\t%08x\n" % (fields, zlib.crc32(fields.encode()))


def write_history(directory, games):
    rng = random.Random(21)
    start = 1767225600  # 2026-01-01 00:00 UTC
    step = 86400 * 540 // games
    with open(os.path.join(directory, "TALMERO.HIS"), "w", encoding="utf-8") as history:
        for n in range(games):
            history.write(history_line(rng, start + n * step, rng.random() < 0.3))


def wall_ms(command):
    began = time.perf_counter()
    done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    elapsed = (time.perf_counter() - began) * 1000
    if done.returncode != 0:
        sys.exit("%s failed: %s" % (" ".join(command), done.stderr.decode()))
    return elapsed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("talmero", help="the talmero program")
    parser.add_argument("--games", type=int, default=10000)
    parser.add_argument("--rounds", type=int, default=41)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="talmero-stats-bench-") as directory:
        write_history(directory, args.games)
        stats = [args.talmero, "--stats", "--game-dir=" + directory, "--clock=2027-06-24T12:00:00"]
        version = [args.talmero, "--version"]
        lines = subprocess.run(stats, capture_output=True, text=True).stdout.splitlines()
        print("\n".join(lines[:3]))
        wall_ms(stats)  # a warm-up of each: the program and the file in the page cache
        wall_ms(version)
        taken = {"stats": [], "version": []}
        for _ in range(args.rounds):
            taken["stats"].append(wall_ms(stats))
            taken["version"].append(wall_ms(version))
    median = {name: statistics.median(times) for name, times in taken.items()}
    print("%d rounds, medians of the whole program's wall time:" % args.rounds)
    print("  --stats on %d games: %.1f ms (%.1f to %.1f)" % (args.games, median["stats"],
                                                           min(taken["stats"]), max(taken["stats"])))
    print("  --version:           %.1f ms (%.1f to %.1f)" % (median["version"],
                                                           min(taken["version"]),
                                                           max(taken["version"])))
    print("  --stats beyond the start: %.1f ms; within 50 ms: %s" % (
        median["stats"] - median["version"], "yes" if median["stats"] <= 50 else "NO"))
    return 0 if median["stats"] <= 50 else 1


if __name__ == "__main__":
    sys.exit(main())
