"""Stand-in feature services for portalserver.py, kept in a SQLite file.

Services are described by a JSON fixture (featureservices.json beside this
file): each has a name, a root description (layers, tables and flags such as
supportsApplyEditsWithGlobalIds), the full description of every layer and
table, and whether a token is required. Features and attachments live in the
SQLite file given at start, so a test sees what a client really stored.

Under "[/terrix]/server/rest/services/<name>/FeatureServer":
    ""                             the service description
    /<layer>                       the layer or table description
    /<layer>/query                 where (1=1, <field> = '<v>', <field> IN ('<v>', ...)),
                                   objectIds, returnCountOnly
    /applyEdits                    edits (JSON text), rollbackOnFailure, useGlobalIds
    /<layer>/<oid>/addAttachment   multipart: the file part "attachment", keywords
    /<layer>/queryAttachments      objectIds
Global ids are not checked for uniqueness: a row that a client sends twice
is stored twice, so tests can count what arrived.

Control end point (never recorded):
    POST /_server/featureservice  {"fail": {"kind", "mode", "skip", "delay"}}
                                  arms one failure of the next call of a kind
                                  (service, layer, query, applyEdits,
                                  addAttachment, queryAttachments) after
                                  "skip" calls: "http500", "jsonError",
                                  "refuse" (an attachment's result error, or an
                                  add error), "drop" (the connection closes
                                  half-way through the request's body),
                                  "commitThenDrop" (the call takes effect, the
                                  connection closes half-way through the
                                  reply), "slow" (the reply waits "delay"
                                  seconds); "times" calls in a row (1 by default);
                                  {"disarm": true} clears the switches, {"reset":
                                  true} the store too
    GET  /_server/featureservice  features, attachments (with their bytes in
                                  base64 up to 1 MB) and calls per kind
"""

import base64
import email.parser
import email.policy
import hashlib
import json
import os
import re
import sqlite3
import threading
import time
import uuid

DEFAULT_FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "featureservices.json")
SERVICE_PATH = re.compile(r"^(/terrix)?/server/rest/services/(.+)/FeatureServer(/.*)?$")
MAX_BODY = 512 * 1024 * 1024
READ_PIECE = 1024 * 1024
KINDS = ("service", "layer", "query", "applyEdits", "addAttachment", "queryAttachments")
GLOBAL_ID = "vexaFieldTypeGlobalID"
OBJECT_ID = "vexaFieldTypeOID"
WHERE_EQUALS = re.compile(r"^\s*(\w+)\s*=\s*'([^']*)'\s*$")
WHERE_IN = re.compile(r"^\s*(\w+)\s+IN\s*\(\s*('[^']*'(?:\s*,\s*'[^']*')*)\s*\)\s*$", re.IGNORECASE)


def service_error(code, message, details=None):
    return {"error": {"code": code, "message": message, "details": details or []}}


def call_kind(rest):
    """The kind of call that the path below a service names."""
    if rest == []:
        return "service"
    if rest == ["applyEdits"]:
        return "applyEdits"
    if len(rest) == 1:
        return "layer"
    if len(rest) == 2 and rest[1] in ("query", "queryAttachments"):
        return rest[1]
    if len(rest) == 3 and rest[2] == "addAttachment":
        return "addAttachment"
    return None


def split_service_path(path):
    """(prefix, service name, segments below the service) or None."""
    match = SERVICE_PATH.match(path)
    if not match:
        return None
    rest = [s for s in (match.group(3) or "").split("/") if s]
    return match.group(1) or "", match.group(2), rest


class FeatureServices:
    def __init__(self, database_path, fixture_path=DEFAULT_FIXTURE):
        with open(fixture_path, encoding="utf-8") as f:
            self.services = {s["name"]: s for s in json.load(f)["services"]}
        self.lock = threading.Lock()
        self.switches = []
        self.calls = {}
        self.db = sqlite3.connect(database_path, check_same_thread=False)
        self.db.executescript("""
            CREATE TABLE IF NOT EXISTS features (
                objectId INTEGER PRIMARY KEY AUTOINCREMENT, service TEXT, layer INTEGER,
                globalId TEXT, attributes TEXT, geometry TEXT);
            CREATE TABLE IF NOT EXISTS attachments (
                id INTEGER PRIMARY KEY AUTOINCREMENT, service TEXT, layer INTEGER, objectId INTEGER,
                name TEXT, contentType TEXT, keywords TEXT, size INTEGER, data BLOB);
        """)
        self.db.commit()

    # Switches

    def control(self, command):
        with self.lock:
            if command.get("reset"):
                self.switches = []
                self.calls = {}
                self.db.execute("DELETE FROM features")
                self.db.execute("DELETE FROM attachments")
                self.db.commit()
            if command.get("disarm"):
                self.switches = []
            if "fail" in command:
                switch = dict(command["fail"])
                if switch.get("kind") not in KINDS:
                    raise ValueError("unknown kind")
                switch.setdefault("skip", 0)
                switch.setdefault("times", 1)
                self.switches.append(switch)

    def take_switch(self, kind):
        """Counts a call of the kind and returns the switch armed for it."""
        with self.lock:
            self.calls[kind] = self.calls.get(kind, 0) + 1
            for switch in self.switches:
                if switch["kind"] != kind:
                    continue
                if switch["skip"] > 0:
                    switch["skip"] -= 1
                    return None
                switch["times"] -= 1
                if switch["times"] <= 0:
                    self.switches.remove(switch)
                return switch
        return None

    def peek_drop(self, kind):
        """The armed "drop" switch that the next call of the kind would take."""
        with self.lock:
            for switch in self.switches:
                if switch["kind"] == kind:
                    return switch if switch["mode"] == "drop" and switch["skip"] == 0 else None
        return None

    def summary(self):
        with self.lock:
            features = [{"service": s, "layer": l, "objectId": o, "globalId": g, "attributes": json.loads(a),
                         "geometry": json.loads(geo) if geo else None}
                        for s, l, o, g, a, geo in self.db.execute(
                            "SELECT service, layer, objectId, globalId, attributes, geometry FROM features "
                            "ORDER BY objectId")]
            attachments = []
            for i, s, l, o, n, t, k, size, data in self.db.execute(
                    "SELECT id, service, layer, objectId, name, contentType, keywords, size, data "
                    "FROM attachments ORDER BY id"):
                entry = {"id": i, "service": s, "layer": l, "objectId": o, "name": n, "contentType": t,
                         "keywords": k, "size": size, "sha256": hashlib.sha256(data).hexdigest()}
                if size <= 1024 * 1024:
                    entry["data"] = base64.b64encode(data).decode("ascii")
                attachments.append(entry)
            return {"features": features, "attachments": attachments, "calls": dict(self.calls)}

    # Requests

    def read_body(self, handler):
        """Reads a service request's body whole (photos are larger than the
        recorder keeps); an armed "drop" switch closes the connection half-way."""
        found = split_service_path(handler.path.split("?")[0])
        length = handler.headers.get("Content-Length")
        if found is None or length is None:
            return None
        length = int(length)
        if length > MAX_BODY:
            raise ConnectionError("body too large")
        kind = call_kind(found[2])
        drop = self.peek_drop(kind) if kind else None
        limit = length // 2 if drop else length
        kept = bytearray()
        while len(kept) < limit:
            piece = handler.rfile.read(min(READ_PIECE, limit - len(kept)))
            if not piece:
                raise ConnectionError("body ended early")
            kept.extend(piece)
        if drop:
            self.take_switch(kind)
            raise ConnectionError("dropped by switch")
        return bytes(kept)

    def respond(self, handler, prefix, name, rest, form, token_user):
        """Answers one call; returns False when the connection is to close
        without a reply."""
        service = self.services.get(name)
        kind = call_kind(rest)
        if service is None or kind is None:
            handler.send_json(404, service_error(404, "Service not found."))
            return True
        if service.get("secured"):
            token_user(form, prefix, required=True)
        switch = self.take_switch(kind)
        mode = switch["mode"] if switch else None
        if mode == "slow":
            time.sleep(float(switch.get("delay", 5)))
        if mode == "http500":
            handler.send_json(500, service_error(500, "Internal server error."))
            return True
        if mode == "jsonError":
            handler.send_json(200, service_error(500, "Unable to complete operation.", ["Switched failure."]))
            return True
        reply = self.answer(handler, service, kind, rest, form, refuse=mode == "refuse")
        if mode == "commitThenDrop":
            # A reply cut short: the status line and a few bytes of the body.
            # (A connection closed before any byte of the reply would make
            # the client's HTTP layer send the request once more by itself.)
            body = json.dumps(reply).encode("utf-8")
            handler.wfile.write(b"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: %d\r\n\r\n"
                                % len(body) + body[:len(body) // 2])
            handler.wfile.flush()
            return False
        handler.send_json(200, reply)
        return True

    def answer(self, handler, service, kind, rest, form, refuse):
        if kind == "service":
            return service["description"]
        layer = self.layer(service, rest[0]) if kind != "applyEdits" else None
        if kind != "applyEdits" and layer is None:
            return service_error(400, "Invalid or missing input parameters.", ["Invalid layer id."])
        if kind == "layer":
            return layer
        if kind == "query":
            return self.query(service, layer, form)
        if kind == "queryAttachments":
            return self.query_attachments(service, layer, form)
        if kind == "addAttachment":
            return self.add_attachment(handler, service, layer, rest[1], form, refuse)
        return self.apply_edits(service, form, refuse)

    @staticmethod
    def layer(service, layer_id):
        for layer in service["layers"]:
            if str(layer["id"]) == str(layer_id):
                return layer
        return None

    @staticmethod
    def field_of_type(layer, field_type):
        for field in layer.get("fields", []):
            if field["type"] == field_type:
                return field["name"]
        return None

    def rows(self, service, layer):
        with self.lock:
            return [(o, g, json.loads(a)) for o, g, a in self.db.execute(
                "SELECT objectId, globalId, attributes FROM features WHERE service = ? AND layer = ? "
                "ORDER BY objectId", (service["name"], layer["id"]))]

    def feature_attributes(self, layer, object_id, global_id, attributes):
        out = dict(attributes)
        oid_field = self.field_of_type(layer, OBJECT_ID)
        gid_field = self.field_of_type(layer, GLOBAL_ID)
        if oid_field:
            out[oid_field] = object_id
        if gid_field:
            out[gid_field] = global_id
        return out

    def query(self, service, layer, form):
        rows = [(o, self.feature_attributes(layer, o, g, a)) for o, g, a in self.rows(service, layer)]
        where = form.get("where", "").strip()
        if where and where != "1=1":
            equals, within = WHERE_EQUALS.match(where), WHERE_IN.match(where)
            if not equals and not within:
                return service_error(400, "Unable to complete operation.", ["Unsupported where clause."])
            field = (equals or within).group(1).lower()
            if equals:
                values = {equals.group(2).lower()}
            else:
                values = {v.strip()[1:-1].lower() for v in within.group(2).split(",")}
            rows = [(o, a) for o, a in rows
                    if any(k.lower() == field and str(v).lower() in values for k, v in a.items())]
        if form.get("objectIds"):
            wanted = {int(v) for v in form["objectIds"].split(",") if v.strip()}
            rows = [(o, a) for o, a in rows if o in wanted]
        if form.get("returnCountOnly") == "true":
            return {"count": len(rows)}
        return {"objectIdFieldName": self.field_of_type(layer, OBJECT_ID),
                "globalIdFieldName": self.field_of_type(layer, GLOBAL_ID),
                "features": [{"attributes": a} for _, a in rows]}

    def apply_edits(self, service, form, refuse):
        try:
            edits = json.loads(form.get("edits", ""))
        except ValueError:
            return service_error(400, "Unable to complete operation.", ["The edits are not JSON."])
        if not isinstance(edits, list):
            return service_error(400, "Unable to complete operation.", ["The edits are not a list."])
        use_global_ids = form.get("useGlobalIds") == "true"
        rollback = form.get("rollbackOnFailure", "true") != "false"
        results, failed = [], False
        with self.lock:
            cursor = self.db.cursor()
            for entry in edits:
                layer = self.layer(service, entry.get("id"))
                if layer is None:
                    self.db.rollback()
                    return service_error(400, "Unable to complete operation.", ["Invalid layer id."])
                adds = []
                for feature in entry.get("adds", []):
                    result = self.add_feature(cursor, service, layer, feature, use_global_ids, refuse)
                    refuse = False
                    failed = failed or not result["success"]
                    adds.append(result)
                results.append({"id": layer["id"], "addResults": adds, "updateResults": [], "deleteResults": []})
            if failed and rollback:
                self.db.rollback()
                for table in results:
                    for result in table["addResults"]:
                        if result["success"]:
                            result.update({"success": False, "objectId": None, "globalId": None})
            else:
                self.db.commit()
        return results

    def add_feature(self, cursor, service, layer, feature, use_global_ids, refuse):
        attributes = dict(feature.get("attributes") or {})
        names = {f["name"].lower(): f for f in layer.get("fields", [])}
        unknown = [k for k in attributes if k.lower() not in names]
        if refuse or unknown:
            description = "Refused by switch." if refuse else "Attribute field '%s' does not exist." % unknown[0]
            return {"success": False, "objectId": None, "globalId": None,
                    "error": {"code": 1000, "description": description}}
        gid_field = self.field_of_type(layer, GLOBAL_ID)
        global_id = None
        for key in list(attributes):
            if gid_field and key.lower() == gid_field.lower():
                value = attributes.pop(key)
                if use_global_ids:
                    global_id = value
        if not global_id:
            global_id = "{%s}" % str(uuid.uuid4()).upper()
        for key in list(attributes):
            if names[key.lower()]["type"] == OBJECT_ID:
                del attributes[key]
        geometry = feature.get("geometry") if layer.get("type") == "Feature Layer" else None
        cursor.execute("INSERT INTO features (service, layer, globalId, attributes, geometry) VALUES (?, ?, ?, ?, ?)",
                       (service["name"], layer["id"], global_id, json.dumps(attributes),
                        json.dumps(geometry) if geometry else None))
        return {"success": True, "objectId": cursor.lastrowid, "globalId": global_id}

    def multipart(self, handler):
        content_type = handler.headers.get("Content-Type", "")
        if not content_type.startswith("multipart/form-data"):
            return {}, {}
        message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
            b"Content-Type: " + content_type.encode("latin-1") + b"\r\n\r\n" + handler.request_body)
        fields, files = {}, {}
        for part in message.iter_parts():
            name = part.get_param("name", header="content-disposition")
            payload = part.get_payload(decode=True) or b""
            if part.get_filename() is not None:
                files[name] = {"filename": part.get_filename(), "type": part.get_content_type(), "data": payload}
            else:
                fields[name] = payload.decode("utf-8", "replace")
        return fields, files

    def add_attachment(self, handler, service, layer, object_id, form, refuse):
        fields, files = self.multipart(handler)
        failure = None
        if refuse:
            failure = {"code": 1016, "description": "Attachment refused by switch."}
        elif "attachment" not in files:
            failure = {"code": 1015, "description": "No attachment part."}
        else:
            with self.lock:
                exists = self.db.execute("SELECT 1 FROM features WHERE service = ? AND layer = ? AND objectId = ?",
                                         (service["name"], layer["id"], object_id)).fetchone()
            if not exists:
                failure = {"code": 1003, "description": "Object is missing."}
        if failure:
            return {"addAttachmentResult": {"objectId": -1, "globalId": None, "success": False, "error": failure}}
        part = files["attachment"]
        keywords = fields.get("keywords", form.get("keywords"))
        with self.lock:
            cursor = self.db.execute(
                "INSERT INTO attachments (service, layer, objectId, name, contentType, keywords, size, data) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                (service["name"], layer["id"], int(object_id), part["filename"], part["type"], keywords,
                 len(part["data"]), part["data"]))
            self.db.commit()
        global_id = "{%s}" % str(uuid.uuid4()).upper()
        return {"addAttachmentResult": {"objectId": cursor.lastrowid, "globalId": global_id, "success": True}}

    def query_attachments(self, service, layer, form):
        wanted = [int(v) for v in form.get("objectIds", "").split(",") if v.strip()]
        groups = []
        with self.lock:
            for object_id in wanted:
                infos = [{"id": i, "name": n, "contentType": t, "keywords": k, "size": s}
                         for i, n, t, k, s in self.db.execute(
                             "SELECT id, name, contentType, keywords, size FROM attachments "
                             "WHERE service = ? AND layer = ? AND objectId = ? ORDER BY id",
                             (service["name"], layer["id"], object_id))]
                if infos:
                    groups.append({"parentObjectId": object_id, "attachmentInfos": infos})
        return {"attachmentGroups": groups}
