#!/usr/bin/env python3
"""The language document check must catch what a translation can get wrong.

Writes a copy of the German NA Plenar document with one fault of each kind
into a scratch folder named plenar, runs the check on it and expects it to
fail with a line for every fault (and none for the strings left alone).

usage: language_case_catches_faults.py <engine_directions_language_case> <plenar/de.json>
"""

import os
import subprocess
import sys
import tempfile

# (what is replaced, by what, a line the check must write)
FAULTS = [
    ('"description": "Deutsch"', '"description": "deutsch"', 'language: the description is "deutsch"'),
    ('"{Abfahrt} ({: } #StopName)"', '"{Abfahrt: } #StopName"',
     'ManeuverDepart: groups differ from English'),
    ('"{Fähre nehmen} ({: } @@Names) ({ Richtung } #Destination)"', '"{Fähre nehmen} ({: } @@Names)"',
     'ManeuverFerry: references differ from English: missing #Destination'),
    ('"{Norden}"', '"{north}"', 'AzimuthN: English word left: north'),
    ('        {"id": "AzimuthE", "rule": "{Osten}"},\n', '', 'AzimuthE: missing (the English document has it)'),
    ('"id": "AzimuthW"', '"id": "AzimuthWest"', 'AzimuthWest: not an id of the English document'),
    ('"{Pause einlegen}"', '"{Pause einlegen"', 'DirectionRestBreak: does not parse: Unexpected end of expression at'),
    ('"{Nach der Pause}"', '"{Nqch dxr Pquse}"', 'words: '),
    ('"{Tagesende}"', '"{Tages\u200fende}"', 'DirectionDayEnd: holds U+200F'),
    ('"value": "{erste}"', '"value": "erste"', 'lookupMapping ExitNumberString: the value of 1 is not one literal text'),
]


def main():
    case, document = sys.argv[1], sys.argv[2]
    with open(document, encoding='utf-8') as f:
        text = f.read()
    for old, new, _ in FAULTS:
        if old not in text:
            sys.exit('the document no longer holds ' + old)
        text = text.replace(old, new, 1)
    # Enough unknown words to pass the 5 %.
    text = text.replace('"{Gesamtzeit: }', '"{' + ' '.join(['Qxzv'] * 40) + ': }', 1)
    with tempfile.TemporaryDirectory() as scratch:
        os.mkdir(os.path.join(scratch, 'plenar'))
        copy = os.path.join(scratch, 'plenar', 'de.json')
        with open(copy, 'w', encoding='utf-8') as f:
            f.write(text)
        run = subprocess.run([case, copy], capture_output=True, text=True)
    lines = run.stdout.splitlines()
    # Beside the faults: the renamed string is missing under its own id, the
    # azimuth token no longer finds the string it names, and the library's
    # compiled document is not the changed copy.
    expected = [fault[2] for fault in FAULTS] + [
        'AzimuthW: missing', 'ManeuverAnyRoad: does not parse: Failed to parse string: ',
        'library: the compiled document differs from the file']
    failed = run.returncode != 1
    if failed:
        print('the check ended with %d, not 1' % run.returncode)
    for line in expected:
        if not any(seen.startswith(line) for seen in lines):
            print('not reported: ' + line)
            failed = True
    summary = 'plenar/de: 182 strings, %d problems' % len(expected)
    if summary not in lines:
        print('expected the summary: ' + summary)
        failed = True
    if failed:
        print(run.stdout + run.stderr)
        sys.exit(1)
    print('%d faults reported' % len(FAULTS))


if __name__ == '__main__':
    main()
