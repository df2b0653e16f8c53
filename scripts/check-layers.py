#!/usr/bin/env python3
"""Checks the layering of the library folders.

The layer order is the library list in CMakeLists.txt (VZ_QT_FREE_FOLDERS, then VZ_QT_FOLDERS).
A file of a library folder may include headers of its own folder and of the folders before it,
never of a folder after it; the Qt-free folders include no Qt header. A top folder with code
that is in no list (and is not tests, bench or fuzz) fails too: it would not be built.

A library folder may order its own subfolders the same way: a set(VZ_SUBFOLDER_LAYERS ...) in
its CMakeLists.txt lists them bottom first. A file of a listed subfolder may include its own
subfolder and those before it; a subfolder with code that is not listed fails.

Usage: check-layers.py [root]      check the tree (default: the repository holding this script)
       check-layers.py --self-test run the checker on a few crafted trees
"""

import os
import re
import subprocess
import sys
import tempfile

SOURCE_SUFFIXES = (".cpp", ".h")
NOT_LIBRARIES = {"tests", "bench", "fuzz", "scripts", "cmake"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r"^(Qt\w*(/|$)|Q[A-Z]\w*$|q\w+\.h$)")


def cmake_list(text, name):
    match = re.search(r"set\(\s*" + name + r"\b([^)]*)\)", text)
    if not match:
        raise SystemExit("check-layers: no set(%s ...) in CMakeLists.txt" % name)
    return [word for word in re.sub(r"#[^\n]*", "", match.group(1)).split() if word]


def subfolder_layers(root, folder):
    """The folder's own subfolder order, bottom first; None when it declares none."""
    path = os.path.join(root, folder, "CMakeLists.txt")
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if not re.search(r"set\(\s*VZ_SUBFOLDER_LAYERS\b", text):
        return None
    return cmake_list(text, "VZ_SUBFOLDER_LAYERS")


def source_files(root):
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "--cached", "--others",
                              "--exclude-standard"], check=True, capture_output=True, text=True)
        files = out.stdout.splitlines()
    except (OSError, subprocess.CalledProcessError):
        files = []
        for folder, dirs, names in os.walk(root):
            dirs[:] = [d for d in dirs if not d.startswith((".", "build"))]
            files += [os.path.relpath(os.path.join(folder, n), root) for n in names]
    return sorted(f for f in files if f.endswith(SOURCE_SUFFIXES) and "/" in f)


def check(root):
    """Returns the violations found under root, one text each."""
    with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as f:
        cmake = f.read()
    qt_free = cmake_list(cmake, "VZ_QT_FREE_FOLDERS")
    layers = qt_free + cmake_list(cmake, "VZ_QT_FOLDERS")
    rank = {folder: i for i, folder in enumerate(layers)}

    problems = []
    unlisted = set()
    sub_ranks = {}
    for path in source_files(root):
        folder = path.split("/", 1)[0]
        if folder in NOT_LIBRARIES:
            continue
        if folder not in rank:
            unlisted.add(folder)
            continue
        if folder not in sub_ranks:
            order = subfolder_layers(root, folder)
            sub_ranks[folder] = None if order is None else {s: i for i, s in enumerate(order)}
        sub_rank = sub_ranks[folder]
        parts = path.split("/")
        sub = parts[1] if len(parts) > 2 else None
        if sub_rank is not None and sub is not None and sub not in sub_rank:
            unlisted.add(folder + "/" + sub)
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            lines = f.read().splitlines()
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quoted, name = match.group(1) == '"', match.group(2)
            where = "%s:%d: " % (path, number)
            if folder in qt_free and not quoted and QT_HEADER.match(name):
                problems.append(where + "Qt header <%s> in the Qt-free folder %s" % (name, folder))
                continue
            target = name
            if quoted:
                beside = os.path.normpath(os.path.join(os.path.dirname(path), name))
                if os.path.exists(os.path.join(root, beside)):
                    target = beside
            used = target.split("/", 1)[0] if "/" in target else None
            if used in rank and rank[used] > rank[folder]:
                problems.append(where + '"%s" points up: %s is above %s' % (name, used, folder))
            target_parts = target.split("/")
            if (sub_rank is not None and sub is not None and used == folder
                    and len(target_parts) > 2 and target_parts[1] in sub_rank
                    and sub_rank[target_parts[1]] > sub_rank[sub]):
                problems.append(where + '"%s" points up: %s/%s is above %s/%s'
                                % (name, folder, target_parts[1], folder, sub))
    for folder in sorted(unlisted):
        if "/" in folder:
            problems.append("%s/ has code but is in no VZ_SUBFOLDER_LAYERS of %s/CMakeLists.txt"
                            % (folder, folder.split("/")[0]))
        else:
            problems.append("%s/ has code but is in no library list of CMakeLists.txt" % folder)
    return problems


def self_test():
    cases = {
        "CMakeLists.txt": "set(VZ_QT_FREE_FOLDERS base # bottom\n  game)\nset(VZ_QT_FOLDERS app)\n",
        "base/Low.h": "#pragma once\n#include <QtCore>\n",
        "base/Up.cpp": '#include "base/Low.h"\n#include "game/Top.h"\n',
        "game/Top.h": '#include <vector>\n#include "base/Low.h"\n#  include <QString>\n',
        "game/Relative.cpp": '#include "../app/Gui.h"\n// #include "app/Gui.h"\n',
        "app/Gui.h": "#include <QtCore/QObject>\n#include <queue>\n",
        "extra/Lost.cpp": "\n",
        "tests/base/Any.cpp": '#include "app/Gui.h"\n',
        "app/CMakeLists.txt": "set(VZ_SUBFOLDER_LAYERS parts # shared\n  windows)\n",
        "app/parts/Piece.h": '#include "app/windows/Window.h"\n',
        "app/windows/Window.h": '#include "app/parts/Piece.h"\n',
        "app/stray/Lost.cpp": "\n",
    }
    expected = [
        'app/parts/Piece.h:1: "app/windows/Window.h" points up: app/windows is above app/parts',
        "base/Low.h:2: Qt header <QtCore> in the Qt-free folder base",
        'base/Up.cpp:2: "game/Top.h" points up: game is above base',
        "game/Relative.cpp:1: \"../app/Gui.h\" points up: app is above game",
        "game/Top.h:3: Qt header <QString> in the Qt-free folder game",
        "app/stray/ has code but is in no VZ_SUBFOLDER_LAYERS of app/CMakeLists.txt",
        "extra/ has code but is in no library list of CMakeLists.txt",
    ]
    with tempfile.TemporaryDirectory() as root:
        for name, text in cases.items():
            os.makedirs(os.path.join(root, os.path.dirname(name)), exist_ok=True)
            with open(os.path.join(root, name), "w", encoding="utf-8") as f:
                f.write(text)
        found = check(root)
    if found != expected:
        print("check-layers self-test failed:\n  found:    %s\n  expected: %s"
              % ("\n            ".join(found), "\n            ".join(expected)))
        return 1
    return 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    problems = check(os.path.abspath(root))
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
