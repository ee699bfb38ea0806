#!/usr/bin/env python3
"""Try the program against the portal stand-in on this machine.

Starts portalserver.py on 127.0.0.1, shares the end-to-end test's survey
"Road survey" and its feature service with the user "surveyor" (password
"s3cret pass"), prints the portal's address and starts the program with the
stand-in's certificate authority in SSL_CERT_FILE. Add the printed https
address in the program's portal settings, sign in, and download the survey;
records sent from it land in the stand-in's feature service. The stand-in
stops when the program ends.

Usage: tests/servers/demo-portal.py [program [arguments...]]
(the program defaults to build/bin/TallyformforTerrix)."""

import json
import os
import subprocess
import sys
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
USERNAME = "surveyor"
PASSWORD = "s3cret pass"


def call(url, path, body):
    request = urllib.request.Request(url + path, data=json.dumps(body).encode("utf-8"), method="POST",
                                     headers={"Content-Type": "application/json"})
    with urllib.request.urlopen(request, timeout=30) as reply:
        return json.loads(reply.read().decode("utf-8"))


def main():
    command = sys.argv[1:] or [os.path.join(ROOT, "build", "bin", "TallyformforTerrix")]
    stand_in = subprocess.Popen([sys.executable, os.path.join(HERE, "portalserver.py")],
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    try:
        info = json.loads(stand_in.stdout.readline())
        service_url = info["https"] + "/server/rest/services/Road/FeatureServer"
        call(info["http"], "/_server/items", {"items": [
            {"id": "demoroad0001", "title": "Road survey", "type": "Form", "owner": "publisher",
             "access": "shared", "sharedWith": [USERNAME],
             "dataFolder": os.path.join(ROOT, "tests", "app", "e2e", "data", "road"),
             "related": {"Survey2Service": ["demoroadservice"]}},
            {"id": "demoroadservice", "title": "Road", "type": "Feature Service", "owner": "publisher",
             "access": "shared", "sharedWith": [USERNAME], "url": service_url},
        ]})
        print("Portal stand-in: %s (add it in the portal settings)\n"
              "Sign in as %s, password \"%s\"; the survey is \"Road survey\".\n"
              "Feature service rows: %s" % (info["https"], USERNAME, PASSWORD, info["database"]), flush=True)
        env = dict(os.environ, SSL_CERT_FILE=info["certificate"])
        return subprocess.call(command, env=env)
    finally:
        stand_in.stdin.close()
        stand_in.wait(timeout=30)


if __name__ == "__main__":
    sys.exit(main())
