"""Groups, user searches, portal resources, sharing, analysis and publishing
jobs of the portal stand-in.

Set up through POST /_server/items (items.py passes these members on):
    "groups": [{"id", "title", "owner", "access", "thumbnail", ...}]
    "resources": [{"key", "text" | "base64"}]       portal resources
    "jobStatuses": ["processing", ..., "completed"]  the answers of the next
                   status requests in order; the last one repeats
    "jobMessage": "..."                              the statusMessage sent along
    "reset": true  also drops the groups, resources and job answers set here

Under "<prefix>/sharing/rest":
    /community/self                    the signed-in user (token required)
    /community/users                   users page by page, like /search
    /community/groups                  groups page by page, like /search
    /community/groups/<id>             a group's description
    /portals/self/resources            resources page by page (start, num)
    /portals/self/resources/<key>      a resource's content
    /portals/self/addResource          key, text or the part "file"
    /portals/self/removeResource       key
    /content/users/<u>[/<folder>]     the user's items and folders (folder ids are names)
    /content/features/analyze          publishParameters for itemid and filetype
    /content/users/<u>[/<f>]/items/<id>/share   everyone, org, groups
    /content/users/<u>[/<f>]/items/<id>/status  jobid: the next job answer
A published item's services carry a "jobId".
"""

import base64

PRIVATE_USER_MEMBERS = ("password", "messageCode", "ssl", "passwordChanged")


def state_of(handler):
    state = handler.server.portal
    if not hasattr(state, "groups"):
        state.groups = {}
        state.resources = {}
        state.job_statuses = []
        state.job_message = None
    return state


def control(handler, command):
    state = state_of(handler)
    if command.get("reset"):
        state.groups.clear()
        state.resources.clear()
        state.job_statuses = []
        state.job_message = None
    for group in command.get("groups", []):
        state.groups[group["id"]] = dict(group)
    for resource in command.get("resources", []):
        data = base64.b64decode(resource["base64"]) if "base64" in resource else resource.get("text", "").encode()
        state.resources[resource["key"]] = data
    if "jobStatuses" in command:
        state.job_statuses = list(command["jobStatuses"])
    if "jobMessage" in command:
        state.job_message = command["jobMessage"]


def public_user(user):
    return {k: v for k, v in user.items() if k not in PRIVATE_USER_MEMBERS}


def matches(query, entry, fields):
    for word in query.split():
        field, _, value = word.partition(":") if ":" in word else ("", "", word)
        names = [field] if field else fields
        if not any(value.lower() in str(entry.get(name, "")).lower() for name in names):
            return False
    return True


def send_page(handler, form, entries, list_key):
    """A page of entries as /search pages its items."""
    try:
        num = max(0, min(100, int(form.get("num", "10"))))
        start = max(1, int(form.get("start", "1")))
    except ValueError:
        return handler.send_json(200, {"error": {"code": 400, "message": "Invalid paging.", "details": []}})
    page = entries[start - 1:start - 1 + num]
    next_start = start + num if start - 1 + num < len(entries) else -1
    reply = {"total": len(entries), "start": start, "num": num, "nextStart": next_start, list_key: page}
    if list_key == "results":
        reply["query"] = form.get("q", "")
    return handler.send_json(200, reply)


def user_content(handler, state, prefix, rest, form, portal_error, token_user):
    user = token_user(form, prefix, required=True)
    if user["username"] != rest[2]:
        return handler.send_json(200, portal_error(403, "You do not have permissions."))
    folder = rest[3] if len(rest) == 4 else ""
    with state.lock:
        owned = [dict(i) for i in state.items.values() if i.get("owner") == user["username"]]
    names = sorted({i.get("ownerFolder") or "" for i in owned} - {""})
    if folder and folder not in names:
        return handler.send_json(200, portal_error(400, "Folder does not exist."))
    hidden = ("data", "dataContentType", "sharedWith", "failures", "thumbnailData", "addedByTest", "ownerFolder")
    items = [{k: v for k, v in i.items() if k not in hidden} for i in owned if (i.get("ownerFolder") or "") == folder]
    current = {"id": folder, "title": folder, "username": user["username"]} if folder else None
    folders = [{"id": n, "title": n, "username": user["username"]} for n in names] if not folder else []
    return handler.send_json(200, {"username": user["username"], "total": len(items), "start": 1, "num": len(items),
                                   "nextStart": -1, "currentFolder": current, "items": items, "folders": folders})


def respond_rest(handler, prefix, rest, form, portal_error, token_user):
    """Answers the calls above; False for any other call. Raises the
    stand-in's PortalError for a portal error reply."""
    state = state_of(handler)
    if rest == ["community", "self"]:
        return handler.send_json(200, public_user(token_user(form, prefix, required=True))) or True
    if rest == ["community", "users"]:
        token_user(form, prefix)
        with state.lock:
            users = sorted((public_user(u) for u in state.users.values()), key=lambda u: u["username"])
        users = [u for u in users if matches(form.get("q", ""), u, ("username", "fullName"))]
        return send_page(handler, form, users, "results") or True
    if rest == ["community", "groups"]:
        token_user(form, prefix)
        with state.lock:
            groups = sorted((dict(g) for g in state.groups.values()), key=lambda g: g["id"])
        groups = [g for g in groups if matches(form.get("q", ""), g, ("title", "id"))]
        return send_page(handler, form, groups, "results") or True
    if rest[:2] == ["community", "groups"] and len(rest) == 3:
        with state.lock:
            group = state.groups.get(rest[2])
        if group is None:
            return handler.send_json(200, portal_error(400, "Group does not exist or is inaccessible.")) or True
        return handler.send_json(200, dict(group)) or True
    if rest[:3] == ["portals", "self", "resources"]:
        with state.lock:
            keys = sorted(state.resources)
        if len(rest) == 3:
            listed = [{"key": k, "size": len(state.resources[k])} for k in keys]
            return send_page(handler, form, listed, "resources") or True
        key = "/".join(rest[3:])
        if key not in state.resources:
            return handler.send_json(404, portal_error(404, "Resource does not exist.")) or True
        return handler.send_body(200, state.resources[key], "application/octet-stream") or True
    if rest == ["portals", "self", "addResource"]:
        token_user(form, prefix, required=True)
        key = form.get("key", "")
        if not key:
            return handler.send_json(200, portal_error(400, "Resource key required.")) or True
        files = getattr(handler, "files", {})
        data = files["file"]["data"] if "file" in files else form.get("text", "").encode("utf-8")
        with state.lock:
            state.resources[key] = data
        return handler.send_json(200, {"success": True}) or True
    if rest == ["portals", "self", "removeResource"]:
        token_user(form, prefix, required=True)
        with state.lock:
            found = state.resources.pop(form.get("key", ""), None)
        if found is None:
            return handler.send_json(200, portal_error(400, "Resource does not exist.")) or True
        return handler.send_json(200, {"success": True}) or True
    if rest[:2] == ["content", "users"] and len(rest) in (3, 4):
        with state.lock:
            is_item = len(rest) == 4 and rest[3] in state.items
        if len(rest) == 3 or (rest[3] not in ("addItem", "items", "publish") and not is_item):
            return user_content(handler, state, prefix, rest, form, portal_error, token_user) or True
    if rest == ["content", "features", "analyze"]:
        token_user(form, prefix, required=True)
        return handler.send_json(200, {"publishParameters": {
            "name": form.get("itemid", ""), "type": form.get("filetype", ""), "locationType": "coordinates"}}) or True
    if rest[:2] == ["content", "users"] and len(rest) >= 6 and rest[-3] == "items" and rest[-1] in ("share", "status"):
        user = token_user(form, prefix, required=True)
        if user["username"] != rest[2]:
            return handler.send_json(200, portal_error(403, "You do not have permissions.")) or True
        item_id = rest[-2]
        if rest[-1] == "share":
            groups = [g for g in form.get("groups", "").split(",") if g]
            with state.lock:
                item = state.items.get(item_id)
                if item is None:
                    return handler.send_json(200, portal_error(400, "Item does not exist or is inaccessible.")) or True
                if form.get("everyone") == "true":
                    item["access"] = "public"
                elif form.get("org") == "true":
                    item["access"] = "org"
            return handler.send_json(200, {"notSharedWith": [], "itemId": item_id, "groups": groups}) or True
        with state.lock:
            status = state.job_statuses.pop(0) if len(state.job_statuses) > 1 else (
                state.job_statuses[0] if state.job_statuses else "completed")
            message = state.job_message
        reply = {"itemId": item_id, "jobId": form.get("jobid", ""), "status": status}
        if message is not None:
            reply["statusMessage"] = message
        return handler.send_json(200, reply) or True
    return False
