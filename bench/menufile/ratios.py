#!/usr/bin/env python3
"""Prints the menu file benchmark's ratios from its JSON output.

Usage: menufile_bench --benchmark_out=result.json --benchmark_out_format=json
       bench/menufile/ratios.py result.json
"""
import json
import sys
from collections import defaultdict

SHAPES = ["flat", "bushy", "chain"]
SIZES = [1000, 10000, 100000, 1000000]
COMPARISONS = [
    ("export in memory / copy", "Export/memory", "Export/copy_baseline"),
    ("least possible writer (one visit and one row per node) / copy",
     "Export/visit_baseline", "Export/copy_baseline"),
    ("import in memory / split into views", "Import/memory", "Import/split_baseline"),
    ("import in memory / split into strings", "Import/memory", "Import/split_strings_baseline"),
]
PARENT_ORDERS = ["alternating", "random"]
SCALED = ["Export/memory", "Export/file", "Export/check", "Import/memory", "Import/file"]
PARSE_SHAPES = ["flat", "bushy"]
PARSE_SIZES = [255, 100000]


def main(path):
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    # With repetitions, take the median; otherwise the single run.
    times = defaultdict(dict)
    counters = {}
    largest = {}
    parse = defaultdict(dict)
    for run in runs:
        if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
            continue
        name = run["run_name"] if "run_name" in run else run["name"]
        parts = name.split("/")
        if parts[0] == "Export255":
            largest[parts[1]] = run["real_time"]
            continue
        if parts[0] == "Parse":
            parse[(parts[2], int(parts[3]))][parts[1]] = run["real_time"]
            continue
        op, shape, size = "/".join(parts[:2]), parts[2], int(parts[3])
        times[(op, shape)][size] = run["real_time"]
        if "bytes_per_item_over_file" in run:
            counters[shape] = run

    print("Ratios in the same run (lower is better):")
    for label, op, base in COMPARISONS:
        print(f"  {label}")
        for shape in SHAPES:
            cells = []
            for size in SIZES:
                a, b = times[(op, shape)].get(size), times[(base, shape)].get(size)
                cells.append(f"{size:>8}: {a / b:5.2f}x" if a and b else f"{size:>8}:   n/a")
            print(f"    {shape:<6}" + "".join(cells))

    if parse:
        print("The reader / a minimal reader written by hand into the same tree (target <= 1.3):")
        for shape in PARSE_SHAPES:
            cells = []
            for size in PARSE_SIZES:
                pair = parse.get((shape, size), {})
                a, b = pair.get("reader"), pair.get("handwritten_baseline")
                cells.append(f"{size:>8}: {a / b:5.2f}x" if a and b else f"{size:>8}:   n/a")
            print(f"    {shape:<6}" + "".join(cells))

    if "previous_writer" in largest:
        print("Export of the largest menu (255 rows) against the writer it replaced (target <= 2):")
        for writer, time in sorted(largest.items()):
            if writer != "previous_writer":
                print(f"    {writer:<10} {time / largest['previous_writer']:5.2f}x")

    print("Import of rows whose parents lie far apart / the same rows under the root "
          "(target <= 3):")
    base = times[("Import/parents", "root")]
    for order in PARENT_ORDERS:
        t = times[("Import/parents", order)]
        cells = [f"{size:>8}: {t[size] / base[size]:5.2f}x" if size in t and size in base
                 else f"{size:>8}:   n/a" for size in SIZES if size in base or size in t]
        print(f"    {order:<12}" + "".join(cells))

    print("Save of the largest menu Export accepts (255 rows) / a bare temporary file "
          "renamed into place:")
    for shape in SHAPES:
        a, b = times[("Save/atomic", shape)].get(255), times[("Save/rename_baseline", shape)].get(255)
        if a and b:
            print(f"    {shape:<6} {a / b:5.2f}x")

    print("Growth: time for 10x the items, over the time for the items (target <= 12):")
    for op in SCALED:
        print(f"  {op}")
        for shape in SHAPES:
            t = times[(op, shape)]
            cells = []
            for small, large in zip(SIZES, SIZES[1:]):
                if small in t and large in t:
                    cells.append(f"{small:>7}->{large:<7} {t[large] / t[small]:5.2f}")
            print(f"    {shape:<6}" + "  ".join(cells))

    if counters:
        print("Peak memory of a 1,000,000-item import, over the file's size:")
        for shape in SHAPES:
            run = counters.get(shape)
            if run:
                print(f"    {shape:<6} file {run['file_bytes'] / 1e6:7.1f} MB, peak rise "
                      f"{run['peak_rise_bytes'] / 1e6:7.1f} MB, "
                      f"{run['bytes_per_item_over_file']:6.1f} bytes per item over the file")


if __name__ == "__main__":
    main(sys.argv[1])
