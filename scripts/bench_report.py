#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the benchmarks of a build folder and prints one table: operation, median time,
baseline, ratio, target, verdict. Baselines are measured in the same run, since the machines
are shared and noisy. --smoke runs each benchmark once for a few iterations and judges
nothing (CI: the benchmarks must still build and run)."""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

PLAIN_IO = "BM_PlainReadWrite72K"
# Structure edits (paste, delete, and their undo and redo) replace the whole file the safe
# way: a new file synced, renamed over the old one, the folder synced. Their floor is that
# replace of the 72 KB session, not a plain write.
ATOMIC_IO = "BM_AtomicReadWrite72K"
MEMCPY = "BM_CopyOfTheImage"

SIZES = (100, 400, 1600)
# operation ({n} the session size, {half} its half), benchmark, baseline, largest ratio to
# the baseline, largest median in ms; one row per size. None: no limit of that kind.
SIZED_ROWS = [
    ("Open and re-code {n} segments", "BM_OpenSession", PLAIN_IO, 1.5, 20),
    ("Field edit, write-through, table refresh, {n} segments", "BM_FieldEdit", PLAIN_IO, 2.0, 16),
    ("Set All over {n} segments", "BM_SetAll", PLAIN_IO, 2.0, 20),
    ("Right-click copy over {n} segments", "BM_RightClickCopy", PLAIN_IO, 2.0, 20),
    ("Random segments over {n}", "BM_RandomSegments", PLAIN_IO, 2.0, 20),
    ("Paste {half} into {half} segments", "BM_PasteHalfIntoHalf", ATOMIC_IO, None, 20),
    ("Delete {half} of {n} segments", "BM_DeleteHalf", ATOMIC_IO, None, 20),
    ("Check {n} segments", "BM_CheckSession", PLAIN_IO, None, 5),
    ("Undo Set All over {n} segments", "BM_UndoSetAll", PLAIN_IO, 3.0, None),
    ("Redo Set All over {n} segments", "BM_RedoSetAll", PLAIN_IO, 3.0, None),
    ("Undo cut of {half} of {n} segments", "BM_UndoCutHalf", ATOMIC_IO, 1.5, None),
    ("Redo cut of {half} of {n} segments", "BM_RedoCutHalf", ATOMIC_IO, 1.5, None),
    ("Build the timeline of {n} segments", "BM_TimelineBuild", PLAIN_IO, None, 16),
    ("Field edit, timeline rebuilt and redrawn, {n} segments", "BM_TimelineRedrawAfterEdit", PLAIN_IO, None, 16),
]
# The same for operations that do not depend on a session's size.
TIMED_ROWS = [
    ("Build and frame the largest album", "BM_BuildAndFrameLargestAlbum", MEMCPY, None, 5),
    ("Synthesize the default sound table", "BM_SynthesizeDefaultTable", MEMCPY, None, 2),
    ("Synthesize the slowest table of the grid", "BM_SynthesizeSlowestGridInput", MEMCPY, None, 2),
    ("Convert a full S-record image", "BM_ConvertFullSRecordImage", "BM_PlainReadWriteSRecordText", None, 20),
    ("Print 1600 segments to PDF", "BM_PrintFullSessionToPdf", PLAIN_IO, None, None),
    ("Timeline of 1600 segments as a 1600x600 PNG (graph)", "BM_TimelineGraphPng", PLAIN_IO, None, None),
]
PUMP = "BM_UploadThroughPumpCpuShare"
PUMP_LIMIT_PERCENT = 10
UNDO_MEMORY = "BM_ThousandFieldStepsMemory"
UNDO_MEMORY_LIMIT_KB = 1024
SIMULATED_RUN = "BM_SessionRunOnSimulatedDeviceCpuShare"
SIMULATED_RUN_LIMIT_PERCENT = 5
# Timer events per second of that run: the main timer's 10 ms ticks pace the run; the
# simulated port, the device view and the rest wake only when they have something due.
SIMULATED_RUN_WAKEUPS_LIMIT = 115
STARTUP_RATIO = 1.5
MEMORY_RATIO = 1.3


def run_benchmarks(binary, repetitions, smoke, env):
    """Median wall time (ms) and counters of every benchmark in `binary`."""
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        args = [binary, "--benchmark_out=" + out.name, "--benchmark_out_format=json",
                "--benchmark_format=console" if smoke else "--benchmark_format=json"]
        if smoke:
            args.append("--benchmark_min_time=0.001")
        else:
            args += ["--benchmark_repetitions=%d" % repetitions,
                     "--benchmark_report_aggregates_only=true"]
        subprocess.run(args, check=True, env=env,
                       stdout=None if smoke else subprocess.DEVNULL)
        with open(out.name) as f:
            report = json.load(f)
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    results = {}
    for b in report["benchmarks"]:
        if b.get("error_occurred"):
            raise SystemExit("%s: %s" % (b["name"], b.get("error_message")))
        if not smoke and b.get("aggregate_name") != "median":
            continue
        # "BM_SetAll/1600" keeps its size; options such as "iterations:1" or "manual_time" go.
        name = "/".join(part for part in b.get("run_name", b["name"]).split("/")
                        if ":" not in part and not part.endswith("_time"))
        results[name] = dict(b, ms=b["real_time"] * scale[b["time_unit"]])
    return results


def run_probe(command, env):
    """Seconds from start until the probe reports its first window shown, and its peak RSS in KB."""
    start = time.perf_counter()
    child = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    line = child.stdout.readline()
    elapsed = time.perf_counter() - start
    _, status, usage = os.wait4(child.pid, 0)
    child.stdout.close()
    if line.strip() != b"shown" or os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit("%s did not show its window" % command[0])
    return elapsed, usage.ru_maxrss


def measure_startup(bin_dir, runs):
    """Median start-up times (ms) and peak memory (KB) of the editor and the minimal program,
    run in turn so both see the same load. Every editor run gets a fresh home folder."""
    times = {"editor": [], "minimal": []}
    memory = {"editor": [], "minimal": []}
    with tempfile.TemporaryDirectory() as scratch:
        session = os.path.join(scratch, "Full.LM2")
        subprocess.run([os.path.join(bin_dir, "lumetra-tool"), "new", "1600", session], check=True)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=scratch,
                   XDG_RUNTIME_DIR=scratch)
        minimal = [os.path.join(bin_dir, "lumetra_startup_minimal")]
        editor = [os.path.join(bin_dir, "lumetra_startup_editor")]
        for run in range(runs):
            home = os.path.join(scratch, "home%d" % run)
            seconds, _ = run_probe(minimal, env)
            times["minimal"].append(seconds * 1e3)
            seconds, _ = run_probe(editor + ["--home", home + "a"], env)
            times["editor"].append(seconds * 1e3)
            _, kb = run_probe(minimal, env)
            memory["minimal"].append(kb)
            _, kb = run_probe(editor + ["--home", home + "b", session], env)
            memory["editor"].append(kb)
    median = {k: statistics.median(v) for k, v in times.items()}
    peak = {k: statistics.median(v) for k, v in memory.items()}
    return median, peak


def duration(ms):
    return "%.1f us" % (ms * 1e3) if ms < 1 else "%.2f ms" % ms


def verdict(value, limit):
    return "ok" if value <= limit else "MISS"


def print_table(rows):
    header = ("operation", "median", "baseline", "ratio", "target", "verdict")
    widths = [max(len(str(r[i])) for r in [header] + rows) for i in range(len(header))]
    line = "  ".join("%-*s" if i == 0 else "%*s" for i in range(len(header)))
    for r in [header] + rows:
        print(line % tuple(v for pair in zip(widths, r) for v in pair))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", required=True, help="a build folder with the benchmarks built")
    parser.add_argument("--repetitions", type=int, default=9)
    parser.add_argument("--smoke", action="store_true")
    options = parser.parse_args()
    bin_dir = os.path.join(options.build, "bin")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")

    results = run_benchmarks(os.path.join(bin_dir, "lumetra_bench"), options.repetitions, options.smoke, env)
    results.update(run_benchmarks(os.path.join(bin_dir, "lumetra_ui_bench"), options.repetitions,
                                  options.smoke, env))
    startup, memory = measure_startup(bin_dir, 1 if options.smoke else options.repetitions)
    if options.smoke:
        print("smoke run: %d benchmarks and both start-up probes ran; times not judged" % len(results))
        return 0

    timed = [(operation.format(n=n, half=n // 2), "%s/%d" % (name, n), base, ratio, ms)
             for operation, name, base, ratio, ms in SIZED_ROWS for n in SIZES] + TIMED_ROWS
    rows = []
    for operation, name, base, ratio_limit, ms_limit in timed:
        value, baseline = results[name]["ms"], results[base]["ms"]
        ratio = value / baseline
        targets, verdicts = [], []
        if ratio_limit is not None:
            targets.append("<= %gx" % ratio_limit)
            verdicts.append(verdict(ratio, ratio_limit))
        if ms_limit is not None:
            targets.append("< %g ms" % ms_limit)
            verdicts.append(verdict(value, ms_limit))
        rows.append((operation, duration(value), duration(baseline), "%.2fx" % ratio,
                     ", ".join(targets) or "reported",
                     ("MISS" if "MISS" in verdicts else "ok") if verdicts else "ok"))

    ratio = startup["editor"] / startup["minimal"]
    rows.append(("Editor start-up to first shown window", duration(startup["editor"]),
                 duration(startup["minimal"]), "%.2fx" % ratio, "<= %gx" % STARTUP_RATIO,
                 verdict(ratio, STARTUP_RATIO)))
    ratio = memory["editor"] / memory["minimal"]
    rows.append(("Editor peak memory, 1600 segments open", "%.1f MB" % (memory["editor"] / 1024),
                 "%.1f MB" % (memory["minimal"] / 1024), "%.2fx" % ratio, "<= %gx" % MEMORY_RATIO,
                 verdict(ratio, MEMORY_RATIO)))
    pump = results[PUMP]
    share = pump["cpu_share_percent"]
    wall_ms = pump["ms"]
    rows.append(("Pump CPU time, 300 blocks to a pty", "%.0f ms cpu" % (wall_ms * share / 100),
                 "%.0f ms wall" % wall_ms, "%.1f %%" % share, "< %d %%" % PUMP_LIMIT_PERCENT,
                 "ok" if share < PUMP_LIMIT_PERCENT else "MISS"))
    run = results[SIMULATED_RUN]
    share = run["cpu_share_percent"]
    rows.append(("Editor CPU time, session run on the simulated device",
                 "%.0f ms cpu" % (run["ms"] * share / 100), "%.0f ms wall" % run["ms"],
                 "%.1f %%" % share, "< %d %%" % SIMULATED_RUN_LIMIT_PERCENT,
                 "ok" if share < SIMULATED_RUN_LIMIT_PERCENT else "MISS"))
    wakeups = run["wakeups_per_second"]
    rows.append(("Editor wake-ups, session run on the simulated device", "%.0f /s" % wakeups,
                 "", "", "< %d /s" % SIMULATED_RUN_WAKEUPS_LIMIT,
                 "ok" if wakeups < SIMULATED_RUN_WAKEUPS_LIMIT else "MISS"))

    steps_kb = results[UNDO_MEMORY]["bytes"] / 1024
    rows.append(("Memory of 1000 single-field undo steps", "%.0f KB" % steps_kb, "", "",
                 "< %d KB" % UNDO_MEMORY_LIMIT_KB, "ok" if steps_kb < UNDO_MEMORY_LIMIT_KB else "MISS"))
    print_table(rows)
    print("baselines: %s plain read + write of the 72 KB session; %s its synced atomic replace"
          % (duration(results[PLAIN_IO]["ms"]), duration(results[ATOMIC_IO]["ms"])))
    return 1 if any(r[-1] == "MISS" for r in rows) else 0


if __name__ == "__main__":
    sys.exit(main())
