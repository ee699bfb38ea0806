.pragma library

// The outbox's small rules on plain data: the service address it sends to
// and the status text of a sent record.

// The address as given, over https when the portal is used over https only;
// empty for no address.
function serviceUrl(url, httpsOnly) {
    var text = url ? String(url).trim() : "";
    if (text === "")
        return "";
    if (httpsOnly)
        text = text.replace(/^http:/i, "https:");
    return text;
}

// "objectId=N globalId={…}", as far as the service returned them.
function statusText(addResult) {
    var text = "";
    if (addResult && addResult.objectId)
        text += "objectId=" + String(addResult.objectId);
    if (addResult && addResult.globalId)
        text += " globalId=" + String(addResult.globalId);
    return text;
}
