#!/usr/bin/env python3
"""Writes the sample drawing with the given program and checks it with ezdxf, an independent
DXF reader: the file must load without structure errors and ezdxf's auditor must find no error.
Exits 77 (skipped) when ezdxf is not installed (Debian package python3-ezdxf)."""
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


def main():
    sample = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "sample.dxf")
        subprocess.run([sample, path], check=True)
        doc, auditor = recover.readfile(path)
        fixes = [f"{e.code}: {e.message}" for e in auditor.fixes]
        errors = [f"{e.code}: {e.message}" for e in auditor.errors]
        audit = doc.audit()
        errors += [f"{e.code}: {e.message}" for e in audit.errors]
        counts = {}
        for entity in doc.modelspace():
            counts[entity.dxftype()] = counts.get(entity.dxftype(), 0) + 1
        print(f"ezdxf {ezdxf.__version__}: {doc.dxfversion}, entities {sorted(counts.items())}")
        for fix in fixes:
            print("recovered:", fix)
        for error in errors:
            print("ERROR:", error)
        expected = {"LINE", "LWPOLYLINE", "HATCH", "MTEXT", "CIRCLE", "ARC", "ELLIPSE", "SPLINE",
                    "POINT"}
        missing = expected - set(counts)
        if missing:
            print("ERROR: entities missing:", sorted(missing))
        texts = [e.plain_text() for e in doc.modelspace().query("MTEXT")]
        print("texts:", texts)
        if "Трубопровод 1_Система {A}" not in texts:
            print("ERROR: the Cyrillic text did not come back")
            return 1
        return 1 if errors or missing else 0


if __name__ == "__main__":
    sys.exit(main())
