#!/usr/bin/env python3
"""Fails on an #include that goes against the layers of tools/layers.txt.

  engine/ never includes game/ or app/; an engine module includes only its own folder and
  the modules its line of [engine] names; a public engine header (any but *Internal.h)
  neither includes nor names SDL, SDL_image, SDL_ttf, SDL_mixer or Box2D, nor includes an
  internal header;
  game/ never includes app/, those libraries or an engine *Internal.h; a game folder
  includes only its own and the folders below it in [game], except the includes listed in
  [exceptions] (a listed include that is gone fails too, so the list is kept short).

With --compile-commands FILE (CMake's compile_commands.json) it also fails when a game
source is compiled with SDL or Box2D on its include path.

Usage: tools/check_layers.py [--root DIR] [--compile-commands FILE]
"""

import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# Headers of the libraries only the engine's sources (and app/main) may see.
PLATFORM_HEADER = re.compile(r"^(SDL2?/|SDL[_.A-Za-z0-9]*\.h$|box2d/|Box2D/)")
# Their names, in the code of a public header (comments stripped first).
PLATFORM_NAME = re.compile(r"\b(SDL_[A-Za-z0-9_]+|SDLK_[A-Za-z0-9_]+|b2[A-Z][A-Za-z0-9_]*|Mix_[A-Za-z0-9_]+|TTF_[A-Za-z0-9_]+)\b")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
SOURCE_EXT = (".h", ".hpp", ".cpp", ".cc")


def read_table(path):
    """Returns ({module: [modules]}, [[game folders of one rank]], {(file, header): line})."""
    engine, game, exceptions = {}, [], {}
    section = None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            if line.startswith("[") and line.endswith("]"):
                section = line[1:-1]
                continue
            words = line.split()
            if section == "engine":
                engine[words[0]] = words[1:]
            elif section == "game":
                game.append(words)
            elif section == "exceptions" and len(words) == 2:
                exceptions[(words[0], words[1])] = number
            else:
                raise SystemExit(f"{path}:{number}: cannot read this line")
    for module, uses in engine.items():
        for used in uses:
            if used not in engine:
                raise SystemExit(f"{path}: engine module {module} uses {used}, which has no line")
    return engine, game, exceptions


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(2)


def platform_names(path):
    """(line, name) of each SDL or Box2D name in the code of a file, first use only."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    # Comments become blanks of the same lines, so line numbers stay right.
    code = COMMENT.sub(lambda m: "\n" * m.group(0).count("\n"), text)
    seen = set()
    for number, line in enumerate(code.split("\n"), 1):
        if INCLUDE.match(line):
            continue
        for name in PLATFORM_NAME.findall(line):
            if name not in seen:
                seen.add(name)
                yield number, name


def sources(root, top):
    for folder, dirs, files in os.walk(os.path.join(root, top)):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_EXT):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def is_internal(header):
    return header.endswith("Internal.h")


def folder_of(rel):
    """'engine/ui/Text.h' -> 'ui'; None for a file directly in its top folder."""
    parts = rel.split("/")
    return parts[1] if len(parts) > 2 else None


def check_tree(root, table_path):
    engine, game_ranks, exceptions = read_table(table_path)
    table_path = os.path.relpath(table_path, root)
    rank = {folder: i for i, line in enumerate(game_ranks) for folder in line}
    problems = []
    used_exceptions = set()

    def fail(rel, number, why):
        problems.append(f"{rel}:{number}: {why}")

    for rel in sources(root, "engine"):
        module = folder_of(rel)
        if module is None:
            fail(rel, 1, "engine sources live in a module folder")
            continue
        if module not in engine:
            fail(rel, 1, f"engine/{module} is no module of {table_path}")
            continue
        public = rel.endswith((".h", ".hpp")) and not is_internal(rel)
        for number, inc in includes(os.path.join(root, rel)):
            if inc.startswith(("game/", "app/")):
                fail(rel, number, f"the engine includes {inc}")
            elif inc.startswith("engine/"):
                target = folder_of(inc)
                if target != module and target not in engine[module]:
                    fail(rel, number, f"engine/{module} includes {inc}, but does not use {target}")
                elif public and is_internal(inc):
                    fail(rel, number, f"a public header includes the internal {inc}")
            elif public and PLATFORM_HEADER.match(inc):
                fail(rel, number, f"a public header includes <{inc}> (keep it in a source or an *Internal.h)")
        if public:
            for number, name in platform_names(os.path.join(root, rel)):
                fail(rel, number, f"a public header names {name} (an engine type or an *Internal.h instead)")

    for rel in sources(root, "game"):
        folder = folder_of(rel)
        if folder is not None and folder not in rank:
            fail(rel, 1, f"game/{folder} has no place in the [game] order of {table_path}")
            continue
        for number, inc in includes(os.path.join(root, rel)):
            if inc.startswith("app/"):
                fail(rel, number, f"the game includes {inc}")
            elif PLATFORM_HEADER.match(inc):
                fail(rel, number, f"the game includes <{inc}>; it reaches the platform through the engine")
            elif inc.startswith("engine/") and is_internal(inc):
                fail(rel, number, f"the game includes the engine's internal {inc}")
            elif inc.startswith("game/") and folder is not None:
                target = folder_of(inc)
                if target is None or target == folder:
                    continue
                if target not in rank:
                    fail(rel, number, f"{inc}: game/{target} has no place in the [game] order")
                elif rank[target] >= rank[folder]:
                    if (rel, inc) in exceptions:
                        used_exceptions.add((rel, inc))
                    else:
                        fail(rel, number, f"game/{folder} includes {inc} from game/{target}, which is not below it")

    for (rel, inc), number in sorted(exceptions.items(), key=lambda e: e[1]):
        if (rel, inc) not in used_exceptions:
            problems.append(f"{table_path}:{number}: the exception '{rel} {inc}' no longer applies: delete it")
    return problems


def check_compile_commands(path):
    """Game sources must compile without SDL's or Box2D's include path."""
    import json
    import shlex

    problems = []
    with open(path, encoding="utf-8") as f:
        entries = json.load(f)
    seen = 0
    for e in entries:
        file = e["file"].replace(os.sep, "/")
        if "/game/" not in file or "/tests/" in file:
            continue
        seen += 1
        args = e.get("arguments") or shlex.split(e["command"])
        paths = []
        for i, a in enumerate(args):
            for flag in ("-I", "-isystem", "-iquote", "-idirafter"):
                if a == flag and i + 1 < len(args):
                    paths.append(args[i + 1])
                elif a.startswith(flag) and len(a) > len(flag):
                    paths.append(a[len(flag):])
        for p in paths:
            if re.search(r"SDL2|box2d", p, re.I):
                problems.append(f"{file}: compiled with {p} on the include path")
    if seen == 0:
        problems.append(f"{path}: no game source found in it")
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=os.path.dirname(here), help="the repository (default: this one)")
    parser.add_argument("--table", help="the layers table (default: ROOT/tools/layers.txt)")
    parser.add_argument("--compile-commands", help="also check the include paths of the game's sources")
    args = parser.parse_args()
    table = args.table or os.path.join(args.root, "tools", "layers.txt")
    problems = check_tree(args.root, table)
    if args.compile_commands:
        problems += check_compile_commands(args.compile_commands)
    for p in problems:
        print(p)
    if problems:
        print(f"check_layers: {len(problems)} problem(s) with the layers of {os.path.relpath(table, args.root)}")
        return 1
    print("check_layers: every include keeps to the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
