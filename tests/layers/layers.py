#!/usr/bin/env python3
"""Checks that the libraries of the program form layers in one direction.

Arguments: the src folder and the link graph CMake wrote (one line per target under src: its
name, its type and the libraries it links). Fails, listing every fault, when
  - a library under src has no layer below, or a layer names no library;
  - a library links a library of its own rank or above (which also rules out every cycle);
  - a source includes a header of a library its own library does not link, directly or not;
  - a source outside the toolkit layers includes a toolkit header (FL/ or X11/)."""
import os
import re
import sys

# Rank of each library: a library may link only libraries of a lower rank. render_core
# (torva-render) sits beside the window.
RANKS = {
    "textfile": 0,
    "formula": 1,
    "skeleton": 2,
    "image": 2,
    "engine": 3,
    "animation_core": 4,
    "window": 5,
    "render_core": 5,
    "animation": 6,
    "editor": 7,
    "app": 8,
}

# The library of each folder (a sub-folder belongs to its nearest listed parent).
FOLDERS = {
    "textfile": "textfile",
    "formula": "formula",
    "skeleton": "skeleton",
    "image": "image",
    "engine": "engine",
    "animation/core": "animation_core",
    "animation": "animation",
    "shell/window": "window",
    "shell": "app",
    "editor": "editor",
    "render": "render_core",
}

# The layers that may use the toolkit.
TOOLKIT = {"window", "animation", "editor", "app"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE = (".cpp", ".h", ".xpm", ".h.in")


def read_graph(path):
    graph = {}
    with open(path) as f:
        for line in f:
            words = line.split()
            if words and words[1].endswith("_LIBRARY"):
                graph[words[0]] = [w for w in words[2:] if w in RANKS]
    return graph


def folder_library(relative_dir):
    parts = relative_dir.split("/")
    for n in range(len(parts), 0, -1):
        library = FOLDERS.get("/".join(parts[:n]))
        if library:
            return library
    return None


def closure(graph, library):
    seen, todo = set(), [library]
    while todo:
        for dep in graph.get(todo.pop(), []):
            if dep not in seen:
                seen.add(dep)
                todo.append(dep)
    return seen


def check_graph(graph):
    faults = []
    for library in sorted(set(graph) - set(RANKS)):
        faults.append(f"library {library} has no layer")
    for library in sorted(set(RANKS) - set(graph)):
        faults.append(f"layer {library} names no library")
    for library, deps in sorted(graph.items()):
        for dep in deps:
            if library in RANKS and RANKS[dep] >= RANKS[library]:
                faults.append(f"{library} links {dep}, which is not below it")
    return faults


def sources(src):
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if name.endswith(SOURCE):
                yield os.path.join(root, name)


def check_includes(src, graph):
    paths = list(sources(src))
    faults = []
    for path in paths:
        relative_dir = os.path.relpath(os.path.dirname(path), src)
        library = folder_library(relative_dir)
        if library is None:
            faults.append(f"{path}: folder belongs to no layer")
            continue
        reachable = closure(graph, library) | {library}
        with open(path, errors="replace") as f:
            for number, line in enumerate(f, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                kind, name = match.groups()
                where = f"{os.path.relpath(path, src)}:{number}"
                if kind == "<":
                    if (name.startswith(("FL/", "X11/")) and library not in TOOLKIT):
                        faults.append(f"{where}: {library} includes the toolkit header {name}")
                    continue
                owners = {folder_library(os.path.relpath(os.path.dirname(p), src))
                          for p in paths if p.endswith(("/" + name, "/" + name + ".in"))}
                if not owners:
                    faults.append(f"{where}: {name} is no header under src")
                elif not owners & reachable:
                    owner = ", ".join(sorted(owners))
                    faults.append(f"{where}: {library} includes {name} of {owner}, "
                                  "which it does not link")
    return faults


def main():
    src, graph_file = sys.argv[1], sys.argv[2]
    graph = read_graph(graph_file)
    faults = check_graph(graph) + check_includes(src, graph)
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print(f"{len(graph)} libraries in one direction")


if __name__ == "__main__":
    main()
