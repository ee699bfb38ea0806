#!/usr/bin/env python3
"""Local stand-in of a portal for the tests, on httpserver.py's recording.

One 127.0.0.1 port speaks both HTTP and TLS (the first byte of a connection
tells which), so switching an address from http to https keeps its host and
port. Users, items and portals come from a JSON fixture (--fixture, by default
portal/portal.json beside this file). Two portals answer, told apart by the
path prefix: "" (the online service) and "/terrix" (an on-premises portal).

By default it listens on a free port and keeps its certificate and feature
services in a temporary folder that goes when it ends; --port names the port
and --state a folder that keeps the certificate (made once, valid for a year)
and the feature services from one start to the next.

Started by a test, it prints one JSON line (the addresses, the certificate and
the feature services' SQLite file) and serves until its standard input closes;
with --exec it runs a command with TF_PORTAL_URL (the http address),
TF_PORTAL_CERTIFICATE and SSL_CERT_FILE (the self-signed certificate, so the
program trusts it as OpenSSL's tools do) in its environment.

Under "<prefix>/sharing/rest":
    /info                      authInfo.tokenServicesUrl and owningSystemUrl
    /generateToken             token, expires (ms), ssl | error; https only
    ""                         currentVersion
    /portals/self              the portal's description (allSSL and the rest)
    /community/users/<u>       the user's description and privileges
    /community/users/<u>/info/<name>   the user's picture (token required)
    /community/users/<u>/reset  a new password for an expired one
    /oauth2/authorize/         a sign-in form; its POST answers 302 to the page
                               "<prefix>/sharing/oauth2/approval" titled
                               "SUCCESS code=<code>" or "Denied error=access_denied"
    /oauth2/token              access_token, refresh_token, expires_in, username;
                               POST over https only
    /secureProbe               403 "SSL Required" over http; over https the
                               method and the form it received
    /search                    items page by page (q, num, start, sortField,
                               sortOrder, bbox)
    /content/items/<id>[/data|/info/<name>|/relatedItems]
    /content/users/<u>[/<folder>]/addItem | items/<id>/update |
                               items/<id>/delete | publish | <id>
    /community/self, /community/groups, /community/users, /portals/self/resources
    and the rest of portal/community.py
"<prefix>/server/rest/info" names the https address of the same token service,
without an owning system.
Feature services (portal/featureservice.py) answer under
"[/terrix]/server/rest/services/<name>/FeatureServer", with their control end
point /_server/featureservice; map services (portal/mapservice.py) under
"[/terrix]/server/rest/services/<name>/MapServer", with /_server/mapservice,
geocoding services (portal/geocodeservice.py) under
"[/terrix]/server/rest/services/<name>/GeocodeServer", with /_server/geocodeservice,
routing services (portal/routeservice.py) under
"[/terrix]/server/rest/services/<name>/NAServer/<layer>", with
/_server/routeservice, OpenStreetMap-style tile servers under
"/osm/<server>/<z>/<x>/<y>.png", and WMS services under "/wms/<name>" and
image services under ".../ImageServer" (portal/wmsservice.py), with
/_server/wms.
"<prefix>/sharing/oauth2/authorize" and "<prefix>/sharing/oauth2/token" answer
as their twins under "/sharing/rest" do.
A missing, unknown or expired token answers 200 with error 498. Routes added
through /_server/routes answer before the portal, so a test can give one end
point an odd reply for chosen form values.

Items that tests add at run time, with their data, thumbnails, error replies
and the boolean search query: portal/items.py (POST /_server/items).

Control end point (never recorded), besides httpserver.py's:
    POST /_server/portal  {"tokenLifetimeMs": N | null, "refreshTokenLifetimeMs",
                           "allSSL": {"<prefix>": bool}, "expireTokens": true,
                           "revokeRefreshTokens": true}
    GET  /_server/portal  issued tokens and refresh tokens (counts), users'
                          passwords changed, item ids
"""

import argparse
import base64
import email.parser
import email.policy
import json
import os
import re
import shutil
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import uuid

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import httpserver  # noqa: E402
from portal import items as test_items  # noqa: E402
from portal import featureservice  # noqa: E402
from portal import community  # noqa: E402
from portal import mapservice  # noqa: E402
from portal import geocodeservice  # noqa: E402
from portal import routeservice  # noqa: E402
from portal import wmsservice  # noqa: E402

DEFAULT_FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "portal", "portal.json")
OOB_REDIRECT = "urn:ietf:wg:oauth:2.0:oob"
PIXEL_PNG = base64.b64decode(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==")
NO_PERMISSION = "You do not have permissions to access this resource or perform this operation."


def now_ms():
    return int(time.time() * 1000)


def portal_error(code, message, details=None, **extra):
    error = {"code": code, "message": message, "details": details or []}
    error.update(extra)
    return {"error": error}


class PortalError(Exception):
    """Ends a request with a portal error reply (HTTP 200, JSON "error")."""

    def __init__(self, reply):
        super().__init__(reply["error"]["message"])
        self.reply = reply


class PortalState:
    def __init__(self, fixture):
        self.lock = threading.Lock()
        self.portals = fixture["portals"]
        self.users = {u["username"]: dict(u) for u in fixture["users"]}
        self.items = {}
        for item in fixture.get("items", []):
            self.items[item["id"]] = dict(item)
        for group in fixture.get("generatedItems", []):
            for i in range(1, group["count"] + 1):
                item = {k: v for k, v in group.items() if k not in ("count", "idFormat", "titleFormat")}
                item["id"] = group["idFormat"] % i
                item["title"] = group["titleFormat"] % i
                self.items[item["id"]] = item
        self.tokens = {}  # token -> {"username", "expires" (ms), "prefix"}
        self.refresh_tokens = {}  # refresh token -> {"username", "client_id", "expires"}
        self.codes = {}  # code -> {"username", "client_id", "redirect_uri"}
        self.token_lifetime_ms = None
        self.refresh_lifetime_ms = None

    def issue_token(self, username, prefix, lifetime_ms):
        if self.token_lifetime_ms is not None:
            lifetime_ms = self.token_lifetime_ms
        token = "tok-" + uuid.uuid4().hex
        expires = now_ms() + lifetime_ms
        self.tokens[token] = {"username": username, "expires": expires, "prefix": prefix}
        return token, expires, lifetime_ms

    def token_user(self, form, prefix, required=False):
        """The user a request's token names; None without a token."""
        token = form.get("token", "")
        if not token:
            if required:
                raise PortalError(portal_error(499, "Token Required"))
            return None
        with self.lock:
            entry = self.tokens.get(token)
        if entry is None or entry["expires"] <= now_ms() or entry["prefix"] != prefix:
            raise PortalError(portal_error(498, "Invalid token."))
        return self.users[entry["username"]]

    def control(self, command):
        with self.lock:
            if "tokenLifetimeMs" in command:
                self.token_lifetime_ms = command["tokenLifetimeMs"]
            if "refreshTokenLifetimeMs" in command:
                self.refresh_lifetime_ms = command["refreshTokenLifetimeMs"]
            for prefix, value in command.get("allSSL", {}).items():
                self.portals[prefix]["allSSL"] = bool(value)
            if command.get("expireTokens"):
                for entry in self.tokens.values():
                    entry["expires"] = 0
            if command.get("revokeRefreshTokens"):
                self.refresh_tokens.clear()

    def summary(self):
        with self.lock:
            return {
                "tokens": len(self.tokens),
                "refreshTokens": len(self.refresh_tokens),
                "items": sorted(self.items),
                "passwords": {n: u["password"] for n, u in self.users.items() if u.get("passwordChanged")},
            }


def split_path(path):
    """The portal prefix and the decoded segments below it."""
    segments = [urllib.parse.unquote(s) for s in path.split("/")[1:]]
    prefix = ""
    if segments and segments[0] == "terrix":
        prefix, segments = "/terrix", segments[1:]
    return prefix, segments


class PortalHandler(httpserver.Handler):
    server_version = "TallyformPortal/1.0"

    @property
    def base_url(self):
        return "%s://%s" % (self.scheme, self.headers.get("Host", "127.0.0.1"))

    def control(self, path):
        if path == "/_server/portal":
            if self.command == "POST":
                body, _, _ = self.read_body()
                self.server.portal.control(json.loads(body.decode("utf-8")))
            else:
                self.read_body()
            return self.send_json(200, self.server.portal.summary())
        if path == "/_server/items":
            body, _, _ = self.read_body()
            return self.send_json(200, test_items.control(self, json.loads(body.decode("utf-8"))))
        if path == "/_server/geocodeservice":
            body, _, _ = self.read_body()
            if self.command == "POST":
                self.server.geocoders.control(json.loads(body.decode("utf-8")))
            return self.send_json(200, self.server.geocoders.summary())
        if path == "/_server/mapservice":
            body, _, _ = self.read_body()
            if self.command == "POST":
                self.server.maps.control(json.loads(body.decode("utf-8")))
            return self.send_json(200, self.server.maps.summary())
        if path == "/_server/routeservice":
            body, _, _ = self.read_body()
            if self.command == "POST":
                self.server.routing.control(json.loads(body.decode("utf-8")))
            return self.send_json(200, self.server.routing.summary())
        if path == "/_server/wms":
            body, _, _ = self.read_body()
            if self.command == "POST":
                self.server.wms.control(json.loads(body.decode("utf-8")))
            return self.send_json(200, self.server.wms.summary())
        if path == "/_server/featureservice":
            # Whole, as service bodies are: a test's page or load may be
            # larger than the recorder keeps.
            length = int(self.headers.get("Content-Length") or 0)
            if length > featureservice.MAX_BODY:
                raise ConnectionError("body too large")
            body = self.rfile.read(length) if length else self.read_body()[0]
            command = json.loads(body.decode("utf-8")) if self.command == "POST" else {}
            if command:
                self.server.features.control(command)
            return self.send_json(200, self.server.features.summary(brief=command.get("summary") == "brief"))
        return super().control(path)

    def read_body(self, keep=True):
        body = self.server.features.read_body(self)
        if body is None:
            return super().read_body(keep)
        return body, len(body), None

    def form_params(self, params):
        """Query, URL-encoded and multipart fields together; file parts go to
        self.files."""
        form = super().form_params(params)
        self.files = {}
        content_type = self.headers.get("Content-Type", "")
        if content_type.startswith("multipart/form-data"):
            message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
                b"Content-Type: " + content_type.encode("latin-1") + b"\r\n\r\n" + self.request_body)
            for part in message.iter_parts():
                name = part.get_param("name", header="content-disposition")
                payload = part.get_payload(decode=True) or b""
                if part.get_filename() is not None:
                    self.files[name] = {"filename": part.get_filename(), "data": payload}
                else:
                    form[name] = payload.decode("utf-8", "replace")
        return form

    def respond(self, path, params):
        form = self.form_params(params)
        route = self.server.routes.find(self.command, path, form)
        if route is not None:
            return self.respond_route(route)
        service = featureservice.split_service_path(path)
        if service is not None:
            return self.respond_feature_service(service, form)
        if path.startswith("/osm/") and self.server.maps.respond_osm(self, path):
            return None
        geocoder = geocodeservice.split_service_path(path)
        if geocoder is not None:
            try:
                return self.server.geocoders.respond(self, *geocoder, form, self.server.portal.token_user)
            except PortalError as failure:
                return self.send_json(200, failure.reply)
        route_service = routeservice.split_service_path(path)
        if route_service is not None:
            self.server.routing.respond(self, route_service[0], route_service[1], route_service[2], form)
            return None
        if self.server.wms.respond(self, path, form):
            return None
        map_service = mapservice.split_service_path(path)
        if map_service is not None:
            if not self.server.maps.respond(self, map_service[1], map_service[2], form):
                self.close_connection = True
            return None
        prefix, segments = split_path(path)
        if segments == ["server", "rest", "info"] and prefix in self.server.portal.portals:
            # The services' own information page, where a client that met a
            # secured service looks for the token service: the portal's, which
            # takes credentials over https only. No owning system is named, so
            # the portal's token serves the services as it is.
            root = self.base_url + prefix
            return self.send_json(200, {
                "authInfo": {"tokenServicesUrl": re.sub(r"^http:", "https:", root) + "/sharing/rest/generateToken",
                             "isTokenBasedSecurity": True},
            })
        if segments[:1] != ["sharing"] or prefix not in self.server.portal.portals:
            return super().respond(path, params)
        try:
            if segments[1:2] == ["rest"]:
                return self.respond_rest(prefix, segments[2:], form)
            if segments[1:3] == ["oauth2", "approval"]:
                return self.respond_approval(form)
            if segments[1:2] == ["oauth2"]:
                return self.respond_rest(prefix, segments[1:], form)
        except PortalError as failure:
            return self.send_json(200, failure.reply)
        return self.send_json(404, {"error": "not found", "path": path})

    def respond_feature_service(self, service, form):
        prefix, name, rest = service
        try:
            if not self.server.features.respond(self, prefix, name, rest, form, self.server.portal.token_user):
                self.close_connection = True
        except PortalError as failure:
            self.send_json(200, failure.reply)

    def send_html(self, status, html, extra=None):
        self.send_body(status, html.encode("utf-8"), "text/html; charset=utf-8", extra)

    def require_https(self):
        if self.scheme != "https":
            raise PortalError(portal_error(403, "SSL Required", ["Credentials are accepted only over https."]))

    # The REST interface

    def respond_rest(self, prefix, rest, form):
        state = self.server.portal
        portal = state.portals[prefix]
        root = self.base_url + prefix
        if rest in ([], [""]):
            return self.send_json(200, {"currentVersion": portal["currentVersion"]})
        head = rest[0]
        if test_items.respond_rest(self, prefix, rest, form):
            return None
        if community.respond_rest(self, prefix, rest, form, portal_error, state.token_user):
            return None
        if rest == ["info"]:
            return self.send_json(200, {
                "owningSystemUrl": root,
                "authInfo": {"tokenServicesUrl": root + "/sharing/rest/generateToken",
                             "isTokenBasedSecurity": True},
            })
        if rest == ["generateToken"]:
            return self.generate_token(prefix, form)
        if rest == ["portals", "self"]:
            user = state.token_user(form, prefix)
            reply = {k: v for k, v in portal.items() if k != "currentVersion"}
            if user is not None:
                reply["user"] = {"username": user["username"], "orgId": user["orgId"]}
            return self.send_json(200, reply)
        if head == "community" and rest[1:2] == ["users"] and len(rest) >= 3:
            return self.community_user(prefix, rest[2], rest[3:], form)
        if rest == ["oauth2", "authorize", ""] or rest == ["oauth2", "authorize"]:
            return self.authorize(prefix, form)
        if rest == ["oauth2", "token"]:
            return self.oauth_token(prefix, form)
        if rest == ["search"]:
            return self.search(prefix, form)
        if rest == ["secureProbe"]:
            self.require_https()
            return self.send_json(200, {"method": self.command, "form": form})
        if head == "content" and rest[1:2] == ["items"] and len(rest) >= 3:
            return self.content_item(prefix, rest[2], rest[3:], form)
        if head == "content" and rest[1:2] == ["users"] and len(rest) >= 3:
            return self.user_content(prefix, rest[2], rest[3:], form)
        return self.send_json(200, portal_error(400, "Invalid URL", ["Unknown end point."]))

    def generate_token(self, prefix, form):
        self.require_https()
        if self.command != "POST":
            raise PortalError(portal_error(405, "Method not supported."))
        if not form.get("referer"):
            raise PortalError(portal_error(400, "Unable to generate token.", ["'referer' must be specified."]))
        state = self.server.portal
        user = state.users.get(form.get("username", ""))
        if user is None or user["password"] != form.get("password"):
            raise PortalError(portal_error(400, "Unable to generate token.", ["Invalid username or password."]))
        if user.get("messageCode"):
            raise PortalError(portal_error(400, "Unable to generate token.", ["Your password has expired."],
                                           messageCode=user["messageCode"]))
        try:
            minutes = int(form.get("expiration", "60"))
        except ValueError:
            minutes = 60
        with state.lock:
            token, expires, _ = state.issue_token(user["username"], prefix, max(minutes, 1) * 60000)
        return self.send_json(200, {"token": token, "expires": expires, "ssl": bool(user.get("ssl", False))})

    def community_user(self, prefix, username, rest, form):
        state = self.server.portal
        user = state.users.get(username)
        if rest == ["reset"]:
            self.require_https()
            if user is None or user["password"] != form.get("password") or not form.get("newPassword"):
                raise PortalError(portal_error(400, "Unable to reset the password.", ["Incorrect password."]))
            with state.lock:
                user["password"] = form["newPassword"]
                user["passwordChanged"] = True
                user.pop("messageCode", None)
            return self.send_json(200, {"success": True, "username": username})
        caller = state.token_user(form, prefix, required=True)
        if user is None or caller["username"] != username:
            raise PortalError(portal_error(403, NO_PERMISSION))
        if rest == []:
            reply = {k: v for k, v in user.items() if k not in ("password", "messageCode", "ssl", "passwordChanged")}
            return self.send_json(200, reply)
        if rest[:1] == ["info"] and "/".join(rest[1:]) == user.get("thumbnail"):
            return self.send_body(200, PIXEL_PNG, "image/png")
        return self.send_json(404, portal_error(404, "File not found."))

    # OAuth2

    def authorize(self, prefix, form):
        if form.get("redirect_uri") != OOB_REDIRECT or not form.get("client_id"):
            return self.send_html(400, "<html><head><title>Invalid redirect_uri</title></head></html>")
        hidden = "".join('<input type="hidden" name="%s" value="%s">' % (name, form[name])
                         for name in ("client_id", "redirect_uri") if name in form)
        page = ('<html><head><title>Sign In</title></head><body>%s'
                '<form method="post"><input name="username"><input name="password" type="password">%s'
                '<button name="signin">Sign In</button><button name="cancel">Cancel</button></form>'
                '</body></html>')
        if self.command != "POST":
            return self.send_html(200, page % ("", hidden))
        approval = prefix + "/sharing/oauth2/approval?"
        if "cancel" in form:
            return self.send_html(302, "", {"Location": approval + "error=access_denied"})
        state = self.server.portal
        user = state.users.get(form.get("username", ""))
        if user is None or user["password"] != form.get("password"):
            return self.send_html(200, page % ("<p>Invalid username or password.</p>", hidden))
        code = "code-" + uuid.uuid4().hex
        with state.lock:
            state.codes[code] = {"username": user["username"], "client_id": form["client_id"],
                                 "redirect_uri": form["redirect_uri"]}
        return self.send_html(302, "", {"Location": approval + "code=" + code})

    def respond_approval(self, form):
        if form.get("code"):
            title = "SUCCESS code=" + form["code"]
        else:
            title = "Denied error=" + form.get("error", "access_denied")
        return self.send_html(200, "<html><head><title>%s</title></head><body></body></html>" % title)

    def oauth_token(self, prefix, form):
        self.require_https()
        if self.command != "POST":
            raise PortalError(portal_error(400, "Token requests must be posted.", error="invalid_request"))
        state = self.server.portal
        grant = form.get("grant_type")
        client_id = form.get("client_id", "")
        with state.lock:
            if grant == "authorization_code":
                entry = state.codes.pop(form.get("code", ""), None)
                if entry is None or entry["client_id"] != client_id or entry["redirect_uri"] != form.get("redirect_uri"):
                    raise PortalError(portal_error(400, "Invalid authorization code", error="invalid_grant"))
                refresh = "rt-" + uuid.uuid4().hex
                lifetime = state.refresh_lifetime_ms
                state.refresh_tokens[refresh] = {
                    "username": entry["username"], "client_id": client_id,
                    "expires": now_ms() + lifetime if lifetime is not None else None}
                username = entry["username"]
            elif grant == "refresh_token":
                refresh = None
                entry = state.refresh_tokens.get(form.get("refresh_token", ""))
                expired = entry is not None and entry["expires"] is not None and entry["expires"] <= now_ms()
                if entry is None or entry["client_id"] != client_id or expired:
                    raise PortalError(portal_error(498, "Invalid refresh_token", error="invalid_request"))
                username = entry["username"]
            else:
                raise PortalError(portal_error(400, "Unsupported grant_type", error="unsupported_grant_type"))
            token, _, lifetime_ms = state.issue_token(username, prefix, 1800 * 1000)
        reply = {"access_token": token, "expires_in": lifetime_ms // 1000, "username": username}
        if refresh is not None:
            reply["refresh_token"] = refresh
        return self.send_json(200, reply)

    # Content

    @staticmethod
    def visible(item, user):
        return item.get("access") == "public" or (user is not None and item["owner"] == user["username"])

    @staticmethod
    def public_info(item):
        return {k: v for k, v in item.items() if k not in ("data", "dataContentType")}

    def search(self, prefix, form):
        state = self.server.portal
        user = state.token_user(form, prefix)
        terms = form.get("q", "").split()
        with state.lock:
            items = [i for i in state.items.values() if self.visible(i, user)]
        for term in terms:
            field, _, value = term.partition(":") if ":" in term else ("title", "", term)
            value = value.lower()
            if field == "tags":
                items = [i for i in items if value in [t.lower() for t in i.get("tags", [])]]
            elif field == "title":
                items = [i for i in items if value in str(i.get("title", "")).lower()]
            else:
                items = [i for i in items if str(i.get(field, "")).lower() == value]
        return test_items.send_search_page(self, form, items, self.public_info)

    def content_item(self, prefix, item_id, rest, form):
        state = self.server.portal
        user = state.token_user(form, prefix)
        with state.lock:
            item = state.items.get(item_id)
        if item is None or not self.visible(item, user):
            raise PortalError(portal_error(400, "Item does not exist or is inaccessible.", messageCode="CONT_0001"))
        if rest == []:
            return self.send_json(200, self.public_info(item))
        if rest == ["data"]:
            data = base64.b64decode(item.get("data", ""))
            return self.send_body(200, data, item.get("dataContentType", "application/octet-stream"))
        if rest[:1] == ["info"] and "/".join(rest[1:]) == item.get("thumbnail"):
            return self.send_body(200, PIXEL_PNG, "image/png")
        if rest == ["relatedItems"]:
            related = [self.public_info(state.items[i]) for i in item.get("related", {}).get(
                form.get("relationshipType", ""), []) if i in state.items]
            return self.send_json(200, {"relatedItems": related if form.get("direction") == "forward" else []})
        return self.send_json(404, portal_error(404, "File not found."))

    def user_content(self, prefix, username, rest, form):
        state = self.server.portal
        user = state.token_user(form, prefix, required=True)
        if user["username"] != username:
            raise PortalError(portal_error(403, NO_PERMISSION))
        folder = ""
        operations = ("addItem", "items", "publish")
        if rest and rest[0] not in operations and len(rest) > 1:
            folder, rest = rest[0], rest[1:]
        with state.lock:
            if rest == ["addItem"]:
                item = {k: v for k, v in form.items() if k not in ("token", "f")}
                item.update({"id": uuid.uuid4().hex, "owner": username, "ownerFolder": folder or None,
                             "access": "private"})
                if "tags" in item:
                    item["tags"] = [t.strip() for t in item["tags"].split(",") if t.strip()]
                if "file" in self.files:
                    item["data"] = base64.b64encode(self.files["file"]["data"]).decode("ascii")
                    item["name"] = self.files["file"]["filename"]
                state.items[item["id"]] = item
                return self.send_json(200, {"success": True, "id": item["id"], "folder": folder})
            if len(rest) == 3 and rest[0] == "items" and rest[2] in ("update", "delete"):
                item = state.items.get(rest[1])
                if item is None or item["owner"] != username or (item.get("ownerFolder") or "") != folder:
                    raise PortalError(portal_error(400, "Item does not exist or is inaccessible."))
                if rest[2] == "delete":
                    del state.items[rest[1]]
                    return self.send_json(200, {"success": True, "itemId": rest[1]})
                item.update({k: v for k, v in form.items() if k not in ("token", "f", "id", "owner")})
                if "file" in self.files:
                    item["data"] = base64.b64encode(self.files["file"]["data"]).decode("ascii")
                return self.send_json(200, {"success": True, "id": rest[1]})
            if rest == ["publish"]:
                source = state.items.get(form.get("itemId", ""))
                if source is None or source["owner"] != username:
                    return self.send_json(200, {"services": []})
                service_id = uuid.uuid4().hex
                name = source.get("title", "service").replace(" ", "_")
                url = "%s%s/server/rest/services/Hosted/%s/FeatureServer" % (self.base_url, prefix, name)
                state.items[service_id] = {"id": service_id, "owner": username, "title": source.get("title"),
                                           "type": "Feature Service", "url": url, "access": "private"}
                return self.send_json(200, {"services": [{"type": "Feature Service", "serviceurl": url,
                                                          "serviceItemId": service_id, "jobId": uuid.uuid4().hex,
                                                          "success": True}]})
            if len(rest) == 1 and rest[0] in state.items and state.items[rest[0]]["owner"] == username:
                return self.send_json(200, {"item": self.public_info(state.items[rest[0]])})
        raise PortalError(portal_error(400, "Invalid URL", ["Unknown content operation."]))


class DualServer(httpserver.Server):
    """HTTP and TLS on one port: a connection that opens with a TLS record
    (0x16, handshake) is wrapped, any other is served in plain."""

    def __init__(self, recorder, routes, context, portal, features, verbose=False, port=0):
        super().__init__("http", recorder, routes, None, verbose, port)
        self.tls = context
        self.portal = portal
        self.features = features
        self.maps = mapservice.MapServices(features=features)
        self.geocoders = geocodeservice.GeocodeServices()
        self.routing = routeservice.RouteServices()
        self.wms = wmsservice.WmsServices()
        self.RequestHandlerClass = PortalHandler

    def finish_request(self, request, client_address):
        try:
            request.settimeout(10)
            first = request.recv(1, socket.MSG_PEEK)
            request.settimeout(None)
        except OSError:
            return
        if first == b"\x16":
            try:
                request = self.tls.wrap_socket(request, server_side=True)
            except (ssl.SSLError, OSError):
                return
        super().finish_request(request, client_address)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--fixture", default=DEFAULT_FIXTURE, help="JSON file of portals, users and items")
    parser.add_argument("--fixtures", action="append", default=[], help="folder of JSON route files")
    parser.add_argument("--verbose", action="store_true")
    parser.add_argument("--port", type=int, default=0, help="the port on 127.0.0.1 (default: a free one)")
    parser.add_argument("--state", help="folder that keeps the certificate and the feature services between starts")
    parser.add_argument("--replica-tool", help="the replica tool (tests/servers/replica_tool) that writes replica files")
    parser.add_argument("--exec", dest="command", nargs=argparse.REMAINDER, help="command to run, then stop")
    args = parser.parse_args()

    with open(args.fixture, encoding="utf-8") as f:
        portal = PortalState(json.load(f))
    recorder = httpserver.Recorder()
    routes = httpserver.Routes()
    for folder in args.fixtures:
        routes.load_dir(folder)

    if args.state:
        work = os.path.abspath(args.state)
        os.makedirs(work, mode=0o700, exist_ok=True)
    else:
        work = tempfile.mkdtemp(prefix="tallyform-portalserver-")
    try:
        cert, key = os.path.join(work, "cert.pem"), os.path.join(work, "key.pem")
        if not (args.state and os.path.exists(cert) and os.path.exists(key)):
            cert, key = httpserver.make_certificate(work, days=365 if args.state else 2)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        database = os.path.join(work, "features.sqlite")
        features = featureservice.FeatureServices(database, replica_tool=args.replica_tool)
        server = DualServer(recorder, routes, context, portal, features, verbose=args.verbose, port=args.port)
        threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True).start()
        url = server.url
        if args.command:
            env = dict(os.environ, TF_PORTAL_URL=url, TF_PORTAL_CERTIFICATE=cert, SSL_CERT_FILE=cert)
            status = subprocess.call(args.command, env=env)
        else:
            print(json.dumps({"http": url, "https": url.replace("http:", "https:", 1), "certificate": cert,
                              "database": database}), flush=True)
            sys.stdin.read()
            status = 0
        server.shutdown()
        server.server_close()
        return status
    finally:
        if not args.state:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
