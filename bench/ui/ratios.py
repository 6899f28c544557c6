#!/usr/bin/env python3
"""Prints the window benchmark's interactions at 255 and 100,000 items as a table.

Usage: window_bench --benchmark_out=result.json --benchmark_out_format=json
       bench/ui/ratios.py result.json

Each row gives the median processor time of the main thread (the wall time in brackets: on a
shared machine it also holds the time spent waiting for a core), and the ratio of the large
menu's figure to the small one's. Targets: at most 2x for select, keystroke, Move Up and the
undo and redo of a keystroke; under 16 ms for everything at 100,000 items.
"""
import json
import re
import sys

SMALL, LARGE = 255, 100000
RATIO_TARGETS = {"Select/do", "Keystroke/do", "Keystroke/undo", "Keystroke/redo", "MoveUp/do"}
BUDGET_MS = 16.0


def main(path):
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    figures = {}
    order = []
    for run in runs:
        if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
            continue
        name = run.get("run_name", run["name"])
        scale = {"us": 1e-3, "ms": 1.0, "ns": 1e-6}[run.get("time_unit", "ns")]
        figures[name] = (run["cpu_time"] * scale, run["real_time"] * scale)
        if name not in order:
            order.append(name)

    print("| interaction | shape | 255 items, ms | 100,000 items, ms | ratio | targets |")
    print("|---|---|---|---|---|---|")
    seen = set()
    for name in order:
        match = re.match(r"BM_(\w+/\w+)/items:(\d+)/flat:(\d)$", name)
        if not match or (match[1], match[3]) in seen:
            continue
        action, shape = match[1], match[3]
        seen.add((action, shape))
        small = figures.get(f"BM_{action}/items:{SMALL}/flat:{shape}")
        large = figures.get(f"BM_{action}/items:{LARGE}/flat:{shape}")
        if not small or not large:
            continue
        ratio = large[0] / small[0]
        notes = []
        if action in RATIO_TARGETS:
            notes.append(f"ratio {'met' if ratio <= 2 else 'MISSED'}")
        notes.append(f"16 ms {'met' if large[0] < BUDGET_MS else 'MISSED'}")
        print(f"| {action} | {'flat' if shape == '1' else 'bushy'} "
              f"| {small[0]:.2f} ({small[1]:.2f}) | {large[0]:.2f} ({large[1]:.2f}) "
              f"| {ratio:.2f} | {', '.join(notes)} |")

    print()
    print("Bare QTreeView over a flat list (ours: 0 QStandardItemModel, 1 our model alone; "
          "edit: 0 move up, 1 add, 2 far select):")
    print()
    print("| model | edit | 255 items, ms | 100,000 items, ms | ratio |")
    print("|---|---|---|---|---|")
    for ours in (0, 1):
        for edit in (0, 1, 2):
            small = figures.get(f"BM_BareView/items:{SMALL}/ours:{ours}/edit:{edit}")
            large = figures.get(f"BM_BareView/items:{LARGE}/ours:{ours}/edit:{edit}")
            if small and large:
                print(f"| {['QStandardItemModel', 'ours'][ours]} "
                      f"| {['move up', 'add', 'far select'][edit]} "
                      f"| {small[0]:.2f} ({small[1]:.2f}) | {large[0]:.2f} ({large[1]:.2f}) "
                      f"| {large[0] / small[0]:.2f} |")

    print()
    print("Against bare widgets doing the same repaint (targets: click and keystroke at 255 "
          "items within 1.5x; Import of 100,000 items within 1.3x of the read plus a bare "
          "view's reset):")
    print()
    print("| what | ours, ms | bare, ms | ratio | target |")
    print("|---|---|---|---|---|")
    pairs = []
    for shape in ("0", "1"):
        pairs.append((f"click, {['bushy', 'flat'][int(shape)]}",
                      f"BM_Select/do/items:{SMALL}/flat:{shape}",
                      f"BM_BareViewAndGrid/items:{SMALL}/keystroke:0", 1.5))
    pairs.append(("keystroke (steady typing), flat",
                  f"BM_Typing/items:{SMALL}/recovery:0/min_time:3.000",
                  f"BM_BareViewAndGrid/items:{SMALL}/keystroke:1", 1.5))
    for shape in ("0", "1"):
        pairs.append((f"Import 100,000, {['bushy', 'flat'][int(shape)]}",
                      f"BM_ImportCommand/flat:{shape}/items:{LARGE}",
                      f"BM_BareImport/flat:{shape}/items:{LARGE}/view:1", 1.3))
    for size in (SMALL, LARGE):
        pairs.append((f"keystroke with the recovery copy, {size:,} items",
                      f"BM_Typing/items:{size}/recovery:1/min_time:3.000",
                      f"BM_Typing/items:{size}/recovery:0/min_time:3.000", 1.1))
    for label, ours, bare, target in pairs:
        if ours in figures and bare in figures:
            ratio = figures[ours][0] / figures[bare][0]
            print(f"| {label} | {figures[ours][0]:.3f} | {figures[bare][0]:.3f} | {ratio:.2f} "
                  f"| {target}x {'met' if ratio <= target else 'MISSED'} |")


if __name__ == "__main__":
    main(sys.argv[1])
