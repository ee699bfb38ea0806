"""Portal items that the tests add while the stand-in runs.

The control end point POST /_server/items (answering the added ids, "added",
and the byte sizes of their data, "dataSizes") takes
    {"users": [{<user members>}],     users to add (or replace), as in the fixture
     "reset": true,                   drop every item added here before
     "items": [{<item members>, ...}],
     "generated": [{"count": N, "idFormat": "f%02d", "titleFormat": "Form %02d",
                    <further members>}],
     "failSearches": {"after": N, "count": M},
     groups, resources and job answers as portal/community.py lists}   the next M boolean searches,
                                                  after N more, answer a plain 500
                                                  (with "error": {...} the portal's
                                                  error reply, HTTP 200)
Each item holds the portal's members (id, title, owner, type, tags,
typeKeywords, access, modified, name, thumbnail, ...) and some of these, which
the portal never shows:
    sharedWith       user names that see the item without owning it
    dataFolder       a folder the stand-in packs into a zip archive (Python's
                     zipfile), entries named by their paths below the folder
    dataEntries      [{"name", "text" | "base64"}]: a zip archive of exactly
                     these entries and names
    dataText         the data as it is, for replies that are no archive
    dataSize         N: the data is N bytes counting 0, 1, ... 250 over and
                     over, for data larger than a control request may carry
    thumbnailBase64  the thumbnail's bytes (else a one-pixel PNG)
    sizedMembers     {"<member>": N}: the member holds N letters "x", for
                     descriptions larger than a control request may carry
    failures         {"info" | "data" | "thumbnail": {"status": 500} or
                      {"messageCode": "GWM_0003", "code": 403, "message": ...}}:
                     a plain HTTP status (with "location": that Location
                     header and the body "moved"), or the portal's error
                     reply (HTTP 200);
                     "data" also {"dropAfter": N}: the data's headers with its
                     whole length and its first N bytes, then the connection
                     closes

Under "<prefix>/sharing/rest", for items added here:
    /content/items/<id>              the item's information (token in the body)
    /content/items/<id>/data         its data
    /content/items/<id>/info/<name>  its thumbnail
    /content/items/<id>/relatedItems its related items ("related": {"<type>": [ids]})
and /search for a query with AND, OR, NOT or parentheses, over every item:
terms field:value or field:"value" (access, type, owner, tags, typekeywords,
title), bare words matched in the title.
"""

import base64
import io
import os
import re
import zipfile

from portal import community


HIDDEN = ("data", "dataContentType", "sharedWith", "failures", "thumbnailData", "addedByTest")
PIXEL_PNG = base64.b64decode(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==")


def zip_folder(folder):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as archive:
        for root, dirs, files in os.walk(folder):
            dirs.sort()
            for name in sorted(files):
                path = os.path.join(root, name)
                archive.write(path, os.path.relpath(path, folder).replace(os.sep, "/"))
    return buffer.getvalue()


def zip_entries(entries):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as archive:
        for entry in entries:
            data = base64.b64decode(entry["base64"]) if "base64" in entry else entry.get("text", "").encode("utf-8")
            archive.writestr(zipfile.ZipInfo(entry["name"], (2020, 1, 2, 3, 4, 6)), data)
    return buffer.getvalue()


def make_item(described):
    item = {k: v for k, v in described.items()
            if k not in ("dataFolder", "dataEntries", "dataText", "dataSize", "thumbnailBase64", "sizedMembers")}
    for member, size in described.get("sizedMembers", {}).items():
        item[member] = "x" * int(size)
    item.setdefault("access", "shared")
    item.setdefault("owner", "publisher")
    item.setdefault("type", "Form")
    item.setdefault("tags", [])
    item.setdefault("typeKeywords", [])
    item.setdefault("modified", 1500000000000)
    if "dataFolder" in described:
        data, content_type = zip_folder(described["dataFolder"]), "application/zip"
    elif "dataEntries" in described:
        data, content_type = zip_entries(described["dataEntries"]), "application/zip"
    elif "dataSize" in described:
        data, content_type = counting_bytes(int(described["dataSize"])), "application/octet-stream"
    else:
        data, content_type = described.get("dataText", "").encode("utf-8"), "application/octet-stream"
    item["data"] = base64.b64encode(data).decode("ascii")
    item["dataContentType"] = content_type
    if "thumbnailBase64" in described:
        item["thumbnailData"] = described["thumbnailBase64"]
    item["addedByTest"] = True
    return item


def control(handler, command):
    """Applies a /_server/items command; the reply lists the added ids."""
    state = handler.server.portal
    added = []
    sizes = {}
    with state.lock:
        for user in command.get("users", []):
            state.users[user["username"]] = dict(user)
        if command.get("reset"):
            for item_id in [i for i, item in state.items.items() if item.get("addedByTest")]:
                del state.items[item_id]
        for described in command.get("items", []):
            item = make_item(described)
            state.items[item["id"]] = item
            added.append(item["id"])
            sizes[item["id"]] = len(base64.b64decode(item["data"]))
        if "failSearches" in command:
            state.search_failures = dict(command["failSearches"])
        for group in command.get("generated", []):
            for i in range(1, group["count"] + 1):
                described = {k: v for k, v in group.items() if k not in ("count", "idFormat", "titleFormat")}
                described["id"] = group["idFormat"] % i
                described["title"] = group["titleFormat"] % i
                item = make_item(described)
                state.items[item["id"]] = item
                added.append(item["id"])
    community.control(handler, command)
    return {"added": added, "dataSizes": sizes}


def public_info(item):
    return {k: v for k, v in item.items() if k not in HIDDEN}


def visible(item, user):
    if item.get("access") == "public":
        return True
    if user is None:
        return False
    return item.get("owner") == user["username"] or user["username"] in item.get("sharedWith", [])


# The search query

TOKEN = re.compile(r'\s*(\(|\)|[A-Za-z]+:"[^"]*"|[^\s()]+)')


def tokens(query):
    position, found = 0, []
    while position < len(query):
        match = TOKEN.match(query, position)
        if not match:
            break
        found.append(match.group(1))
        position = match.end()
    return found


def is_boolean_query(query):
    words = tokens(query)
    return any(w in ("AND", "OR", "NOT", "(", ")") for w in words)


class Query:
    """Recursive descent over: or := and ("OR" and)*; and := unary ("AND"? unary)*;
    unary := "NOT" unary | "(" or ")" | term."""

    def __init__(self, text):
        self.words = tokens(text)
        self.at = 0

    def peek(self):
        return self.words[self.at] if self.at < len(self.words) else None

    def take(self):
        word = self.peek()
        self.at += 1
        return word

    def parse(self):
        tree = self.parse_or()
        if self.peek() is not None:
            raise ValueError("unexpected " + self.peek())
        return tree

    def parse_or(self):
        parts = [self.parse_and()]
        while self.peek() == "OR":
            self.take()
            parts.append(self.parse_and())
        return ("or", parts)

    def parse_and(self):
        parts = [self.parse_unary()]
        while self.peek() not in (None, "OR", ")"):
            if self.peek() == "AND":
                self.take()
            parts.append(self.parse_unary())
        return ("and", parts)

    def parse_unary(self):
        word = self.take()
        if word == "NOT":
            return ("not", self.parse_unary())
        if word == "(":
            tree = self.parse_or()
            if self.take() != ")":
                raise ValueError("missing )")
            return tree
        if word is None:
            raise ValueError("query ends early")
        return ("term", word)


def term_matches(word, item):
    field, colon, value = word.partition(":")
    if not colon:
        return word.lower() in str(item.get("title", "")).lower()
    field, value = field.lower(), value.strip('"').lower()
    if field == "tags":
        return value in [t.lower() for t in item.get("tags", [])]
    if field == "typekeywords":
        return value in [t.lower() for t in item.get("typeKeywords", [])]
    if field == "title":
        return value in str(item.get("title", "")).lower()
    return str(item.get(field, "")).lower() == value


def matches(tree, item):
    kind, value = tree
    if kind == "term":
        return term_matches(value, item)
    if kind == "not":
        return not matches(value, item)
    if kind == "and":
        return all(matches(part, item) for part in value)
    return any(matches(part, item) for part in value)


def failing_search(state):
    """The failure the next boolean search answers with, or None."""
    with state.lock:
        failures = getattr(state, "search_failures", None)
        if not failures or failures.get("count", 0) <= 0:
            return None
        if failures.get("after", 0) > 0:
            failures["after"] -= 1
            return None
        failures["count"] -= 1
        return failures


def search(handler, prefix, form):
    state = handler.server.portal
    failure = failing_search(state)
    if failure is not None:
        if "error" in failure:
            return handler.send_json(200, {"error": failure["error"]})
        return handler.send_body(500, b"Internal Server Error", "text/plain")
    user = state.token_user(form, prefix)
    tree = Query(form.get("q", "")).parse()
    with state.lock:
        items = [i for i in state.items.values() if visible(i, user) and matches(tree, i)]
    return send_search_page(handler, form, items, public_info)


def send_search_page(handler, form, items, describe):
    """Sorts the found items as the form asks and answers with its page."""
    sort_field = form.get("sortField") or "id"
    items.sort(key=lambda i: str(i.get(sort_field, "")).lower(), reverse=form.get("sortOrder") == "desc")
    num = max(0, min(100, int(form.get("num", "10"))))
    start = max(1, int(form.get("start", "1")))
    page = items[start - 1:start - 1 + num]
    next_start = start + num if start - 1 + num < len(items) else -1
    return handler.send_json(200, {"query": form.get("q", ""), "total": len(items), "start": start, "num": num,
                                   "nextStart": next_start, "results": [describe(i) for i in page]})


def counting_bytes(size):
    """size bytes 0, 1, ... 250, 0, 1, ...: no run repeats at a power of two."""
    block = bytes(range(251))
    return (block * (size // len(block) + 1))[:size]


def fail(handler, failure):
    if "location" in failure:
        return handler.send_body(failure.get("status", 302), b"moved", "text/plain", {"Location": failure["location"]})
    if "status" in failure:
        return handler.send_body(failure["status"], b"Internal Server Error", "text/plain")
    error = {"code": failure.get("code", 400), "messageCode": failure.get("messageCode", ""),
             "message": failure.get("message", "Item does not exist or is inaccessible."), "details": []}
    return handler.send_json(200, {"error": error})


def drop_data(handler, item, count):
    """Announces the whole data, sends its first count bytes and closes."""
    data = base64.b64decode(item["data"])
    handler.send_response(200)
    handler.send_header("Content-Type", item["dataContentType"])
    handler.send_header("Content-Length", str(len(data)))
    handler.end_headers()
    handler.wfile.write(data[:count])
    handler.wfile.flush()
    handler.close_connection = True


def content_item(handler, prefix, item, rest, form):
    user = handler.server.portal.token_user(form, prefix)
    if not visible(item, user):
        return fail(handler, {"code": 400, "messageCode": "CONT_0001"})
    failures = item.get("failures", {})
    if rest == []:
        if "info" in failures:
            return fail(handler, failures["info"])
        return handler.send_json(200, public_info(item))
    if rest == ["data"]:
        if "dropAfter" in failures.get("data", {}):
            return drop_data(handler, item, failures["data"]["dropAfter"])
        if "data" in failures:
            return fail(handler, failures["data"])
        return handler.send_body(200, base64.b64decode(item["data"]), item["dataContentType"])
    if rest[:1] == ["info"] and "/".join(rest[1:]) == item.get("thumbnail"):
        if "thumbnail" in failures:
            return fail(handler, failures["thumbnail"])
        data = base64.b64decode(item["thumbnailData"]) if "thumbnailData" in item else PIXEL_PNG
        content_type = "image/jpeg" if data[:2] == b"\xff\xd8" else "image/png"
        return handler.send_body(200, data, content_type)
    if rest == ["relatedItems"]:
        with handler.server.portal.lock:
            items = handler.server.portal.items
            related = [public_info(items[i]) for i in item.get("related", {}).get(form.get("relationshipType", ""), [])
                       if i in items and visible(items[i], user)]
        return handler.send_json(200, {"relatedItems": related if form.get("direction") == "forward" else []})
    return handler.send_json(404, {"error": {"code": 404, "message": "File not found."}})


def respond_rest(handler, prefix, rest, form):
    """Answers the calls described above; False for any other call."""
    if rest == ["search"] and is_boolean_query(form.get("q", "")):
        search(handler, prefix, form)
        return True
    if rest[:2] == ["content", "items"] and len(rest) >= 3:
        with handler.server.portal.lock:
            item = handler.server.portal.items.get(rest[2])
        if item is not None and item.get("addedByTest"):
            content_item(handler, prefix, item, rest[3:], form)
            return True
    return False
