#!/usr/bin/env python3
"""Timing harness: a survey record's photos uploaded by the outbox, beside curl.

    bench/xforms/photo-upload-bench.py <build folder> [--photos 20] [--mb 5] [--runs 3]

Starts the portal stand-in (tests/servers/portalserver.py) on 127.0.0.1 and
sends one record with <photos> photos of <mb> MB of random bytes to its
feature service "Trees" <runs> times each way:
  - Tallyform: bench/xforms/PhotoUpload.qml (XFormFeatureService: one
    applyEdits, then one multipart addAttachment per photo through
    NetworkRequest), in qmlscene with the built framework plugin;
  - curl: the same applyEdits, then "curl -F attachment=@<photo>" per photo.
Prints each run's wall-clock milliseconds and the CPU seconds of the sending
processes (qmlscene's include loading the QML, about a third of a second;
curl's its 21 starts), with the ratios of the medians. Nothing is asserted.
The stand-in's own parsing of the bodies (Python) is in both wall-clock
figures and dominates them; the CPU figures show the sender's own cost.
"""

import argparse
import json
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.parse
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
QML = os.path.join(ROOT, "bench", "xforms", "PhotoUpload.qml")
PORTAL_SERVER = os.path.join(ROOT, "tests", "servers", "portalserver.py")


def call(method, path, body=None):
    data = json.dumps(body).encode("utf-8") if body is not None else None
    request = urllib.request.Request(os.environ["TF_PORTAL_URL"] + path, data=data, method=method)
    with urllib.request.urlopen(request, timeout=60) as reply:
        return json.loads(reply.read().decode("utf-8"))


def token():
    url = os.environ["TF_PORTAL_URL"].replace("http:", "https:", 1) + "/sharing/rest/generateToken"
    out = subprocess.check_output(["curl", "-sS", "--cacert", os.environ["TF_PORTAL_CERTIFICATE"], url,
                                   "-d", "username=surveyor", "--data-urlencode", "password=s3cret pass",
                                   "-d", "referer=bench", "-d", "f=json"])
    return json.loads(out)["token"]


def check_store(photos, size):
    store = call("GET", "/_server/featureservice")
    if len(store["features"]) != 1 or len(store["attachments"]) != photos:
        sys.exit("the service holds %d features and %d attachments" % (len(store["features"]), len(store["attachments"])))
    if any(a["size"] != size for a in store["attachments"]):
        sys.exit("a photo arrived with another size")


def run_tallyform(qml_tool, build, home, photos, tok):
    env = dict(os.environ, HOME=home, TF_TOKEN=tok, TF_BENCH_PHOTOS=str(photos), QT_QPA_PLATFORM="offscreen", QT_QUICK_BACKEND="software",
               QML2_IMPORT_PATH=os.path.join(build, "bin", "qml"))
    out = subprocess.run([qml_tool, QML], env=env, capture_output=True, text=True)
    for line in (out.stdout + out.stderr).splitlines():
        if "upload_ms" in line:
            return float(line.split("upload_ms")[1].split()[0])
    sys.exit("PhotoUpload.qml failed:\n" + out.stderr[-3000:])


def run_curl(files, tok):
    service = os.environ["TF_PORTAL_URL"] + "/server/rest/services/Trees/FeatureServer"
    started = time.monotonic()
    edits = json.dumps([{"id": 0, "adds": [{"attributes": {"species": "oak"}}]}])
    out = subprocess.check_output(["curl", "-sS", service + "/applyEdits", "--data-urlencode", "edits=" + edits,
                                   "-d", "f=json", "-d", "token=" + tok])
    object_id = json.loads(out)[0]["addResults"][0]["objectId"]
    for path in files:
        out = subprocess.check_output(["curl", "-sS", "%s/0/%d/addAttachment" % (service, object_id),
                                       "-F", "attachment=@" + path + ";type=image/jpeg", "-F", "keywords=photo",
                                       "-F", "f=json", "-F", "token=" + tok])
        if not json.loads(out)["addAttachmentResult"]["success"]:
            sys.exit("curl's photo was refused: " + out.decode())
    return (time.monotonic() - started) * 1000


def children_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def measure(args):
    qml_tool = shutil.which("qmlscene", path="/usr/lib/qt5/bin:" + os.environ.get("PATH", ""))
    if not qml_tool:
        sys.exit("qmlscene is missing (qmlscene)")
    home = tempfile.mkdtemp(prefix="tallyform-photo-bench-")
    try:
        folder = os.path.join(home, "Terrix", "My Survey Attachments")
        os.makedirs(folder)
        size = args.mb * 1024 * 1024
        files = []
        for i in range(1, args.photos + 1):
            path = os.path.join(folder, "p%02d.jpg" % i)
            with open(path, "wb") as f:
                f.write(os.urandom(size))
            files.append(path)
        tok = token()
        times = {"tallyform": [], "curl": []}
        cpu = {"tallyform": [], "curl": []}
        for run in range(args.runs):
            for way in ("tallyform", "curl"):
                call("POST", "/_server/featureservice", {"reset": True})
                call("DELETE", "/_server/requests")
                cpu_before = children_cpu()
                if way == "tallyform":
                    ms = run_tallyform(qml_tool, args.build, home, args.photos, tok)
                else:
                    ms = run_curl(files, tok)
                seconds = children_cpu() - cpu_before
                check_store(args.photos, size)
                times[way].append(ms)
                cpu[way].append(seconds)
                print("run %d %-9s %8.0f ms  %6.2f s CPU" % (run + 1, way, ms, seconds), flush=True)
        ours, theirs = statistics.median(times["tallyform"]), statistics.median(times["curl"])
        our_cpu, their_cpu = statistics.median(cpu["tallyform"]), statistics.median(cpu["curl"])
        print("%d photos of %d MB (medians): Tallyform %.0f ms, curl %.0f ms, ratio %.2f; "
              "CPU Tallyform %.2f s, curl %.2f s, ratio %.2f"
              % (args.photos, args.mb, ours, theirs, ours / theirs, our_cpu, their_cpu, our_cpu / their_cpu))
    finally:
        shutil.rmtree(home, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", help="the build folder (its bin/qml holds the framework plugin)")
    parser.add_argument("--photos", type=int, default=20)
    parser.add_argument("--mb", type=int, default=5)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    if "TF_PORTAL_URL" not in os.environ:
        sys.exit(subprocess.call([sys.executable, PORTAL_SERVER, "--exec", sys.executable] + sys.argv))
    measure(args)


if __name__ == "__main__":
    main()
