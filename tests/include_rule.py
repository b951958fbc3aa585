#!/usr/bin/python3
"""Fails when a source of the program includes a header its folder may not include, when a
file lobrix_core compiles reaches a Qt or SDL header or the header of a source outside
lobrix_core, or when SDL appears outside the wave output. ARCHITECTURE.md explains the
table.

Run as: include_rule.py ROOT [--core=a.cpp,b.cpp,...]
(the core's sources relative to ROOT, as CMake lists them for lobrix_core)."""

import pathlib
import re
import sys

# Folder -> the folders its files may include, besides its own. Includes point down this
# table; nothing includes app/ or cli/.
ALLOWED = {
    "base": set(),
    "platform": {"base"},
    "model": {"base", "platform"},
    "res": {"base", "platform"},
    "export": {"base", "platform", "model"},
    "sound": {"base", "platform", "model", "res"},
    "doc": {"base", "platform", "model", "res", "export", "sound"},
    "figure": {"base", "platform", "model", "res", "doc"},
    "view": {"base", "platform", "model", "res", "export", "sound", "doc", "figure"},
    "report": {"base", "platform", "model", "res", "export", "sound", "doc", "figure", "view"},
    "app": {"base", "platform", "model", "res", "export", "sound", "doc", "figure", "view",
            "report"},
    "cli": {"base", "platform", "model", "export", "sound", "doc"},
}

# The only files that may include SDL.
SDL_FILES = {"platform/sdlwaveout.cpp"}

QUOTED = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
ANGLED = re.compile(r"^\s*#\s*include\s*<([^>]+)>")
QT_HEADER = re.compile(r"^(Q[A-Za-z0-9_]*|Qt[A-Za-z]*/.*|q[a-z0-9_]*\.h)$")
SDL_HEADER = re.compile(r"^SDL[0-9]?[/_.]")


def includes(path):
    """(line number, kind, target) of every #include of a file; kind is '"' or '<'."""
    found = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            m = QUOTED.match(line)
            if m:
                found.append((number, '"', m.group(1)))
                continue
            m = ANGLED.match(line)
            if m:
                found.append((number, "<", m.group(1)))
    return found


def folder_rule(root, problems):
    count = 0
    for folder in sorted(ALLOWED):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            name = path.relative_to(root).as_posix()
            for number, kind, target in includes(path):
                if kind == "<":
                    if SDL_HEADER.match(target) and name not in SDL_FILES:
                        problems.append(f"{name}:{number}: SDL header <{target}> outside "
                                        f"{', '.join(sorted(SDL_FILES))}")
                    continue
                count += 1
                to = target.split("/", 1)[0] if "/" in target else None
                if to == folder:
                    continue
                if to not in ALLOWED:
                    problems.append(f'{name}:{number}: "{target}" names no folder of the rule')
                elif to not in ALLOWED[folder]:
                    problems.append(f'{name}:{number}: {folder} -> {to} ("{target}") is not '
                                    f"an allowed edge")
    return count


def core_rule(root, core, problems):
    """Every file a core source reaches through quoted includes is free of Qt and SDL, and
    is no header of a source another target compiles (export/ and doc/ hold both kinds:
    a core file that included a writer's header would link only beside that writer)."""
    seen = {}
    todo = [(source, None, None) for source in core]
    core_sources = set(core)

    def chain_of(name):
        chain = [name]
        while seen[chain[-1]] is not None:
            chain.append(seen[chain[-1]])
        return " <- ".join(chain[1:]) or "the target itself"

    while todo:
        name, via, line = todo.pop()
        if name in seen:
            continue
        seen[name] = via
        path = root / name
        if not path.is_file():
            continue  # a system or generated header; the compiler answers for those
        source = path.with_suffix(".cpp")
        if path.suffix == ".h" and source.is_file():
            own = source.relative_to(root).as_posix()
            if own not in core_sources:
                problems.append(f'{via}:{line}: "{name}" in lobrix_core, but {own} is '
                                f"outside it (reached from {chain_of(name)})")
        for number, kind, target in includes(path):
            if kind == '"':
                todo.append((target, name, number))
            elif QT_HEADER.match(target) or SDL_HEADER.match(target):
                problems.append(f"{name}:{number}: <{target}> in lobrix_core (reached from "
                                f"{chain_of(name)})")
    return len(seen)


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = pathlib.Path(argv[1]).resolve()
    core = []
    for arg in argv[2:]:
        if arg.startswith("--core="):
            for s in arg[len("--core="):].split(","):
                if s:
                    source = pathlib.Path(s)
                    core.append(source.relative_to(root).as_posix() if source.is_absolute() else s)
    problems = []
    count = folder_rule(root, problems)
    reached = core_rule(root, core, problems)
    if problems:
        print(f"include rule: {len(problems)} violations:")
        for p in problems:
            print("  " + p)
        return 1
    print(f"include rule: {count} includes follow the folder table; the {len(core)} core "
          f"sources reach {reached} files, none with a Qt or SDL header")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
