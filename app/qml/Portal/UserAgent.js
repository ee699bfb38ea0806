.pragma library

// The User-Agent text: products "name/version (comment; comment)" joined by
// one space. White space is taken out of names and versions, kept in comments.

function product(name, version, comments) {
    var text = String(name === undefined || name === null ? "" : name).replace(/\s+/g, "");
    if (text === "")
        return "";
    var plainVersion = String(version === undefined || version === null ? "" : version).replace(/\s+/g, "");
    if (plainVersion !== "")
        text += "/" + plainVersion;
    var list = comments || [];
    if (list.length > 0 && list[0]) {
        var kept = [];
        for (var i = 0; i < list.length; i++) {
            if (list[i])
                kept.push(String(list[i]));
        }
        text += " (" + kept.join("; ") + ")";
    }
    return text;
}

// products: a list of [name, version, comments].
function build(products) {
    var texts = [];
    for (var i = 0; i < products.length; i++) {
        var text = product(products[i][0], products[i][1], products[i][2]);
        if (text !== "")
            texts.push(text);
    }
    return texts.join(" ");
}
