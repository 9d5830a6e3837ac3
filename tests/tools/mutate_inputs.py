#!/usr/bin/env python3
"""Runs calc on mutated copies of the calculation inputs in tests/fixtures and examples and
reports every run whose outcome does not match what it left behind.

Each mutation changes one calculation input <id>.EIN of a component (the rest of its folder is
copied as it is): a number replaced by 0, -1, +-1e+-30, 1e+-38 or nan; a line deleted,
duplicated or swapped with the next; a count raised or lowered against its records; the file
truncated; CR LF line ends; bytes 0x80-0xFF put in. A run is a finding when

  - it exits 0 with "STAT 1" while its listing or <id>.ERF holds an error,
  - it leaves an empty <id>.RTI, or exits 0 without a status file,
  - it dies by a signal, trips a sanitizer (the sanitizer build reports on stderr) or hangs,
  - it ends with "STAT 1" although a chapter that calc reads lost or doubled one of its record
    lines, or had one of its counts changed (a count line of a chapter: the first record after
    a counted keyword, or a count with a kind name behind its slash).

Not part of CI. Usage:
  tests/tools/mutate_inputs.py [--calc build-sanitize/bin/calc] [--runs 2000] [--jobs 4]
                               [--seed 1] [--keep findings-folder]
"""

import argparse
import concurrent.futures
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
NUMBER = re.compile(rb"(?<![\w.'])[-+]?(\d+\.\d*|\.\d+|\d+)([EeDd][-+]?\d+)?(?![\w.'])")
REPLACEMENTS = [b"0", b"-1", b"1e30", b"-1e30", b"1e-30", b"-1e-30", b"1e38", b"1e-38", b"nan"]
ERROR_IN_LISTING = re.compile(rb"FEHLER|Fehler|ERROR|Error")
# The chapters of <id>.EIN and those whose records calc reads (the rest nobody reads).
KEYWORDS = [b"PROG-ID", b"GLOBALS", b"NODES", b"BEAMS", b"EINWIRK", b"LOADCASES", b"ALTGROUPS", b"LOADPICTURES",
            b"IMPERFEKTIONEN", b"#BEAMBEM_PROPS", b"GROUPS", b"SPECIALPOINTS", b"#NACHWEISE", b"LOADBOXES",
            b"ADDLOADS"]
READ_CHAPTERS = {b"GLOBALS", b"NODES", b"BEAMS", b"EINWIRK", b"LOADCASES", b"LOADPICTURES", b"IMPERFEKTIONEN",
                 b"#BEAMBEM_PROPS", b"GROUPS", b"SPECIALPOINTS", b"#NACHWEISE"}
COUNTED_CHAPTERS = {b"NODES", b"BEAMS", b"EINWIRK", b"LOADCASES", b"IMPERFEKTIONEN", b"GROUPS", b"SPECIALPOINTS"}
NAMED_COUNT = re.compile(rb"^\s*\d+\s*/\s*\S")


def chapter_keyword(line):
    line = line.rstrip(b"\r")
    return next((k for k in KEYWORDS if line.startswith(k)), None)


def record_place(lines, i):
    """(chapter, is count line) of line i when it is a record line of a chapter calc reads, else None."""
    line = lines[i].rstrip(b"\r")
    if not line.strip() or chapter_keyword(line):
        return None
    for j in range(i - 1, -1, -1):
        above = lines[j].rstrip(b"\r")
        if not above.strip():
            return None  # between chapters
        keyword = chapter_keyword(above)
        if keyword is None:
            continue
        if keyword not in READ_CHAPTERS:
            return None
        if keyword == b"#NACHWEISE" and any(re.match(rb"^\s*0\s*/", lines[k]) for k in range(j + 1, i + 1)):
            return None  # the chapter's closing " 0 /" or behind it
        counted = (keyword in COUNTED_CHAPTERS and j == i - 1) or bool(NAMED_COUNT.match(line))
        return keyword, counted
    return None


def components():
    """(folder, id) of every component whose calculation input can be run."""
    found = []
    for base in (ROOT / "tests" / "fixtures", ROOT / "examples"):
        for ein in sorted(base.rglob("*")):
            name = ein.name
            if not name.upper().endswith(".EIN") or len(name) != 8:
                continue  # <id>.EIN only, not <id>YYTK.EIN or <id>QUER.EIN
            found.append((ein.parent, name[:4]))
    return found


def mutate(text, rng):
    """One mutation of the input bytes and its description."""
    lines = text.split(b"\n")
    kind = rng.choice(["number", "number", "number", "delete", "duplicate", "swap", "count",
                       "truncate", "crlf", "high"])
    numbers = list(NUMBER.finditer(text))
    if kind in ("number", "count") and numbers:
        cut = None
        if kind == "count":
            # Counts stand alone before " /" on their line: change them by a little or a lot.
            counts = [m for m in numbers if re.match(rb"\s*\d+\s*/", text[m.start():m.end() + 3])]
            m = rng.choice(counts or numbers)
            value = int(float(m.group(0))) if m.group(0).strip(b"+-").replace(b".", b"").isdigit() else 1
            new = str(rng.choice([value + 1, value - 1, 0, value * 1000, 858993460, 35791395, -1])).encode()
            i = text.count(b"\n", 0, m.start())
            place = record_place(lines, i)
            if place and place[1] and new != str(value).encode():
                cut = f"count of {place[0].decode()} changed"
        else:
            m = rng.choice(numbers)
            new = rng.choice(REPLACEMENTS)
        return text[:m.start()] + new + text[m.end():], f"{kind} at byte {m.start()}: {m.group(0)!r} -> {new!r}", cut
    if kind == "delete" and len(lines) > 1:
        i = rng.randrange(len(lines))
        place = record_place(lines, i)
        cut = f"a record line of {place[0].decode()} deleted" if place else None
        return b"\n".join(lines[:i] + lines[i + 1:]), f"line {i + 1} deleted", cut
    if kind == "duplicate":
        i = rng.randrange(len(lines))
        place = record_place(lines, i)
        cut = f"a record line of {place[0].decode()} doubled" if place else None
        return b"\n".join(lines[:i + 1] + lines[i:]), f"line {i + 1} duplicated", cut
    if kind == "swap" and len(lines) > 2:
        i = rng.randrange(len(lines) - 1)
        lines[i], lines[i + 1] = lines[i + 1], lines[i]
        return b"\n".join(lines), f"lines {i + 1} and {i + 2} swapped", None
    if kind == "truncate":
        n = rng.randrange(len(text) + 1)
        return text[:n], f"truncated to {n} bytes", None
    if kind == "crlf":
        return text.replace(b"\n", b"\r\n"), "CR LF line ends", None
    pos = rng.randrange(len(text) + 1)
    byte = bytes([rng.randrange(0x80, 0x100)])
    return text[:pos] + byte + text[pos:], f"byte {byte.hex()} put in at {pos}", None


def judge(work, cid, code, err, timed_out, cut):
    """The findings of one run, empty when its outcome matches what it left and its input."""
    if timed_out:
        return ["hang (no end within the time limit)"]
    found = []
    if code < 0 or code >= 128:
        found.append(f"ended by signal {-code if code < 0 else code - 128}")
    if re.search(rb"runtime error|AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer", err):
        found.append("sanitizer report")
    rti = work / f"{cid}.RTI"
    erf = work / f"{cid}.ERF"
    listing = work / f"{cid}xx.dru"
    status = rti.read_bytes() if rti.exists() else None
    if status is not None and not status.strip():
        found.append("empty status file")
    if code == 0 and status is None:
        found.append("exit 0 without a status file")
    if code == 0 and status is not None and status.startswith(b"STAT 1"):
        if erf.exists() and erf.stat().st_size > 0:
            found.append("STAT 1 with messages in the .ERF")
        if listing.exists() and ERROR_IN_LISTING.search(listing.read_bytes()):
            found.append("STAT 1 with an error in the listing")
        if cut:
            found.append(f"STAT 1 although {cut}")
    return found


def run_one(calc, job, timeout, keep):
    index, folder, cid, seed = job
    rng = random.Random(seed)
    source = (folder / f"{cid}.EIN")
    text, what, cut = mutate(source.read_bytes(), rng)
    with tempfile.TemporaryDirectory(prefix="mutate-") as tmp:
        work = Path(tmp)
        for f in folder.iterdir():
            if f.is_file():
                shutil.copy(f, work / f.name)
        (work / f"{cid}.EIN").write_bytes(text)
        env = dict(os.environ, RAZIZIV=str(ROOT / "tests" / "fixtures" / "radede"),
                   DATA=str(ROOT / "tests" / "fixtures" / "radede" / "DATA"), VEMOMEM="64")
        timed_out = False
        try:
            p = subprocess.run([calc, cid], cwd=work, env=env, capture_output=True, timeout=timeout)
            code, err = p.returncode, p.stderr
        except subprocess.TimeoutExpired:
            code, err, timed_out = -1, b"", True
        found = judge(work, cid, code, err, timed_out, cut)
        status = (work / f"{cid}.RTI").read_bytes()[:6].decode("cp850") if (work / f"{cid}.RTI").exists() else "-"
        if found and keep:
            target = Path(keep) / f"{index:05d}-{cid}"
            shutil.copytree(work, target, dirs_exist_ok=True)
            (target / "MUTATION.txt").write_text(f"{folder}\n{what}\nexit {code}\n{err.decode(errors='replace')}\n")
    return index, f"{folder.name}/{cid}", what, code, status, found, cut


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--calc", default=str(ROOT / "build-sanitize" / "bin" / "calc"))
    parser.add_argument("--runs", type=int, default=2000)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--timeout", type=float, default=60)
    parser.add_argument("--keep", help="folder for the files of every finding")
    args = parser.parse_args()
    args.calc = str(Path(args.calc).resolve())
    comps = components()
    rng = random.Random(args.seed)
    jobs = []
    for i in range(args.runs):
        folder, cid = comps[i % len(comps)]
        jobs.append((i, folder, cid, rng.randrange(1 << 30)))
    exits, stats, findings, cuts = {}, {}, [], 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for index, name, what, code, status, found, cut in pool.map(
                lambda j: run_one(args.calc, j, args.timeout, args.keep), jobs):
            cuts += 1 if cut else 0
            exits[code] = exits.get(code, 0) + 1
            stats[status] = stats.get(status, 0) + 1
            for f in found:
                findings.append(f"{index:5d} {name}: {f} ({what}; exit {code}, {status})")
    print(f"{len(jobs)} runs of {args.calc} on {len(comps)} components")
    print("exit codes: " + ", ".join(f"{k}: {v}" for k, v in sorted(exits.items())))
    print("status lines: " + ", ".join(f"{k}: {v}" for k, v in sorted(stats.items())))
    print(f"runs with a chapter's records cut, doubled or miscounted: {cuts}")
    print(f"findings: {len(findings)}")
    for line in findings:
        print("  " + line)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
