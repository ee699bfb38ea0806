"""Stand-in map services for portalserver.py, described by a JSON fixture.

Each service of the fixture (mapservices.json beside this file) has a name,
its description and its sub-layers' legends; a legend item names its swatch
colour as "colour": [r, g, b, a] and the stand-in sends it as "imageData", a
Base64 PNG of 16 x 16 pixels of that colour, with "contentType" "image/png".

Under "[/terrix]/server/rest/services/<name>/MapServer":
    ""          the service description
    /legend     {"layers": [...]}; the "dynamicLayers" query value is recorded
    /export     a PNG of the asked "size" (1 x 1 without one, at most 4096 a
                side) of one colour: red the export's number (counting from 1)
                modulo 256, green and blue the CRC-32 of "bbox"; the query
                items and the colour are recorded
    /dynamicLayer  {} ; the "layer" query value is recorded

Control end point (never recorded):
    POST /_server/mapservice  {"service": {...}} adds or replaces a service;
                              {"switch": {"kind": "service" | "legend",
                              "mode": "error" | "html" | "truncated" | "slow" |
                              "drop", "delay": seconds}} arms the next call of
                              that kind: an error object, an HTML page, the
                              reply cut in half, the reply after "delay"
                              seconds, the connection closed without a reply;
                              {"disarm": true} clears the switches. Exports
                              also take "hold" (answered once released),
                              "empty" (a 200 without body), "text" (a body
                              that is no image) and "huge" (50 MB of bytes) and "redirect"
                              (a 302 to the same export at "location");
                              {"release": true} lets held exports answer
    GET  /_server/mapservice  calls per kind, the dynamicLayers values seen,
                              the exports (their query items and colours) and
                              the dynamicLayer probes
"""

import base64
import copy
import json
import os
import re
import struct
import threading
import time
import urllib.parse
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
    def __init__(self, fixture_path=DEFAULT_FIXTURE):
        with open(fixture_path, encoding="utf-8") as f:
            self.services = {s["name"]: s for s in json.load(f)["services"]}
        self.lock = threading.Lock()
        self.switches = {}
        self.calls = {}
        self.dynamic_layers = []
        self.exports = []
        self.probes = []
        self.released = threading.Event()

    def control(self, command):
        with self.lock:
            if "service" in command:
                self.services[command["service"]["name"]] = command["service"]
            if "switch" in command:
                switch = command["switch"]
                self.switches[switch["kind"]] = switch
            if command.get("disarm"):
                self.switches.clear()
            if command.get("release"):
                self.released.set()

    def summary(self):
        with self.lock:
            return {"calls": dict(self.calls), "dynamicLayers": list(self.dynamic_layers),
                    "exports": list(self.exports), "probes": list(self.probes)}

    def respond(self, handler, name, rest, form):
        """Answers the call; False when the connection is to close."""
        kinds = {(): "service", ("legend",): "legend", ("export",): "export", ("dynamicLayer",): "dynamicLayer"}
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
        reply = service["description"] if kind == "service" else legend_reply(service)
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
