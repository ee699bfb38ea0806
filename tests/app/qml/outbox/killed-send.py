#!/usr/bin/env python3
"""The outbox killed in the middle of a send, then started again.

Run under portalserver.py --exec (TF_PORTAL_URL names the stand-in):

    killed-send.py <kind> <qml test runner> <folder of the phase files> [runner arguments...]

The stand-in's feature service holds the next call of <kind> ("applyEdits"
or "addAttachment") for a while; SendUntilKilled.qml starts sending a record
and is killed with SIGKILL as soon as the service holds that call, which it
then completes for nobody. ResumeAfterKill.qml, in a new process on the same
home folder, checks that the record is still in the outbox and that sending
it again leaves one feature and one photo on the service.
"""

import json
import os
import signal
import subprocess
import sys
import time
import urllib.request

HOLD_SECONDS = 3
WAIT_SECONDS = 60


def call(method, path, body=None):
    data = json.dumps(body).encode("utf-8") if body is not None else None
    request = urllib.request.Request(os.environ["TF_PORTAL_URL"] + path, data=data, method=method,
                                     headers={"Content-Type": "application/json"})
    with urllib.request.urlopen(request, timeout=10) as reply:
        return json.loads(reply.read().decode("utf-8"))


def token():
    form = "username=surveyor&password=s3cret%20pass&referer=tests&f=json".encode("ascii")
    url = os.environ["TF_PORTAL_URL"].replace("http:", "https:", 1) + "/sharing/rest/generateToken"
    request = urllib.request.Request(url, data=form, method="POST",
                                     headers={"Content-Type": "application/x-www-form-urlencoded"})
    import ssl
    context = ssl.create_default_context(cafile=os.environ["TF_PORTAL_CERTIFICATE"])
    with urllib.request.urlopen(request, timeout=10, context=context) as reply:
        return json.loads(reply.read().decode("utf-8"))["token"]


def main():
    kind, runner, folder = sys.argv[1:4]
    runner_args = sys.argv[4:]
    env = dict(os.environ, TF_TOKEN=token())
    call("POST", "/_server/featureservice", {"reset": True})
    call("POST", "/_server/featureservice", {"fail": {"kind": kind, "mode": "slow", "delay": HOLD_SECONDS}})

    sender = subprocess.Popen([runner, "-input", os.path.join(folder, "SendUntilKilled.qml")] + runner_args, env=env)
    deadline = time.monotonic() + WAIT_SECONDS
    while call("GET", "/_server/featureservice")["calls"].get(kind, 0) < 1:
        if sender.poll() is not None:
            sys.exit("the sender ended (%d) before the service held its %s call" % (sender.returncode, kind))
        if time.monotonic() > deadline:
            sender.kill()
            sys.exit("the service never received a %s call" % kind)
        time.sleep(0.05)
    os.kill(sender.pid, signal.SIGKILL)
    sender.wait()
    print("killed the sender while the service held its %s call" % kind, flush=True)

    # The service completes the held call for nobody: its result is stored.
    stored = "features" if kind == "applyEdits" else "attachments"
    deadline = time.monotonic() + HOLD_SECONDS + WAIT_SECONDS
    while not call("GET", "/_server/featureservice")[stored]:
        if time.monotonic() > deadline:
            sys.exit("the service never completed the held %s call" % kind)
        time.sleep(0.05)
    call("POST", "/_server/featureservice", {"disarm": True})
    resumed = subprocess.run([runner, "-input", os.path.join(folder, "ResumeAfterKill.qml")] + runner_args, env=env)
    sys.exit(resumed.returncode)


if __name__ == "__main__":
    main()
