import QtQuick 2.15
import Terrix.Velkit 1.0

// The portal stand-in (tests/servers/portalserver.py) as the builder's tests
// see it: its addresses, what it recorded and its control end points. Calls
// wait for their reply through testCase.
Item {
    id: standIn

    property var testCase
    readonly property string url: Velkit.environment.value("TF_PORTAL_URL")
    readonly property string httpsUrl: url.replace(/^http:/, "https:")

    Component {
        id: requestComponent

        NetworkRequest {
            responseType: "json"
        }
    }

    // Waits up to timeout ms for a request's reply. The stand-in answers in a
    // few milliseconds, and tryVerify looks only every 50: a test makes dozens
    // of these calls, so this looks every 5. The timeout counts the waits, as
    // tryVerify's does, so a loaded machine only waits longer.
    function waitForReply(request, timeout, what) {
        for (var waited = 0; request.readyState !== NetworkRequest.ReadyStateComplete && waited < timeout; waited += 5)
            testCase.wait(5);
        testCase.verify(request.readyState === NetworkRequest.ReadyStateComplete, what);
    }

    function call(method, path, body) {
        var request = requestComponent.createObject(standIn);
        request.method = method;
        request.url = url + path;
        request.send(body === undefined ? undefined : JSON.stringify(body));
        waitForReply(request, 20000, "stand-in call " + path);
        var reply = request.response;
        request.destroy();
        return reply;
    }

    // The recorded requests whose path contains the fragment, oldest first.
    function requests(fragment) {
        return call("GET", "/_server/requests").filter(function (record) {
            return !fragment || record.path.indexOf(fragment) >= 0;
        });
    }

    function clear() {
        call("DELETE", "/_server/requests");
    }

    function configure(command) {
        return call("POST", "/_server/portal", command);
    }

    function addRoute(route) {
        call("POST", "/_server/routes", route);
    }

    function addItems(command) {
        return call("POST", "/_server/items", command);
    }

    function header(record, name) {
        for (var i = 0; i < record.headers.length; ++i) {
            if (record.headers[i][0].toLowerCase() === name.toLowerCase())
                return record.headers[i][1];
        }
        return undefined;
    }

    function bodyText(record) {
        return record.body ? Qt.atob(record.body) : "";
    }

    // The URL-encoded fields of a recorded request's query and body, in the
    // order they were sent, as [name, value] pairs.
    function fieldList(record) {
        var fields = [];
        [record.query || "", bodyText(record)].forEach(function (text) {
            text.split("&").forEach(function (pair) {
                if (pair === "")
                    return;
                var at = pair.indexOf("=");
                var key = decodeURIComponent((at < 0 ? pair : pair.slice(0, at)).replace(/\+/g, " "));
                fields.push([key, at < 0 ? "" : decodeURIComponent(pair.slice(at + 1).replace(/\+/g, " "))]);
            });
        });
        return fields;
    }

    function form(record) {
        var fields = {};
        fieldList(record).forEach(function (field) { fields[field[0]] = field[1]; });
        return fields;
    }
}
