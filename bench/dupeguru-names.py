#!/usr/bin/env python3
"""Times dupeGuru's word matcher (Debian package dupeguru) on a names file, one name a line.

Usage: /usr/bin/python3 bench/dupeguru-names.py NAMES_FILE [PERCENT]
PERCENT (80 by default) is getmatches' min_match_percentage; other settings are its defaults.
Prints the names, the matches and the seconds getmatches took, on stdout.
"""
import sys
import time

sys.path.insert(0, "/usr/share/dupeguru")
from core import engine  # noqa: E402


class Named:
    def __init__(self, name):
        self.name = name


def main():
    path = sys.argv[1]
    percent = int(sys.argv[2]) if len(sys.argv) > 2 else 80
    with open(path, encoding="utf-8", errors="surrogateescape") as names:
        objects = [Named(line.rstrip("\n")) for line in names]
    start = time.process_time()
    wall = time.perf_counter()
    matches = engine.getmatches(objects, min_match_percentage=percent)
    print(f"names: {len(objects)}")
    print(f"matches: {len(matches)}")
    print(f"getmatches_s: {time.perf_counter() - wall:.3f}")
    print(f"getmatches_cpu_s: {time.process_time() - start:.3f}")


main()
