#!/usr/bin/env python3
"""Reads an asset catalogue's Contents.json with Python's json module and
prints what the builder's tests check, as one JSON object:
  layout: true when the text is the document indented by four blanks with
          the keys of every object in alphabetical order
  images: the "images" entries; info: the "info" object
  sortedKeys: true when every object's keys are in alphabetical order"""
import json
import sys


def sorted_everywhere(pairs):
    keys = [key for key, _ in pairs]
    if keys != sorted(keys):
        sorted_everywhere.ok = False
    return dict(pairs)


sorted_everywhere.ok = True


def main():
    text = open(sys.argv[1], encoding='utf-8').read()
    document = json.loads(text, object_pairs_hook=sorted_everywhere)
    layout = text.rstrip('\n') == json.dumps(document, indent=4, sort_keys=True, ensure_ascii=False)
    print(json.dumps({
        'layout': layout,
        'sortedKeys': sorted_everywhere.ok,
        'images': document.get('images'),
        'info': document.get('info'),
    }))
    return 0


if __name__ == '__main__':
    sys.exit(main())
