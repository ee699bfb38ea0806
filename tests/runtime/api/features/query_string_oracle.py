#!/usr/bin/env python3
"""Reads lines of "<url>\t<expected JSON object>" and checks that the URL's
query, decoded as a form-decoding service decodes it (parse_qs), gives back
exactly the expected items. Prints "<matched> <total>" and each mismatch."""
import json
import sys
from urllib.parse import parse_qs, urlsplit

matched = total = 0
with open(sys.argv[1], encoding="utf-8") as cases:
    for line in cases:
        url, expected = line.rstrip("\n").split("\t", 1)
        expected = json.loads(expected)
        decoded = parse_qs(urlsplit(url).query, keep_blank_values=True, strict_parsing=True)
        got = {key: values[0] for key, values in decoded.items() if len(values) == 1}
        total += 1
        if got == expected and all(len(v) == 1 for v in decoded.values()):
            matched += 1
        else:
            print("mismatch:", url, file=sys.stderr)
print(matched, total)
