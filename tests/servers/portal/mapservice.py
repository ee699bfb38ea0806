"""Stand-in map services for portalserver.py, described by a JSON fixture.

Each service of the fixture (mapservices.json beside this file) has a name,
its description and its sub-layers' legends; a legend item names its swatch
colour as "colour": [r, g, b, a] and the stand-in sends it as "imageData", a
Base64 PNG of 16 x 16 pixels of that colour, with "contentType" "image/png".

Under "[/terrix]/server/rest/services/<name>/MapServer":
    ""          the service description
    /legend     {"layers": [...]}; the "dynamicLayers" query value is recorded
    /identify   for a service with "featureService": the rows of that feature
                service's store (featureservice.py) in the requested layers
                ("all", "visible" by the layers' defaultVisibility, "top":
                the first layer with a hit; ":ids" restricts) whose stored
                box lies within tolerance x mapExtent width / image width of
                the request geometry's box; layerDefs ({"<id>": where})
                honoured; returnGeometry
    /find       the same rows whose searchFields (or every text field) hold
                searchText: contained ("contains" true, LIKE '%text%') or the
                whole value, both without letter case; layers "0,2" (every
                layer when empty), layerDefs "0:where;2:where"; one result
                per row, its first matching field

Control end point (never recorded):
    POST /_server/mapservice  {"service": {...}} adds or replaces a service;
                              {"switch": {"kind": "service" | "legend" |
                              "identify" | "find",
                              "mode": "error" | "html" | "truncated" | "slow" |
                              "drop", "delay": seconds}} arms the next call of
                              that kind: an error object, an HTML page, the
                              reply cut in half, the reply after "delay"
                              seconds, the connection closed without a reply;
                              {"disarm": true} clears the switches
    GET  /_server/mapservice  calls per kind and the dynamicLayers values seen
"""

import base64
import copy
import json
import sqlite3
import os
import re
import struct
import threading
import time
import zlib

DEFAULT_FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "mapservices.json")
SERVICE_PATH = re.compile(r"^(/terrix)?/server/rest/services/(.+)/MapServer(/.*)?$")


def split_service_path(path):
    """(prefix, service name, segments below the service) or None."""
    match = SERVICE_PATH.match(path)
    if not match:
        return None
    rest = [s for s in (match.group(3) or "").split("/") if s]
    return match.group(1) or "", match.group(2), rest


def png_of_colour(rgba, size=16):
    """A PNG of size x size pixels of one straight RGBA colour."""
    row = b"\x00" + bytes(rgba) * size
    raw = row * size

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xffffffff)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def legend_reply(service):
    layers = []
    for layer in service.get("legend", []):
        layer = copy.deepcopy(layer)
        for item in layer.get("legend", []):
            colour = item.pop("colour", None)
            if colour is not None:
                item["imageData"] = base64.b64encode(png_of_colour(colour)).decode("ascii")
                item["contentType"] = "image/png"
        layers.append(layer)
    return {"layers": layers}


class MapServices:
    def __init__(self, fixture_path=DEFAULT_FIXTURE, features=None):
        self.features = features
        with open(fixture_path, encoding="utf-8") as f:
            self.services = {s["name"]: s for s in json.load(f)["services"]}
        self.lock = threading.Lock()
        self.switches = {}
        self.calls = {}
        self.dynamic_layers = []

    def control(self, command):
        with self.lock:
            if "service" in command:
                self.services[command["service"]["name"]] = command["service"]
            if "switch" in command:
                switch = command["switch"]
                self.switches[switch["kind"]] = switch
            if command.get("disarm"):
                self.switches.clear()

    def summary(self):
        with self.lock:
            return {"calls": dict(self.calls), "dynamicLayers": list(self.dynamic_layers)}

    def respond(self, handler, name, rest, form):
        """Answers the call; False when the connection is to close."""
        kind = {(): "service", ("legend",): "legend", ("identify",): "identify", ("find",): "find"}.get(tuple(rest))
        with self.lock:
            service = self.services.get(name)
            if kind is not None:
                self.calls[kind] = self.calls.get(kind, 0) + 1
            if kind == "legend" and "dynamicLayers" in form:
                self.dynamic_layers.append(form["dynamicLayers"])
            switch = self.switches.pop(kind, None)
        if service is None or kind is None:
            handler.send_json(200, {"error": {"code": 400, "message": "Invalid URL", "details": []}})
            return True
        if kind == "service":
            reply = service["description"]
        elif kind == "legend":
            reply = legend_reply(service)
        else:
            try:
                answer = identify_reply if kind == "identify" else find_reply
                reply = answer(self.features, service, form)
            except (ValueError, KeyError, sqlite3.Error) as failure:
                reply = {"error": {"code": 400, "message": "Unable to complete operation.", "details": [str(failure)]}}
        mode = switch["mode"] if switch else None
        if mode == "drop":
            return False
        if mode == "slow":
            time.sleep(float(switch.get("delay", 1)))
        if mode == "error":
            reply = {"error": {"code": 500, "message": "Map service failed", "details": []}}
        if mode == "html":
            handler.send_body(200, b"<html><body>Service unavailable</body></html>", "text/html")
            return True
        body = json.dumps(reply).encode("utf-8")
        if mode == "truncated":
            body = body[: len(body) // 2]
        handler.send_body(200, body, "application/json")
        return True



def feature_layers(features, service):
    """(feature service, {layer id: layer}) behind a map service."""
    backing = features.services[service["featureService"]]
    return backing, {layer["id"]: layer for layer in backing["layers"]}


def result_of(layer, row, names, with_geometry):
    """One element of "results": row is (_geometry, the fields in names...)."""
    attributes = dict(zip(names, row[1:1 + len(names)]))
    display = layer.get("displayField", "")
    result = {"layerId": layer["id"], "layerName": layer["name"], "displayFieldName": display,
              "value": attributes.get(display), "attributes": attributes}
    if with_geometry and row[0]:
        result["geometry"] = json.loads(row[0])
    return result


def layer_ids(text, known):
    """The ids of the comma-separated text that the service has (all when empty)."""
    ids = [int(v) for v in text.split(",") if v.strip()] if text else []
    return [i for i in (ids or known) if i in known]


def run_rows(features, backing, layer, sql, arguments):
    reader = features.reader(backing, layer)
    try:
        return reader.execute(sql, arguments).fetchall()
    finally:
        reader.close()


def quoted(name):
    return '"%s"' % name.replace('"', '""')


def identify_reply(features, service, form):
    from portal.featureservice import geometry_box
    backing, layers = feature_layers(features, service)
    described = {l["id"]: l for l in service["description"]["layers"] if l["id"] in layers}
    box = geometry_box(json.loads(form.get("geometry") or "null"))
    if box is None:
        raise ValueError("Invalid geometry.")
    extent = [float(v) for v in form.get("mapExtent", "").split(",")]
    width = int(form.get("imageDisplay", "").split(",")[0])
    distance = int(form.get("tolerance", "0")) * (extent[2] - extent[0]) / width if width > 0 else 0.0
    word, _, ids = form.get("layers", "all").partition(":")
    word = word.lower()
    candidates = layer_ids(ids, list(described))
    if word == "visible":
        candidates = [i for i in candidates if described[i].get("defaultVisibility", True)]
    definitions = json.loads(form["layerDefs"]) if form.get("layerDefs") else {}
    with_geometry = form.get("returnGeometry", "true") != "false"
    results = []
    for layer_id in candidates:
        layer = layers[layer_id]
        names = [f["name"] for f in layer.get("fields", [])]
        sql = "SELECT _geometry, %s FROM layer_view WHERE _xmin <= ? AND _xmax >= ? AND _ymin <= ? AND _ymax >= ?" % (
            ", ".join(quoted(n) for n in names))
        if definitions.get(str(layer_id)):
            sql += " AND (%s)" % definitions[str(layer_id)]
        rows = run_rows(features, backing, layer, sql + " ORDER BY _oid",
                        [box[2] + distance, box[0] - distance, box[3] + distance, box[1] - distance])
        results += [result_of(layer, row, names, with_geometry) for row in rows]
        if word == "top" and rows:
            break
    return {"results": results}


def find_reply(features, service, form):
    from portal.featureservice import TEXT_TYPES
    backing, layers = feature_layers(features, service)
    described = [l["id"] for l in service["description"]["layers"] if l["id"] in layers]
    text = form.get("searchText", "")
    contains = form.get("contains", "true") != "false"
    wanted = [f.strip().lower() for f in form.get("searchFields", "").split(",") if f.strip()]
    definitions = {}
    for part in form.get("layerDefs", "").split(";"):
        layer_id, colon, where = part.partition(":")
        if colon:
            definitions[int(layer_id)] = where
    with_geometry = form.get("returnGeometry", "true") != "false"
    pattern = "%" + text.replace("\\", "\\\\").replace("%", "\\%").replace("_", "\\_") + "%"
    results = []
    for layer_id in layer_ids(form.get("layers", ""), described):
        layer = layers[layer_id]
        names = [f["name"] for f in layer.get("fields", [])]
        if wanted:
            searched = [f["name"] for f in layer.get("fields", []) if f["name"].lower() in wanted]
        else:
            searched = [f["name"] for f in layer.get("fields", []) if f["type"] in TEXT_TYPES]
        if not searched:
            continue
        if contains:
            tests = ["%s LIKE ? ESCAPE '\\'" % quoted(n) for n in searched]
        else:
            tests = ["%s = ? COLLATE NOCASE" % quoted(n) for n in searched]
        where = "(" + " OR ".join(tests) + ")"
        if definitions.get(layer_id):
            where += " AND (%s)" % definitions[layer_id]
        columns = ", ".join(quoted(n) for n in names + searched)
        rows = run_rows(features, backing, layer,
                        "SELECT _geometry, %s FROM layer_view WHERE %s ORDER BY _oid" % (columns, where),
                        [pattern if contains else text] * len(searched))
        for row in rows:
            for name, value in zip(searched, row[1 + len(names):]):
                if value is None:
                    continue
                folded = str(value).lower()
                if (text.lower() in folded) if contains else folded == text.lower():
                    result = result_of(layer, row, names, with_geometry)
                    result["foundFieldName"] = name
                    result["value"] = value
                    results.append(result)
                    break
    return {"results": results}
