#!/usr/bin/env python3
"""Local HTTP and HTTPS stand-in server for the tests.

Binds 127.0.0.1 on ports it picks, with a self-signed certificate made at
start with openssl, and records every request it receives (request line,
headers in their order and spelling, body) so tests can assert on the bytes
that crossed the wire.

Started by a test, it prints one JSON line with its addresses, then serves
until its standard input closes:

    {"http": "http://127.0.0.1:PORT", "https": "https://127.0.0.1:PORT",
     "certificate": "/path/cert.pem"}

With --exec it runs a command instead, with TF_HTTP_URL, TF_HTTPS_URL and
TF_HTTPS_CERTIFICATE in its environment, and exits with its status.

Control end points (never recorded):
    GET    /_server/requests   the records, oldest first, as JSON
    DELETE /_server/requests   forgets them
    POST   /_server/routes     adds a route (a JSON route object or a list)
    POST   /_server/timing     {"nagle": true} turns Nagle's algorithm on for
                               every reply from the next request on (a kept-
                               alive connection then waits for the client's
                               delayed acknowledgement); false, the default,
                               turns it off; {"quickAck": true} acknowledges
                               each request's header at once (a client that
                               holds a small body back for Nagle's algorithm
                               then sends it without waiting for the delayed
                               acknowledgement); either key alone leaves the
                               other as it was

Routes come from JSON fixture files (--fixtures DIR, every *.json in it, each
a route object or a list of them) or from /_server/routes; a later route
wins over an earlier one for the same method and path:

    {"method": "GET", "path": "/sharing/rest/info", "status": 200,
     "headers": {"X-Extra": "1"}, "json": {...}}

with the body given as "json" (any JSON value, sent as application/json),
"body" (text) or "bodyBase64"; "stall": true records the request and then
answers nothing, holding the connection until the client leaves (a service
that is slow to answer). "method" "*" matches every method. A route
with "form": {"start": "51"} answers only requests whose parameters (query
and URL-encoded body together) hold those values, so one end point can
answer page by page; the route naming the most parameters wins.

Built-in routes:
    /echo                      the request as JSON: method, path, query,
                               headers (lower-case names), body (text), bodySize
    /status/CODE[?body=&type=] that status, with the given body (default JSON)
    /redirect/CODE?to=LOCATION that redirect, Location exactly as given
    /redirect-chain/N          N redirects (302) in a row, then /echo
    /auth/basic?user=&password=  401 with a Basic challenge (realm
                               "tallyform") unless the credentials match
    /bytes/SIZE[?chunked=1&nolength=1&delay=MS&chunk=N&status=CODE]
                               SIZE bytes, byte i = i % 251; chunked transfer
                               coding, no length (connection closes), a pause
                               of MS milliseconds before every piece of N bytes,
                               with that status (default 200)
    /endless[?status=CODE&chunk=N&delay=MS]
                               a chunked body of the byte pattern that never
                               ends, until the client leaves
    /drip/...[?delay=MS]       200 without a length, then one space every MS
                               milliseconds (default 500) until the client
                               leaves: a transfer that is never idle for long
                               and never ends (any path below /drip)
    /stalled-status            a status line that stops after "HTTP/1.1 2";
                               the server then waits until the client leaves
    /sink                      reads and counts the body, answers {"size": N}

Map services:
    /tiles/NAME/MapServer/tile/L/R/C        a PNG tile naming itself, with an ETag
    /tiles-moved/NAME/MapServer/tile/L/R/C  302 to /tiles/NAME/... (query kept)
    /tiles-away/NAME/MapServer/tile/L/R/C   302 to the same tile on host "localhost"
    /tiles-loop/NAME/MapServer/tile/L/R/C   302 to itself
    /tiles-token/TOKEN/.../MapServer/tile/L/R/C
                               the tile for the query item token=TOKEN, else a
                               JSON error 498 (status 200)
    /exports/.../(export|exportImage|wms)   a PNG naming the request's
                               parameters (query and form body)

Files below the folder set by POST /_server/files {"root": DIR} (which also
forgets which files have dropped their connection):
    /files/REL                 the file, a Range "bytes=S-" or "bytes=S-E"
                               answered 206 with its Content-Range (416 past
                               the end)
    /files-full/REL            200 with the whole file, whatever the Range
    /files-badrange/REL        206 whose Content-Range names another range
    /files-drop/N/REL          as /files, but the first answer of each file
                               closes the connection once byte N is sent
    /files-stall/N/REL         as /files, but the first answer of each file
                               stops after byte N until the client leaves
    /drop-first/KEY            the first request of each KEY is read and its
                               connection closed unanswered; later ones
                               answer {"size", "sha256"} of their body
    /listing/REL[?variant=V]   the folder as {"name", "url", "folders": [{"name",
                               "url"}], "files": [{"name", "url"}]}; V "drop"
                               or "stall" points the files at that variant,
                               cut at an offset drawn from the file's name
"""

import argparse
import base64
import hashlib
import http.server
import json
import os
import select
import shutil
import socket
import socketserver
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

KEEP_BODY_LIMIT = 4 * 1024 * 1024
HASH_BODY_LIMIT = 64 * 1024 * 1024
PATTERN_BLOCK = bytes(i % 251 for i in range(251)) * 4096  # 1 028 096 bytes, period aligned
PATTERN_TWICE = memoryview(PATTERN_BLOCK * 2)  # any piece of a block from any start, without copying
READ_PIECE = 1024 * 1024
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


class Recorder:
    def __init__(self):
        self._lock = threading.Lock()
        self._records = []

    def add(self, record):
        with self._lock:
            record["id"] = len(self._records) + 1
            self._records.append(record)

    def all(self):
        with self._lock:
            return list(self._records)

    def clear(self):
        with self._lock:
            self._records.clear()


class Routes:
    def __init__(self):
        self._lock = threading.Lock()
        self._routes = {}  # (method, path, form items) -> (order, route)
        self._added = 0

    @staticmethod
    def _form(route):
        return tuple(sorted((k, str(v)) for k, v in route.get("form", {}).items()))

    def add(self, route):
        routes = route if isinstance(route, list) else [route]
        with self._lock:
            for r in routes:
                self._added += 1
                key = (r.get("method", "GET").upper(), r["path"], self._form(r))
                self._routes[key] = (self._added, r)

    def load_dir(self, folder):
        for name in sorted(os.listdir(folder)):
            if name.endswith(".json"):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    self.add(json.load(f))

    def find(self, method, path, params):
        """The route for the request: the one naming the most of its form
        parameters, then the one added last; an exact method before "*"."""
        with self._lock:
            best = None
            for (m, p, form), (order, route) in self._routes.items():
                if p != path or m not in (method, "*"):
                    continue
                if any(params.get(k) != v for k, v in form):
                    continue
                rank = (m == method, len(form), order)
                if best is None or rank > best[0]:
                    best = (rank, route)
            return best[1] if best else None


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "TallyformTestServer/1.0"
    disable_nagle_algorithm = True

    @property
    def scheme(self):
        """The connection's own scheme: a server may speak both on one port."""
        return "https" if isinstance(self.connection, ssl.SSLSocket) else "http"

    def log_message(self, format, *args):
        if self.server.verbose:
            sys.stderr.write("%s %s\n" % (self.scheme, format % args))

    # Every method goes through one handler.
    def __getattr__(self, name):
        if name.startswith("do_"):
            return self.handle_any
        raise AttributeError(name)

    def read_body(self, keep=True):
        """Reads the body (Content-Length or chunked): bytes kept, size, digest."""
        kept = bytearray()
        size = 0
        digest = hashlib.sha256()

        def take(piece):
            nonlocal size
            size += len(piece)
            if size <= HASH_BODY_LIMIT:
                digest.update(piece)
            if keep and size <= KEEP_BODY_LIMIT:
                kept.extend(piece)

        if "chunked" in self.headers.get("Transfer-Encoding", "").lower():
            while True:
                line = self.rfile.readline()
                length = int(line.split(b";")[0].strip() or b"0", 16)
                if length == 0:
                    while self.rfile.readline() not in (b"\r\n", b"\n", b""):
                        pass
                    break
                remaining = length
                while remaining:
                    piece = self.rfile.read(min(READ_PIECE, remaining))
                    if not piece:
                        raise ConnectionError("body ended early")
                    take(piece)
                    remaining -= len(piece)
                self.rfile.readline()
        else:
            remaining = int(self.headers.get("Content-Length") or 0)
            while remaining:
                piece = self.rfile.read(min(READ_PIECE, remaining))
                if not piece:
                    raise ConnectionError("body ended early")
                take(piece)
                remaining -= len(piece)
        hashed = size <= HASH_BODY_LIMIT
        return bytes(kept) if size <= KEEP_BODY_LIMIT else None, size, digest.hexdigest() if hashed else None

    def handle_any(self):
        parsed = urllib.parse.urlsplit(self.path)
        path, query = parsed.path, parsed.query
        params = dict(urllib.parse.parse_qsl(query, keep_blank_values=True))
        # Headers and body go as separate writes: with Nagle's algorithm on,
        # the body of a reply on a kept-alive connection waits for the
        # client's delayed acknowledgement.
        self.connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, int(not self.server.timing.nagle))
        if self.server.timing.quick_ack:
            # The request's header acknowledged now rather than with the
            # reply: a client whose Nagle's algorithm holds the body back
            # until then sends it at once instead of after the delayed
            # acknowledgement's timer, which runs out anywhere up to 40 ms.
            self.connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_QUICKACK, 1)
        try:
            if path.startswith("/_server/"):
                return self.control(path)
            body, size, sha = self.read_body(keep=path != "/sink")
        except (ConnectionError, ValueError):
            self.close_connection = True
            return
        self.server.recorder.add({
            "scheme": self.scheme,
            "method": self.command,
            "target": self.path,
            "path": path,
            "query": query,
            "version": self.request_version,
            "headers": [[k, v] for k, v in self.headers.items()],
            "bodySize": size,
            "bodySha256": sha,
            "body": base64.b64encode(body).decode("ascii") if body is not None else None,
            # When the request was read whole, on the server's monotonic clock:
            # the gaps between requests as they crossed the wire.
            "receivedMs": time.monotonic() * 1000.0,
        })
        self.request_body = body or b""
        self.request_size = size
        try:
            self.respond(path, params)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            self.close_connection = True

    def control(self, path):
        if path == "/_server/requests" and self.command == "GET":
            return self.send_json(200, self.server.recorder.all())
        if path == "/_server/requests" and self.command == "DELETE":
            self.read_body()
            self.server.recorder.clear()
            return self.send_json(200, {"cleared": True})
        if path == "/_server/files" and self.command == "POST":
            body, _, _ = self.read_body()
            self.server.files.root = json.loads(body.decode("utf-8"))["root"]
            self.server.files.cut.clear()
            return self.send_json(200, {"root": self.server.files.root})
        if path == "/_server/timing" and self.command == "POST":
            body, _, _ = self.read_body()
            timing = json.loads(body.decode("utf-8"))
            self.server.timing.nagle = bool(timing.get("nagle", self.server.timing.nagle))
            self.server.timing.quick_ack = bool(timing.get("quickAck", self.server.timing.quick_ack))
            return self.send_json(200, {"nagle": self.server.timing.nagle, "quickAck": self.server.timing.quick_ack})
        if path == "/_server/routes" and self.command == "POST":
            body, _, _ = self.read_body()
            self.server.routes.add(json.loads(body.decode("utf-8")))
            return self.send_json(200, {"added": True})
        return self.send_json(404, {"error": "unknown control"})

    # Responses

    def send_body(self, status, body, content_type, extra=None):
        self.send_response(status)
        for name, value in (extra or {}).items():
            self.send_header(name, value)
        no_body = status in (204, 304) or status < 200
        if not no_body:
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if not no_body and self.command != "HEAD":
            self.wfile.write(body)

    def send_json(self, status, value, extra=None):
        self.send_body(status, json.dumps(value).encode("utf-8"), "application/json", extra)

    def form_params(self, params):
        """The query parameters together with those of a URL-encoded body."""
        form = dict(params)
        if "application/x-www-form-urlencoded" in self.headers.get("Content-Type", ""):
            form.update(urllib.parse.parse_qsl(self.request_body.decode("utf-8", "replace"),
                                               keep_blank_values=True))
        return form

    def respond(self, path, params):
        route = self.server.routes.find(self.command, path, self.form_params(params))
        if route is not None:
            return self.respond_route(route)
        parts = path.strip("/").split("/")
        name = parts[0]
        if name == "echo":
            return self.send_json(200, {
                "method": self.command,
                "path": path,
                "query": urllib.parse.urlsplit(self.path).query,
                "headers": {k.lower(): v for k, v in self.headers.items()},
                "body": self.request_body.decode("utf-8", "replace"),
                "bodySize": len(self.request_body),
            })
        if name == "status" and len(parts) == 2:
            status = int(parts[1])
            body = params.get("body")
            if body is None:
                return self.send_json(status, {"status": status})
            return self.send_body(status, body.encode("utf-8"), params.get("type", "text/plain"))
        if name == "redirect" and len(parts) == 2:
            return self.send_body(int(parts[1]), b"redirecting", "text/plain", {"Location": params.get("to", "/echo")})
        if name == "redirect-chain" and len(parts) == 2:
            left = int(parts[1])
            target = "/echo" if left <= 0 else "/redirect-chain/%d" % (left - 1)
            return self.send_body(302, b"redirecting", "text/plain", {"Location": target})
        if name == "auth" and parts[1:] == ["basic"]:
            return self.respond_basic_auth(params)
        if name == "bytes" and len(parts) == 2:
            return self.respond_bytes(int(parts[1]), params)
        if name == "endless":
            return self.respond_endless(params)
        if name == "drip":
            return self.respond_drip(params)
        if name == "stalled-status":
            self.wfile.write(b"HTTP/1.1 2")
            return self.wait_for_client_to_leave()
        if name == "sink":
            return self.send_json(200, {"size": self.request_size})
        if name.startswith("tiles") and len(parts) >= 6 and parts[-5:-3] == ["MapServer", "tile"]:
            return self.respond_tile(name, parts[1:-5], parts[-3:], params)
        if name == "exports":
            form = self.form_params(params)
            text = "&".join("%s=%s" % (k, form[k]) for k in sorted(form))
            return self.send_body(200, PNG_SIGNATURE + text.encode("utf-8"), "image/png")
        if name in ("files", "files-full", "files-badrange"):
            return self.respond_file(name, "/".join(parts[1:]), None)
        if name in ("files-drop", "files-stall") and len(parts) >= 3:
            return self.respond_file(name, "/".join(parts[2:]), int(parts[1]))
        if name == "drop-first" and len(parts) == 2:
            if parts[1] not in self.server.files.cut:
                # The body is read, then the connection closes unanswered.
                self.server.files.cut.add(parts[1])
                self.close_connection = True
                self.connection.shutdown(2)
                return
            return self.send_json(200, {"size": self.request_size,
                                        "sha256": hashlib.sha256(self.request_body).hexdigest()})
        if name == "listing":
            return self.respond_listing("/".join(parts[1:]), params.get("variant"))
        return self.send_json(404, {"error": "not found", "path": path})

    def respond_route(self, route):
        if route.get("stall"):
            return self.wait_for_client_to_leave()
        headers = dict(route.get("headers", {}))
        status = int(route.get("status", 200))
        if "json" in route:
            return self.send_json(status, route["json"], headers)
        if "bodyBase64" in route:
            body = base64.b64decode(route["bodyBase64"])
        else:
            body = route.get("body", "").encode("utf-8")
        content_type = headers.pop("Content-Type", "text/plain; charset=utf-8")
        return self.send_body(status, body, content_type, headers)

    def respond_basic_auth(self, params):
        expected = "Basic " + base64.b64encode(
            ("%s:%s" % (params.get("user", ""), params.get("password", ""))).encode("utf-8")).decode("ascii")
        if self.headers.get("Authorization") == expected:
            return self.send_json(200, {"authenticated": params.get("user", "")})
        return self.send_json(401, {"error": "unauthorized"}, {"WWW-Authenticate": 'Basic realm="tallyform"'})

    def respond_bytes(self, size, params):
        chunked = params.get("chunked") == "1"
        no_length = params.get("nolength") == "1"
        delay = float(params.get("delay", "0")) / 1000.0
        piece = int(params.get("chunk", str(len(PATTERN_BLOCK))))
        self.send_response(int(params.get("status", "200")))
        self.send_header("Content-Type", "application/octet-stream")
        if chunked:
            self.send_header("Transfer-Encoding", "chunked")
        elif no_length:
            self.send_header("Connection", "close")
            self.close_connection = True
        else:
            self.send_header("Content-Length", str(size))
        self.end_headers()
        if self.command == "HEAD":
            return
        piece = max(1, min(piece, len(PATTERN_BLOCK)))
        sent = 0
        while sent < size:
            if delay:
                time.sleep(delay)
            count = min(piece, size - sent)
            start = sent % len(PATTERN_BLOCK)
            data = PATTERN_TWICE[start:start + count]
            if chunked:
                self.wfile.write(b"%x\r\n" % count)
                self.wfile.write(data)
                self.wfile.write(b"\r\n")
            else:
                self.wfile.write(data)
            sent += count
        if chunked:
            self.wfile.write(b"0\r\n\r\n")

    def respond_tile(self, variant, service, tile, params):
        level, row, column = tile
        query = urllib.parse.urlsplit(self.path).query
        suffix = "/MapServer/tile/%s/%s/%s" % (level, row, column) + ("?" + query if query else "")
        name = "/".join(service)
        if variant == "tiles-moved":
            return self.send_body(302, b"moved", "text/plain", {"Location": "/tiles/" + name + suffix})
        if variant == "tiles-away":
            away = "http://localhost:%d/tiles/%s%s" % (self.server.server_address[1], name, suffix)
            return self.send_body(302, b"moved", "text/plain", {"Location": away})
        if variant == "tiles-loop":
            return self.send_body(302, b"loop", "text/plain", {"Location": urllib.parse.urlsplit(self.path).path + ("?" + query if query else "")})
        if variant == "tiles-token" and params.get("token") != service[0]:
            return self.send_json(200, {"error": {"code": 498, "message": "Invalid Token", "details": []}})
        if variant not in ("tiles", "tiles-token"):
            return self.send_json(404, {"error": "not found"})
        tag = '"%s-%s-%s-%s"' % (name.replace("/", "."), level, row, column)
        body = PNG_SIGNATURE + ("%s/%s/%s/%s" % (name, level, row, column)).encode("utf-8")
        return self.send_body(200, body, "image/png", {"ETag": tag})

    def local_file(self, rel):
        """The file below the served root, or None for anything outside it."""
        root = self.server.files.root
        if not root:
            return None
        full = os.path.realpath(os.path.join(root, urllib.parse.unquote(rel)))
        if not full.startswith(os.path.realpath(root) + os.sep):
            return None
        return full

    def respond_file(self, variant, rel, cut):
        full = self.local_file(rel)
        if full is None or not os.path.isfile(full):
            return self.send_json(404, {"error": "no such file", "path": rel})
        total = os.path.getsize(full)
        first, last = 0, total - 1
        ranged = False
        wanted = self.headers.get("Range", "")
        if wanted.startswith("bytes=") and variant != "files-full":
            start, _, end = wanted[6:].partition("-")
            if start.isdigit():
                first = int(start)
                last = min(int(end), total - 1) if end.isdigit() else total - 1
                ranged = True
        if ranged and first >= total:
            return self.send_body(416, b"", "text/plain", {"Content-Range": "bytes */%d" % total})
        headers = {"Accept-Ranges": "bytes"}
        status = 200
        if ranged:
            status = 206
            shown = (first + 1, last + 1) if variant == "files-badrange" else (first, last)
            headers["Content-Range"] = "bytes %d-%d/%d" % (shown[0], shown[1], total)
        stop = last + 1
        once = variant in ("files-drop", "files-stall") and cut is not None and rel not in self.server.files.cut
        if once and first < cut < stop:
            self.server.files.cut.add(rel)
            stop = cut
        self.send_response(status)
        for key, value in headers.items():
            self.send_header(key, value)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(last + 1 - first))
        self.end_headers()
        if self.command == "HEAD":
            return
        with open(full, "rb") as source:
            source.seek(first)
            left = stop - first
            while left:
                piece = source.read(min(READ_PIECE, left))
                if not piece:
                    break
                self.wfile.write(piece)
                left -= len(piece)
        if stop <= last:
            self.wfile.flush()
            if variant == "files-stall":
                return self.wait_for_client_to_leave()
            self.close_connection = True
            self.connection.shutdown(2)

    def respond_listing(self, rel, variant):
        root = self.server.files.root
        full = self.local_file(rel) if rel else (os.path.realpath(root) if root else None)
        if full is None or not os.path.isdir(full):
            return self.send_json(404, {"error": "no such folder", "path": rel})
        base = "%s://127.0.0.1:%d" % (self.scheme, self.server.server_address[1])
        prefix = rel + "/" if rel else ""
        suffix = "?variant=" + variant if variant else ""
        folders, files = [], []
        for entry in sorted(os.listdir(full)):
            quoted = urllib.parse.quote(prefix + entry)
            if os.path.isdir(os.path.join(full, entry)):
                folders.append({"name": entry, "url": base + "/listing/" + quoted + suffix})
            elif variant in ("drop", "stall"):
                size = os.path.getsize(os.path.join(full, entry))
                draw = int(hashlib.sha256((prefix + entry).encode("utf-8")).hexdigest()[:8], 16)
                cut = 1 + draw % max(1, size - 1)
                files.append({"name": entry, "url": "%s/files-%s/%d/%s" % (base, variant, cut, quoted)})
            else:
                files.append({"name": entry, "url": base + "/files/" + quoted})
        return self.send_json(200, {"name": os.path.basename(full), "url": base + "/listing/" + urllib.parse.quote(rel) + suffix,
                                    "folders": folders, "files": files})

    def wait_for_client_to_leave(self, limit=120.0):
        """Holds the connection open, sending nothing, until the client closes it."""
        select.select([self.connection], [], [], limit)
        self.close_connection = True

    def respond_drip(self, params):
        delay = float(params.get("delay", "500")) / 1000.0
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Connection", "close")
        self.end_headers()
        self.close_connection = True
        self.wfile.write(b"{")
        try:
            while True:  # ends when the client leaves and the write fails
                self.wfile.flush()
                time.sleep(delay)
                self.wfile.write(b" ")
        except OSError:
            pass

    def respond_endless(self, params):
        delay = float(params.get("delay", "0")) / 1000.0
        piece = max(1, min(int(params.get("chunk", "65536")), len(PATTERN_BLOCK)))
        self.send_response(int(params.get("status", "200")))
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        sent = 0
        while True:  # ends when the client leaves and the write fails
            if delay:
                time.sleep(delay)
            start = sent % len(PATTERN_BLOCK)
            self.wfile.write(b"%x\r\n" % piece)
            self.wfile.write(PATTERN_TWICE[start:start + piece])
            self.wfile.write(b"\r\n")
            sent += piece


class ServedFiles:
    """The folder that /files and /listing serve, and the files cut once."""

    def __init__(self):
        self.root = None
        self.cut = set()


class Timing:
    """Whether replies go with Nagle's algorithm on, and whether requests are
    acknowledged at once (POST /_server/timing)."""

    def __init__(self):
        self.nagle = False
        self.quick_ack = False


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, scheme, recorder, routes, context=None, verbose=False, port=0, files=None, timing=None):
        super().__init__(("127.0.0.1", port), Handler)
        self.scheme = scheme
        self.recorder = recorder
        self.routes = routes
        self.context = context
        self.verbose = verbose
        self.files = files if files is not None else ServedFiles()
        self.timing = timing if timing is not None else Timing()

    def finish_request(self, request, client_address):
        # The TLS handshake runs in the connection's own thread, so a client
        # that refuses the certificate only ends its own connection.
        if self.context is not None:
            try:
                request = self.context.wrap_socket(request, server_side=True)
            except (ssl.SSLError, OSError):
                return
        try:
            super().finish_request(request, client_address)
        except (ssl.SSLError, ConnectionError):
            pass

    def handle_error(self, request, client_address):
        if self.verbose:
            super().handle_error(request, client_address)

    @property
    def url(self):
        return "%s://127.0.0.1:%d" % (self.scheme, self.server_address[1])


def make_certificate(folder, days=2):
    cert = os.path.join(folder, "cert.pem")
    key = os.path.join(folder, "key.pem")
    subprocess.run([
        "openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
        "-nodes", "-sha256", "-days", str(days),
        "-keyout", key, "-out", cert,
        "-subj", "/C=NO/ST=Oslo/L=Oslo/O=Tallyform Test/CN=127.0.0.1",
        "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost",
    ], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return cert, key


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--fixtures", action="append", default=[], help="folder of JSON route files")
    parser.add_argument("--verbose", action="store_true")
    parser.add_argument("--exec", dest="command", nargs=argparse.REMAINDER, help="command to run, then stop")
    args = parser.parse_args()

    recorder = Recorder()
    routes = Routes()
    for folder in args.fixtures:
        routes.load_dir(folder)

    work = tempfile.mkdtemp(prefix="tallyform-httpserver-")
    try:
        cert, key = make_certificate(work)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)

        files = ServedFiles()
        timing = Timing()
        servers = [Server("http", recorder, routes, verbose=args.verbose, files=files, timing=timing),
                   Server("https", recorder, routes, context, verbose=args.verbose, files=files, timing=timing)]
        for server in servers:
            threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True).start()

        if args.command:
            env = dict(os.environ, TF_HTTP_URL=servers[0].url, TF_HTTPS_URL=servers[1].url,
                       TF_HTTPS_CERTIFICATE=cert)
            status = subprocess.call(args.command, env=env)
        else:
            print(json.dumps({"http": servers[0].url, "https": servers[1].url, "certificate": cert}), flush=True)
            sys.stdin.read()
            status = 0
        for server in servers:
            server.shutdown()
            server.server_close()
        return status
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
