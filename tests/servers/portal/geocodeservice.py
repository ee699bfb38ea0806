"""Stand-in geocoding services for portalserver.py.

A service is given by the test (POST /_server/geocodeservice {"service": {...}}):
    {"name": N, "description": {...}, "spatialReference": {"wkid": W},
     "rows": [{"address": "1 Main St", "x": 1, "y": 2,
               "fields": {"Address": "1 Main St", "City": "Town"}}]}
and answered under "[/terrix]/server/rest/services/<N>/GeocodeServer":
    ""                      the description
    /findAddressCandidates  the rows whose tokens hold every token of the
                            request's address values (letter case ignored),
                            score 100 x tokens matched / tokens of the row,
                            best first; {"candidates", "spatialReference"}
    /geocodeAddresses       per record of "addresses" the best row, as
                            {"locations": [...]} with each record's
                            "ResultID" (its OBJECTID)
    /find                   the rows matching "text" as {"locations": [{"name",
                            "extent", "feature": {"geometry", "attributes"
                            {"Score"}}}]}, at most "maxLocations"
    /reverseGeocode         the row nearest to "location" ("x,y" or a point
                            object) within "distance"; else error 400
                            "Unable to find address for the specified location."
Control: {"switch": {"kind": "service" | "candidates" | "batch" | "find" |
"reverse", "mode": "error" | "html"}} arms the next call of that kind;
{"forget": true} drops the services and switches. GET shows the calls per kind.
"""

import json
import math
import re
import threading

SERVICE_PATH = re.compile(r"^(/terrix)?/server/rest/services/(.+)/GeocodeServer(/.*)?$")
KINDS = {"": "service", "findAddressCandidates": "candidates", "geocodeAddresses": "batch", "find": "find",
         "reverseGeocode": "reverse"}


def split_service_path(path):
    match = SERVICE_PATH.match(path)
    if not match:
        return None
    return match.group(2), (match.group(3) or "").strip("/")


def tokens(text):
    return [t for t in re.split(r"[^0-9a-z]+", str(text).lower()) if t]


def matches(service, wanted):
    """(score, row) for the rows holding every wanted token, best first."""
    found = []
    for row in service.get("rows", []):
        have = tokens(row["address"])
        if wanted and all(t in have for t in wanted):
            found.append((round(100.0 * len(wanted) / max(len(have), 1), 2), row))
    found.sort(key=lambda pair: -pair[0])
    return found


def candidate(score, row):
    attributes = dict(row.get("fields", {}))
    attributes["Score"] = score
    return {"address": row["address"], "location": {"x": row["x"], "y": row["y"]}, "score": score,
            "attributes": attributes}


class GeocodeServices:
    def __init__(self):
        self.lock = threading.Lock()
        self.services = {}
        self.switches = {}
        self.calls = {}

    def control(self, command):
        with self.lock:
            if command.get("forget"):
                self.services.clear()
                self.switches.clear()
                self.calls.clear()
            if "service" in command:
                self.services[command["service"]["name"]] = command["service"]
            if "switch" in command:
                self.switches[command["switch"]["kind"]] = command["switch"]

    def summary(self):
        with self.lock:
            return {"calls": dict(self.calls)}

    def respond(self, handler, name, rest, form):
        kind = KINDS.get(rest)
        with self.lock:
            service = self.services.get(name)
            if kind:
                self.calls[kind] = self.calls.get(kind, 0) + 1
            switch = self.switches.pop(kind, None)
        if service is None or kind is None:
            return handler.send_json(200, {"error": {"code": 400, "message": "Invalid URL", "details": []}})
        mode = switch["mode"] if switch else None
        if mode == "html":
            return handler.send_body(200, b"<html>down</html>", "text/html")
        if mode == "error":
            return handler.send_json(200, {"error": {"code": 500, "message": "Geocoder failed", "details": ["d"]}})
        reply = getattr(self, "reply_" + kind)(service, form)
        return handler.send_json(200, reply)

    def reply_service(self, service, form):
        return service.get("description", {})

    def reply_candidates(self, service, form):
        skip = ("outFields", "outSR", "f", "token")
        wanted = [t for key, value in sorted(form.items()) if key not in skip for t in tokens(value)]
        return {"spatialReference": service.get("spatialReference", {}),
                "candidates": [candidate(score, row) for score, row in matches(service, wanted)]}

    def reply_batch(self, service, form):
        records = json.loads(form.get("addresses", "{}")).get("records", [])
        locations = []
        for record in records:
            attributes = record.get("attributes", {})
            wanted = [t for key, value in sorted(attributes.items()) if key != "OBJECTID" for t in tokens(value)]
            found = matches(service, wanted)
            if found:
                located = candidate(*found[0])
            else:
                located = {"address": "", "location": {}, "score": 0, "attributes": {}}
            located["attributes"]["ResultID"] = attributes.get("OBJECTID")
            locations.append(located)
        return {"spatialReference": service.get("spatialReference", {}), "locations": locations}

    def reply_find(self, service, form):
        found = matches(service, tokens(form.get("text", "")))
        limit = int(form.get("maxLocations", "0") or 0)
        if limit > 0:
            found = found[:limit]
        locations = []
        for score, row in found:
            attributes = dict(row.get("fields", {}))
            attributes["Score"] = score
            locations.append({"name": row["address"],
                              "extent": {"xmin": row["x"] - 1, "ymin": row["y"] - 1, "xmax": row["x"] + 1,
                                         "ymax": row["y"] + 1},
                              "feature": {"geometry": {"x": row["x"], "y": row["y"]}, "attributes": attributes}})
        return {"spatialReference": service.get("spatialReference", {}), "locations": locations}

    def reply_reverse(self, service, form):
        text = form.get("location", "")
        try:
            if text.startswith("{"):
                point = json.loads(text)
                x, y = float(point["x"]), float(point["y"])
            else:
                x, y = (float(v) for v in text.split(","))
            distance = float(form.get("distance", "0"))
        except (ValueError, KeyError, TypeError):
            return {"error": {"code": 400, "message": "Invalid location", "details": []}}
        best = None
        for row in service.get("rows", []):
            gap = math.hypot(row["x"] - x, row["y"] - y)
            if gap <= distance and (best is None or gap < best[0]):
                best = (gap, row)
        if best is None:
            return {"error": {"code": 400, "message": "Unable to find address for the specified location.",
                              "details": []}}
        row = best[1]
        return {"address": dict(row.get("fields", {"Address": row["address"]})),
                "location": {"x": row["x"], "y": row["y"], "spatialReference": service.get("spatialReference", {})}}
