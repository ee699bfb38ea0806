"""Stand-in geocoding services for portalserver.py.

A service is given by the test (POST /_server/geocodeservice {"service": {...}}):
    {"name": N, "description": {...}, "spatialReference": {"wkid": W},
     "rows": [{"address": "1 Main St", "x": 1, "y": 2,
               "fields": {"Address": "1 Main St", "City": "Town"}}]}
or, in place of "rows", a table of street ranges in SQLite:
     "database": "<file>", "table": "<name>" with the columns street, city,
     from_number, to_number, x0, y0, x1, y1 (a range's first and last house
     and their points). Each range holding a number of the request gives the
     row "<n> <street>, <city>" at its point interpolated along the range,
     x0 + (n - from) / (to - from) * (x1 - x0) (the first house's point for a
     range of one house), with the fields AddNum, StName and City; without a
     number in the request each range gives "<street>, <city>" at its first
     house. Reverse geocoding looks at every range's first and last house.
"secured": true answers only requests with a valid token of the portal of
the path's prefix (499 without one, 498 for a bad one).
Answered under "[/terrix]/server/rest/services/<N>/GeocodeServer":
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
    /suggest                the rows whose address tokens start with every
                            token of "text" as {"suggestions": [{"text",
                            "magicKey" "row-<i>", "isCollection": false}]},
                            after the service's "collections" ({"name":
                            [row indexes]}) whose name starts with "text",
                            as collection suggestions ("collection-<name>")
    /find                   with a "magicKey": that row, or the rows of that
                            collection
    /reverseGeocode         the row nearest to "location" ("x,y" or a point
                            object) within "distance"; else error 400
                            "Unable to find address for the specified location."
Control: {"switch": {"kind": "service" | "candidates" | "batch" | "find" |
"reverse" | "suggest", "mode": "error" | "html" | "slow" | "status500" |
"truncated", "delay": seconds}} arms the next
call of that kind (slow answers as usual after the delay, 2 s by default);
{"forget": true} drops the services and switches. GET shows the calls per kind.
"""

import json
import math
import re
import sqlite3
import threading
import time

SERVICE_PATH = re.compile(r"^(/terrix)?/server/rest/services/(.+)/GeocodeServer(/.*)?$")
KINDS = {"": "service", "findAddressCandidates": "candidates", "geocodeAddresses": "batch", "find": "find",
         "reverseGeocode": "reverse", "suggest": "suggest"}


def split_service_path(path):
    """(prefix, name, rest below the service) or None."""
    match = SERVICE_PATH.match(path)
    if not match:
        return None
    return match.group(1) or "", match.group(2), (match.group(3) or "").strip("/")


def tokens(text):
    return [t for t in re.split(r"[^0-9a-z]+", str(text).lower()) if t]


TABLE_NAME = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")


def table_ranges(service):
    if not TABLE_NAME.match(service.get("table", "")):
        return []
    connection = sqlite3.connect("file:%s?mode=ro" % service["database"], uri=True)
    try:
        return connection.execute("SELECT street, city, from_number, to_number, x0, y0, x1, y1 FROM \"%s\""
                                  % service["table"]).fetchall()
    finally:
        connection.close()


def range_row(street, city, number, x, y):
    address = "%s, %s" % (street, city) if number is None else "%d %s, %s" % (number, street, city)
    fields = {"StName": street, "City": city}
    if number is not None:
        fields["AddNum"] = str(number)
    return {"address": address, "x": x, "y": y, "fields": fields}


def rows_for(service, wanted):
    """The service's rows, or those its street ranges give for the wanted
    tokens' numbers."""
    if "database" not in service:
        return service.get("rows", [])
    numbers = [int(t) for t in wanted if t.isdigit()]
    rows = []
    for street, city, low, high, x0, y0, x1, y1 in table_ranges(service):
        if not numbers:
            rows.append(range_row(street, city, None, x0, y0))
        for n in numbers:
            if low <= n <= high:
                t = (n - low) / (high - low) if high > low else 0.0
                rows.append(range_row(street, city, n, x0 + t * (x1 - x0), y0 + t * (y1 - y0)))
    return rows


def reverse_rows(service):
    if "database" not in service:
        return service.get("rows", [])
    rows = []
    for street, city, low, high, x0, y0, x1, y1 in table_ranges(service):
        rows.append(range_row(street, city, low, x0, y0))
        rows.append(range_row(street, city, high, x1, y1))
    return rows


def matches(service, wanted):
    """(score, row) for the rows holding every wanted token, best first."""
    found = []
    for row in rows_for(service, wanted):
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

    def respond(self, handler, prefix, name, rest, form, token_user):
        kind = KINDS.get(rest)
        with self.lock:
            service = self.services.get(name)
            if kind:
                self.calls[kind] = self.calls.get(kind, 0) + 1
            switch = self.switches.pop(kind, None)
        if service is None or kind is None:
            return handler.send_json(200, {"error": {"code": 400, "message": "Invalid URL", "details": []}})
        if service.get("secured"):
            token_user(form, prefix, required=True)
        mode = switch["mode"] if switch else None
        if mode == "slow":
            time.sleep(float(switch.get("delay", 2)))
        if mode == "html":
            return handler.send_body(200, b"<html>down</html>", "text/html")
        if mode == "error":
            return handler.send_json(200, {"error": {"code": 500, "message": "Geocoder failed", "details": ["d"]}})
        if mode == "status500":
            return handler.send_json(500, {"error": {"code": 500, "message": "Geocoder failed", "details": []}})
        if mode == "truncated":
            return handler.send_body(200, json.dumps(getattr(self, "reply_" + kind)(service, form))[:20].encode(),
                                     "application/json")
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

    def reply_suggest(self, service, form):
        wanted = tokens(form.get("text", ""))
        suggestions = []
        for name in sorted(service.get("collections", {})):
            if wanted and name.lower().startswith(" ".join(wanted)):
                suggestions.append({"text": name, "magicKey": "collection-" + name, "isCollection": True})
        for index, row in enumerate(rows_for(service, wanted)):
            have = tokens(row["address"])
            if wanted and all(any(t.startswith(w) for t in have) for w in wanted):
                suggestions.append({"text": row["address"], "magicKey": "row-%d" % index, "isCollection": False})
        return {"suggestions": suggestions}

    def keyed_rows(self, service, key):
        rows = rows_for(service, [])
        if key.startswith("row-") and key[4:].isdigit() and int(key[4:]) < len(rows):
            return [(100, rows[int(key[4:])])]
        if key.startswith("collection-"):
            indexes = service.get("collections", {}).get(key[len("collection-"):], [])
            return [(100, rows[i]) for i in indexes if 0 <= i < len(rows)]
        return []

    def reply_find(self, service, form):
        if form.get("magicKey"):
            found = self.keyed_rows(service, form["magicKey"])
        else:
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
        for row in reverse_rows(service):
            gap = math.hypot(row["x"] - x, row["y"] - y)
            if gap <= distance and (best is None or gap < best[0]):
                best = (gap, row)
        if best is None:
            return {"error": {"code": 400, "message": "Unable to find address for the specified location.",
                              "details": []}}
        row = best[1]
        return {"address": dict(row.get("fields", {"Address": row["address"]})),
                "location": {"x": row["x"], "y": row["y"], "spatialReference": service.get("spatialReference", {})}}
