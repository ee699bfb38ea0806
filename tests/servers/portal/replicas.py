"""The replica operations of the stand-in's sync-enabled feature services.

Under "<service>/FeatureServer" of a service whose description has
"syncEnabled": true:
    /createReplica          layers, layerQueries, geometry, returnAttachments,
                            syncModel, replicaName; answers {"statusUrl":
                            "<service>/jobs/<id>"} and keeps the job
    /jobs/<id>              the job's status: "ExportingData" for the first
                            polls, then "Completed" with the "resultUrl" (the
                            replica file is written then, once, by the
                            replica tool from the rows the request selects
                            in the store), or the end the switches name
    /replicafiles/<id>/<n>  the replica file, with Range support
    /unRegisterReplica      replicaID; answers {"success": true}
    /uploads/register, /uploads/<id>/uploadPart (multipart "file", partId),
    /uploads/<id>/commit (parts)   an upload kept whole once committed
    /synchronizeReplica     replicaID, editsUploadId (a committed upload),
                            replicaServerGen or syncLayers, syncDirection; a
                            job like createReplica's. When it ends the
                            uploaded delta (read by the tool's read-delta) is
                            applied to the store, edits of GlobalIDs the
                            "refuse" switch lists kept out and noted; unless
                            the direction is "upload", the store's changes
                            since the replica's generation that other callers
                            made, with the noted refusals, come back as a
                            server delta (the tool's write-delta) under
                            /replicafiles: "Completed" with
                            "vexaReplicaResponseTypeEdits" and the
                            "resultUrl", else "vexaReplicaResponseTypeNoEdits";
                            both with the server generation now, but an
                            upload-only job, which sent nothing, answers the
                            generation(s) its request named: the replica has
                            not seen the store's later changes. A job is
                            worked out once: polls that come while it is
                            being worked out answer "InProgress"
Every change of the store through a sync or the control's {"serverEdits":
{"service", "layer", "adds": [feature], "updates": [{"globalId",
"attributes", "geometry"}], "deletes": ["{GlobalID}"], "attachmentAdds":
[{"parentGlobalId", "name", "contentType", "data" (base64)}],
"attachmentDeletes": ["{GlobalID}"]}} is logged with a generation
(strictly rising, in milliseconds) and who made it; attachments (of a
layer with "hasAttachments") travel in the deltas' attachment datasets.
A createReplica with "replicaOptions" {"registerExistingData":
{"refReplicaId", "refReplicaServerGen" | "refLayerServerGens"}} registers a
copy: the answer is {"responseType": "vexaReplicaResponseTypeInfo", "URL"}
at once, the URL naming the new replica's description (a new replica id,
the server generation now).

The replica file is a mobile geodatabase that the test-only tool
(tests/servers/replica_tool, given with --replica-tool) writes with the rows
selected here: a layer's query "all" takes every row, "none" no row,
"useFilter" the rows of its "where" (and of the request's geometry's box
when "useGeometry" is true); a layer without query takes the rows in the
geometry's box, or every row without geometry.

{"forgetJobs": true} drops the finished and running jobs alone.

Switches (POST /_server/featureservice {"replica": {...}}, cleared by
"reset" and "disarm"): "polls" (status answers before the end, 1 by
default), "pollStatus" (their status text, "ExportingData" by default),
"end" ("Failed", "FailedImportChanges", "CompletedWithErrors", or a
status text no client knows), "statusError" (status replies are an error
object), "dripStatus" (every status reply after the first drips, as /drip
does, never ending), "noStatusUrl" (the createReplica reply has none), "resultDelay"
(seconds before the file's bytes), "dropResult" (the first download of a
file stops half way),
"otherHost" (the result URL names "localhost" instead of 127.0.0.1),
"resultBody" (base64: the file's bytes instead of a geodatabase),
"failUpload" (the upload's register answers an error),
"refuse" (GlobalIDs whose uploaded edits the service refuses),
"uploadReply" (the upload's register answers this JSON instead),
"syncStatusUrl" (synchronizeReplica answers this status URL),
"replyError" (createReplica and synchronizeReplica answer an error object
beside the status URL),
"extraErrors" (that many more refusals of made-up rows in the server delta),
"serverDeltaBody" (base64: the server delta's bytes instead of a geodatabase),
"registerReply" ("data": a registration answers another response type),
"resultSize" (a file of that many bytes with a SQLite header, for
benchmarks of the transfer),
"holdCommit" (an upload's commit is done, its reply held back),
"holdSync" (a synchronizeReplica job is made, its reply held back),
"holdEnd" (a sync job is worked out, the status reply that tells its end
held back), "holdResult" (a file's bytes held back): a held reply goes
once the switches change or after a minute,
so that a test can kill its client while the service has committed.
"""

import base64
import hashlib
import json
import os
import subprocess
import threading
import time
import uuid

READ_PIECE = 1024 * 1024
# A delta dataset of a layer's attachments.
ATTACHMENT_DATASET = 7


def featureservice_box(geometry):
    from portal import featureservice
    return featureservice.geometry_box(geometry) or (None, None, None, None)


def replica_kind(rest):
    """The replica call a path below a service names, or None."""
    if rest == ["createReplica"]:
        return "createReplica"
    if len(rest) == 2 and rest[0] == "jobs":
        return "replicaJob"
    if len(rest) == 3 and rest[0] == "replicafiles":
        return "replicaFile"
    if rest == ["unRegisterReplica"]:
        return "unRegisterReplica"
    if rest == ["synchronizeReplica"]:
        return "synchronizeReplica"
    if rest == ["uploads", "register"] or (len(rest) == 3 and rest[0] == "uploads"
                                           and rest[2] in ("uploadPart", "commit")):
        return "upload"
    return None


class Replicas:
    def __init__(self, features, tool):
        self.features = features
        self.tool = tool
        self.lock = threading.Lock()
        self.jobs = {}
        self.options = {}
        self.dropped = set()
        self.uploads = {}
        self.changes = []
        self.clock = 0
        # The sync jobs being worked out: their polls wait for nothing.
        self.working = set()
        # Set when the switches change: held replies go then.
        self.release = threading.Event()
        # Beside the store, so the files go with the stand-in's work folder.
        self.folder = os.path.join(os.path.dirname(os.path.abspath(features.database_path)), "replicas")

    def control(self, command):
        with self.lock:
            if command.get("reset") or command.get("disarm"):
                self.options = {}
                self.dropped = set()
            if command.get("reset"):
                self.jobs = {}
                self.uploads = {}
                self.changes = []
            if command.get("forgetJobs"):
                self.jobs = {}
            if "replica" in command:
                self.options = dict(command["replica"])
            if command.get("reset") or command.get("disarm") or "replica" in command:
                self.release.set()
                self.release = threading.Event()
        if "serverEdits" in command:
            edits = command["serverEdits"]
            service = self.features.services[edits["service"]]
            layer = self.features.layer(service, edits["layer"])
            with self.features.lock:
                for feature in edits.get("adds", []):
                    self.store_add(service, layer, feature, None)
                for feature in edits.get("updates", []):
                    self.store_update(service, layer, feature["globalId"], feature, None)
                for global_id in edits.get("deletes", []):
                    self.store_delete(service, layer, global_id, None)
                for attachment in edits.get("attachmentAdds", []):
                    self.store_attachment(service, layer, "adds", "{%s}" % str(uuid.uuid4()).upper(),
                                          {"attributes": {"REL_GLOBALID": attachment["parentGlobalId"],
                                                          "ATT_NAME": attachment["name"],
                                                          "CONTENT_TYPE": attachment["contentType"],
                                                          "DATA": attachment["data"]}}, None)
                for global_id in edits.get("attachmentDeletes", []):
                    self.store_attachment(service, layer, "deletes", global_id.upper(), None, None)
                self.features.db.commit()

    def tick(self):
        """The next generation: milliseconds now, strictly after the last
        one, so a change is never as old as a generation handed out."""
        with self.lock:
            self.clock = max(self.clock + 1, int(time.time() * 1000))
            return self.clock

    def log(self, service, layer, global_id, kind, origin, attachment=False):
        at = self.tick()
        with self.lock:
            self.changes.append({"at": at, "service": service["name"], "layer": layer["id"],
                                 "globalId": global_id.upper(), "kind": kind, "origin": origin,
                                 "attachment": attachment})

    # Store writes, under the features' lock; each is logged.

    def store_add(self, service, layer, feature, origin):
        attributes = {}
        global_id = None
        for key, value in (feature.get("attributes") or {}).items():
            field = next((f for f in layer["fields"] if f["name"].lower() == key.lower()), None)
            if field is None or field["type"] == "vexaFieldTypeOID":
                continue
            if field["type"] == "vexaFieldTypeGlobalID":
                global_id = value
                continue
            attributes[field["name"]] = value
        global_id = (global_id or "{%s}" % str(uuid.uuid4())).upper()
        geometry = feature.get("geometry")
        box = featureservice_box(geometry)
        self.features.db.execute(
            "INSERT INTO features (service, layer, globalId, attributes, geometry, xmin, ymin, xmax, ymax) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            (service["name"], layer["id"], global_id, json.dumps(attributes),
             json.dumps(geometry) if geometry else None) + box)
        self.log(service, layer, global_id, "add", origin)
        return global_id

    def store_row(self, service, layer, global_id):
        return self.features.db.execute(
            "SELECT objectId, attributes FROM features WHERE service = ? AND layer = ? AND upper(globalId) = ?",
            (service["name"], layer["id"], global_id.upper())).fetchone()

    def store_update(self, service, layer, global_id, feature, origin):
        row = self.store_row(service, layer, global_id)
        if row is None:
            return False
        attributes = json.loads(row[1])
        for key, value in (feature.get("attributes") or {}).items():
            field = next((f for f in layer["fields"] if f["name"].lower() == key.lower()), None)
            if field is not None and field["type"] not in ("vexaFieldTypeOID", "vexaFieldTypeGlobalID"):
                attributes[field["name"]] = value
        geometry = feature.get("geometry")
        if geometry:
            self.features.db.execute(
                "UPDATE features SET attributes = ?, geometry = ?, xmin = ?, ymin = ?, xmax = ?, ymax = ? "
                "WHERE objectId = ?", (json.dumps(attributes), json.dumps(geometry)) + featureservice_box(geometry)
                + (row[0],))
        else:
            self.features.db.execute("UPDATE features SET attributes = ? WHERE objectId = ?",
                                     (json.dumps(attributes), row[0]))
        self.log(service, layer, global_id, "update", origin)
        return True

    def store_attachment(self, service, layer, kind, global_id, item, origin):
        """An attachment change of a delta (its fields as the attachment
        table names them); False when its row or its parent is missing."""
        db = self.features.db
        if kind == "deletes":
            gone = db.execute("DELETE FROM attachments WHERE service = ? AND layer = ? AND upper(globalId) = ?",
                              (service["name"], layer["id"], global_id)).rowcount
            if gone:
                self.log(service, layer, global_id, "delete", origin, True)
            return gone > 0
        fields = item["attributes"]
        data = base64.b64decode(fields.get("DATA") or "")
        if kind == "updates":
            changed = db.execute("UPDATE attachments SET name = ?, contentType = ?, size = ?, data = ? "
                                 "WHERE service = ? AND layer = ? AND upper(globalId) = ?",
                                 (fields.get("ATT_NAME"), fields.get("CONTENT_TYPE"), len(data), data,
                                  service["name"], layer["id"], global_id)).rowcount
            if changed:
                self.log(service, layer, global_id, "update", origin, True)
            return changed > 0
        parent = self.store_row(service, layer, fields.get("REL_GLOBALID") or "")
        if parent is None:
            return False
        db.execute("INSERT INTO attachments (service, layer, objectId, name, contentType, keywords, size, data, "
                   "globalId) VALUES (?, ?, ?, ?, ?, NULL, ?, ?, ?)",
                   (service["name"], layer["id"], parent[0], fields.get("ATT_NAME"), fields.get("CONTENT_TYPE"),
                    len(data), data, global_id))
        self.log(service, layer, global_id, "add", origin, True)
        return True

    def store_delete(self, service, layer, global_id, origin):
        row = self.store_row(service, layer, global_id)
        if row is None:
            return False
        self.features.db.execute("DELETE FROM features WHERE objectId = ?", (row[0],))
        self.features.db.execute("DELETE FROM attachments WHERE service = ? AND layer = ? AND objectId = ?",
                                 (service["name"], layer["id"], row[0]))
        self.log(service, layer, global_id, "delete", origin)
        return True

    def summary(self):
        with self.lock:
            jobs = {jid: {k: v for k, v in job.items() if k != "selection"} for jid, job in self.jobs.items()}
            uploads = {uid: {"committed": u["committed"], "size": len(u["data"]),
                             "sha256": hashlib.sha256(u["data"]).hexdigest()} for uid, u in self.uploads.items()}
            return {"jobs": jobs, "uploads": uploads}

    @staticmethod
    def service_url(handler, prefix, service):
        return "%s%s/server/rest/services/%s/FeatureServer" % (handler.base_url, prefix, service["name"])

    def answer(self, handler, prefix, service, kind, rest, form):
        """The JSON reply of createReplica and of a job's status; the file
        itself is sent by send_file."""
        if not service["description"].get("syncEnabled"):
            return {"error": {"code": 400, "message": "Sync is not enabled.", "details": []}}
        if kind == "createReplica" and form.get("replicaOptions"):
            return self.register_replica(handler, prefix, service, form)
        if kind == "createReplica":
            return self.create_replica(handler, prefix, service, form)
        if kind == "unRegisterReplica":
            return {"success": True, "replicaID": form.get("replicaID", "")}
        if kind == "upload":
            return self.upload(handler, rest, form)
        if kind == "synchronizeReplica":
            return self.synchronize_replica(handler, prefix, service, form)
        return self.job_status(handler, prefix, service, rest[1])

    def create_replica(self, handler, prefix, service, form):
        job_id = uuid.uuid4().hex
        with self.lock:
            options = dict(self.options)
            self.jobs[job_id] = {"service": service["name"], "form": dict(form), "polls": 0, "file": None,
                                 "replicaID": "{%s}" % str(uuid.uuid4()).upper(),
                                 "submissionTime": int(time.time() * 1000)}
        if options.get("noStatusUrl"):
            return {"jobId": job_id}
        return self.with_reply_error(
            {"statusUrl": "%s/jobs/%s" % (self.service_url(handler, prefix, service), job_id)}, options)

    @staticmethod
    def with_reply_error(reply, options):
        """The "replyError" switch: an error object beside the reply."""
        if options.get("replyError"):
            reply["error"] = {"code": 400, "message": "Request noted with a warning.", "details": []}
        return reply

    def register_replica(self, handler, prefix, service, form):
        try:
            options = json.loads(form["replicaOptions"])["registerExistingData"]
        except (ValueError, KeyError, TypeError):
            return {"error": {"code": 400, "message": "Invalid replicaOptions.", "details": []}}
        job_id = uuid.uuid4().hex
        generation = int(time.time() * 1000)
        description = {"replicaName": form.get("replicaName", ""), "replicaID": "{%s}" % str(uuid.uuid4()).upper(),
                       "replicaServerGen": generation}
        if isinstance(options.get("refLayerServerGens"), list):
            description["layerServerGens"] = [{"id": layer.get("id"), "serverGen": generation}
                                              for layer in options["refLayerServerGens"]]
        path = os.path.join(self.folder, job_id, "register.json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(description, f)
        with self.lock:
            reply_type = "vexaReplicaResponseTypeData" if self.options.get("registerReply") == "data" \
                else "vexaReplicaResponseTypeInfo"
            self.jobs[job_id] = {"service": service["name"], "form": dict(form), "polls": 0, "file": path,
                                 "replicaID": description["replicaID"], "submissionTime": generation,
                                 "registered": options.get("refReplicaId")}
        return {"responseType": reply_type,
                "URL": "%s/replicafiles/%s/register.json" % (self.service_url(handler, prefix, service), job_id)}

    def upload(self, handler, rest, form):
        with self.lock:
            if rest[1] == "register":
                if self.options.get("uploadReply") is not None:
                    return self.options["uploadReply"]
                if self.options.get("failUpload"):
                    return {"error": {"code": 500, "message": "Upload failed.", "details": ["Switched failure."]}}
                upload_id = uuid.uuid4().hex
                self.uploads[upload_id] = {"parts": {}, "data": b"", "committed": False}
                return {"success": True, "item": {"itemID": upload_id}}
            upload = self.uploads.get(rest[1])
            if upload is None:
                return {"error": {"code": 404, "message": "Upload not found.", "details": []}}
            if rest[2] == "uploadPart":
                part = getattr(handler, "files", {}).get("file")
                if part is None:
                    return {"error": {"code": 400, "message": "No file part.", "details": []}}
                upload["parts"][form.get("partId", "")] = part["data"]
                return {"success": True, "item": {"itemID": rest[1]}}
            order = [p for p in form.get("parts", "").split(",") if p]
            if any(p not in upload["parts"] for p in order):
                return {"error": {"code": 400, "message": "Missing part.", "details": []}}
            upload["data"] = b"".join(upload["parts"][p] for p in order)
            upload["committed"] = True
            hold = self.release if self.options.get("holdCommit") else None
        self.hold(hold)
        return {"success": True, "item": {"itemID": rest[1], "committed": True}}

    @staticmethod
    def hold(release):
        """A reply held back ("holdCommit", "holdSync", "holdEnd", "holdResult") until the switches
        change, a minute at most."""
        if release is not None:
            release.wait(60)

    def synchronize_replica(self, handler, prefix, service, form):
        upload_id = form.get("editsUploadId")
        with self.lock:
            if upload_id and not self.uploads.get(upload_id, {}).get("committed"):
                return {"error": {"code": 400, "message": "Invalid editsUploadId.", "details": []}}
            if self.options.get("syncStatusUrl") is not None:
                return {"statusUrl": self.options["syncStatusUrl"]}
            job_id = uuid.uuid4().hex
            self.jobs[job_id] = {"service": service["name"], "form": dict(form), "polls": 0, "file": None,
                                 "kind": "sync", "replicaID": form.get("replicaID", ""),
                                 "submissionTime": int(time.time() * 1000)}
            options = dict(self.options)
            hold = self.release if options.get("holdSync") else None
        self.hold(hold)
        return self.with_reply_error(
            {"statusUrl": "%s/jobs/%s" % (self.service_url(handler, prefix, service), job_id)}, options)

    def drips_status(self, job_id):
        """Whether this status request of the job drips ("dripStatus"); it
        counts as a poll."""
        with self.lock:
            job = self.jobs.get(job_id)
            if not self.options.get("dripStatus") or job is None or job["polls"] < 1:
                return False
            job["polls"] += 1
            return True

    def job_status(self, handler, prefix, service, job_id):
        with self.lock:
            job = self.jobs.get(job_id)
            options = dict(self.options)
            release = self.release
            if job is not None:
                job["polls"] += 1
        if job is None or job["service"] != service["name"]:
            return {"error": {"code": 404, "message": "Job not found.", "details": []}}
        if options.get("statusError"):
            return {"error": {"code": 500, "message": "Job status unavailable.", "details": ["Switched failure."]}}
        status = {"replicaName": job["form"].get("replicaName", ""), "replicaID": job["replicaID"],
                  "submissionTime": job["submissionTime"], "lastUpdatedTime": int(time.time() * 1000)}
        if job["polls"] <= int(options.get("polls", 1)):
            status["status"] = options.get("pollStatus", "ExportingData")
            return status
        if options.get("end"):
            status["status"] = options["end"]
            return status
        if job.get("kind") == "sync":
            status.update(self.finish_sync(handler, prefix, service, job_id, job, options))
            if status.get("status") != "InProgress":
                self.hold(release if options.get("holdEnd") else None)
            return status
        name = self.make_file(handler, prefix, service, job_id, job, options)
        base = self.service_url(handler, prefix, service)
        if options.get("otherHost"):
            base = base.replace("127.0.0.1", "localhost", 1)
        status.update({"status": "Completed", "resultUrl": "%s/replicafiles/%s/%s" % (base, job_id, name)})
        return status

    def finish_sync(self, handler, prefix, service, job_id, job, options):
        """The end of a sync job, worked out once: the upload applied, the
        server's changes written as a delta; the status's own members."""
        with self.lock:
            if "end" in job:
                return job["end"]
            # Polls that arrive together (a client killed mid-poll and taken
            # up again) must not apply the upload twice.
            if job_id in self.working:
                return {"status": "InProgress"}
            self.working.add(job_id)
        started = time.monotonic()
        end = {"status": "Failed"}
        try:
            end = self.work_out_sync(handler, prefix, service, job_id, job, options)
        finally:
            with self.lock:
                # What the service spent on the job, for benchmarks to take out.
                job["workSeconds"] = time.monotonic() - started
                job["end"] = end
                self.working.discard(job_id)
        return end

    def work_out_sync(self, handler, prefix, service, job_id, job, options):
        form = job["form"]
        replica_id = job["replicaID"]
        folder = os.path.join(self.folder, job_id)
        os.makedirs(folder, exist_ok=True)
        refused = {g.upper() for g in options.get("refuse", [])}
        results = []
        upload_id = form.get("editsUploadId")
        if upload_id:
            with self.lock:
                data = self.uploads[upload_id]["data"]
            path = os.path.join(folder, "client_delta.geodatabase")
            with open(path, "wb") as f:
                f.write(data)
            read = subprocess.run([self.tool, "read-delta", path], capture_output=True, timeout=120)
            if read.returncode != 0:
                # Kept for whoever looks into the stand-in's folder.
                with open(os.path.join(folder, "read-delta.err"), "wb") as f:
                    f.write(read.stderr)
                return {"status": "Failed"}
            delta = json.loads(read.stdout)
            with self.lock:
                job["uploadedDelta"] = delta
            with self.features.lock:
                # Rows before their attachments, which name them.
                for entry in sorted(delta["layers"], key=lambda e: e.get("type") == ATTACHMENT_DATASET):
                    layer = self.features.layer(service, entry["id"])
                    if layer is None:
                        continue
                    attachment = entry.get("type") == ATTACHMENT_DATASET
                    gid = "GLOBALID" if attachment else self.field_of(layer, "vexaFieldTypeGlobalID")
                    oid = "ATTACHMENTID" if attachment else self.field_of(layer, "vexaFieldTypeOID")
                    for change_type, kind in ((1, "adds"), (2, "updates"), (3, "deletes")):
                        for item in entry[kind]:
                            global_id = (item if kind == "deletes" else item["attributes"].get(gid, "")).upper()
                            object_id = -1 if kind == "deletes" else item["attributes"].get(oid, -1)
                            refusal = {"layerId": layer["id"], "objectId": object_id, "globalId": global_id,
                                       "code": 1000, "description": "Refused by switch.", "changeType": change_type,
                                       "attachment": attachment}
                            if global_id in refused:
                                results.append(refusal)
                            elif attachment:
                                if not self.store_attachment(service, layer, kind, global_id, item, replica_id):
                                    refusal.update({"code": 1003, "description": "Object is missing."})
                                    results.append(refusal)
                            elif kind == "adds":
                                self.store_add(service, layer, item, replica_id)
                            elif kind == "updates":
                                self.store_update(service, layer, global_id, item, replica_id)
                            else:
                                self.store_delete(service, layer, global_id, replica_id)
                self.features.db.commit()
        results += [{"layerId": 0, "objectId": n + 1, "globalId": "", "code": 1000, "description": "Refused by switch.",
                     "changeType": 1} for n in range(int(options.get("extraErrors", 0)))]
        generation = self.tick()
        try:
            sync_layers = json.loads(form.get("syncLayers") or "[]")
        except ValueError:
            sync_layers = []
        if form.get("syncDirection") == "upload":
            # Nothing went down: the replica stays where it was, and the next
            # download brings every change it has not seen.
            end = {"status": "Completed", "responseType": "vexaReplicaResponseTypeNoEdits",
                   "replicaServerGen": int(form.get("replicaServerGen") or 0)}
            if sync_layers:
                end["layerServerGens"] = [{"id": layer.get("id"), "serverGen": int(layer.get("serverGen") or 0)}
                                          for layer in sync_layers if isinstance(layer, dict)]
            return end
        end = {"status": "Completed", "responseType": "vexaReplicaResponseTypeNoEdits",
               "replicaServerGen": generation}
        if sync_layers:
            end["layerServerGens"] = [{"id": layer.get("id"), "serverGen": generation} for layer in sync_layers]
        name = self.write_server_delta(handler, prefix, service, job, folder, sync_layers, results, generation)
        if name:
            base = self.service_url(handler, prefix, service)
            end.update({"responseType": "vexaReplicaResponseTypeEdits",
                        "resultUrl": "%s/replicafiles/%s/%s" % (base, job_id, name)})
        return end

    @staticmethod
    def field_of(layer, field_type):
        return next((f["name"] for f in layer.get("fields", []) if f["type"] == field_type), None)

    def write_server_delta(self, handler, prefix, service, job, folder, sync_layers, results, generation):
        """The store's changes since the replica's generation(s) that others
        made, with the refusals, as a delta file; its name, or None when
        there is nothing to send."""
        form = job["form"]
        # A per-replica sync names one generation; a per-layer one has them
        # in its layers.
        generations = {}
        if not form.get("replicaServerGen"):
            for layer in sync_layers:
                generations[str(layer.get("id"))] = int(layer.get("serverGen") or 0)
        since = int(form.get("replicaServerGen") or 0)
        with self.lock:
            changes = [c for c in self.changes if c["service"] == service["name"] and c["origin"] != job["replicaID"]
                       and c["at"] > generations.get(str(c["layer"]), since) and c["at"] < generation]
        if not changes and not results:
            return None
        arguments = [self.tool, "write-delta", None, self.service_url(handler, prefix, service), job["replicaID"],
                     str(generation), "1" if sync_layers and not form.get("replicaServerGen") else "0",
                     os.path.join(folder, "results.json")]
        with open(arguments[-1], "w", encoding="utf-8") as f:
            json.dump(results, f)
        # Every layer of the replica goes in, changed or not: the delta lists
        # each with the new generation, and a refusal finds the layer it
        # belongs to. A layer the replica lacks would fail its import.
        wanted = self.replica_layers(job, sync_layers)
        for layer in service["layers"]:
            if wanted and str(layer["id"]) not in wanted:
                continue
            mine = [c for c in changes if c["layer"] == layer["id"] and not c["attachment"]]
            added, touched = set(), []
            for change in mine:
                if change["kind"] == "add":
                    added.add(change["globalId"])
                if change["globalId"] not in touched:
                    touched.append(change["globalId"])
            adds, updates, deletes = [], [], []
            gid = self.field_of(layer, "vexaFieldTypeGlobalID")
            with self.features.lock:
                for global_id in touched:
                    row = self.features.db.execute(
                        "SELECT objectId, attributes, geometry FROM features WHERE service = ? AND layer = ? "
                        "AND upper(globalId) = ?", (service["name"], layer["id"], global_id)).fetchone()
                    if row is None:
                        # Made and gone again since: the replica never had it.
                        if global_id not in added:
                            deletes.append(global_id)
                        continue
                    attributes = json.loads(row[1])
                    attributes[gid] = global_id
                    feature = {"attributes": attributes}
                    if row[2]:
                        feature["geometry"] = json.loads(row[2])
                    (adds if global_id in added else updates).append(feature)
            layer_path = os.path.join(folder, "layer%s.json" % layer["id"])
            changes_path = os.path.join(folder, "changes%s.json" % layer["id"])
            with open(layer_path, "w", encoding="utf-8") as f:
                json.dump(layer, f)
            layer_changes = {"adds": adds, "updates": updates, "deletes": deletes}
            if layer.get("hasAttachments"):
                layer_changes.update(self.attachment_changes(
                    service, layer, [c for c in changes if c["layer"] == layer["id"] and c["attachment"]]))
            with open(changes_path, "w", encoding="utf-8") as f:
                json.dump(layer_changes, f)
            arguments += [layer_path, changes_path]
        name = "server_delta.geodatabase"
        path = os.path.join(folder, name)
        if os.path.exists(path):
            os.remove(path)
        arguments[2] = path
        if self.options.get("serverDeltaBody") is not None:
            with open(path, "wb") as f:
                f.write(base64.b64decode(self.options["serverDeltaBody"]))
        else:
            subprocess.run(arguments, check=True, timeout=120)
        with self.lock:
            job["file"] = path
        return name

    def replica_layers(self, job, sync_layers):
        """The ids (as text) of the layers of the sync's replica: those the
        sync names, else those its generate asked for; empty for all."""
        wanted = {str(layer.get("id")) for layer in sync_layers if isinstance(layer, dict)}
        if wanted:
            return wanted
        with self.lock:
            made = next((j for j in self.jobs.values()
                         if j.get("replicaID") == job["replicaID"] and j.get("kind") != "sync"), None)
        if made is None:
            return set()
        return {w.strip() for w in (made["form"].get("layers") or "").split(",") if w.strip()}

    def attachment_changes(self, service, layer, changes):
        """The layer's attachment changes for write-delta: "attachmentAdds"
        and "attachmentUpdates" with the attachment table's fields,
        "attachmentDeletes" as GlobalIDs."""
        added, touched = set(), []
        for change in changes:
            if change["kind"] == "add":
                added.add(change["globalId"])
            if change["globalId"] not in touched:
                touched.append(change["globalId"])
        out = {"attachmentAdds": [], "attachmentUpdates": [], "attachmentDeletes": []}
        with self.features.lock:
            for global_id in touched:
                row = self.features.db.execute(
                    "SELECT f.globalId, a.name, a.contentType, a.data FROM attachments a JOIN features f "
                    "ON f.objectId = a.objectId WHERE a.service = ? AND a.layer = ? AND upper(a.globalId) = ?",
                    (service["name"], layer["id"], global_id)).fetchone()
                if row is None:
                    if global_id not in added:
                        out["attachmentDeletes"].append(global_id)
                    continue
                fields = {"GLOBALID": global_id, "REL_GLOBALID": row[0].upper(), "ATT_NAME": row[1],
                          "CONTENT_TYPE": row[2], "DATA": base64.b64encode(row[3] or b"").decode("ascii")}
                out["attachmentAdds" if global_id in added else "attachmentUpdates"].append(fields)
        return out

    def selected_rows(self, service, layer, form):
        """The store's rows of the layer that the createReplica form selects."""
        queries = {}
        try:
            queries = json.loads(form.get("layerQueries") or "{}")
        except ValueError:
            pass
        query = queries.get(str(layer["id"])) if isinstance(queries, dict) else None
        option = query.get("queryOption") if isinstance(query, dict) else None
        if option == "none":
            return []
        filter_form = {}
        if option == "useFilter":
            filter_form["where"] = query.get("where") or ""
            if query.get("useGeometry") and form.get("geometry"):
                filter_form["geometry"] = form["geometry"]
        elif option is None and form.get("geometry"):
            filter_form["geometry"] = form["geometry"]
        where_sql, arguments = self.features.filter_sql(filter_form)
        reader = self.features.reader(service, layer)
        try:
            ids = [r[0] for r in reader.execute("SELECT _oid FROM layer_view" + where_sql + " ORDER BY _oid",
                                                arguments)]
        finally:
            reader.close()
        features = []
        oid_field = self.features.field_of_type(layer, "vexaFieldTypeOID")
        with self.features.lock:
            for oid in ids:
                row = self.features.db.execute("SELECT globalId, attributes, geometry FROM features WHERE objectId = ?",
                                               (oid,)).fetchone()
                attributes = self.features.feature_attributes(layer, oid, row[0], json.loads(row[1]))
                attributes[oid_field] = oid
                feature = {"attributes": attributes}
                if row[2]:
                    feature["geometry"] = json.loads(row[2])
                features.append(feature)
        return features

    def make_file(self, handler, prefix, service, job_id, job, options):
        """The job's replica file (written once); its name."""
        name = "%s.geodatabase" % service["name"].lower()
        path = os.path.join(self.folder, job_id, name)
        with self.lock:
            if job["file"]:
                return name
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if options.get("resultSize"):
            # Written once and linked into every job, so that a benchmark
            # times the transfer, not the writing.
            shared = os.path.join(self.folder, "result-%d.bin" % int(options["resultSize"]))
            if not os.path.exists(shared):
                with open(shared + ".tmp", "wb") as f:
                    f.write(b"SQLite format 3\x00")
                    left = int(options["resultSize"]) - 16
                    piece = bytes(range(256)) * 4096
                    while left > 0:
                        f.write(piece[:min(left, len(piece))])
                        left -= len(piece)
                os.replace(shared + ".tmp", shared)
            os.link(shared, path)
        elif options.get("resultBody") is not None:
            with open(path, "wb") as f:
                f.write(base64.b64decode(options["resultBody"]))
        else:
            form = job["form"]
            wanted = [w.strip() for w in (form.get("layers") or "").split(",") if w.strip()]
            layers = [l for l in service["layers"] if not wanted or str(l["id"]) in wanted]
            arguments = [self.tool, "make-replica", path, self.service_url(handler, prefix, service),
                         job["replicaID"], str(job["submissionTime"]),
                         "1" if form.get("syncModel") == "perLayer" else "0"]
            for layer in layers:
                layer_path = os.path.join(self.folder, job_id, "layer%s.json" % layer["id"])
                features_path = os.path.join(self.folder, job_id, "features%s.json" % layer["id"])
                with open(layer_path, "w", encoding="utf-8") as f:
                    json.dump(layer, f)
                with open(features_path, "w", encoding="utf-8") as f:
                    json.dump({"features": self.selected_rows(service, layer, form)}, f)
                arguments += [layer_path, features_path]
            subprocess.run(arguments, check=True, timeout=120)
        with self.lock:
            job["file"] = path
        return name

    def send_file(self, handler, rest):
        """The replica file with Range support; the switches may hold it back
        or cut it short once."""
        job_id, name = rest[1], rest[2]
        with self.lock:
            job = self.jobs.get(job_id)
            options = dict(self.options)
            release = self.release
        path = job and job.get("file")
        if not path or os.path.basename(path) != name:
            return handler.send_json(404, {"error": {"code": 404, "message": "File not found.", "details": []}})
        if options.get("resultDelay"):
            time.sleep(float(options["resultDelay"]))
        self.hold(release if options.get("holdResult") else None)
        total = os.path.getsize(path)
        first = 0
        wanted = handler.headers.get("Range", "")
        if wanted.startswith("bytes=") and wanted[6:].split("-")[0].isdigit():
            first = int(wanted[6:].split("-")[0])
        if first >= total and total > 0:
            return handler.send_body(416, b"", "text/plain", {"Content-Range": "bytes */%d" % total})
        stop = total
        with self.lock:
            if options.get("dropResult") and job_id not in self.dropped:
                self.dropped.add(job_id)
                stop = first + (total - first) // 2
        handler.send_response(206 if first else 200)
        handler.send_header("Accept-Ranges", "bytes")
        if first:
            handler.send_header("Content-Range", "bytes %d-%d/%d" % (first, total - 1, total))
        handler.send_header("Content-Type", "application/octet-stream")
        handler.send_header("Content-Length", str(total - first))
        handler.end_headers()
        with open(path, "rb") as source:
            source.seek(first)
            left = stop - first
            while left > 0:
                piece = source.read(min(READ_PIECE, left))
                if not piece:
                    break
                handler.wfile.write(piece)
                left -= len(piece)
        if stop < total:
            handler.wfile.flush()
            handler.close_connection = True
            handler.connection.shutdown(2)
        return None
