#!/usr/bin/env python3
"""`amftool map` on assistants of several shapes, each at two sizes ten times apart, against
`amftool check` of the same file: the map's bounded layout must stay within 20 times the check at the
large size (or 3 s, for the small tangled shapes), and ten times the screens may cost at most 15 times
the time.

    python3 bench/map_shapes.py [BUILD_DIR] [RUNS] [FORMAT]      (defaults: build, 3, svg)

Shapes (screen S1 is the start; every option has a caption):
  tree     three choices a screen (i leads to 3i-1, 3i, 3i+1), Back on every screen, Home on every
           fourth, a web page on every fifth (the shape of bench/map_layout.cpp)
  random   three links a screen to random screens (fixed seed); the last tenth of the screens only
           lead to each other (unreachable), every twentieth screen is a dead end
  ring     every screen leads to the next, the last back to the first
  chain    every screen leads to the next and back to the start ("Back to the start")
  menu     the start offers one option for each other screen, each of which leads back to it

For each file it prints the CPU time (user + system, least of RUNS runs) of `amftool check` and of
`amftool map FILE -o OUT.FORMAT`, their ratio, and the map's ratio between the sizes. The files live in
a temporary folder that is removed at the end.
"""
import os
import random
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

SHAPES = [('tree', 2000, 20000), ('random', 2000, 20000), ('ring', 2000, 20000), ('chain', 500, 5000),
          ('menu', 500, 5000)]


def links(shape, n):
    """The options of each screen (1-based) as (target, caption) lists; None as target for a web page."""
    rng = random.Random(1)
    reached = n - n // 10
    for s in range(1, n + 1):
        out = []
        if shape == 'tree':
            out += [(c, f'Choice {c - 3 * s + 2}') for c in range(3 * s - 1, 3 * s + 2) if c <= n]
            if s > 1:
                out.append(((s + 1) // 3, 'Back'))
            if s % 4 == 0:
                out.append((1, 'Home'))
            if s % 5 == 0:
                out.append((None, 'Web'))
        elif shape == 'random':
            if s % 20 != 0:
                for _ in range(3):
                    t = rng.randint(1, reached) if s <= reached else rng.randint(reached + 1, n)
                    out.append((t, 'Link'))
        elif shape == 'ring':
            out.append((s % n + 1, 'Next'))
        elif shape == 'chain':
            if s < n:
                out.append((s + 1, 'Next'))
            if s > 1:
                out.append((1, 'Back to the start'))
        elif shape == 'menu':
            if s == 1:
                out += [(t, f'Topic {t}') for t in range(2, n + 1)]
            else:
                out.append((1, 'Back to the menu'))
        yield s, out


def write(path, shape, n):
    with open(path, 'w') as f:
        w = f.write
        w('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n')
        w('<ASSISTANT NAME="Shapes" VERSION="1" BACKWARDS="0">\n')
        w('\t<AUTHOR NAME="{00000000-0000-4000-8000-000000000000} Bench" CODE="0">Bench</AUTHOR>\n')
        w('\t<MODIFIER NAME="{00000000-0000-4000-8000-000000000000} Bench" CODE="0"/>\n')
        w(f'\t<FIRST>S1</FIRST>\n\t<CAPTION>A {shape} of {n} screens</CAPTION>\n')
        for s, options in links(shape, n):
            w(f'\t<SCREEN NAME="S{s}">\n\t\t<CAPTION>Screen number {s}</CAPTION>\n')
            for k, (target, caption) in enumerate(options, 1):
                w(f'\t\t<OPTION NAME="S{s}.{k}">\n\t\t\t<CAPTION>{caption}</CAPTION>\n')
                if target is None:
                    w(f'\t\t\t<ACTION TYPE="INTERNET" COMMAND="https://example.org/{s}"/>\n')
                else:
                    w(f'\t\t\t<ACTION TYPE="GOTO" COMMAND="S{target}"/>\n')
                w('\t\t</OPTION>\n')
            w('\t</SCREEN>\n')
        w('</ASSISTANT>\n')


def cpu(argv):
    """CPU seconds (user + system) of the command and its exit status."""
    with open(os.devnull, 'wb') as null:
        child = subprocess.Popen(argv, stdout=null, stderr=null)
        _, status, usage = os.wait4(child.pid, 0)
    return usage.ru_utime + usage.ru_stime, os.waitstatus_to_exitcode(status)


def best(argv, runs):
    times = []
    for _ in range(runs):
        t, status = cpu(argv)
        if status not in (0, 1):  # check exits 1 when it finds errors
            sys.exit(f'map_shapes.py: {" ".join(argv)} failed with status {status}')
        times.append(t)
    return min(times)


def main() -> None:
    build = sys.argv[1] if len(sys.argv) > 1 else 'build'
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    fmt = sys.argv[3] if len(sys.argv) > 3 else 'svg'
    tool = os.path.join(ROOT, build, 'amftool')
    if not os.access(tool, os.X_OK):
        sys.exit(f'map_shapes.py: no {tool}; build first')
    print(f'CPU seconds (user + system), least of {runs} runs; map writes .{fmt}')
    print(f'{"shape":<8} {"screens":>7} {"check":>7} {"map":>8} {"map/check":>10} {"10x map/map":>12}')
    with tempfile.TemporaryDirectory() as work:
        out = os.path.join(work, 'map.' + fmt)
        for shape, small, large in SHAPES:
            previous = None
            for n in (small, large):
                path = os.path.join(work, f'{shape}{n}.amf')
                write(path, shape, n)
                check = best([tool, 'check', path], runs)
                layout = best([tool, 'map', path, '-o', out], runs)
                growth = f'{layout / previous:12.1f}' if previous else ' ' * 12
                print(f'{shape:<8} {n:>7} {check:7.3f} {layout:8.3f} {layout / max(check, 1e-3):10.1f} {growth}',
                      flush=True)
                previous = layout


if __name__ == '__main__':
    main()
