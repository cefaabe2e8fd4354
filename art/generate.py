#!/usr/bin/env python3
"""Renders every picture of the client from the sources in art/ into a
resource folder (res/ by default). Each module under art/sheets/ has a
`render(out, written)` that writes its files and lists them in `written`.

    python3 art/generate.py            # into res/
    python3 art/generate.py --out DIR  # elsewhere (the check compares)
"""
import argparse
import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

# Rendered in this order; a later sheet never overwrites an earlier one's file.
SHEETS = ["cards", "effects", "awards", "ui", "hall", "table", "named", "centre", "sounds", "match"]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(os.path.dirname(HERE), "res"))
    ap.add_argument("--list", action="store_true", help="print the files written")
    args = ap.parse_args()
    written = []
    for name in SHEETS:
        mod = importlib.import_module("sheets." + name)
        mod.render(args.out, written)
    dupes = {f for f in written if written.count(f) > 1}
    if dupes:
        raise SystemExit("rendered twice: " + ", ".join(sorted(dupes)))
    # The list of what res/ holds is kept beside the sources; a render
    # elsewhere (the check's scratch folder) leaves it alone.
    if os.path.abspath(args.out) == os.path.join(os.path.dirname(HERE), "res"):
        with open(os.path.join(HERE, "rendered.txt"), "w") as f:
            f.write("\n".join(sorted(written)) + "\n")
    if args.list:
        print("\n".join(sorted(written)))
    print(f"rendered {len(written)} files into {args.out}")


if __name__ == "__main__":
    main()
