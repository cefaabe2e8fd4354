#!/usr/bin/env python3
"""Checks of the shipped art.

--names    every image that a layout under res/ or the code names is shipped:
           a file on the resource path (or in the game's folder) or a frame
           of a shipped sprite sheet; and every picture and sheet under res/
           is one the generator writes (listed in art/rendered.txt), so none
           is shipped without its source.
--renders  the committed renders are those of the current sources in art/:
           the generator renders into a scratch folder and every file is
           compared with the committed one (pixels, with a small tolerance
           for another version of the imaging library). Exits 77 (skipped)
           when the imaging library is not installed.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

IMAGE_KEYS = {"image", "frame", "normal", "pressed", "disabled", "backgroundImage", "background",
              "backgroundSelected", "cross", "backgroundDisabled", "crossDisabled", "bar",
              "progressBar", "ball", "ballPressed", "ballDisabled", "charMapFile"}


def layout_images(res):
    named = {}

    def walk(node, where):
        if isinstance(node, dict):
            for k, v in node.items():
                if k in IMAGE_KEYS and isinstance(v, str) and v:
                    named.setdefault(v, set()).add(where)
                else:
                    walk(v, where)
        elif isinstance(node, list):
            for item in node:
                walk(item, where)

    for folder, _, files in os.walk(res):
        for f in files:
            if f.endswith(".json"):
                path = os.path.join(folder, f)
                try:
                    with open(path, encoding="utf-8") as fh:
                        data = json.load(fh)
                except (ValueError, OSError):
                    continue
                if isinstance(data, dict) and ("type" in data or "children" in data
                                               or "root" in data):
                    walk(data, os.path.relpath(path, res))
    return named


# The folders of client code whose picture names must be shipped.
SOURCE_DIRS = ["app", "core", "bridge", "hub", "hall", "game519", "match", "shop", "rewards",
               "personal", "promoter"]
# Pictures the client writes itself before it shows them (screen captures).
MADE_AT_RUN_TIME = {"capScreen.png", "spreader_capScreen.png", "matchResult.png"}
# Frames a screen shows only when a loaded sheet holds them (it asks first
# and keeps its other picture otherwise).
SHOWN_WHEN_PRESENT = {"Level2_jqqd.png"}
# Pictures of the treasure chest's downloaded game package, which ships them.
IN_DOWNLOADED_PACKAGES = {"TreasureCard0.png", "TreasureCard1.png", "Treasurevip_iconnum.png"}
# Ends of names made at run time ("tp_" + the difficulty + "tian.png").
NAME_ENDS = {"tian.png"}
# Sheets the card game loads when they are there; none of the names it
# draws lives only in them.
LOADED_WHEN_PRESENT = {"match/match2.png"}
LITERAL = re.compile(r'"([^"\s]+\.png)"')


def code_images(root):
    """Picture names written whole in the code, outside comments. Parts of
    names (a suffix like "_f.png", a pattern with %d) are left out: their
    whole names are made at run time."""
    named = {}
    for top in SOURCE_DIRS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for f in files:
                if not f.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(folder, f)
                with open(path, encoding="utf-8") as fh:
                    for line in fh:
                        if line.lstrip().startswith("//"):
                            continue
                        for name in LITERAL.findall(line):
                            if "%" in name or name.startswith("_") or name in MADE_AT_RUN_TIME \
                                    or name in LOADED_WHEN_PRESENT or name in SHOWN_WHEN_PRESENT \
                                    or name in IN_DOWNLOADED_PACKAGES or name in NAME_ENDS:
                                continue
                            named.setdefault(name, set()).add(os.path.relpath(path, root))
    return named


def sheet_frames(res):
    frames = set()
    for folder, _, files in os.walk(res):
        for f in files:
            if f.endswith(".plist"):
                with open(os.path.join(folder, f), encoding="utf-8") as fh:
                    frames |= set(re.findall(r"<key>([^<]+\.png)</key>\s*<dict>", fh.read()))
    return frames


def check_names(root):
    res = os.path.join(root, "res")
    frames = sheet_frames(res)

    def shipped(name, folders):
        return name in frames or any(os.path.exists(os.path.join(res, f, name)) for f in folders)

    missing = []
    for name, where in sorted(layout_images(res).items()):
        if not shipped(name, [""]):
            missing.append(f"{name} (named by {', '.join(sorted(where))})")
    # The card game finds its pictures in its own folder as well.
    for name, where in sorted(code_images(root).items()):
        if not shipped(name, ["", "game519/res"]):
            missing.append(f"{name} (named by {', '.join(sorted(where))})")
    for m in missing:
        print("not shipped:", m)
    print(f"{len(missing)} images named by layouts or the code are not shipped")
    unsourced = unsourced_pictures(root)
    for u in unsourced:
        print("no source in art/:", u)
    return 1 if missing or unsourced else 0


def unsourced_pictures(root):
    res = os.path.join(root, "res")
    with open(os.path.join(root, "art", "rendered.txt"), encoding="utf-8") as fh:
        rendered = {line.strip() for line in fh if line.strip()}
    found = []
    for folder, _, files in os.walk(res):
        for f in files:
            if f.endswith((".png", ".plist")):
                rel = os.path.relpath(os.path.join(folder, f), res).replace(os.sep, "/")
                if rel not in rendered:
                    found.append(rel)
    return sorted(found)


def compare(a_path, b_path):
    from PIL import Image, ImageChops
    a = Image.open(a_path).convert("RGBA")
    b = Image.open(b_path).convert("RGBA")
    if a.size != b.size:
        return f"size {a.size} against {b.size}"
    diff = ImageChops.difference(a, b)
    hist = [0] * 256
    for band in diff.split():
        for i, n in enumerate(band.histogram()):
            hist[i] += n
    far = sum(hist[48:])
    if far > a.size[0] * a.size[1] * 4 * 0.003:
        return f"{far} channel values differ by more than 47"
    return None


def check_renders(root):
    try:
        import PIL  # noqa: F401
    except ImportError:
        print("skipped: the imaging library (python3-pil) is not installed")
        return 77
    res = os.path.join(root, "res")
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([sys.executable, os.path.join(root, "art", "generate.py"), "--out", out],
                       check=True, stdout=subprocess.DEVNULL)
        bad = []
        for folder, _, files in os.walk(out):
            for f in files:
                rendered = os.path.join(folder, f)
                rel = os.path.relpath(rendered, out)
                committed = os.path.join(res, rel)
                if not os.path.exists(committed):
                    bad.append(f"{rel}: rendered but not committed")
                elif f.endswith(".mp3"):
                    # Encoders differ in their bytes between versions; the
                    # sound is there, which is what a build can rely on.
                    continue
                elif f.endswith(".png"):
                    why = compare(rendered, committed)
                    if why:
                        bad.append(f"{rel}: {why}")
                else:
                    with open(rendered, "rb") as x, open(committed, "rb") as y:
                        if x.read() != y.read():
                            bad.append(f"{rel}: differs from the committed file")
    for b in bad:
        print("stale render:", b)
    print(f"{len(bad)} renders differ from the committed files (run art/render.sh)")
    return 1 if bad else 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    ap.add_argument("--names", action="store_true")
    ap.add_argument("--renders", action="store_true")
    args = ap.parse_args()
    if args.names:
        sys.exit(check_names(args.root))
    if args.renders:
        sys.exit(check_renders(args.root))
    ap.error("say --names or --renders")


if __name__ == "__main__":
    main()
