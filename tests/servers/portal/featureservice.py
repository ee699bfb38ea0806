"""Stand-in feature services for portalserver.py, kept in a SQLite file.

Services are described by a JSON fixture (featureservices.json beside this
file): each has a name, a root description (layers, tables and flags such as
supportsApplyEditsWithGlobalIds), the full description of every layer and
table, and whether a token is required. Features and attachments live in the
SQLite file given at start, so a test sees what a client really stored.

Under "[/terrix]/server/rest/services/<name>/FeatureServer":
    ""                             the service description
    /<layer>                       the layer or table description
    /<layer>/query                 where (run by SQLite on a read-only connection over the
                                   layer's view: one column per field, texts compared
                                   without letter case), objectIds, outFields,
                                   returnGeometry, returnIdsOnly, returnCountOnly,
                                   orderByFields, outStatistics with
                                   groupByFieldsForStatistics, geometry (its box tested
                                   against the stored boxes), resultOffset,
                                   resultRecordCount and the layer's maxRecordCount
                                   (with exceededTransferLimit)
    /<layer>/queryRelatedRecords   objectIds, relationshipId, outFields, definitionExpression,
                                   returnGeometry, from the relationship table
    /applyEdits                    edits (JSON text), rollbackOnFailure, useGlobalIds
    /<layer>/applyEdits            adds and updates (JSON lists of features), deletes (object
                                   ids joined by ","): per-feature results, each edit on its
                                   own; an add or update holding the text "REFUSE" in any
                                   attribute, an update or delete of a missing row and, with
                                   the "refuse" switch, the first add are refused
    /<layer>/<oid>/addAttachment   multipart: the file part "attachment", keywords
    /<layer>/<oid>/updateAttachment  multipart: the file part "attachment", attachmentId
    /<layer>/<oid>/deleteAttachments attachmentIds (in the URL or the body)
    /<layer>/<oid>/attachments     the feature's attachment infos
    /<layer>/<oid>/attachments/<id>  one attachment's bytes
    /<layer>/queryAttachments      objectIds
    /createReplica, /jobs/<id>,    the replica operations of a sync-enabled
    /replicafiles/<id>/<name>,     service (portal/replicas.py)
    /unRegisterReplica, /synchronizeReplica, /uploads/...
Global ids are not checked for uniqueness: a row that a client sends twice
is stored twice, so tests can count what arrived.

Control end point (never recorded):
    POST /_server/featureservice  {"fail": {"kind", "mode", "skip", "delay"}}
                                  arms one failure of the next call of a kind
                                  (service, layer, query, applyEdits,
                                  addAttachment, updateAttachment,
                                  deleteAttachments, queryAttachments) after
                                  "skip" calls: "http500", "jsonError",
                                  "refuse" (an attachment's result error, or an
                                  add error), "drop" (the connection closes
                                  half-way through the request's body),
                                  "commitThenDrop" (the call takes effect, the
                                  connection closes half-way through the
                                  reply), "slow" (the reply waits "delay"
                                  seconds), "noIds" (the answer without its
                                  "id" and "objectId" members); "times" calls
                                  in a row (1 by default);
                                  {"disarm": true} clears the switches, {"reset":
                                  true} the store too; kinds queryRelatedRecords
                                  and the modes "html" (an HTML page) and
                                  "truncated" (half the JSON, then the end),
                                  "empty" (a reply without a byte), "array"
                                  (the reply inside a JSON list) and
                                  "shortResults" (the last add result left
                                  out), "extraResults" (successes for an add,
                                  an update and a delete never sent) and
                                  "huge" (the reply grown past 20 MB) too;
                                  {"load": {"service", "layer", "features":
                                  [{"attributes", "geometry"}]}} stores rows at
                                  once; {"relate": {"service", "layer",
                                  "relationshipId", "pairs": [[objectId,
                                  relatedLayer, relatedObjectId], ...]}} adds
                                  related pairs; {"replica": {...}} sets
                                  the replica switches (portal/replicas.py);
                                  {"page": {"service", "layer", "json"}}
                                  answers that layer's description with the
                                  given page until the next reset
    GET  /_server/featureservice  features, attachments (with their bytes in
                                  base64 up to 1 MB), calls per kind, the
                                  store's path and each layer's view as SQL
                                  ("views": {"<service>/<layer>": "CREATE TEMP
                                  VIEW ..."}); POST {"summary": "brief"} leaves
                                  out the features and attachments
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

from portal import replicas

DEFAULT_FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "featureservices.json")
SERVICE_PATH = re.compile(r"^(/terrix)?/server/rest/services/(.+)/FeatureServer(/.*)?$")
MAX_BODY = 512 * 1024 * 1024
READ_PIECE = 1024 * 1024
KINDS = ("service", "layer", "query", "queryRelatedRecords", "applyEdits", "addAttachment", "updateAttachment",
         "deleteAttachments", "queryAttachments", "attachmentInfos", "attachmentData",
         "createReplica", "replicaJob", "replicaFile", "unRegisterReplica", "synchronizeReplica", "upload")
GLOBAL_ID = "vexaFieldTypeGlobalID"
OBJECT_ID = "vexaFieldTypeOID"
TEXT_TYPES = ("vexaFieldTypeString", "vexaFieldTypeGUID", GLOBAL_ID)
NAME = re.compile(r"^\w+$")
ORDER_PART = re.compile(r"^\s*(\w+)(?:\s+(ASC|DESC))?\s*$", re.IGNORECASE)
STATISTICS = {"count": "COUNT", "sum": "SUM", "min": "MIN", "max": "MAX", "avg": "AVG",
              "stddev": "STDDEV", "var": "VAR"}
DEFAULT_MAX_RECORD_COUNT = 1000


def service_error(code, message, details=None):
    return {"error": {"code": code, "message": message, "details": details or []}}


def call_kind(rest):
    """The kind of call that the path below a service names."""
    if rest == []:
        return "service"
    if rest == ["applyEdits"] or (len(rest) == 2 and rest[1] == "applyEdits"):
        return "applyEdits"
    if replicas.replica_kind(rest):
        return replicas.replica_kind(rest)
    if len(rest) == 1:
        return "layer"
    if len(rest) == 2 and rest[1] in ("query", "queryAttachments", "queryRelatedRecords"):
        return rest[1]
    if len(rest) == 3 and rest[2] in ("addAttachment", "updateAttachment", "deleteAttachments"):
        return rest[2]
    if len(rest) == 3 and rest[2] == "attachments":
        return "attachmentInfos"
    if len(rest) == 4 and rest[2] == "attachments":
        return "attachmentData"
    return None


def geometry_box(geometry):
    """(xmin, ymin, xmax, ymax) of a geometry object (point, multipoint,
    polyline, polygon or envelope), or None for none."""
    if not isinstance(geometry, dict):
        return None
    if all(k in geometry for k in ("xmin", "ymin", "xmax", "ymax")):
        try:
            return tuple(float(geometry[k]) for k in ("xmin", "ymin", "xmax", "ymax"))
        except (TypeError, ValueError):
            return None
    try:
        points = []
        if "x" in geometry and "y" in geometry:
            points = [(geometry["x"], geometry["y"])]
        points += [(p[0], p[1]) for p in geometry.get("points") or []]
        for key in ("paths", "rings"):
            for part in geometry.get(key) or []:
                points += [(p[0], p[1]) for p in part]
        xs = [float(x) for x, _ in points]
        ys = [float(y) for _, y in points]
    except (TypeError, ValueError, IndexError, KeyError):
        # Not a geometry the stand-in can box: stored without a box.
        return None
    if not xs:
        return None
    return min(xs), min(ys), max(xs), max(ys)


def quoted_name(name):
    return '"%s"' % name.replace('"', '""')


def layer_view_sql(service_name, layer):
    """The TEMP VIEW over the stored rows of one layer, named "layer_view":
    _oid, the box _xmin, _ymin, _xmax, _ymax, _geometry (JSON text) and one
    column per field (texts compared without letter case)."""
    # The stand-in's own columns start with "_", so no field name meets them.
    columns = ["objectId AS _oid", "xmin AS _xmin", "ymin AS _ymin", "xmax AS _xmax", "ymax AS _ymax",
               "geometry AS _geometry"]
    for field in layer.get("fields", []):
        name = field["name"]
        if field["type"] == OBJECT_ID:
            expression = "objectId"
        elif field["type"] == GLOBAL_ID:
            expression = "globalId COLLATE NOCASE"
        else:
            expression = "json_extract(attributes, '$.%s')" % quoted_name(name).replace("'", "''")
            if field["type"] in TEXT_TYPES:
                expression += " COLLATE NOCASE"
        columns.append("%s AS %s" % (expression, quoted_name(name)))
    return ("CREATE TEMP VIEW layer_view AS SELECT %s FROM main.features WHERE service = '%s' AND layer = %d"
            % (", ".join(columns), service_name.replace("'", "''"), int(layer["id"])))


def without_ids(reply):
    """The answer with every "id" and "objectId" member left out, at any
    depth: attachment lists and edit results a service sent without them."""
    if isinstance(reply, dict):
        return {k: without_ids(v) for k, v in reply.items() if k not in ("id", "objectId")}
    if isinstance(reply, list):
        return [without_ids(v) for v in reply]
    return reply


class QueryError(Exception):
    def __init__(self, detail):
        super().__init__(detail)
        self.reply = service_error(400, "Unable to complete operation.", [detail])


def split_service_path(path):
    """(prefix, service name, segments below the service) or None."""
    match = SERVICE_PATH.match(path)
    if not match:
        return None
    rest = [s for s in (match.group(3) or "").split("/") if s]
    return match.group(1) or "", match.group(2), rest


class FeatureServices:
    def __init__(self, database_path, fixture_path=DEFAULT_FIXTURE, replica_tool=None):
        with open(fixture_path, encoding="utf-8") as f:
            self.services = {s["name"]: s for s in json.load(f)["services"]}
        self.lock = threading.Lock()
        self.switches = []
        self.calls = {}
        self.pages = {}
        self.database_path = database_path
        self.replicas = replicas.Replicas(self, replica_tool)
        self.db = sqlite3.connect(database_path, check_same_thread=False)
        self.db.executescript("""
            CREATE TABLE IF NOT EXISTS features (
                objectId INTEGER PRIMARY KEY AUTOINCREMENT, service TEXT, layer INTEGER,
                globalId TEXT, attributes TEXT, geometry TEXT,
                xmin REAL, ymin REAL, xmax REAL, ymax REAL);
            CREATE TABLE IF NOT EXISTS relationships (
                service TEXT, layer INTEGER, relationshipId INTEGER, objectId INTEGER,
                relatedLayer INTEGER, relatedObjectId INTEGER);
            CREATE TABLE IF NOT EXISTS attachments (
                id INTEGER PRIMARY KEY AUTOINCREMENT, service TEXT, layer INTEGER, objectId INTEGER,
                name TEXT, contentType TEXT, keywords TEXT, size INTEGER, data BLOB);
        """)
        # A store kept from before the boxes were stored gains their columns.
        known = {row[1] for row in self.db.execute("PRAGMA table_info(features)")}
        for column in ("xmin", "ymin", "xmax", "ymax"):
            if column not in known:
                self.db.execute("ALTER TABLE features ADD COLUMN %s REAL" % column)
        # Attachments that came through a sync keep the GlobalID the delta
        # gave them.
        if "globalId" not in {row[1] for row in self.db.execute("PRAGMA table_info(attachments)")}:
            self.db.execute("ALTER TABLE attachments ADD COLUMN globalId TEXT")
        self.db.commit()

    # Switches

    def control(self, command):
        self.replicas.control(command)
        with self.lock:
            if command.get("reset"):
                self.switches = []
                self.calls = {}
                self.pages = {}
                self.db.execute("DELETE FROM features")
                self.db.execute("DELETE FROM attachments")
                self.db.execute("DELETE FROM relationships")
                # Object ids count from 1 again.
                self.db.execute("DELETE FROM sqlite_sequence")
                self.db.commit()
            if command.get("disarm"):
                self.switches = []
            if "page" in command:
                page = command["page"]
                self.pages[(page["service"], str(page["layer"]))] = page["json"]
            if "load" in command:
                self.load(command["load"])
            if "relate" in command:
                relate = command["relate"]
                self.db.executemany(
                    "INSERT INTO relationships VALUES (?, ?, ?, ?, ?, ?)",
                    [(relate["service"], int(relate["layer"]), int(relate["relationshipId"]), int(a), int(b), int(c))
                     for a, b, c in relate["pairs"]])
                self.db.commit()
            if "fail" in command:
                switch = dict(command["fail"])
                if switch.get("kind") not in KINDS:
                    raise ValueError("unknown kind")
                switch.setdefault("skip", 0)
                switch.setdefault("times", 1)
                self.switches.append(switch)

    def load(self, load):
        """Stores rows at once (called under the lock)."""
        rows = []
        for feature in load["features"]:
            geometry = feature.get("geometry")
            box = geometry_box(geometry) or (None, None, None, None)
            rows.append((load["service"], int(load["layer"]), "{%s}" % str(uuid.uuid4()).upper(),
                         json.dumps(feature.get("attributes") or {}), json.dumps(geometry) if geometry else None) + box)
        self.db.executemany("INSERT INTO features (service, layer, globalId, attributes, geometry, "
                            "xmin, ymin, xmax, ymax) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)", rows)
        self.db.commit()

    def views(self):
        return {"%s/%s" % (name, layer["id"]): layer_view_sql(name, layer)
                for name, service in self.services.items() for layer in service["layers"]}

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

    def summary(self, brief=False):
        if brief:
            with self.lock:
                return {"calls": dict(self.calls), "database": self.database_path, "views": self.views(),
                        "replicas": self.replicas.summary()}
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
            return {"features": features, "attachments": attachments, "calls": dict(self.calls),
                    "database": self.database_path, "views": self.views(), "replicas": self.replicas.summary()}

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
        if mode == "html":
            handler.send_body(200, b"<html><body>Service unavailable</body></html>", "text/html")
            return True
        if mode == "empty":
            handler.send_body(200, b"", "application/json")
            return True
        if kind == "replicaFile":
            self.replicas.send_file(handler, rest)
            return True
        if kind == "attachmentData":
            return self.send_attachment(handler, service, rest)
        if kind == "replicaJob" and self.replicas.drips_status(rest[1]):
            handler.respond_drip({})
            return True
        if kind in ("createReplica", "replicaJob", "unRegisterReplica", "synchronizeReplica", "upload"):
            reply = self.replicas.answer(handler, prefix, service, kind, rest, form)
        else:
            reply = self.answer(handler, service, kind, rest, form, refuse=mode == "refuse")
        if mode == "array":
            reply = [reply]
        if mode == "shortResults" and isinstance(reply, dict) and reply.get("addResults"):
            reply["addResults"] = reply["addResults"][:-1]
        if mode == "noIds":
            reply = without_ids(reply)
        if mode == "extraResults" and isinstance(reply, dict):
            # Successes for edits never sent: one add too many, an update and
            # a delete of ids nobody asked about.
            reply.setdefault("addResults", []).append({"success": True, "objectId": 900001})
            reply.setdefault("updateResults", []).append({"success": True, "objectId": 900002})
            reply.setdefault("deleteResults", []).append({"success": True, "objectId": 900003})
        if mode == "huge" and isinstance(reply, dict):
            reply["padding"] = "x" * (20 * 1024 * 1024)
        if mode == "truncated":
            body = json.dumps(reply).encode("utf-8")
            handler.send_body(200, body[:len(body) // 2], "application/json")
            return True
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
        layer = self.layer(service, rest[0]) if len(rest) > 1 or kind == "layer" else None
        if (len(rest) > 1 or kind == "layer") and layer is None:
            return service_error(400, "Invalid or missing input parameters.", ["Invalid layer id."])
        if kind == "layer":
            with self.lock:
                return self.pages.get((service["name"], str(layer["id"])), layer)
        if kind == "query":
            try:
                return self.query(service, layer, form)
            except QueryError as failure:
                return failure.reply
        if kind == "queryRelatedRecords":
            try:
                return self.query_related_records(service, layer, form)
            except QueryError as failure:
                return failure.reply
        if kind == "queryAttachments":
            return self.query_attachments(service, layer, form)
        if kind == "attachmentInfos":
            return self.attachment_infos(service, layer, rest[1])
        if kind == "addAttachment":
            return self.add_attachment(handler, service, layer, rest[1], form, refuse)
        if kind == "updateAttachment":
            return self.update_attachment(handler, service, layer, rest[1], form, refuse)
        if kind == "deleteAttachments":
            return self.delete_attachments(service, layer, rest[1], form, refuse)
        if layer is not None:
            return self.layer_apply_edits(service, layer, form, refuse)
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

    def reader(self, service, layer):
        """A read-only connection with the layer's view; nothing it runs can
        change the store."""
        reader = sqlite3.connect("file:%s?mode=ro" % self.database_path, uri=True)
        reader.execute(layer_view_sql(service["name"], layer))
        reader.execute("PRAGMA query_only = 1")
        return reader

    @staticmethod
    def field_names(layer, text):
        """The layer's names of the comma-separated fields ("*" or empty: all)."""
        names = {f["name"].lower(): f["name"] for f in layer.get("fields", [])}
        wanted = [t.strip() for t in text.split(",") if t.strip()]
        if not wanted or "*" in wanted:
            return [f["name"] for f in layer.get("fields", [])]
        missing = [w for w in wanted if w.lower() not in names]
        if missing:
            raise QueryError("Invalid field: %s" % missing[0])
        return [names[w.lower()] for w in wanted]

    @staticmethod
    def max_record_count(service, layer):
        return int(layer.get("maxRecordCount") or service["description"].get("maxRecordCount")
                   or DEFAULT_MAX_RECORD_COUNT)

    def filter_sql(self, form):
        """The WHERE part and its arguments of a query's where, ids and box."""
        clauses, arguments = [], []
        where = form.get("where", "").strip()
        if where:
            clauses.append("(%s)" % where)
        if form.get("objectIds"):
            try:
                ids = [int(v) for v in form["objectIds"].split(",") if v.strip()]
            except ValueError:
                raise QueryError("Invalid objectIds.")
            clauses.append("_oid IN (%s)" % ",".join(str(i) for i in ids))
        if form.get("geometry"):
            try:
                box = geometry_box(json.loads(form["geometry"]))
            except ValueError:
                box = None
            if box is None:
                raise QueryError("Invalid geometry.")
            clauses.append("_xmin <= ? AND _xmax >= ? AND _ymin <= ? AND _ymax >= ?")
            arguments += [box[2], box[0], box[3], box[1]]
        return (" WHERE " + " AND ".join(clauses)) if clauses else "", arguments

    def query(self, service, layer, form):
        where_sql, arguments = self.filter_sql(form)
        order_sql = ""
        if form.get("orderByFields"):
            parts = []
            for part in form["orderByFields"].split(","):
                match = ORDER_PART.match(part)
                if not match:
                    raise QueryError("Invalid orderByFields.")
                parts.append("%s %s" % (quoted_name(match.group(1)), (match.group(2) or "ASC").upper()))
            order_sql = " ORDER BY " + ", ".join(parts) + ", _oid"
        else:
            order_sql = " ORDER BY _oid"
        oid_field = self.field_of_type(layer, OBJECT_ID)
        reader = self.reader(service, layer)
        try:
            if form.get("outStatistics"):
                return self.statistics(reader, layer, form, where_sql, arguments)
            if form.get("returnCountOnly") == "true":
                count = reader.execute("SELECT COUNT(*) FROM layer_view" + where_sql, arguments).fetchone()[0]
                return {"count": count}
            if form.get("returnIdsOnly") == "true":
                ids = [r[0] for r in reader.execute("SELECT _oid FROM layer_view" + where_sql + order_sql,
                                                    arguments)]
                return {"objectIdFieldName": oid_field, "objectIds": ids}
            names = self.field_names(layer, form.get("outFields", "*"))
            limit = self.max_record_count(service, layer)
            if form.get("resultRecordCount"):
                limit = min(limit, max(0, int(form["resultRecordCount"])))
            offset = max(0, int(form.get("resultOffset") or 0))
            columns = ", ".join(["_geometry"] + [quoted_name(n) for n in names])
            rows = reader.execute("SELECT %s FROM layer_view%s%s LIMIT ? OFFSET ?" % (columns, where_sql, order_sql),
                                  arguments + [limit + 1, offset]).fetchall()
        except sqlite3.Error as failure:
            raise QueryError("Invalid query: %s" % failure)
        except ValueError:
            raise QueryError("Invalid resultRecordCount or resultOffset.")
        finally:
            reader.close()
        with_geometry = form.get("returnGeometry", "true") != "false" and layer.get("type") == "Feature Layer"
        features = []
        for row in rows[:limit]:
            feature = {"attributes": dict(zip(names, row[1:]))}
            if with_geometry and row[0]:
                feature["geometry"] = json.loads(row[0])
            features.append(feature)
        fields = {f["name"]: f for f in layer.get("fields", [])}
        reply = {"objectIdFieldName": oid_field,
                 "globalIdFieldName": self.field_of_type(layer, GLOBAL_ID),
                 "fields": [fields[n] for n in names],
                 "features": features}
        if layer.get("geometryType"):
            reply["geometryType"] = layer["geometryType"]
            reply["spatialReference"] = layer.get("extent", {}).get("spatialReference", {"wkid": 4326})
        if len(rows) > limit:
            reply["exceededTransferLimit"] = True
        return reply

    @staticmethod
    def statistics(reader, layer, form, where_sql, arguments):
        try:
            wanted = json.loads(form["outStatistics"])
        except ValueError:
            raise QueryError("Invalid outStatistics.")
        group_by = [g.strip() for g in form.get("groupByFieldsForStatistics", "").split(",") if g.strip()]
        if not isinstance(wanted, list) or not wanted or not all(NAME.match(g) for g in group_by):
            raise QueryError("Invalid outStatistics.")
        selects, names = [quoted_name(g) for g in group_by], list(group_by)
        for statistic in wanted:
            kind = STATISTICS.get(statistic.get("statisticType"))
            field = statistic.get("onStatisticField", "")
            if kind is None or not NAME.match(field):
                raise QueryError("Invalid outStatistics.")
            out = statistic.get("outStatisticFieldName") or "%s_%s" % (statistic["statisticType"], field)
            column = quoted_name(field)
            if kind in ("STDDEV", "VAR"):
                # Sample variance, as the services compute it; in floating
                # point, since SQLite divides integers as integers.
                expression = ("(SUM(%s * %s) - SUM(%s) * SUM(%s) * 1.0 / COUNT(%s)) / (COUNT(%s) - 1)"
                              % ((column,) * 6))
                expression = "CASE WHEN COUNT(%s) > 1 THEN %s END" % (column, expression)
                if kind == "STDDEV":
                    expression = "SQRT(%s)" % expression
            else:
                expression = "%s(%s)" % (kind, column)
            selects.append(expression)
            names.append(out)
        sql = "SELECT %s FROM layer_view%s" % (", ".join(selects), where_sql)
        if group_by:
            sql += " GROUP BY " + ", ".join(quoted_name(g) for g in group_by) + " ORDER BY " + \
                ", ".join(quoted_name(g) for g in group_by)
        reader.create_function("SQRT", 1, lambda v: None if v is None else max(v, 0.0) ** 0.5)
        rows = reader.execute(sql, arguments).fetchall()
        return {"fields": [{"name": n, "alias": n, "type": "vexaFieldTypeDouble"} for n in names],
                "features": [{"attributes": dict(zip(names, row))} for row in rows]}

    def query_related_records(self, service, layer, form):
        try:
            relationship = int(form.get("relationshipId", ""))
            ids = [int(v) for v in form.get("objectIds", "").split(",") if v.strip()]
        except ValueError:
            raise QueryError("Invalid relationshipId or objectIds.")
        match = [r for r in layer.get("relationships", []) if r.get("id") == relationship]
        if not match:
            raise QueryError("Invalid relationship id.")
        related = self.layer(service, match[0]["relatedTableId"])
        if related is None:
            raise QueryError("Invalid related table.")
        names = self.field_names(related, form.get("outFields", "*"))
        definition = form.get("definitionExpression", "").strip()
        with_geometry = form.get("returnGeometry", "true") != "false" and related.get("type") == "Feature Layer"
        groups = []
        reader = self.reader(service, related)
        try:
            for object_id in ids:
                with self.lock:
                    pairs = [r[0] for r in self.db.execute(
                        "SELECT relatedObjectId FROM relationships WHERE service = ? AND layer = ? AND "
                        "relationshipId = ? AND objectId = ? ORDER BY relatedObjectId",
                        (service["name"], layer["id"], relationship, object_id))]
                if not pairs:
                    continue
                sql = "SELECT _geometry, %s FROM layer_view WHERE _oid IN (%s)" % (
                    ", ".join(quoted_name(n) for n in names), ",".join(str(p) for p in pairs))
                if definition:
                    sql += " AND (%s)" % definition
                records = []
                for row in reader.execute(sql + " ORDER BY _oid"):
                    record = {"attributes": dict(zip(names, row[1:]))}
                    if with_geometry and row[0]:
                        record["geometry"] = json.loads(row[0])
                    records.append(record)
                groups.append({"objectId": object_id, "relatedRecords": records})
        except sqlite3.Error as failure:
            raise QueryError("Invalid query: %s" % failure)
        finally:
            reader.close()
        fields = {f["name"]: f for f in related.get("fields", [])}
        reply = {"fields": [fields[n] for n in names], "relatedRecordGroups": groups}
        if related.get("geometryType"):
            reply["geometryType"] = related["geometryType"]
            reply["spatialReference"] = related.get("extent", {}).get("spatialReference", {"wkid": 4326})
        return reply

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

    @staticmethod
    def edit_list(form, key):
        try:
            edits = json.loads(form.get(key) or "[]")
        except ValueError:
            raise QueryError(service_error(400, "Unable to complete operation.", ["'%s' is not JSON." % key]))
        if not isinstance(edits, list):
            raise QueryError(service_error(400, "Unable to complete operation.", ["'%s' is not a list." % key]))
        return edits

    @staticmethod
    def refused(feature):
        return any(value == "REFUSE" for value in (feature.get("attributes") or {}).values())

    def layer_apply_edits(self, service, layer, form, refuse):
        """One layer's adds, updates and deletes, each edit on its own."""
        try:
            adds, updates = self.edit_list(form, "adds"), self.edit_list(form, "updates")
            deletes = [int(v) for v in (form.get("deletes") or "").split(",") if v.strip()]
        except QueryError as failure:
            return failure.reply
        except ValueError:
            return service_error(400, "Unable to complete operation.", ["'deletes' are not object ids."])
        oid_field = self.field_of_type(layer, OBJECT_ID)
        reply = {"addResults": [], "updateResults": [], "deleteResults": []}
        missing = {"code": 1019, "description": "Object is missing."}
        with self.lock:
            cursor = self.db.cursor()
            for feature in adds:
                if not isinstance(feature, dict) or self.refused(feature):
                    result = {"success": False, "objectId": None, "globalId": None,
                              "error": {"code": 1000, "description": "Refused by attribute."}}
                else:
                    result = self.add_feature(cursor, service, layer, feature, False, refuse)
                    refuse = False
                reply["addResults"].append(result)
            for feature in updates:
                attributes = dict(feature.get("attributes") or {}) if isinstance(feature, dict) else {}
                object_id = next((v for k, v in attributes.items() if oid_field and k.lower() == oid_field.lower()),
                                 None)
                row = cursor.execute("SELECT globalId, attributes FROM features WHERE service = ? AND layer = ? "
                                     "AND objectId = ?", (service["name"], layer["id"], object_id)).fetchone()
                if row is None or self.refused(feature):
                    error = missing if row is None else {"code": 1000, "description": "Refused by attribute."}
                    reply["updateResults"].append({"success": False, "objectId": object_id, "error": error})
                    continue
                stored = json.loads(row[1])
                names = {f["name"].lower(): f for f in layer.get("fields", [])}
                for key, value in attributes.items():
                    field = names.get(key.lower())
                    if field and field["type"] not in (OBJECT_ID, GLOBAL_ID):
                        stored[field["name"]] = value
                cursor.execute("UPDATE features SET attributes = ? WHERE objectId = ?", (json.dumps(stored), object_id))
                geometry = feature.get("geometry")
                if geometry and layer.get("type") == "Feature Layer":
                    box = geometry_box(geometry) or (None, None, None, None)
                    cursor.execute("UPDATE features SET geometry = ?, xmin = ?, ymin = ?, xmax = ?, ymax = ? "
                                   "WHERE objectId = ?", (json.dumps(geometry),) + box + (object_id,))
                reply["updateResults"].append({"success": True, "objectId": object_id, "globalId": row[0]})
            for object_id in deletes:
                row = cursor.execute("SELECT globalId FROM features WHERE service = ? AND layer = ? AND objectId = ?",
                                     (service["name"], layer["id"], object_id)).fetchone()
                if row is None:
                    reply["deleteResults"].append({"success": False, "objectId": object_id, "error": missing})
                    continue
                cursor.execute("DELETE FROM features WHERE objectId = ?", (object_id,))
                reply["deleteResults"].append({"success": True, "objectId": object_id, "globalId": row[0]})
            self.db.commit()
        return reply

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
        box = geometry_box(geometry) or (None, None, None, None)
        cursor.execute("INSERT INTO features (service, layer, globalId, attributes, geometry, xmin, ymin, xmax, ymax) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       (service["name"], layer["id"], global_id, json.dumps(attributes),
                        json.dumps(geometry) if geometry else None) + box)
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

    def update_attachment(self, handler, service, layer, object_id, form, refuse):
        """Replaces one stored attachment's name, type and bytes."""
        fields, files = self.multipart(handler)
        attachment_id = fields.get("attachmentId", form.get("attachmentId"))
        with self.lock:
            row = self.db.execute("SELECT id FROM attachments WHERE service = ? AND layer = ? AND objectId = ? "
                                  "AND id = ?", (service["name"], layer["id"], object_id, attachment_id)).fetchone()
        failure = None
        if refuse:
            failure = {"code": 1016, "description": "Attachment refused by switch."}
        elif "attachment" not in files:
            failure = {"code": 1015, "description": "No attachment part."}
        elif row is None:
            failure = {"code": 1003, "description": "Attachment is missing."}
        if failure:
            return {"updateAttachmentResult": {"objectId": attachment_id, "success": False, "error": failure}}
        part = files["attachment"]
        with self.lock:
            self.db.execute("UPDATE attachments SET name = ?, contentType = ?, size = ?, data = ? WHERE id = ?",
                            (part["filename"], part["type"], len(part["data"]), part["data"], int(attachment_id)))
            self.db.commit()
        return {"updateAttachmentResult": {"objectId": int(attachment_id), "success": True}}

    def delete_attachments(self, service, layer, object_id, form, refuse):
        """Deletes the named attachments of one feature, each with its result."""
        results = []
        with self.lock:
            for value in (form.get("attachmentIds") or "").split(","):
                if not value.strip():
                    continue
                attachment_id = int(value)
                # A refused delete leaves the attachment where it was.
                if refuse:
                    results.append({"objectId": attachment_id, "success": False,
                                    "error": {"code": 1003, "description": "Attachment delete refused."}})
                    refuse = False
                    continue
                cursor = self.db.execute("DELETE FROM attachments WHERE service = ? AND layer = ? AND objectId = ? "
                                         "AND id = ?", (service["name"], layer["id"], object_id, attachment_id))
                if cursor.rowcount == 0:
                    results.append({"objectId": attachment_id, "success": False,
                                    "error": {"code": 1003, "description": "Attachment is missing."}})
                else:
                    results.append({"objectId": attachment_id, "success": True})
            self.db.commit()
        return {"deleteAttachmentResults": results}

    def attachment_infos(self, service, layer, object_id):
        with self.lock:
            infos = [{"id": i, "name": n, "contentType": t, "size": size}
                     for i, n, t, size in self.db.execute(
                         "SELECT id, name, contentType, size FROM attachments WHERE service = ? AND layer = ? "
                         "AND objectId = ? ORDER BY id", (service["name"], layer["id"], object_id))]
        return {"attachmentInfos": infos}

    def send_attachment(self, handler, service, rest):
        """One attachment's bytes with its content type, or a JSON error."""
        with self.lock:
            row = self.db.execute("SELECT contentType, data FROM attachments WHERE service = ? AND layer = ? "
                                  "AND objectId = ? AND id = ?",
                                  (service["name"], rest[0], rest[1], rest[3])).fetchone()
        if row is None:
            handler.send_json(200, service_error(404, "Attachment not found."))
        else:
            handler.send_body(200, row[1], row[0] or "application/octet-stream")
        return True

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
