#!/usr/bin/env python3
"""Checks that the code's folders include each other in one direction.

The folders stand in layers, lowest first (LAYERS below): the platform
layers, then the subsystems in the order they build on each other, then
what puts them together and what tests them. A source file may include a
header of its own folder or of a folder below it; a header of a folder
above it, or of a folder that also includes its own, is an error. A lower
subsystem that has to open a higher one's screen does so through a slot
that app/SlotTable.cpp fills.

Only includes written with a folder ("hall/PlazaView.h") count; generated
headers ("client.pb.h") and system headers do not. Every folder holding
sources must have its place in LAYERS, so a new folder is placed on
purpose.

Usage: scripts/check-includes.py [source root]   (exit status 1 on errors)
"""
import collections
import os
import re
import sys

# Lowest first. A folder may include only folders that come before it.
LAYERS = [
    "engine",    # the 2D engine
    "host",      # the native host
    "core",      # 1: boot chain, screen bases, UserInfo, shared dialogs
    "bridge",    # 2: the host bridge, user centre, hot update
    "hub",       # 3: DataTrans, logon
    "hall",      # 4: the hall screens and their neighbour slots
    "common",    # what the subsystems above the hall share
    "game519",   # 5: the card game
    "match",     # 6: matches and guidance
    "shop",      # 7: shop and payment
    "rewards",   # 8: activities and rewards
    "personal",  # 9: personal centre, items and mail
    "promoter",  # 10: the promoter centre
    "tools",     # the loopback world: test server and web stand-in
    "app",       # the client assembled from every subsystem
    "tests",
    "bench",
    "fuzz",
]

# Folders of the tree that hold no C++ sources of ours.
NOT_CODE = {"art", "docs", "out", "res", "scripts"}

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def code_folders(root):
    """The top folders that may hold our sources: not hidden, not data, not a
    build tree ("build", "build-release", any folder CMake configured)."""
    for top in sorted(os.listdir(root)):
        path = os.path.join(root, top)
        configured = os.path.exists(os.path.join(path, "CMakeCache.txt"))
        if (not os.path.isdir(path) or top.startswith(".") or top in NOT_CODE
                or top.startswith("build") or configured):
            continue
        yield top


def folder_includes(root):
    """{folder: {included folder: [(file, line number, include)]}}."""
    edges = collections.defaultdict(lambda: collections.defaultdict(list))
    folders = set(code_folders(root))
    for top in sorted(folders):
        for folder, subfolders, files in os.walk(os.path.join(root, top)):
            subfolders.sort()
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match or "/" not in match.group(1):
                            continue
                        target = match.group(1).split("/", 1)[0]
                        if target != top and target in folders:
                            edges[top][target].append(
                                (os.path.relpath(path, root), number, match.group(1)))
    return edges


def has_sources(root, top):
    for _, _, files in os.walk(os.path.join(root, top)):
        if any(name.endswith(SOURCE_SUFFIXES) for name in files):
            return True
    return False


def check(root):
    """The errors, one text each; empty when the folders keep their order."""
    errors = []
    rank = {folder: index for index, folder in enumerate(LAYERS)}
    for top in code_folders(root):
        if top not in rank and has_sources(root, top):
            errors.append(f"{top}/: a folder of sources without a place in the layers "
                          f"(add it to LAYERS in {os.path.relpath(__file__, root)})")
    edges = folder_includes(root)
    for folder in sorted(edges):
        for target in sorted(edges[folder]):
            uses = edges[folder][target]
            if folder in edges[target]:
                reason = f"{folder}/ and {target}/ include each other"
            elif folder in rank and target in rank and rank[target] > rank[folder]:
                reason = f"{folder}/ includes {target}/, which is above it"
            elif target not in rank:
                reason = f"{folder}/ includes {target}/, which has no place in the layers"
            else:
                continue
            for file, number, include in uses:
                errors.append(f'{file}:{number}: "{include}": {reason}')
    return errors


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    root = os.path.abspath(root)
    errors = check(root)
    for error in errors:
        print(error)
    if errors:
        print(f"{len(errors)} include(s) against the layers, lowest first: {' '.join(LAYERS)}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
