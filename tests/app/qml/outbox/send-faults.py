#!/usr/bin/env python3
"""The outbox's send faults (faults/tst_SendFaults.qml) on a real full disk and
a real dead link:

    send-faults.py <portalserver.py> <qml test runner> <faults folder> [runner arguments...]

As root it makes a network namespace of its own and runs there, under the
portal stand-in (which listens on the namespace's 127.0.0.1), with the
surveys' store ("~/Terrix/My Surveys", the database in it) on a small tmpfs.
The namespace's loopback is the link between the program and the stand-in:
taken down, it drops every packet (a connection attempt waits for its
timeout; bytes already sent wait in the system for the link to come back),
as a network that goes does; nothing outside the namespace is touched. Not
root, or where no namespace or tmpfs can be made, it skips (exit 77).

The test asks for each fault through files in $TF_SEND_SWITCH: it writes
ask-<n>.json {"action"} and waits for done-<n>.json {"ok", ...}:
    fill     the store's tmpfs written full
    free     the filler removed
    cut      the link down
    restore  the link up again, then {"late": N}: how many rows and files
             reached the stand-in after the link came back, within
             LATE_SECONDS (a request the program gave up on must never get
             there later)
The photos the records name are made here, their SHA-256 in photos.json
there, so the test checks what the stand-in stored against bytes it never
handled itself.
"""

import hashlib
import json
import os
import random
import sqlite3
import subprocess
import sys
import time
import urllib.request

SKIP = 77
STORE_SIZE = "4m"
LATE_SECONDS = 20
# A photo large enough to go over a streamed upload, and small ones.
PHOTOS = {"t1.jpg": 1536 * 1024 + 17, "t2.jpg": 20 * 1024, "t3.jpg": 33 * 1024, "t4.jpg": 7 * 1024}


def outside(portal_server, rest):
    if os.geteuid() != 0:
        print("skipped: a tmpfs and a network namespace need root", flush=True)
        return SKIP
    name = "tfsend-%d" % os.getpid()
    made = subprocess.run(["ip", "netns", "add", name], stderr=subprocess.PIPE, text=True)
    if made.returncode != 0:
        print("skipped: no network namespace can be made here: %s" % made.stderr.strip(), flush=True)
        return SKIP
    try:
        subprocess.run(["ip", "-n", name, "link", "set", "lo", "up"], check=True)
        return subprocess.call(["ip", "netns", "exec", name, sys.executable, portal_server, "--exec",
                                sys.executable, os.path.abspath(__file__), "--inside"] + rest)
    finally:
        subprocess.run(["ip", "netns", "del", name])


def stand_in_database():
    url = os.environ["TF_PORTAL_URL"] + "/_server/featureservice"
    request = urllib.request.Request(url, data=b'{"summary": "brief"}', method="POST",
                                     headers={"Content-Type": "application/json"})
    with urllib.request.urlopen(request, timeout=10) as reply:
        return json.loads(reply.read().decode("utf-8"))["database"]


def stored(database):
    """Rows and files the stand-in holds, read from its file: the link may be
    down."""
    db = sqlite3.connect("file:%s?mode=ro" % database, uri=True, timeout=10)
    try:
        return sum(db.execute("SELECT COUNT(*) FROM %s" % table).fetchone()[0] for table in ("features", "attachments"))
    finally:
        db.close()


def make_photos(folder):
    os.makedirs(folder, exist_ok=True)
    generator = random.Random(7)
    digests = {}
    for name, size in PHOTOS.items():
        data = generator.randbytes(size)
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
        digests[name] = hashlib.sha256(data).hexdigest()
    return digests


def fill(store):
    with open(os.path.join(store, "filler"), "wb") as f:
        block = b"\0" * 65536
        try:
            while True:
                f.write(block)
                f.flush()
        except OSError:
            pass
    return {"ok": True}


def free(store):
    os.remove(os.path.join(store, "filler"))
    return {"ok": True}


def link(up):
    subprocess.run(["ip", "link", "set", "lo", "up" if up else "down"], check=True)


def restore(database):
    before = stored(database)
    link(True)
    end = time.monotonic() + LATE_SECONDS
    while time.monotonic() < end and stored(database) == before:
        time.sleep(0.2)
    return {"ok": True, "late": stored(database) - before}


def inside(runner, folder, runner_args):
    home = os.environ["HOME"]
    store = os.path.join(home, "Terrix", "My Surveys")
    os.makedirs(store, exist_ok=True)
    # The mount lives in the namespace's own mount table and goes with it.
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=" + STORE_SIZE, "tmpfs", store],
                             stderr=subprocess.PIPE, text=True)
    if mounted.returncode != 0:
        print("skipped: no tmpfs can be mounted here: %s" % mounted.stderr.strip(), flush=True)
        return SKIP
    try:
        switch = os.path.join(os.environ.get("TMPDIR", home), "send-switch")
        os.makedirs(switch, exist_ok=True)
        with open(os.path.join(switch, "photos.json"), "w", encoding="utf-8") as f:
            json.dump(make_photos(os.path.join(home, "Terrix", "My Survey Attachments")), f)
        database = stand_in_database()
        actions = {"fill": lambda: fill(store), "free": lambda: free(store), "cut": lambda: link(False) or {"ok": True},
                   "restore": lambda: restore(database)}
        test = subprocess.Popen([runner, "-input", folder] + runner_args, env=dict(os.environ, TF_SEND_SWITCH=switch))
        served = 0
        while test.poll() is None:
            ask = os.path.join(switch, "ask-%d.json" % (served + 1))
            if not os.path.exists(ask):
                time.sleep(0.02)
                continue
            served += 1
            with open(ask, encoding="utf-8") as f:
                action = json.load(f)["action"]
            print("send-faults: %s" % action, flush=True)
            answer = actions[action]()
            with open(os.path.join(switch, "done-%d.json.part" % served), "w", encoding="utf-8") as f:
                json.dump(answer, f)
            os.rename(os.path.join(switch, "done-%d.json.part" % served), os.path.join(switch, "done-%d.json" % served))
        return test.returncode
    finally:
        link(True)
        subprocess.run(["umount", "-l", store])


def main():
    if sys.argv[1] == "--inside":
        return inside(sys.argv[2], sys.argv[3], sys.argv[4:])
    return outside(sys.argv[1], sys.argv[2:])


if __name__ == "__main__":
    sys.exit(main())
