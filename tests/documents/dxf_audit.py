#!/usr/bin/env python3
"""Checks DXF drawings with ezdxf, an independent DXF reader: each file must load without
structure errors, ezdxf's auditor must find no error, the header must say the drawing's units
($INSUNITS millimetres), no LINE may end where it starts and no MTEXT may carry an inline font
code (readers that do not know the code print it as text).

    dxf_audit.py SAMPLE_PROGRAM      writes the sample drawing with the program and checks it,
                                     with every entity kind the writer has and its Cyrillic text
    dxf_audit.py --demo CLI          writes the demo office with qrnsolvo-cli and checks each of
                                     its drawings (piping, wiring, central control)

Exits 77 (skipped) when ezdxf is not installed (Debian package python3-ezdxf)."""
import glob
import os
import subprocess
import sys
import tempfile

try:
    import ezdxf
    from ezdxf import recover
except ImportError:
    print("SKIP: the Python module ezdxf is not installed (Debian: apt-get install python3-ezdxf)")
    sys.exit(77)

MILLIMETRES = 4


def font_codes(text):
    """The inline font codes (\\f or \\F) of an MTEXT's raw text; an escaped backslash is none."""
    codes = []
    i = 0
    while i < len(text) - 1:
        if text[i] == "\\":
            if text[i + 1] in "fF":
                codes.append(text[i:text.find(";", i) + 1])
            i += 2
        else:
            i += 1
    return codes


def audit(path):
    """The document and the list of what is wrong with the file."""
    name = os.path.basename(path)
    doc, auditor = recover.readfile(path)
    problems = [f"{name}: recovered: {e.code}: {e.message}" for e in auditor.fixes]
    problems += [f"{name}: {e.code}: {e.message}" for e in auditor.errors]
    problems += [f"{name}: {e.code}: {e.message}" for e in doc.audit().errors]
    units = doc.header.get("$INSUNITS")
    if units != MILLIMETRES:
        problems.append(f"{name}: $INSUNITS is {units}, not {MILLIMETRES} (millimetres)")
    msp = doc.modelspace()
    for line in msp.query("LINE"):
        start, end = line.dxf.start, line.dxf.end
        if start.isclose(end, abs_tol=1e-9):
            problems.append(f"{name}: zero-length LINE #{line.dxf.handle} at {tuple(start)}")
    for mtext in msp.query("MTEXT"):
        codes = font_codes(mtext.text)
        if codes:
            problems.append(f"{name}: MTEXT #{mtext.dxf.handle} carries font codes {codes}")
    return doc, problems


def entity_counts(doc):
    counts = {}
    for entity in doc.modelspace():
        counts[entity.dxftype()] = counts.get(entity.dxftype(), 0) + 1
    return counts


def check_sample(sample, folder):
    path = os.path.join(folder, "sample.dxf")
    subprocess.run([sample, path], check=True)
    doc, problems = audit(path)
    counts = entity_counts(doc)
    print(f"ezdxf {ezdxf.__version__}: {doc.dxfversion}, entities {sorted(counts.items())}")
    expected = {"LINE", "LWPOLYLINE", "HATCH", "MTEXT", "CIRCLE", "ARC", "ELLIPSE", "SPLINE",
                "POINT"}
    missing = expected - set(counts)
    if missing:
        problems.append(f"entities missing: {sorted(missing)}")
    texts = [e.plain_text() for e in doc.modelspace().query("MTEXT")]
    print("texts:", texts)
    if "Трубопровод 1_Система {A}" not in texts:
        problems.append("the Cyrillic text did not come back")
    return problems


def check_demo(cli, folder):
    subprocess.run([cli, "demo", "--out", folder], check=True, stdout=subprocess.DEVNULL)
    paths = sorted(glob.glob(os.path.join(folder, "dxf", "*.dxf")))
    problems = [] if len(paths) >= 3 else [f"only {len(paths)} drawings written"]
    for path in paths:
        doc, found = audit(path)
        counts = entity_counts(doc)
        print(f"{os.path.basename(path)}: {doc.dxfversion}, entities {sorted(counts.items())}")
        if not counts.get("MTEXT") or not counts.get("LINE"):
            found.append(f"{os.path.basename(path)}: no texts or no lines")
        problems += found
    return problems


def main():
    with tempfile.TemporaryDirectory() as folder:
        if sys.argv[1:2] == ["--demo"]:
            problems = check_demo(sys.argv[2], folder)
        else:
            problems = check_sample(sys.argv[1], folder)
    for problem in problems:
        print("ERROR:", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
