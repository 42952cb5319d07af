#!/usr/bin/env python3
"""velmora-solid's table of figures for the README, from one run of
scripts/bench.sh: solid_figures.py README BENCH_JSON PLOT_TIMES OPENSCAD
COMMIT. Rewrites the table between the README's markers; every figure in
it comes from the run, and a target missed says so."""
import datetime
import json
import statistics
import sys

BEGIN = "<!-- velmora-solid's figures: scripts/bench.sh writes them from here -->"
END = "<!-- to here -->"

readme_path, bench_path, plot_path, openscad_path, commit = sys.argv[1:6]
with open(bench_path) as f:
    run = json.load(f)
medians = {b["run_name"]: b for b in run["benchmarks"] if b.get("aggregate_name") == "median"}


def ms(value):
    return f"{value:.0f} ms" if value >= 100 else f"{value:.3g} ms" if value >= 1 else f"{value:.2g} ms"


def facets(count):
    return f"{count / 1e6:.3g} M" if count >= 1e6 else f"{count:.0f}"


SIN = "sin x on [0, pi], 1000 x 720 midpoint steps"
VIEWER = "the viewer's 99 x 99 centered steps of the default \\|x\\|"
BINARY_FLOOR = "the same solid built and its bytes written with one fwrite"
TEXT_FLOOR = "the same solid built and the same bytes formatted with `std::to_chars`, one fwrite"
LIB3MF_FLOOR = "the same solid built and lib3mf writing it by itself"
EXPORTS = [
    ("Export/midpoint:1/manual_time", f"binary STL, {SIN}", 1.3, BINARY_FLOOR),
    ("Export/midpoint:0/manual_time", "binary STL, the same as frustums", 1.3, BINARY_FLOOR),
    ("ExportAscii/manual_time", f"ASCII STL, {SIN}", 1.5, TEXT_FLOOR),
    ("ExportObj/manual_time", f"OBJ, {SIN}", 1.5, TEXT_FLOOR),
    ("Export3mf/manual_time", f"3MF, {SIN}", 1.3, LIB3MF_FLOOR),
    ("ExportViewerSize/format:0/manual_time", f"binary STL, {VIEWER}", 1.3, BINARY_FLOOR),
    ("ExportViewerSize/format:1/manual_time", "ASCII STL, the same", 1.5, TEXT_FLOOR),
    ("ExportViewerSize/format:2/manual_time", "OBJ, the same", 1.5, TEXT_FLOOR),
    ("ExportViewerSize/format:3/manual_time", "3MF, the same", 1.3, LIB3MF_FLOOR),
]

rows = []
for name, what, target, floor_is in EXPORTS:
    b = medians.get(name)
    if b is None:
        continue
    work, floor, ratio = b["real_time"], b["floor"], b["ratio"]
    verdict = "met" if ratio <= target else "**missed**, see below"
    rows.append(
        f"| `export` {what}: {facets(b['facets'])} facets, {b['MB']:.3g} MB, to a file in /dev/shm "
        f"| {target} x floor | {ms(work)} = {ratio:.2f} x its floor ({floor_is}: {ms(floor)}): {verdict} |"
    )

TABLES = [
    ("Table/manual_time", "`table` of `sin(x)*exp(-x/3)+x^2` on [0, 3], midpoint, over 1..1000", "2 x floor",
     "its evaluations, in as many valuesAt / valueAt calls as it makes", 2),
    ("TableLongSum/manual_time", "one `table` row at C = 100000 (the same function) with its compensated sum",
     "1.2 x plain", "the same samples and terms summed plainly in the same iterations", 1.2),
    ("TableViewerSize/centered:0/manual_time", "`table` of `sqrt(\\|1-x*x\\|)` over 1..99 at 7 sections, frustums",
     "", "its 9999 evaluations", None),
    ("TableViewerSize/centered:1/manual_time", "the same, centered", "", "its 9999 evaluations", None),
]
for name, what, target_text, floor_is, target in TABLES:
    b = medians.get(name)
    if b is None:
        continue
    verdict = "" if target is None else ("" if b["ratio"] <= target else ": **missed**")
    rows.append(f"| {what} | {target_text} | {ms(b['real_time'])} = {b['ratio']:.2f} x {floor_is} "
                f"({ms(b['floor'])}){verdict} |")

with open(plot_path) as f:
    plots = [float(line.split()[0]) for line in f if line.strip()]
if plots:
    plot = statistics.median(plots)
    rows.append(f"| `plot` over 1-100000 cylinders, four shell rules of `x-x^2`, on one core, median of "
                f"{len(plots)} | 10 s | {plot:.2g} s{'' if plot <= 10 else ': **missed**'} |")

with open(openscad_path) as f:
    for line in f:
        size, kind, ours, theirs, our_facets, their_facets = line.split()
        ours, theirs = float(ours), float(theirs)
        rows.append(f"| the same staircase, {size.replace('x', ' x ')} {'ASCII' if kind == 'ascii' else 'binary'} "
                    f"STL, by velmora-solid and by OpenSCAD's `rotate_extrude`, each run as a user runs it, "
                    f"median of 3 | | {ours:.3g} s / {theirs:.3g} s: OpenSCAD takes {theirs / ours:.1f} x as long "
                    f"({int(our_facets)} / {int(their_facets)} facets) |")

date = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d")
context = run.get("context", {})
table = [
    BEGIN,
    f"Measured on {date} at commit {commit}, on {context.get('num_cpus', '?')} cores at "
    f"{context.get('mhz_per_cpu', '?')} MHz, pinned to one; medians of "
    f"{medians and next(iter(medians.values())).get('repetitions', 5)} runs:",
    "",
    "| what | target | measured |",
    "|---|---|---|",
    *rows,
    END,
]

with open(readme_path) as f:
    text = f.read()
start, stop = text.find(BEGIN), text.find(END)
if start < 0 or stop < start:
    sys.exit(f"solid_figures.py: {readme_path} has no markers for the table")
text = text[:start] + "\n".join(table) + text[stop + len(END):]
with open(readme_path, "w") as f:
    f.write(text)
