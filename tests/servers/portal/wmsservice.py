"""Stand-in OGC Web Map Services and image services for portalserver.py.

WMS under "/wms/<name>" (any query items of the layer's own stay in the
URL): REQUEST=GetCapabilities answers the document the test gave for <name>
("text/xml"; 404 for an unknown name), REQUEST=GetMap a PNG of WIDTH x
HEIGHT pixels (at most 4096 a side) of one colour: red the GetMap's number
(counting from 1) modulo 256, green and blue the CRC-32 of BBOX. Every call is
recorded with its raw query (order kept) and its items.

Image services under "[/terrix]/server/rest/services/<name>/ImageServer":
""          the service description the test gave
/exportImage a PNG of the asked "size" (1 x 1 without one) coloured as a
            GetMap; the query items are recorded

Control end point (never recorded):
    POST /_server/wms  {"document": {"name": N, "text": XML}} sets a WMS's
                       capabilities; {"imageService": {"name": N,
                       "description": {...}}} sets an image service;
                       {"reply": {"name": N, "body": TEXT, "contentType": T}}
                       makes the service answer its capabilities (or its
                       description) with that body instead; {"forget": true}
                       forgets the recorded calls
    GET  /_server/wms  {"calls": [{"path", "rawQuery", "query"}, ...]}
"""

import json
import re
import threading
import urllib.parse
import zlib

from portal import mapservice

WMS_PATH = re.compile(r"^/wms/([^/]+)$")
IMAGE_PATH = re.compile(r"^(/terrix)?/server/rest/services/(.+)/ImageServer(/exportImage)?$")
MAX_SIDE = 4096


def picture_colour(number, bbox):
    digest = zlib.crc32(bbox.encode("utf-8"))
    return [number % 256, digest & 0xff, (digest >> 8) & 0xff, 255]


def bounded(text, default):
    try:
        return max(1, min(int(text), MAX_SIDE))
    except (TypeError, ValueError):
        return default


class WmsServices:
    def __init__(self):
        self.lock = threading.Lock()
        self.documents = {}
        self.image_services = {}
        self.replies = {}
        self.calls = []
        self.pictures = 0

    def control(self, command):
        with self.lock:
            if "document" in command:
                self.documents[command["document"]["name"]] = command["document"]["text"]
            if "imageService" in command:
                self.image_services[command["imageService"]["name"]] = command["imageService"]["description"]
            if "reply" in command:
                self.replies[command["reply"]["name"]] = command["reply"]
            if command.get("forget"):
                self.calls.clear()

    def summary(self):
        with self.lock:
            return {"calls": list(self.calls)}

    def record(self, handler, form):
        raw = urllib.parse.urlsplit(handler.path).query
        with self.lock:
            self.calls.append({"path": urllib.parse.urlsplit(handler.path).path, "rawQuery": raw,
                               "query": dict(form)})

    def picture(self, bbox, width, height):
        with self.lock:
            self.pictures += 1
            number = self.pictures
        return mapservice.png_of_size(picture_colour(number, bbox), width, height)

    def respond(self, handler, path, form):
        """True when the path is one of these services (and it was answered)."""
        match = WMS_PATH.match(path)
        if match:
            self.record(handler, form)
            return self.respond_wms(handler, match.group(1), form)
        match = IMAGE_PATH.match(path)
        if match:
            self.record(handler, form)
            return self.respond_image(handler, match.group(2), bool(match.group(3)), form)
        return False

    def canned(self, handler, name):
        with self.lock:
            reply = self.replies.get(name)
        if reply is None:
            return False
        handler.send_body(200, reply["body"].encode("utf-8"), reply.get("contentType", "text/plain"))
        return True

    def respond_wms(self, handler, name, form):
        # WMS keys are case-insensitive; the last of repeated keys counts.
        items = {k.upper(): v for k, v in form.items()}
        request = items.get("REQUEST", "").lower()
        if request == "getcapabilities":
            if self.canned(handler, name):
                return True
            with self.lock:
                text = self.documents.get(name)
            if text is None:
                handler.send_body(404, b"no such service", "text/plain")
            else:
                handler.send_body(200, text.encode("utf-8"), "text/xml")
            return True
        if request == "getmap":
            body = self.picture(items.get("BBOX", ""), bounded(items.get("WIDTH"), 1), bounded(items.get("HEIGHT"), 1))
            handler.send_body(200, body, "image/png")
            return True
        handler.send_body(400, b"<ServiceExceptionReport/>", "text/xml")
        return True

    def respond_image(self, handler, name, export, form):
        if export:
            width, height = mapservice.export_size(form)
            handler.send_body(200, self.picture(form.get("bbox", ""), width, height), "image/png")
            return True
        if self.canned(handler, name):
            return True
        with self.lock:
            description = self.image_services.get(name)
        if description is None:
            handler.send_json(200, {"error": {"code": 400, "message": "Invalid URL", "details": []}})
        else:
            handler.send_json(200, description)
        return True
