.pragma library

// Walking the Form JSON that the framework makes of a form's XML: attributes,
// "#nodes" entries and child elements. Nothing here raises an error.

// The text of an attribute ("@" + name), or defaultValue when it is missing.
function attribute(node, name, defaultValue) {
    var value = node !== null && typeof node === "object" ? node["@" + name] : undefined;
    return typeof value === "undefined" ? defaultValue : value;
}

// The name of a "#nodes" entry: "group[2]" gives "group".
function nodeName(text) {
    var bracket = text.indexOf("[");
    return bracket < 0 ? text : text.substring(0, bracket);
}

// The index of a "#nodes" entry as text ("group[2]" gives "2"), or -1.
function nodeIndex(text) {
    var match = /[^\[]*\[(.*)\]/.exec(text);
    return match ? match[1] : -1;
}

// The child node named by a "#nodes" entry: an indexed entry picks that
// element of the member's list.
function childNode(parentNode, childName) {
    var name = nodeName(childName);
    var index = nodeIndex(childName);
    var member = parentNode[name];
    if (index >= 0) {
        return member ? member[index] : undefined;
    }
    return member;
}

// The child elements of an element in document order, each carrying its
// "#nodes" entry as "#tag". Objects of the tree get the tag themselves; an
// empty element or a bare text becomes a new object.
function childElements(parentNode) {
    var elements = [];
    var nodes = parentNode ? parentNode["#nodes"] : undefined;
    if (!nodes) {
        return elements;
    }
    for (var i = 0; i < nodes.length; i++) {
        var entry = nodes[i];
        if (entry.charAt(0) === "#") {
            continue;
        }
        var element = childNode(parentNode, entry);
        if (element !== null && typeof element === "object") {
            element["#tag"] = entry;
        } else if (element === null || element === undefined) {
            element = { "#tag": entry };
        } else {
            element = { "#tag": entry, "#text": element };
        }
        elements.push(element);
    }
    return elements;
}

// The text of an element that holds text only: a bare text as it is, else
// its "#text"; "" for anything else.
function elementText(element) {
    if (typeof element === "string") {
        return element;
    }
    return element && typeof element["#text"] === "string" ? element["#text"] : "";
}

// The name of an element's first child element, or undefined.
function firstElementName(element) {
    var nodes = element !== null && typeof element === "object" ? element["#nodes"] : undefined;
    if (!nodes) {
        return undefined;
    }
    for (var i = 0; i < nodes.length; i++) {
        if (String(nodes[i]).charAt(0) !== "#") {
            return nodes[i];
        }
    }
    return undefined;
}

function hasChildElements(parentNode) {
    var nodes = parentNode ? parentNode["#nodes"] : undefined;
    if (!nodes) {
        return false;
    }
    for (var i = 0; i < nodes.length; i++) {
        if (String(nodes[i]).charAt(0) !== "#") {
            return true;
        }
    }
    return false;
}
