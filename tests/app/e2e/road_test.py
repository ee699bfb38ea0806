#!/usr/bin/env python3
"""A survey's whole road through the built program, against the portal stand-in.

Starts tests/servers/portalserver.py, shares a survey package (zipped by the
stand-in from a fixture folder) with the fixture user together with its
feature service, and starts the program in a scratch home whose settings
point the portal at the stand-in. The driver (RoadDriver.qml, loaded by the
preload library) works the program's window; this script checks what the
feature service stored, in the stand-in's SQLite file, and what the program
kept in its own database:

1. road: as root, the program started without QTWEBENGINE_DISABLE_SANDBOX
   on an OAuth portal: the sign-in page says why the portal's page cannot be
   shown and offers the built-in form, which the road takes; a wrong password in the built-in form (its refusal on screen), sign
   in, download (through the gallery's menu), close a form with no answer
   (nothing asked), collect a record (the location by typed coordinates, the
   photo through the system's file dialog) and send it; a second record whose
   applyEdits the service commits and then drops stays in the outbox with its
   error and is sent again without a duplicate.
2. slow: a third record is sent to a slow service and the program is killed
   (SIGKILL) in the middle; after a restart (resend) it is sent again and the
   service holds it once; the kill must fall between the feature and its photo.
   The resend signs in on the portal's OAuth page in the web view, over TLS
   with the stand-in's own certificate authority (SSL_CERT_FILE only).
   The window the road ended with is kept; moved and resized (as a user
   would with the window manager) it comes back so at the next start.
3. close: a form with one answer, and the window manager asks the window to
   close (WM_DELETE_WINDOW): the form's close question shows, "Continue"
   keeps the form open, "Save in Drafts" keeps the record and the program
   ends.
4. terminate: a form with one answer, and the program gets SIGTERM (as at
   logout): it keeps the record as a draft, ends normally and leaves no
   private temporary folder behind.
5. drafts: after the restart both records are among the survey's drafts.
6. logout: a form with one answer, and the session manager asks the program
   to save (as before a logout, which is then cancelled): the record is kept
   as a draft and the form stays open; the answer changed and saved as a
   draft again rewrites that record, so the survey holds one record for it.
7. token: the portal stops taking the token: the download page's search and
   the survey's download renew it with the refresh token and go on; with the
   refresh token refused too, the page offers "Sign in again". Then the next
   "Send Now" renews it and sends; when the refresh token is refused too,
   the outbox page says why and "Sign in again" signs in on the OAuth page
   and sends the record.
Neither the program's output nor the files it leaves in its home may show the
password, a token or an authorization code. Screenshots (gallery, form-top,
location-map-types, location-typed, form, outbox-error and failure-<phase>
when a step fails) and the logs are left in --out.
"""

import argparse
import glob
import hashlib
import json
import os
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import threading
import time
import urllib.request

USERNAME = "surveyor"
PASSWORD = "s3cret pass"
SURVEY_ID = "e2eroad0001"
SERVICE_ID = "e2eroadservice"
RECORDS = [
    {"name": "First tree", "note": "Moss on the north side", "count": 7, "height": 12.5, "species": "ash", "speciesLabel": "Ash",
     "visited": "2026-03-04", "latitude": 48.2, "longitude": 16.37},
    {"name": "Second tree", "note": "Bark split low down", "count": 3, "height": 4.25, "species": "oak", "speciesLabel": "Oak",
     "visited": "2026-03-05", "latitude": 48.21, "longitude": 16.38},
    {"name": "Third tree", "note": "Nest in the crown", "count": 11, "height": 30.75, "species": "ash", "speciesLabel": "Ash",
     "visited": "2026-03-06", "latitude": 48.22, "longitude": 16.39},
    {"name": "Fourth tree", "note": "Leaning to the road", "count": 2, "height": 8.5, "species": "oak", "speciesLabel": "Oak",
     "visited": "2026-03-07", "latitude": 48.23, "longitude": 16.4},
    {"name": "Fifth tree", "note": "Ivy up to the fork", "count": 5, "height": 9.25, "species": "ash", "speciesLabel": "Ash",
     "visited": "2026-03-08", "latitude": 48.24, "longitude": 16.41},
]
SLOW_DELAY = 6
MOVED_WINDOW = [20, 10, 480, 700]
CLOSED_DRAFT = "Kept at the close"
TERMINATED_DRAFT = "Kept at the end"
LOGOUT_DRAFT = "Kept at the logout"
LOGOUT_SAVED = "Saved after the logout"
# What the road answers: the records' names and notes and the drafts' names.
ANSWERS = [r["name"] for r in RECORDS] + [r["note"] for r in RECORDS] + [
    CLOSED_DRAFT, TERMINATED_DRAFT, LOGOUT_DRAFT, LOGOUT_SAVED]
TOKEN = re.compile(r"tok-[0-9a-f]{32}")
CODE = re.compile(r"code-[0-9a-f]{32}")


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def eventually(condition, timeout):
    """Whether the condition comes to hold within timeout seconds."""
    end = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > end:
            return False
        time.sleep(0.05)
    return True


class PortalStandIn:
    def __init__(self, script):
        self.process = subprocess.Popen([sys.executable, script], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True)
        info = json.loads(self.process.stdout.readline())
        self.url = info["http"]
        self.certificate = info["certificate"]
        self.database = info["database"]

    def call(self, method, path, body=None):
        data = json.dumps(body).encode("utf-8") if body is not None else None
        request = urllib.request.Request(self.url + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=30) as reply:
            return json.loads(reply.read().decode("utf-8"))

    def stop(self):
        self.process.stdin.close()
        self.process.wait(timeout=30)


class Program:
    """One start of the program with the driver in a phase; its output goes
    to <out>/<phase>.log."""

    def __init__(self, args, env, phase):
        self.phase = phase
        self.log_path = os.path.join(args.out, phase + ".log")
        self.log = open(self.log_path, "w", encoding="utf-8")
        self.lines = []
        self.process = subprocess.Popen(
            [args.program, "-nosplash"], env=dict(env, TALLYFORM_E2E_PHASE=phase),
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace")
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()

    def read(self):
        for line in self.process.stdout:
            self.log.write(line)
            self.log.flush()
            self.lines.append(line)

    def wait_for(self, text, timeout):
        end = time.time() + timeout
        while time.time() < end:
            if any(text in line for line in self.lines):
                return True
            if self.process.poll() is not None:
                break
            time.sleep(0.05)
        return any(text in line for line in self.lines)

    def finish(self, timeout):
        try:
            code = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            code = self.process.wait()
            self.reader.join(5)
            raise Failure("%s: the program did not end in %d s (log %s)" % (self.phase, timeout, self.log_path))
        self.reader.join(5)
        self.log.close()
        return code

    def driver_lines(self):
        return "".join(line for line in self.lines if line.startswith("E2E:"))


def run_phase(args, env, phase, timeout=300):
    program = Program(args, env, phase)
    code = program.finish(timeout)
    print("--- %s: exit %d\n%s" % (phase, code, program.driver_lines()), flush=True)
    check(code == 0, "%s: the driver failed (exit %d); log %s" % (phase, code, program.log_path))
    return program


def settings_path(home):
    return os.path.join(home, "Terrix", "Makerloft", "Settings", "qml.json")


def write_settings(home, portal_url, oauth):
    os.makedirs(os.path.dirname(settings_path(home)), exist_ok=True)
    settings = {"Portal/url": portal_url, "Portal/name": "Stand-in portal", "Portal/isPortal": False,
                "Portal/supportsOAuth": oauth}
    with open(settings_path(home), "w", encoding="utf-8") as f:
        json.dump(settings, f, indent=2)


def use_oauth(home, oauth=True):
    """The portal signs in through its OAuth page (or not) from the next start on."""
    with open(settings_path(home), encoding="utf-8") as f:
        settings = json.load(f)
    settings["Portal/supportsOAuth"] = oauth
    with open(settings_path(home), "w", encoding="utf-8") as f:
        json.dump(settings, f, indent=2)


def share_survey(stand_in, survey_folder):
    service_url = stand_in.url + "/server/rest/services/Road/FeatureServer"
    stand_in.call("POST", "/_server/items", {"items": [
        {"id": SURVEY_ID, "title": "Road survey", "type": "Form", "owner": "publisher", "access": "shared",
         "sharedWith": [USERNAME], "dataFolder": survey_folder, "related": {"Survey2Service": [SERVICE_ID]}},
        {"id": SERVICE_ID, "title": "Road", "type": "Feature Service", "owner": "publisher", "access": "shared",
         "sharedWith": [USERNAME], "url": service_url},
    ]})


def service_rows(database):
    db = sqlite3.connect(database)
    try:
        features = [{"objectId": o, "globalId": g, "attributes": json.loads(a),
                     "geometry": json.loads(geo) if geo else None}
                    for o, g, a, geo in db.execute(
                        "SELECT objectId, globalId, attributes, geometry FROM features WHERE service = 'Road' "
                        "AND layer = 0 ORDER BY objectId")]
        attachments = [{"objectId": o, "name": n, "keywords": k, "data": d}
                       for o, n, k, d in db.execute(
                           "SELECT objectId, name, keywords, data FROM attachments WHERE service = 'Road' "
                           "ORDER BY id")]
    finally:
        db.close()
    return features, attachments


def service_notes(database):
    """The rows of the survey's repeat at the service (its related table)."""
    db = sqlite3.connect(database)
    try:
        return [json.loads(a) for a, in db.execute(
            "SELECT attributes FROM features WHERE service = 'Road' AND layer = 1 ORDER BY objectId")]
    finally:
        db.close()


def window_placement(home):
    return os.path.join(home, ".config", "MyOrganization", "TallyformforTerrix.ini")


def program_query(home, sql):
    """The rows a query of the program's own database gives."""
    paths = glob.glob(os.path.join(home, "Terrix", "My Surveys", "Databases", "*.sqlite"))
    check(len(paths) == 1, "the program's database is not there: %s" % paths)
    db = sqlite3.connect(paths[0])
    try:
        return db.execute(sql).fetchall()
    finally:
        db.close()


def program_records(home):
    """The program's own records: (name, status, statusText) by the record's name."""
    return program_query(home, "SELECT snippet, status, statusText FROM Surveys")


def drafts(home):
    """The names answered in the program's draft records."""
    rows = program_query(home, "SELECT data FROM Surveys WHERE status = 0")
    return sorted(json.loads(data)["road"].get("name") for data, in rows)


def local_midnight_ms(day):
    """A date question's value at the service: its day's local midnight (the
    program runs in this script's time zone), in milliseconds."""
    return int(time.mktime(time.strptime(day, "%Y-%m-%d"))) * 1000


def check_record(features, attachments, record, photo, notes):
    mine = [f for f in features if f["attributes"].get("name") == record["name"]]
    check(len(mine) == 1, "%s: %d features at the service" % (record["name"], len(mine)))
    feature = mine[0]
    attributes = feature["attributes"]
    expected = {"name": record["name"], "count": record["count"], "height": record["height"],
                "species": record["species"], "visited": local_midnight_ms(record["visited"])}
    for key, value in expected.items():
        check(attributes.get(key) == value, "%s: %s is %r, not %r" % (record["name"], key, attributes.get(key), value))
    geometry = feature["geometry"] or {}
    check(abs(geometry.get("x", 0) - record["longitude"]) < 1e-9 and abs(geometry.get("y", 0) - record["latitude"]) < 1e-9,
          "%s: the point is %r" % (record["name"], geometry))
    check((geometry.get("spatialReference") or {}).get("wkid") == 4326,
          "%s: the point's spatial reference is %r" % (record["name"], geometry.get("spatialReference")))
    files = [a for a in attachments if a["objectId"] == feature["objectId"]]
    check(len(files) == 1, "%s: %d attachments" % (record["name"], len(files)))
    check(files[0]["keywords"] == "photo", "%s: the attachment's keywords are %r" % (record["name"], files[0]["keywords"]))
    check(hashlib.sha256(files[0]["data"]).hexdigest() == hashlib.sha256(photo).hexdigest(),
          "%s: the attachment's bytes are not the photo's" % record["name"])
    # The repeat's one row, once, linked to its record.
    key = feature["globalId"].strip("{}").lower()
    linked = [n for n in notes if str(n.get("road_guid") or "").strip("{}").lower() == key]
    check([n.get("note") for n in linked] == [record["note"]],
          "%s: the repeat's rows at the service are %r" % (record["name"], linked))
    return feature


def check_sent(home, record, feature):
    rows = [r for r in program_records(home) if r[0] == record["name"]]
    check(len(rows) == 1, "%s: %d records in the program" % (record["name"], len(rows)))
    _, status, status_text = rows[0]
    check(status == 2, "%s: the record's status is %r (%s)" % (record["name"], status, status_text))
    check(status_text == "objectId=%d globalId=%s" % (feature["objectId"], feature["globalId"]),
          "%s: the record says %r, the service holds objectId %d globalId %s"
          % (record["name"], status_text, feature["objectId"], feature["globalId"]))


def check_no_answers(out):
    """A record's answers reach the log only under the records category,
    which is off (here turned off on purpose beside every other debug
    category): the program's own lines never hold an answer (a name, the
    note of a repeat's row: the form's repeat logs its rows when a draft is
    opened)."""
    for path in glob.glob(os.path.join(out, "*.log")):
        with open(path, "rb") as f:
            lines = f.read().decode("utf-8", "replace").splitlines()
        for line in lines:
            if line.startswith("E2E:"):
                continue
            for answer in ANSWERS:
                check(answer not in line, "an answer is in %s: %s" % (path, line[:200]))


def check_no_secrets(out, home, stand_in_summary):
    """Neither the program's output nor any file it left in its home holds
    the password or a token."""
    paths = glob.glob(os.path.join(out, "*.log"))
    for folder, _, names in os.walk(home):
        paths.extend(os.path.join(folder, name) for name in names)
    for path in paths:
        with open(path, "rb") as f:
            text = f.read().decode("utf-8", "replace")
        check(PASSWORD not in text, "the password is in %s" % path)
        for secret in (TOKEN, CODE):
            found = secret.search(text)
            check(not found, "a one-time secret is in %s: %s" % (path, found.group(0) if found else ""))
    check(stand_in_summary["tokens"] > 0, "the stand-in issued no token")
    check(stand_in_summary.get("refreshTokens", 1) > 0, "the stand-in issued no refresh token (no OAuth sign-in)")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    for name in ("program", "driver-library", "driver", "portal-server", "survey", "photo", "out"):
        parser.add_argument("--" + name, required=True)
    args = parser.parse_args()

    shutil.rmtree(args.out, ignore_errors=True)
    os.makedirs(args.out)
    home = os.path.join(args.out, "home")
    os.makedirs(home)
    with open(args.photo, "rb") as f:
        photo = f.read()

    stand_in = PortalStandIn(args.portal_server)
    try:
        share_survey(stand_in, args.survey)
        # As root the road starts as a user's would, without
        # QTWEBENGINE_DISABLE_SANDBOX: the OAuth portal's page cannot be
        # shown, and the sign-in page offers the built-in form instead.
        sandbox_refused = os.geteuid() == 0
        write_settings(home, stand_in.url, sandbox_refused)
        pictures = os.path.join(home, "Pictures")
        os.makedirs(pictures)
        photo_copy = os.path.join(pictures, "tree.jpg")
        shutil.copyfile(args.photo, photo_copy)
        fixture = {"username": USERNAME, "password": PASSWORD, "title": "Road survey", "photo": photo_copy,
                   "pictures": pictures, "records": RECORDS, "slowDelay": SLOW_DELAY,
                   "closedDraft": CLOSED_DRAFT, "terminatedDraft": TERMINATED_DRAFT, "movedWindow": MOVED_WINDOW,
                   "logoutDraft": LOGOUT_DRAFT, "logoutSaved": LOGOUT_SAVED,
                   "sandboxRefused": sandbox_refused}
        temp = os.path.join(args.out, "tmp")
        os.makedirs(temp)
        with open(os.path.join(args.out, "fixture.json"), "w", encoding="utf-8") as f:
            json.dump(fixture, f)
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   SSL_CERT_FILE=stand_in.certificate, TF_PORTAL_URL=stand_in.url,
                   TMPDIR=temp, LD_PRELOAD=args.driver_library, TALLYFORM_E2E_DRIVER=args.driver,
                   TALLYFORM_E2E_FOLDER=args.out, TALLYFORM_E2E_SHOTS=args.out,
                   QT_LOGGING_RULES="*.debug=true;qt.*.debug=false;tallyform.records.debug=false",
                   # The web engine as root under Xvfb: no sandbox, no GPU.
                   QTWEBENGINE_DISABLE_SANDBOX="1", QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu")
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)

        road_env = dict(env)
        if sandbox_refused:
            road_env.pop("QTWEBENGINE_DISABLE_SANDBOX")
        program = run_phase(args, road_env, "road")
        if sandbox_refused:
            check("Running as root without --no-sandbox" not in "".join(program.lines),
                  "road: the web engine was started with its sandbox as root")
            use_oauth(home, False)
        features, attachments = service_rows(stand_in.database)
        for record in RECORDS[:2]:
            check_sent(home, record, check_record(features, attachments, record, photo,
                                                    service_notes(stand_in.database)))
        check(len(features) == 2 and len(attachments) == 2,
              "after the road: %d features, %d attachments" % (len(features), len(attachments)))
        print("road: two records at the service, each once with its photo", flush=True)

        def calls_of(kind):
            return stand_in.call("GET", "/_server/featureservice")["calls"].get(kind, 0)

        with open(window_placement(home), encoding="utf-8") as f:
            kept = f.read()
        check("geometry=@Rect(" in kept, "the window's place was not kept: %s" % kept)
        with open(window_placement(home), "w", encoding="utf-8") as f:
            f.write("[Window]\ngeometry=@Rect(%d %d %d %d)\nmaximized=false\n" % tuple(MOVED_WINDOW))

        applied = calls_of("applyEdits")
        program = Program(args, env, "slow")
        if not program.wait_for("E2E: sending", 180):
            program.process.kill()
            program.finish(30)
            raise Failure("slow: the send did not start (log %s)\n%s" % (program.log_path, program.driver_lines()))
        # The service holds the record's applyEdits for SLOW_DELAY seconds.
        check(eventually(lambda: calls_of("applyEdits") > applied, 60), "slow: the service never got the applyEdits")
        program.process.send_signal(signal.SIGKILL)
        program.finish(30)
        print("slow: killed during the send\n" + program.driver_lines(), flush=True)
        # The service finishes the slow call on its own: the feature is
        # stored, its photo is not, and the program was stopped before it
        # heard of it.
        def third_features():
            return [f for f in service_rows(stand_in.database)[0] if f["attributes"].get("name") == RECORDS[2]["name"]]

        check(eventually(third_features, SLOW_DELAY + 60), "slow: the service never stored the held feature")
        features, attachments = service_rows(stand_in.database)
        third = third_features()
        check(len(third) == 1 and not [a for a in attachments if a["objectId"] == third[0]["objectId"]],
              "slow: the kill did not fall between the feature and its photo")
        status = [r[1] for r in program_records(home) if r[0] == RECORDS[2]["name"]]
        check(status in ([1], [3]), "slow: after the kill the record's status is %s, not in the outbox" % status)

        use_oauth(home)
        run_phase(args, env, "resend")
        features, attachments = service_rows(stand_in.database)
        check_sent(home, RECORDS[2], check_record(features, attachments, RECORDS[2], photo,
                                                     service_notes(stand_in.database)))
        check(len(features) == 3 and len(attachments) == 3,
              "after the resend: %d features, %d attachments" % (len(features), len(attachments)))
        print("resend: the third record at the service once, with its photo", flush=True)

        program = run_phase(args, env, "close")
        check("E2E: step close the window, save the draft" in program.driver_lines(),
              "close: the program ended before the close question was answered")
        check(drafts(home) == [CLOSED_DRAFT], "close: the drafts are %s" % drafts(home))
        print("close: the close question kept the record as a draft", flush=True)

        # The killed phase left its folder behind.
        left = set(glob.glob(os.path.join(temp, "Tallyform-*")))
        program = Program(args, env, "terminate")
        if not program.wait_for("E2E: answered", 120):
            program.process.kill()
            program.finish(30)
            raise Failure("terminate: the form was not answered (log %s)\n%s" % (program.log_path, program.driver_lines()))
        private = sorted(set(glob.glob(os.path.join(temp, "Tallyform-*"))) - left)
        check(len(private) == 1, "terminate: the private temporary folders are %s" % private)
        program.process.send_signal(signal.SIGTERM)
        code = program.finish(30)
        check(code == 0, "terminate: the program ended with %d after SIGTERM (log %s)" % (code, program.log_path))
        check(drafts(home) == sorted([CLOSED_DRAFT, TERMINATED_DRAFT]), "terminate: the drafts are %s" % drafts(home))
        check(not os.path.exists(private[0]), "terminate: the private temporary folder is left: %s" % private[0])
        print("terminate: SIGTERM kept the record as a draft and removed the private folder", flush=True)

        run_phase(args, env, "drafts")
        print("drafts: both records among the drafts after the restart", flush=True)

        run_phase(args, env, "logout")
        check(drafts(home) == sorted([CLOSED_DRAFT, TERMINATED_DRAFT, LOGOUT_SAVED]),
              "logout: the drafts are %s" % drafts(home))
        print("logout: the save request kept one draft, which the later save rewrote", flush=True)

        run_phase(args, env, "token")
        features, attachments = service_rows(stand_in.database)
        for record in RECORDS[3:]:
            check_sent(home, record, check_record(features, attachments, record, photo,
                                                    service_notes(stand_in.database)))
        check(len(features) == 5, "after the token phase: %d features" % len(features))
        print("token: one record sent after a renewal, one after signing in again", flush=True)

        check_no_secrets(args.out, home, stand_in.call("GET", "/_server/portal"))
        check_no_answers(args.out)
        print("no password, token or answer in the program's output; screenshots in %s" % args.out, flush=True)
    except Failure as failure:
        print("FAILED: %s" % failure, flush=True)
        return 1
    finally:
        stand_in.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
