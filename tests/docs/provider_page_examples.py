#!/usr/bin/env python3
"""Runs the QML examples of docs/map-provider.md as the page gives them.

    provider_page_examples.py PAGE FIXTURE_MAKER STAND_IN RUNNER [RUNNER ARGUMENTS...]

Takes the page's "// PackageMap.qml" and "// FindAddress.qml" blocks into a
scratch folder beside the tst_*.qml files of this folder's provider/, makes
the runtime page's sample data into its data/ folder (page_examples.py's
way), starts the stand-in service STAND_IN (tests/servers/httpserver.py, on
127.0.0.1) with the routes of provider/routes.json, puts its address in place
of the page's service address, and runs the Qt Quick Test RUNNER on the
folder. The runner finds the provider only through QT_PLUGIN_PATH, as a
user's application does; the caller sets it. The scratch folder is kept when
the test fails. Exits with the runner's status.
"""

import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import page_examples  # noqa: E402

TESTS = os.path.join(HERE, "provider")
# The geocoding service the page names, which the stand-in's address replaces.
PAGE_SERVICE = "https://geocode.example.org"


def run(page, maker, stand_in, runner):
    scratch = tempfile.mkdtemp(prefix="provider-page-examples-")
    server = subprocess.Popen([sys.executable, stand_in, "--fixtures", TESTS], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, text=True)
    try:
        service = json.loads(server.stdout.readline())["http"]
        blocks = page_examples.examples(page, ("PackageMap.qml", "FindAddress.qml"))
        page_examples.fill(scratch, {name: block.replace(PAGE_SERVICE, service) for name, block in blocks.items()},
                           TESTS, maker)
        status = subprocess.run(runner + ["-input", scratch]).returncode
    finally:
        server.stdin.close()
        server.wait(timeout=30)
    return page_examples.finish(scratch, status, "provider page examples")


if __name__ == "__main__":
    if len(sys.argv) < 5:
        raise SystemExit(__doc__)
    sys.exit(run(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]))
