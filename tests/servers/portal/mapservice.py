"""Stand-in map services for portalserver.py, described by a JSON fixture.

Each service of the fixture (mapservices.json beside this file) has a name,
its description and its sub-layers' legends; a legend item names its swatch
colour as "colour": [r, g, b, a] and the stand-in sends it as "imageData", a
Base64 PNG of 16 x 16 pixels of that colour, with "contentType" "image/png".

Under "[/terrix]/server/rest/services/<name>/MapServer":
    ""          the service description
    /legend     {"layers": [...]}; the "dynamicLayers" query value is recorded

Control end point (never recorded):
    POST /_server/mapservice  {"service": {...}} adds or replaces a service;
                              {"switch": {"kind": "service" | "legend",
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
    def __init__(self, fixture_path=DEFAULT_FIXTURE):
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
        kind = "service" if rest == [] else "legend" if rest == ["legend"] else None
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
        reply = service["description"] if kind == "service" else legend_reply(service)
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
