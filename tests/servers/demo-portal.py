#!/usr/bin/env python3
"""Try the program against the portal stand-in on this machine.

Starts portalserver.py on 127.0.0.1 as the portal "Demo portal", shares the
end-to-end test's survey "Road survey" and its feature service with the user
"surveyor" (password "s3cret pass"), prints the portal's address and starts
the program with the stand-in's certificate authority in SSL_CERT_FILE. Add
the printed https address in the program's portal settings (the gear on the
sign-in page), sign in, and download the survey; records sent from it land in
the stand-in's feature service. The stand-in stops when the program ends.

By default the port and the certificate are new at every start, so the
address added in the settings answers only once. With --port and --keep
they stay: the same port, and the certificate (with the feature service's
rows) kept in ~/.cache/tallyform/demo-portal.

Usage: tests/servers/demo-portal.py [--port N] [--keep] [program [arguments...]]
(the program defaults to build/bin/TallyformforTerrix)."""

import argparse
import json
import os
import subprocess
import sys
import tempfile
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
USERNAME = "surveyor"
PASSWORD = "s3cret pass"
PORTAL_NAME = "Demo portal"
KEPT_STATE = os.path.join(os.path.expanduser("~"), ".cache", "tallyform", "demo-portal")


def call(url, path, body):
    request = urllib.request.Request(url + path, data=json.dumps(body).encode("utf-8"), method="POST",
                                     headers={"Content-Type": "application/json"})
    with urllib.request.urlopen(request, timeout=30) as reply:
        return json.loads(reply.read().decode("utf-8"))


def demo_fixture(folder):
    """The stand-in's fixture with its root portal named apart from the
    program's default one."""
    with open(os.path.join(HERE, "portal", "portal.json"), encoding="utf-8") as f:
        fixture = json.load(f)
    fixture["portals"][""]["name"] = PORTAL_NAME
    path = os.path.join(folder, "portal.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(fixture, f)
    return path


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--port", type=int, default=0, help="the stand-in's port on 127.0.0.1 (default: a free one)")
    parser.add_argument("--keep", action="store_true",
                        help="keep the certificate and the service's rows in %s between starts" % KEPT_STATE)
    parser.add_argument("command", nargs=argparse.REMAINDER, help="the program and its arguments")
    args = parser.parse_args()
    command = args.command or [os.path.join(ROOT, "build", "bin", "TallyformforTerrix")]

    with tempfile.TemporaryDirectory(prefix="tallyform-demo-") as work:
        server = [sys.executable, os.path.join(HERE, "portalserver.py"), "--fixture", demo_fixture(work),
                  "--port", str(args.port)]
        if args.keep:
            server += ["--state", KEPT_STATE]
        stand_in = subprocess.Popen(server, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        try:
            line = stand_in.stdout.readline()
            if not line:
                print("The portal stand-in did not start (is port %d taken?)" % args.port, file=sys.stderr)
                return 1
            info = json.loads(line)
            service_url = info["https"] + "/server/rest/services/Road/FeatureServer"
            call(info["http"], "/_server/items", {"items": [
                {"id": "demoroad0001", "title": "Road survey", "type": "Form", "owner": "publisher",
                 "access": "shared", "sharedWith": [USERNAME],
                 "dataFolder": os.path.join(ROOT, "tests", "app", "e2e", "data", "road"),
                 "related": {"Survey2Service": ["demoroadservice"]}},
                {"id": "demoroadservice", "title": "Road", "type": "Feature Service", "owner": "publisher",
                 "access": "shared", "sharedWith": [USERNAME], "url": service_url},
            ]})
            print("%s: %s (add it in the portal settings: the gear on the sign-in page)\n"
                  "Sign in as %s, password \"%s\"; the survey is \"Road survey\".\n"
                  "Feature service rows: %s" % (PORTAL_NAME, info["https"], USERNAME, PASSWORD, info["database"]),
                  flush=True)
            env = dict(os.environ, SSL_CERT_FILE=info["certificate"])
            return subprocess.call(command, env=env)
        finally:
            stand_in.stdin.close()
            stand_in.wait(timeout=30)


if __name__ == "__main__":
    sys.exit(main())
