#!/usr/bin/env python3
"""Times whole programs from their start to their first painted window, paired and interleaved.

Usage: bench/ui/startup_paired.py [--runs 15] [--keep-home] [--all-pairs] PROGRAM [PROGRAM ...]

Each PROGRAM is a start-up probe (bench/ui/startup_probe_*): it writes one line, its processor
time in nanoseconds, once its first window has been painted, and the clock stops on that line.
Every round starts each program once, in a new random order, so that a shared machine's load
falls on all of them alike. The first program is the one measured; each other is a baseline,
and the ratio to it is taken round by round (the paired ratio), then summarised by its median
and its spread (the lowest and highest round, and the middle half).

Unless --keep-home is given, the programs run with a home, settings and state folder of their
own (empty), so that no recent files or recovery copies of the user's take part.
"""
import argparse
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(program, environment):
    start = time.perf_counter()
    process = subprocess.Popen([program], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               env=environment)
    line = process.stdout.readline()
    wall = time.perf_counter() - start
    process.stdout.close()
    if process.wait() != 0 or not line.strip():
        sys.exit(f"{program} failed")
    return wall * 1000.0, int(line) / 1e6


def spread(values):
    ordered = sorted(values)
    quartiles = statistics.quantiles(ordered, n=4) if len(ordered) > 1 else ordered * 3
    return (statistics.median(ordered), ordered[0], ordered[-1], quartiles[0], quartiles[2])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--keep-home", action="store_true")
    parser.add_argument("--all-pairs", action="store_true",
                        help="the ratio of each program to each one after it, not only the first's")
    parser.add_argument("programs", nargs="+")
    options = parser.parse_args()

    environment = dict(os.environ)
    home = None
    if not options.keep_home:
        home = tempfile.TemporaryDirectory(prefix="startup-paired-")
        for name, folder in (("HOME", ""), ("XDG_CONFIG_HOME", "config"),
                             ("XDG_STATE_HOME", "state"), ("XDG_CACHE_HOME", "cache")):
            path = os.path.join(home.name, folder)
            os.makedirs(path, exist_ok=True)
            environment[name] = path
    environment.setdefault("XDG_RUNTIME_DIR", tempfile.mkdtemp(prefix="startup-runtime-"))

    programs = options.programs
    # Programs are named by their file, or by their path when two share a file name.
    names = {p: os.path.basename(p) for p in programs}
    if len(set(names.values())) < len(programs):
        names = {p: os.path.relpath(p) for p in programs}
    for program in programs:  # once each, unmeasured: the libraries into the page cache
        run_once(program, environment)
    walls = {program: [] for program in programs}
    cpus = {program: [] for program in programs}
    for _ in range(options.runs):
        order = list(programs)
        random.shuffle(order)
        for program in order:
            wall, cpu = run_once(program, environment)
            walls[program].append(wall)
            cpus[program].append(cpu)

    print(f"{options.runs} rounds, each program once a round in random order; "
          "median [lowest to highest] (middle half), ms")
    print("| program | wall | processor |")
    print("|---|---|---|")
    for program in programs:
        w, c = spread(walls[program]), spread(cpus[program])
        print(f"| {names[program]} | {w[0]:.1f} [{w[1]:.1f} to {w[2]:.1f}] "
              f"({w[3]:.1f} to {w[4]:.1f}) | {c[0]:.1f} [{c[1]:.1f} to {c[2]:.1f}] |")
    pairs = [(programs[0], baseline) for baseline in programs[1:]]
    if options.all_pairs:
        pairs = [(a, b) for i, a in enumerate(programs) for b in programs[i + 1:]]
    for measured, baseline in pairs:
        for kind, figures in (("wall", walls), ("processor", cpus)):
            ratios = [a / b for a, b in zip(figures[measured], figures[baseline])]
            r = spread(ratios)
            of_medians = statistics.median(figures[measured]) / statistics.median(
                figures[baseline])
            print(f"{names[measured]} / {names[baseline]}, {kind}: "
                  f"paired {r[0]:.3f} [{r[1]:.3f} to {r[2]:.3f}] ({r[3]:.3f} to {r[4]:.3f}), "
                  f"of the medians {of_medians:.3f}")
    if home:
        home.cleanup()


if __name__ == "__main__":
    main()
