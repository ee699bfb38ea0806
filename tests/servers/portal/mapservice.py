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
    /export     a PNG of the asked "size" (1 x 1 without one, at most 4096 a
                side) of one colour: red the export's number (counting from 1)
                modulo 256, green and blue the CRC-32 of "bbox"; the query
                items and the colour are recorded
    /dynamicLayer  {} ; the "layer" query value is recorded
    /tile/L/R/C a tile of a service with "tiles" (below), with an ETag of its
                bytes; every call is recorded as "L/R/C"
    /exportTiles, /estimateExportTilesSize
                tile export and estimate jobs (tilejobs.py; control
                {"tileJobs": {...}})

A service with "repeatLods": N describes N levels, its own repeated.
A tiled service's "tiles": {"cache": DIR, "blank": [[L, R, C], ...],
"blankBase64": "...", "size": N}. Tiles come from the compact cache at DIR
(written by tests/runtime/engine/map_renderer/tiles/tools/
compact_cache_writer.py; a tile it lacks answers 404), or else are PNGs of
N x N pixels (default 256) coloured by level, row and column. The listed
tiles and "-1/0/0" answer the blank tile: the given bytes, or N x N pixels
of alpha 0x13.

OpenStreetMap-style tile servers: "/osm/<server>/<z>/<x>/<y>.png", a PNG
coloured by z, y and x without an ETag, recorded as "<server>/<z>/<x>/<y>".

Control end point (never recorded):
    POST /_server/mapservice  {"service": {...}} adds or replaces a service;
                              {"switch": {"kind": "service" | "legend" |
                              "identify" | "find",
                              "mode": "error" | "html" | "truncated" | "slow" |
                              "drop", "delay": seconds}} arms the next call of
                              that kind: an error object, an HTML page, the
                              reply cut in half, the reply after "delay"
                              seconds, the connection closed without a reply;
                              identify and find also take "many" ("count"
                              results of layer 0, each {"layerId", "value",
                              "attributes"}; with "element": "empty" each {},
                              with "element": "kinds" of wrong kinds);
                              {"disarm": true} clears the switches. Exports
                              also take "hold" (answered once released),
                              "empty" (a 200 without body), "text" (a body
                              that is no image) and "huge" (50 MB of bytes) and "redirect"
                              (a 302 to the same export at "location");
                              {"release": true} lets held exports answer;
                              {"tileSwitch": {"mode": "404" | "500" | "empty" |
                              "noetag" | "slow" | "drop" | "huge" | "truncated" |
                              "hostile", "tile": [L, R, C], "times": N,
                              "delay": seconds}} arms tile answers (of one tile
                              or of any, N times, -1 for ever): that status, an
                              empty body, no ETag, the tile after "delay"
                              seconds, the connection closed halfway through
                              the body, 20 MB of bytes, the PNG cut in half, a
                              PNG claiming 100000 x 100000 pixels;
                              {"forget": true} forgets the recorded tiles
    GET  /_server/mapservice  calls per kind, the dynamicLayers values seen,
                              the exports (their query items and colours),
                              the dynamicLayer probes, and "tiles" and "osm":
                              the tiles asked for, in order
"""

import base64
import copy
import hashlib
import importlib.util
import json
import sqlite3
import os
import re
import struct
import threading
import time
import urllib.parse
import zlib

from portal import tilejobs

DEFAULT_FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "mapservices.json")
SERVICE_PATH = re.compile(r"^(/terrix)?/server/rest/services/(.+)/MapServer(/.*)?$")
OSM_PATH = re.compile(r"^/osm/([^/]+)/(-?\d+)/(-?\d+)/(-?\d+)\.png$")
CACHE_WRITER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "runtime", "engine",
                            "map_renderer", "tiles", "tools", "compact_cache_writer.py")
BLANK_ALPHA = 0x13
HUGE_TILE = 20 * 1024 * 1024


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


def tile_colour(level, row, column):
    return ((40 * level + 30) % 256, (row * 37 + 60) % 256, (column * 53 + 90) % 256, 255)


def etag_of(body):
    return '"%s"' % hashlib.sha1(body).hexdigest()[:20]


_cache_reader = None


def read_cache_tile(root, level, row, column):
    """The tile's bytes from the compact cache at root, or None."""
    global _cache_reader
    if _cache_reader is None:
        spec = importlib.util.spec_from_file_location("compact_cache_writer", CACHE_WRITER)
        _cache_reader = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(_cache_reader)
    if level < 0 or row < 0 or column < 0:
        return None
    return _cache_reader.read_tile(root, level, row, column)


def hostile_png():
    """A PNG header claiming 100000 x 100000 pixels, with a scrap of data."""
    header = struct.pack(">IIBBBBB", 100000, 100000, 8, 6, 0, 0, 0)
    body = b"IHDR" + header
    chunk = struct.pack(">I", len(header)) + body + struct.pack(">I", zlib.crc32(body) & 0xffffffff)
    idat = zlib.compress(b"\x00" * 1000)
    body = b"IDAT" + idat
    data = struct.pack(">I", len(idat)) + body + struct.pack(">I", zlib.crc32(body) & 0xffffffff)
    return b"\x89PNG\r\n\x1a\n" + chunk + data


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


EXPORT_MAX_SIDE = 4096


def export_size(form):
    """(width, height) of the export's "size" item, bounded; 1 x 1 without."""
    try:
        width, height = (int(v) for v in form.get("size", "").split(","))
    except ValueError:
        return 1, 1
    return max(1, min(width, EXPORT_MAX_SIDE)), max(1, min(height, EXPORT_MAX_SIDE))


def export_colour(number, bbox):
    digest = zlib.crc32(bbox.encode("utf-8"))
    return [number % 256, digest & 0xff, (digest >> 8) & 0xff, 255]


def png_of_size(rgba, width, height):
    """A PNG of width x height pixels of one straight RGBA colour."""
    row = b"\x00" + bytes(rgba) * width
    raw = row * height

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xffffffff)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 1)) + chunk(b"IEND", b"")


class MapServices:
    def __init__(self, fixture_path=DEFAULT_FIXTURE, features=None):
        self.features = features
        with open(fixture_path, encoding="utf-8") as f:
            self.services = {s["name"]: s for s in json.load(f)["services"]}
        self.lock = threading.Lock()
        self.switches = {}
        self.calls = {}
        self.dynamic_layers = []
        self.exports = []
        self.probes = []
        self.released = threading.Event()
        self.tile_switches = []
        self.tiles = []
        self.osm = []
        self.pngs = {}
        self.tile_jobs = tilejobs.TileJobs()

    def control(self, command):
        if "tileJobs" in command:
            self.tile_jobs.control(command["tileJobs"])
        with self.lock:
            if "service" in command:
                self.services[command["service"]["name"]] = command["service"]
            if "switch" in command:
                switch = command["switch"]
                self.switches[switch["kind"]] = switch
            if command.get("disarm"):
                self.switches.clear()
                self.tile_switches.clear()
            if "tileSwitch" in command:
                self.tile_switches.append(dict(command["tileSwitch"]))
            if command.get("forget"):
                self.tiles.clear()
                self.osm.clear()
            if command.get("release"):
                self.released.set()

    def summary(self):
        with self.lock:
            return {"calls": dict(self.calls), "dynamicLayers": list(self.dynamic_layers),
                    "exports": list(self.exports), "probes": list(self.probes),
                    "tiles": list(self.tiles), "osm": list(self.osm), "tileJobs": self.tile_jobs.summary()}

    def take_tile_switch(self, tile):
        """The switch armed for the tile (or for any), used up once; None."""
        for switch in self.tile_switches:
            if "tile" in switch and list(switch["tile"]) != list(tile):
                continue
            times = switch.get("times", 1)
            if times != -1:
                switch["times"] = times - 1
                if switch["times"] <= 0:
                    self.tile_switches.remove(switch)
            return switch
        return None

    def coloured_png(self, rgba, size):
        key = (rgba, size)
        if key not in self.pngs:
            self.pngs[key] = png_of_colour(rgba, size)
        return self.pngs[key]

    def tile_body(self, tiles, level, row, column):
        """The tile's bytes, or None for a tile the service lacks."""
        size = int(tiles.get("size", 256))
        blank = level == -1 or [level, row, column] in [list(t) for t in tiles.get("blank", []) if isinstance(t, list)]
        if blank:
            if "blankBase64" in tiles:
                return base64.b64decode(tiles["blankBase64"])
            return self.coloured_png((0, 0, 0, BLANK_ALPHA), size)
        if tiles.get("cache"):
            return read_cache_tile(tiles["cache"], level, row, column)
        return self.coloured_png(tile_colour(level, row, column), size)

    def respond_tile(self, handler, service, tile):
        level, row, column = tile
        with self.lock:
            self.tiles.append("%d/%d/%d" % (level, row, column))
            switch = self.take_tile_switch(tile)
            tiles = (service or {}).get("tiles")
            body = self.tile_body(tiles, level, row, column) if tiles is not None else None
        mode = switch["mode"] if switch else None
        if mode == "slow":
            time.sleep(float(switch.get("delay", 1)))
        if mode in ("404", "500") or body is None:
            handler.send_body(int(mode) if mode in ("404", "500") else 404, b"not found", "text/plain")
            return True
        if mode == "empty":
            body = b""
        elif mode == "huge":
            body = bytes(HUGE_TILE)
        elif mode == "truncated":
            body = body[: len(body) // 2]
        elif mode == "hostile":
            body = hostile_png()
        headers = {} if mode == "noetag" else {"ETag": etag_of(body)}
        if mode == "drop":
            handler.send_response(200)
            handler.send_header("Content-Type", "image/png")
            handler.send_header("Content-Length", str(len(body)))
            for name, value in headers.items():
                handler.send_header(name, value)
            handler.end_headers()
            handler.wfile.write(body[: len(body) // 2])
            handler.wfile.flush()
            return False
        handler.send_body(200, body, "image/png", headers)
        return True

    def respond_osm(self, handler, path):
        """An OpenStreetMap-style tile; False when the path is no such tile."""
        match = OSM_PATH.match(path)
        if not match:
            return False
        server, zoom, x, y = match.group(1), int(match.group(2)), int(match.group(3)), int(match.group(4))
        with self.lock:
            self.osm.append("%s/%d/%d/%d" % (server, zoom, x, y))
            body = self.coloured_png(tile_colour(zoom, y, x), 256)
        handler.send_body(200, body, "image/png")
        return True

    def respond(self, handler, name, rest, form):
        """Answers the call; False when the connection is to close."""
        if len(rest) == 4 and rest[0] == "tile" and all(re.match(r"^-?\d+$", part) for part in rest[1:]):
            with self.lock:
                service = self.services.get(name)
                self.calls["tile"] = self.calls.get("tile", 0) + 1
            return self.respond_tile(handler, service, [int(part) for part in rest[1:]])
        if rest and rest[0] in tilejobs.OPERATIONS:
            with self.lock:
                service = self.services.get(name)
            if service is None:
                handler.send_json(200, {"error": {"code": 400, "message": "Invalid URL", "details": []}})
                return True
            return self.tile_jobs.respond(handler, service, rest, form)
        kinds = {(): "service", ("legend",): "legend", ("export",): "export", ("dynamicLayer",): "dynamicLayer",
                 ("identify",): "identify", ("find",): "find"}
        kind = kinds.get(tuple(rest))
        with self.lock:
            service = self.services.get(name)
            if kind is not None:
                self.calls[kind] = self.calls.get(kind, 0) + 1
            if kind == "legend" and "dynamicLayers" in form:
                self.dynamic_layers.append(form["dynamicLayers"])
            switch = self.switches.pop(kind, None)
            if kind == "export":
                number = len(self.exports) + 1
                colour = export_colour(number, form.get("bbox", ""))
                self.exports.append({"query": dict(form), "colour": colour, "host": handler.headers.get("Host", "")})
                if switch and switch["mode"] == "hold":
                    self.released.clear()
            if kind == "dynamicLayer":
                self.probes.append(form.get("layer", ""))
        if service is None or kind is None:
            handler.send_json(200, {"error": {"code": 400, "message": "Invalid URL", "details": []}})
            return True
        mode = switch["mode"] if switch else None
        if kind == "export":
            return self.respond_export(handler, form, colour, mode, switch)
        if kind == "dynamicLayer":
            handler.send_json(200, {})
            return True
        if kind in ("identify", "find"):
            try:
                answer = identify_reply if kind == "identify" else find_reply
                reply = answer(self.features, service, form)
            except (ValueError, KeyError, sqlite3.Error) as failure:
                reply = {"error": {"code": 400, "message": "Unable to complete operation.", "details": [str(failure)]}}
        else:
            reply = service["description"] if kind == "service" else legend_reply(service)
        if kind == "service" and "repeatLods" in service:
            # A level list too long to send to the control end point.
            reply = copy.deepcopy(reply)
            lods = reply["tileInfo"]["lods"]
            reply["tileInfo"]["lods"] = [dict(lods[i % len(lods)], level=i) for i in range(service["repeatLods"])]
        if mode == "drop":
            return False
        if mode == "many":
            handler.send_body(200, many_results(int(switch.get("count", 0)), switch.get("element", "")),
                              "application/json")
            return True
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

    def respond_export(self, handler, form, colour, mode, switch):
        if mode == "hold":
            # Bounded: a test that never releases still sees an answer.
            self.released.wait(60)
        if mode == "slow":
            time.sleep(float(switch.get("delay", 1)))
        if mode == "drop":
            return False
        if mode == "redirect":
            # The same export at switch["location"] (scheme and host), its
            # items in the query whether they came in it or in a form body.
            target = switch["location"] + urllib.parse.urlsplit(handler.path).path + "?" + urllib.parse.urlencode(form)
            handler.send_body(302, b"moved", "text/plain", {"Location": target})
            return True
        if mode == "error":
            handler.send_json(200, {"error": {"code": 500, "message": "Export failed", "details": []}})
            return True
        if mode == "empty":
            handler.send_body(200, b"", "image/png")
            return True
        if mode == "text":
            handler.send_body(200, b"this is no picture", "image/png")
            return True
        if mode == "huge":
            handler.send_body(200, b"\x89PNG" + b"\x00" * (50 * 1024 * 1024), "image/png")
            return True
        width, height = export_size(form)
        handler.send_body(200, png_of_size(colour, width, height), "image/png")
        return True


def many_results(count, kind):
    """{"results": [...]} of count small results, made as bytes at once."""
    element = {
        "empty": b"{}",
        "kinds": b'{"layerId":"x","layerName":[1],"value":{"a":[]},"attributes":7,"geometry":"none"}',
    }.get(kind, b'{"layerId":0,"layerName":"L","value":"v","attributes":{"OBJECTID":1}}')
    return b'{"results":[' + b",".join([element] * count) + b"]}"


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
