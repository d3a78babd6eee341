#!/usr/bin/env python3
"""amftool strings export and import against amftool resave, on generated assistants of 3 MB and 30 MB
(2,250 and 22,500 screens of five options, made by bench/make_assistant.py). Export and import each should
cost at most twice what resave costs: all three read the assistant, resave and import save it, export
writes the template through libgettextpo, and import also reads the translation through it.

    python3 bench/translate_strings.py [BUILD_DIR] [RUNS]      (defaults: build, 3)

The translation imported gives every entry "DE " and its original as msgstr, so that every text of the
assistant is replaced. For each command it prints the CPU time (user + system, the least of RUNS runs),
the wall time of that run and the peak resident memory, then export / resave and import / resave at both
sizes. gettext's msgcat (reading and writing the template) and msgfmt (reading the translation) run beside
them when installed: they show what libgettextpo itself costs on the same files. On a shared machine CPU
time is the figure to compare.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
USER = '{00000000-0000-4000-8000-000000000000} Bench'


def measure(argv):
    """Runs the command with its output thrown away; returns (CPU seconds, wall seconds, peak KB, status)."""
    start = time.monotonic()
    with open(os.devnull, 'wb') as null:
        child = subprocess.Popen(argv, stdout=null, stderr=null)
        _, status, usage = os.wait4(child.pid, 0)
    wall = time.monotonic() - start
    return usage.ru_utime + usage.ru_stime, wall, usage.ru_maxrss, os.waitstatus_to_exitcode(status)


def translate(template, target):
    """Writes the template with every msgstr "DE " followed by its msgid (the header stays as it is)."""
    with open(template, encoding='utf-8') as src, open(target, 'w', encoding='utf-8') as out:
        msgid = []
        in_msgid = False
        for line in src:
            if line.startswith('msgid '):
                msgid = [line[len('msgid '):]]
                in_msgid = True
            elif in_msgid and line.startswith('"'):
                msgid.append(line)
            elif line.startswith('msgstr ""') and in_msgid:
                in_msgid = False
                if msgid == ['""\n']:  # the header
                    out.write(line)
                    continue
                out.write('msgstr "DE "\n')
                for piece in msgid:
                    out.write(piece)
                continue
            else:
                in_msgid = False
            out.write(line)


def main() -> None:
    build = sys.argv[1] if len(sys.argv) > 1 else 'build'
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    tool = os.path.join(ROOT, build, 'amftool')
    if not os.access(tool, os.X_OK):
        sys.exit(f'translate_strings.py: no {tool}; build first')
    with tempfile.TemporaryDirectory() as work:
        files = {}
        for size, screens in (('3MB', 2250), ('30MB', 22500)):
            path = os.path.join(work, size + '.amf')
            with open(path, 'w') as out:
                subprocess.run([sys.executable, os.path.join(ROOT, 'bench', 'make_assistant.py'), str(screens)],
                               stdout=out, check=True)
            pot = os.path.join(work, size + '.pot')
            subprocess.run([tool, 'strings', 'export', path, '-o', pot], check=True)
            po = os.path.join(work, size + '.de.po')
            translate(pot, po)
            files[size] = (path, pot, po)
            print(f'{size}: assistant {os.path.getsize(path) / 1e6:.1f} MB, template '
                  f'{os.path.getsize(pot) / 1e6:.1f} MB, translation {os.path.getsize(po) / 1e6:.1f} MB')
        out = os.path.join(work, 'out')
        commands = {
            'resave': lambda f, pot, po: [tool, 'resave', f, '--user', USER, '-o', out],
            'export': lambda f, pot, po: [tool, 'strings', 'export', f, '-o', out],
            'import': lambda f, pot, po: [tool, 'strings', 'import', f, po, '--user', USER, '-o', out],
        }
        # gettext's own tools on the same files, built on the same library: msgcat reads and writes the
        # template, msgfmt reads the translation (and writes a small binary catalogue).
        if shutil.which('msgcat') and shutil.which('msgfmt'):
            commands['msgcat'] = lambda f, pot, po: ['msgcat', pot, '-o', out]
            commands['msgfmt'] = lambda f, pot, po: ['msgfmt', po, '-o', out]
        best = {}
        for _ in range(runs):
            for size, (path, pot, po) in files.items():
                for name, argv in commands.items():
                    cpu, wall, peak, status = measure(argv(path, pot, po))
                    if status != 0:
                        sys.exit(f'{name} {size} exited with {status}')
                    key = (name, size)
                    if key not in best or cpu < best[key][0]:
                        best[key] = (cpu, wall, peak)
        print(f'{"command":<8} {"size":>5} {"cpu s":>8} {"wall s":>8} {"peak MB":>8}')
        for name in commands:
            for size in files:
                cpu, wall, peak = best[(name, size)]
                print(f'{name:<8} {size:>5} {cpu:8.3f} {wall:8.3f} {peak / 1024:8.1f}')
        for size in files:
            resave = best[('resave', size)][0]
            print(f'{size}: export / resave = {best[("export", size)][0] / resave:.2f}, '
                  f'import / resave = {best[("import", size)][0] / resave:.2f} (CPU time; limit 2.00)')


if __name__ == '__main__':
    main()
