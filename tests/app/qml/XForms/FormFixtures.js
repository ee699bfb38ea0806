.pragma library
.import Terrix.Velkit 1.0 as VelkitModule

// The fixture forms of the tests, read from data/ and converted to the Form
// JSON by the framework's XML-to-JSON conversion, as the form view does.

function readText(url) {
    var request = new XMLHttpRequest();
    request.open("GET", url, false);
    request.send();
    return request.responseText;
}

function formJson(name) {
    return VelkitModule.Velkit.xmlToJson(readText(Qt.resolvedUrl("data/" + name + ".xml")));
}
