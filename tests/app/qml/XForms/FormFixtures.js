.pragma library

// The fixture forms of the tests as Form JSON.

function readText(url) {
    var request = new XMLHttpRequest();
    request.open("GET", url, false);
    request.send();
    return request.responseText;
}

function formJson(name) {
    return JSON.parse(readText(Qt.resolvedUrl("data/" + name + ".json")));
}
