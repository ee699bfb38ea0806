#!/usr/bin/env python3
"""Checks that building the program builds every module its QML loads.

Reads the QML modules (import Terrix....) and map providers (provider: "...")
named by the program's QML and the framework's QML sub-modules, and compares
them with the list the build wrote of what the program's target brings along
(tf_write_runtime_modules). Qt's own modules come from the system and are not
checked."""
import pathlib
import re
import sys

IMPORT = re.compile(r'^\s*\.?import\s+(Terrix(?:\.\w+)*)', re.M)
PROVIDER = re.compile(r'\bprovider\s*:\s*"([^"]+)"')


def needed(roots):
    found = {}
    for root in roots:
        for path in sorted(root.rglob('*')):
            if path.suffix not in ('.qml', '.js'):
                continue
            text = path.read_text(encoding='utf-8')
            for uri in IMPORT.findall(text):
                found.setdefault(('qml', uri), path)
            for name in PROVIDER.findall(text):
                found.setdefault(('geoservices', name), path)
    return found


def main():
    source, modules_file = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    built = {tuple(line.split(' ', 1)) for line in modules_file.read_text().splitlines() if line}
    wanted = needed([source / 'app' / 'qml', source / 'framework' / 'imports'])
    missing = sorted(key for key in wanted if key not in built)
    for kind, name in missing:
        print(f'{wanted[(kind, name)].relative_to(source)}: loads {kind} module "{name}", '
              f'which building the program does not build')
    if not wanted:
        print('no module found in the QML: the scan is broken')
        return 1
    if missing:
        return 1
    print(f'{len(wanted)} modules named by the QML, all built with the program')
    return 0


if __name__ == '__main__':
    sys.exit(main())
