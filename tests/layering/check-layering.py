#!/usr/bin/env python3
"""Fails on any #include edge between areas that the area table does not allow.

The table (areas.txt) holds one line per area, "<area folder>: <areas it may
include>", with folders relative to the repository root. An area is every
source file below its folder that no deeper area claims. A line names only
what the area includes directly below it; the rest follows:
- what a named area may include, it may include too (the table is read
  transitively);
- naming an area that has packages (deeper areas of its own) allows its
  packages as well;
- a package may include whatever its own area may include outside itself, so
  an engine package names only the packages of its area it stands on. Headers are included
rooted at the folder above the area ("files/FileUtility.h") or by their bare
name from their own folder; a "../" include is an error of its own, because it
hides the edge it makes.

exceptions.txt lists edges tolerated for now ("<area> -> <area>", or
"<area> -> ../" for relative includes inside an area); it is meant to be empty.

Usage: check-layering.py <repository root> [<table> [<exceptions>]]
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")


def read_lines(path):
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if line:
                yield number, line


def read_table(path):
    table = {}
    for number, line in read_lines(path):
        area, sep, allowed = line.partition(":")
        if not sep:
            sys.exit(f"{path}:{number}: expected '<area>: <allowed areas>'")
        table[area.strip().rstrip("/")] = set(allowed.split())
    for area, allowed in table.items():
        for target in allowed:
            if target not in table:
                sys.exit(f"{path}: {area} may include {target}, which is not an area")
    return table


def enclosing(area, table):
    """The deepest other area whose folder holds this one, or None."""
    best = None
    for other in table:
        if other != area and area.startswith(other + "/"):
            if best is None or len(other) > len(best):
                best = other
    return best


def inside(area, folder):
    return area == folder or area.startswith(folder + "/")


def allowed_areas(table):
    """Every area each area may include, with the implied ones added."""
    named = {}

    def named_of(area):
        # What a line names, plus what its enclosing area names outside itself.
        if area not in named:
            names = set(table[area])
            outer = enclosing(area, table)
            if outer is not None:
                names |= {a for a in named_of(outer) if not inside(a, outer)}
            named[area] = names
        return named[area]

    allowed = {}

    def allowed_of(area, path=()):
        if area in path:
            sys.exit(f"areas.txt: {' -> '.join(path + (area,))} goes round in a circle")
        if area not in allowed:
            result = set()
            for target in named_of(area):
                result.add(target)
                result |= {a for a in table if inside(a, target)}
                result |= allowed_of(target, path + (area,))
            allowed[area] = result
        return allowed[area]

    return {area: allowed_of(area) for area in table}


def read_exceptions(path):
    edges = set()
    for number, line in read_lines(path):
        source, sep, target = line.partition("->")
        if not sep:
            sys.exit(f"{path}:{number}: expected '<area> -> <area>'")
        edges.add((source.strip(), target.strip()))
    return edges


def area_of(path, areas):
    """The deepest area whose folder holds path (relative to the root)."""
    best = None
    for area in areas:
        if path == area or path.startswith(area + "/"):
            if best is None or len(area) > len(best):
                best = area
    return best


def resolve(root, source, include, areas):
    """The repository path an include names, or None for an outside header."""
    own_folder = os.path.dirname(source)
    candidates = [os.path.normpath(os.path.join(own_folder, include))]
    source_area = area_of(source, areas)
    # Rooted includes: first below the source's own deliverable, then below
    # the folder above any other area.
    roots = [os.path.dirname(source_area)] + sorted({os.path.dirname(a) for a in areas})
    candidates += [os.path.normpath(os.path.join(r, include)) for r in roots]
    for candidate in candidates:
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    root = os.path.abspath(sys.argv[1])
    here = os.path.dirname(os.path.abspath(__file__))
    table = read_table(sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "areas.txt"))
    exceptions = read_exceptions(sys.argv[3] if len(sys.argv) > 3 else os.path.join(here, "exceptions.txt"))
    areas = list(table)
    allowed = allowed_areas(table)

    errors = []
    used = set()
    for area in areas:
        for folder, _, files in os.walk(os.path.join(root, area)):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                source = os.path.relpath(os.path.join(folder, name), root)
                if area_of(source, areas) != area:
                    continue
                with open(os.path.join(root, source), encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        include = match.group(1)
                        where = f"{source}:{number}"
                        if include.startswith("../") or "/../" in include:
                            if (area, "../") in exceptions:
                                used.add((area, "../"))
                            else:
                                errors.append(f'{where}: relative include "{include}"; include it rooted')
                        target_path = resolve(root, source, include, areas)
                        if target_path is None:
                            continue
                        target = area_of(target_path, areas)
                        if target is None or target == area or target in allowed[area]:
                            continue
                        if (area, target) in exceptions:
                            used.add((area, target))
                            continue
                        errors.append(f'{where}: {area} may not include {target} ("{include}")')

    for edge in sorted(exceptions - used):
        errors.append(f"exceptions.txt: {edge[0]} -> {edge[1]} is no longer needed; remove it")
    for error in errors:
        print(error)
    if errors:
        print(f"{len(errors)} layering error(s)")
        return 1
    print(f"{len(areas)} areas, layering holds")
    return 0


if __name__ == "__main__":
    sys.exit(main())
