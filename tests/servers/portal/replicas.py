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
                            syncLayers; a job like createReplica's that
                            ends "Completed" with "vexaReplicaResponseTypeNoEdits",
                            the server generation now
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

Switches (POST /_server/featureservice {"replica": {...}}, cleared by
"reset" and "disarm"): "polls" (status answers before the end, 1 by
default), "end" ("Failed", "FailedImportChanges", "CompletedWithErrors"),
"statusError" (status replies are an error object), "noStatusUrl" (the
createReplica reply has none), "resultDelay" (seconds before the file's
bytes), "dropResult" (the first download of a file stops half way),
"otherHost" (the result URL names "localhost" instead of 127.0.0.1),
"resultBody" (base64: the file's bytes instead of a geodatabase),
"failUpload" (the upload's register answers an error),
"registerReply" ("data": a registration answers another response type),
"resultSize" (a file of that many bytes with a SQLite header, for
benchmarks of the transfer).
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
            if "replica" in command:
                self.options = dict(command["replica"])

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
        return {"statusUrl": "%s/jobs/%s" % (self.service_url(handler, prefix, service), job_id)}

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
            return {"success": True, "item": {"itemID": rest[1], "committed": True}}

    def synchronize_replica(self, handler, prefix, service, form):
        upload_id = form.get("editsUploadId")
        with self.lock:
            if upload_id and not self.uploads.get(upload_id, {}).get("committed"):
                return {"error": {"code": 400, "message": "Invalid editsUploadId.", "details": []}}
            job_id = uuid.uuid4().hex
            self.jobs[job_id] = {"service": service["name"], "form": dict(form), "polls": 0, "file": None,
                                 "kind": "sync", "replicaID": form.get("replicaID", ""),
                                 "submissionTime": int(time.time() * 1000)}
        return {"statusUrl": "%s/jobs/%s" % (self.service_url(handler, prefix, service), job_id)}

    def job_status(self, handler, prefix, service, job_id):
        with self.lock:
            job = self.jobs.get(job_id)
            options = dict(self.options)
            if job is not None:
                job["polls"] += 1
        if job is None or job["service"] != service["name"]:
            return {"error": {"code": 404, "message": "Job not found.", "details": []}}
        if options.get("statusError"):
            return {"error": {"code": 500, "message": "Job status unavailable.", "details": ["Switched failure."]}}
        status = {"replicaName": job["form"].get("replicaName", ""), "replicaID": job["replicaID"],
                  "submissionTime": job["submissionTime"], "lastUpdatedTime": int(time.time() * 1000)}
        if job["polls"] <= int(options.get("polls", 1)):
            status["status"] = "ExportingData"
            return status
        if options.get("end"):
            status["status"] = options["end"]
            return status
        if job.get("kind") == "sync":
            generation = int(time.time() * 1000)
            status.update({"status": "Completed", "responseType": "vexaReplicaResponseTypeNoEdits",
                           "replicaServerGen": generation})
            try:
                layers = json.loads(job["form"].get("syncLayers") or "[]")
            except ValueError:
                layers = []
            if layers:
                status["layerServerGens"] = [{"id": layer.get("id"), "serverGen": generation} for layer in layers]
            return status
        name = self.make_file(handler, prefix, service, job_id, job, options)
        base = self.service_url(handler, prefix, service)
        if options.get("otherHost"):
            base = base.replace("127.0.0.1", "localhost", 1)
        status.update({"status": "Completed", "resultUrl": "%s/replicafiles/%s/%s" % (base, job_id, name)})
        return status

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
        path = job and job.get("file")
        if not path or os.path.basename(path) != name:
            return handler.send_json(404, {"error": {"code": 404, "message": "File not found.", "details": []}})
        if options.get("resultDelay"):
            time.sleep(float(options["resultDelay"]))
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
