"""Tile export and estimate jobs of the stand-in map services (mapservice.py).

Under "<service>/MapServer":
    /exportTiles/submitJob, /estimateExportTilesSize/submitJob
                    {"jobId": "jN", "jobStatus": "vexaJobSubmitted"}; the job
                    follows the state script in force when it was submitted
    /<operation>/jobs/<id>
                    the job page: the script's next state (the last one
                    repeats), "results" {"out_service_url": {"paramUrl"}}, and
                    the script's "messages" once the state is final; the time
                    of every call is recorded
    /<operation>/jobs/<id>/results/out_service_url
                    a "GPString": the script's "output" for an export; for an
                    estimate the tiles of the requested "levels" (level ids,
                    or scales matched to the service's levels) over the
                    bounding box of "area_of_interest" (taken in the service's
                    own coordinates) times the script's "bytesPerTile"

Script keys (POST /_server/mapservice {"tileJobs": {"script": {...}}} for the
jobs submitted later, {"tileJobs": {"job": ID, "script": {...}}} for one job,
which then starts its states again; {"tileJobs": {"forget": true}}):
    "states"        job states, in order (default: "vexaJobSucceeded");
                    "drip" makes that page drip (/drip: a byte every
                    500 ms, never ending)
    "messages"      the final page's messages
    "output"        the result's value (a folder listing URL, or "")
    "bytesPerTile"  for estimates (default 1000)
    "submit"        "error" (an error object), "nojob" ({}), "html"
    "page"          "html": job pages are HTML
GET /_server/mapservice shows "tileJobs": {"jobs": {id: {"operation",
"statusTimes"}}}.
"""

import copy
import json
import math
import threading
import time

FINAL = ("vexaJobCancelled", "vexaJobDeleted", "vexaJobFailed", "vexaJobSucceeded", "vexaJobTimedOut")
OPERATIONS = ("exportTiles", "estimateExportTilesSize")


def estimate_bytes(service, form, bytes_per_tile):
    """Tiles of the requested levels over the area's box, times the size."""
    info = (service.get("description") or {}).get("tileInfo") or {}
    lods = info.get("lods", [])
    wanted = [part for part in form.get("levels", "").split(";") if part]
    if form.get("exportBy") == "scale":
        chosen = [lod for lod in lods if any(abs(float(w) - lod["scale"]) <= 1e-6 * lod["scale"] for w in wanted)]
    else:
        chosen = [lod for lod in lods if str(lod["level"]) in wanted]
    try:
        area = json.loads(form.get("area_of_interest", "{}"))
        points = [p for f in area.get("features", []) for ring in f["geometry"]["rings"] for p in ring]
    except (ValueError, KeyError, TypeError):
        points = []
    if not points:
        return 0
    xmin, xmax = min(p[0] for p in points), max(p[0] for p in points)
    ymin, ymax = min(p[1] for p in points), max(p[1] for p in points)
    origin_x, origin_y = info["origin"]["x"], info["origin"]["y"]
    tiles = 0
    for lod in chosen:
        width, height = lod["resolution"] * info.get("cols", 256), lod["resolution"] * info.get("rows", 256)
        columns = math.floor((xmax - origin_x) / width) - math.floor((xmin - origin_x) / width) + 1
        rows = math.floor((origin_y - ymin) / height) - math.floor((origin_y - ymax) / height) + 1
        tiles += columns * rows
    return tiles * bytes_per_tile


class TileJobs:
    def __init__(self):
        self.lock = threading.Lock()
        self.script = {}
        self.jobs = {}

    def control(self, command):
        with self.lock:
            if command.get("forget"):
                self.jobs.clear()
                self.script = {}
            if "job" in command and command["job"] in self.jobs:
                job = self.jobs[command["job"]]
                job["script"] = copy.deepcopy(command.get("script", {}))
                job["step"] = 0
            elif "script" in command:
                self.script = copy.deepcopy(command["script"])

    def summary(self):
        with self.lock:
            return {"jobs": {key: {"operation": job["operation"], "statusTimes": list(job["statusTimes"])}
                             for key, job in self.jobs.items()}}

    def respond(self, handler, service, rest, form):
        """Answers a call below /exportTiles or /estimateExportTilesSize."""
        operation = rest[0]
        if rest[1:] == ["submitJob"]:
            return self.submit(handler, operation, service, form)
        if len(rest) >= 3 and rest[1] == "jobs":
            with self.lock:
                job = self.jobs.get(rest[2])
                if job is not None and len(rest) == 3:
                    job["statusTimes"].append(time.monotonic())
            if job is None or job["operation"] != operation:
                handler.send_json(200, {"error": {"code": 400, "message": "Job not found", "details": []}})
                return True
            if len(rest) == 3:
                return self.page(handler, rest[2], job)
            if rest[3:] == ["results", "out_service_url"]:
                return self.result(handler, job)
        handler.send_json(200, {"error": {"code": 400, "message": "Invalid URL", "details": []}})
        return True

    def submit(self, handler, operation, service, form):
        with self.lock:
            script = copy.deepcopy(self.script)
            mode = script.get("submit")
            if mode is None:
                key = "j%d" % (len(self.jobs) + 1)
                self.jobs[key] = {"operation": operation, "script": script, "step": 0, "form": dict(form),
                                  "service": service, "statusTimes": []}
        if mode == "error":
            handler.send_json(200, {"error": {"code": 500, "message": "Submit failed", "details": []}})
        elif mode == "nojob":
            handler.send_json(200, {})
        elif mode == "html":
            handler.send_body(200, b"<html>down</html>", "text/html")
        else:
            handler.send_json(200, {"jobId": key, "jobStatus": "vexaJobSubmitted"})
        return True

    def page(self, handler, key, job):
        with self.lock:
            script = job["script"]
            states = script.get("states") or ["vexaJobSucceeded"]
            state = states[min(job["step"], len(states) - 1)]
            job["step"] += 1
        if state == "drip":
            handler.respond_drip({})
            return True
        if script.get("page") == "html":
            handler.send_body(200, b"<html>busy</html>", "text/html")
            return True
        page = {"jobId": key, "jobStatus": state,
                "results": {"out_service_url": {"paramUrl": "results/out_service_url"}}, "inputs": {},
                "messages": script.get("messages", []) if state in FINAL else []}
        handler.send_json(200, page)
        return True

    def result(self, handler, job):
        script = job["script"]
        if job["operation"] == "estimateExportTilesSize":
            value = str(estimate_bytes(job["service"], job["form"], int(script.get("bytesPerTile", 1000))))
        else:
            value = script.get("output", "")
        handler.send_json(200, {"paramName": "out_service_url", "dataType": "GPString", "value": value})
        return True
