#!/usr/bin/env python3
"""The include check on small trees: what it must refuse and what it lets by."""
import importlib.util
import os
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check-includes.py")
spec = importlib.util.spec_from_file_location("check_includes", SCRIPT)
check_includes = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_includes)


def tree(files):
    """A temporary source root holding {path: text}."""
    root = tempfile.TemporaryDirectory()
    for path, text in files.items():
        full = os.path.join(root.name, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)
    return root


class CheckIncludesTest(unittest.TestCase):
    def errors(self, files):
        with tree(files) as root:
            return check_includes.check(root)

    def test_includes_of_own_and_lower_folders_pass_and_build_trees_are_left_out(self):
        self.assertEqual([], self.errors({
            "engine/Node.h": "#pragma once\n",
            "core/App.h": '#include "engine/Node.h"\n#include <vector>\n#include "client.pb.h"\n',
            "hall/PlazaView.cpp": '#include "hall/PlazaView.h"\n#include "core/App.h"\n',
            "hall/PlazaView.h": "#pragma once\n",
            "shop/mjhall_shop.cpp": '#include "hall/PlazaView.h"\n',
            "docs/notes.h": '#include "shop/mjhall_shop.h"\n',
            "build-release/gen.cc": '#include "shop/mjhall_shop.h"\n',
            "mybuild/CMakeCache.txt": "",
            "mybuild/gen.cc": '#include "hall/PlazaView.h"\n',
        }))

    def test_refusals(self):
        cases = [
            ("a folder including one above it",
             {"hall/PlazaView.cpp": '#include "shop/mjhall_shop.h"\n', "shop/mjhall_shop.h": ""},
             ['hall/PlazaView.cpp:1: "shop/mjhall_shop.h": '
              'hall/ includes shop/, which is above it']),
            ("two folders including each other",
             {"shop/a.cpp": '#include "personal/b.h"\n',
              "personal/b.cpp": '\n#include "shop/a.h"\n'},
             ['personal/b.cpp:2: "shop/a.h": personal/ and shop/ include each other',
              'shop/a.cpp:1: "personal/b.h": shop/ and personal/ include each other']),
            ("a folder of sources without a place",
             {"extras/x.cpp": '#include "core/App.h"\n', "core/App.h": ""},
             ["extras/: a folder of sources without a place in the layers"]),
        ]
        for name, files, expected in cases:
            with self.subTest(name):
                errors = self.errors(files)
                self.assertEqual(len(expected), len(errors), errors)
                for want, got in zip(expected, errors):
                    self.assertTrue(got.startswith(want), got)


if __name__ == "__main__":
    unittest.main()
