#!/usr/bin/env python3
"""Compares the QML surface of a deliverable's modules with a list.

Every type the modules export, with whether QML may create it, as
qmlplugindump reports them for plugin types and the qmldir declares them for
QML-file types:

    <module>/<type> <version> creatable|uncreatable|singleton

Usage: check-qml-surface.py <qmlplugindump> <import folder> <module>[,<module>...] <version> <list> [--write]
The modules are named one by one: other deliverables install modules below
the same folder (Terrix/Velkit/Networking, …), which are not part of this
surface. With --write the list is made from the built modules instead of
compared.
"""

import os
import re
import subprocess
import sys
import tempfile

COMPONENT = re.compile(r"^\s*Component\s*\{")
EXPORTS = re.compile(r"^\s*exports:\s*\[")
FLAG = re.compile(r"^\s*(isCreatable|isSingleton):\s*(true|false)")


def components(dump):
    """(exports, flags) of every Component block of a qmltypes text."""
    current = None
    depth = 0
    in_exports = False
    for line in dump.splitlines():
        if depth == 1 and COMPONENT.match(line):
            current = {"exports": [], "isCreatable": "true", "isSingleton": "false"}
        elif current is not None and depth == 2:
            flag = FLAG.match(line)
            if EXPORTS.match(line):
                in_exports = True
            elif flag:
                current[flag.group(1)] = flag.group(2)
        # An export list may run over several lines.
        if in_exports:
            current["exports"] += re.findall(r'"([^"]+)"', line)
            in_exports = "]" not in line
        depth += line.count("{") - line.count("}")
        if current is not None and depth == 1:
            yield current
            current = None


def read_qmldir(import_dir, name, version):
    """The QML-file types a module's qmldir declares at the version (a file
    type is creatable unless declared a singleton), and whether the module
    has a plugin, whose types only the dumper can list."""
    types = set()
    has_plugin = False
    with open(os.path.join(import_dir, *name.split("."), "qmldir"), encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if words and words[0] == "plugin":
                has_plugin = True
            elif len(words) == 4 and words[0] == "singleton" and words[2] == version:
                types.add(f"{name}/{words[1]} {version} singleton")
            elif len(words) == 3 and words[0][:1].isupper() and words[1] == version:
                types.add(f"{name}/{words[0]} {version} creatable")
    return types, has_plugin


def surface(dumper, import_dir, modules, version):
    lines = set()
    # An empty dependency list: without one the dumper scans the module's QML
    # for imports and loads them all, which says nothing about the module.
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as deps:
        deps.write("[]")
    for name in modules:
        qmldir_types, has_plugin = read_qmldir(import_dir, name, version)
        lines.update(qmldir_types)
        if not has_plugin:
            continue
        result = subprocess.run(
            [dumper, "-nonrelocatable", "-noinstantiate", "-dependencies", deps.name, name, version, import_dir],
            capture_output=True, text=True)
        if result.returncode != 0:
            sys.exit(f"qmlplugindump failed for {name} {version}:\n{result.stderr}")
        for component in components(result.stdout):
            if component["isSingleton"] == "true":
                kind = "singleton"
            elif component["isCreatable"] == "false":
                kind = "uncreatable"
            else:
                kind = "creatable"
            for export in component["exports"]:
                if export.startswith(name + "/"):
                    lines.add(f"{export} {kind}")
    os.unlink(deps.name)
    return sorted(lines)


def main():
    if len(sys.argv) < 6:
        sys.exit(__doc__)
    dumper, import_dir, module, version, list_path = sys.argv[1:6]
    actual = surface(dumper, import_dir, module.split(","), version)
    if "--write" in sys.argv[6:]:
        with open(list_path, "w", encoding="utf-8") as f:
            f.write("\n".join(actual) + "\n")
        print(f"{len(actual)} exports written to {list_path}")
        return 0
    with open(list_path, encoding="utf-8") as f:
        expected = sorted(line.strip() for line in f if line.strip() and not line.startswith("#"))
    missing = sorted(set(expected) - set(actual))
    extra = sorted(set(actual) - set(expected))
    for line in missing:
        print(f"missing: {line}")
    for line in extra:
        print(f"new:     {line}")
    if missing or extra:
        print(f"The QML surface of {module} {version} differs from {list_path}")
        return 1
    print(f"{len(actual)} exports of {module} {version} as listed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
