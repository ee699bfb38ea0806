import QtQuick 2.9
import Terrix.Velkit 1.0

// The portal stand-in (tests/servers/portalserver.py) as the tests see it:
// its addresses, what it received, and its control end points. Calls wait
// for the reply through the test case given in testCase.
Item {
    id: standIn

    property var testCase
    readonly property string url: Velkit.environment.value("TF_PORTAL_URL")
    readonly property string httpsUrl: url.replace(/^http:/, "https:")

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
        if (body === undefined)
            request.send();
        else
            request.send(typeof body === "string" ? body : JSON.stringify(body));
        waitForReply(request, 10000, "stand-in call " + path);
        var reply = request.responseType === "json" ? request.response : request.responseText;
        var text = request.responseText;
        request.destroy();
        return { response: reply, text: text };
    }

    // The requests received (control calls left out), those on paths that
    // contain the fragment when one is given.
    function requests(fragment) {
        var all = call("GET", "/_server/requests").response;
        return all.filter(function (record) {
            return !fragment || record.path.indexOf(fragment) >= 0;
        });
    }

    function lastRequest(fragment) {
        var found = requests(fragment);
        return found.length > 0 ? found[found.length - 1] : null;
    }

    function requestAt(path) {
        var found = requests(path).filter(function (record) {
            return record.path === path;
        });
        return found.length > 0 ? found[found.length - 1] : null;
    }

    function clear() {
        call("DELETE", "/_server/requests");
    }

    function configure(command) {
        return call("POST", "/_server/portal", command).response;
    }

    function addRoute(route) {
        call("POST", "/_server/routes", route);
    }

    // The form fields of a recorded request: its query and a URL-encoded body.
    function form(record) {
        var fields = {};
        var texts = [record.query || ""];
        if (record.body)
            texts.push(Qt.atob(record.body));
        texts.forEach(function (text) {
            text.split("&").forEach(function (pair) {
                if (pair === "")
                    return;
                var at = pair.indexOf("=");
                var key = decodeURIComponent((at < 0 ? pair : pair.slice(0, at)).replace(/\+/g, " "));
                fields[key] = at < 0 ? "" : decodeURIComponent(pair.slice(at + 1).replace(/\+/g, " "));
            });
        });
        return fields;
    }

    // The object as JSON text with its keys sorted, to compare forms whatever
    // the order of their fields.
    function sorted(object) {
        var copy = {};
        Object.keys(object).sort().forEach(function (key) {
            copy[key] = object[key];
        });
        return JSON.stringify(copy);
    }

    function header(record, name) {
        for (var i = 0; i < record.headers.length; i++) {
            if (record.headers[i][0].toLowerCase() === name.toLowerCase())
                return record.headers[i][1];
        }
        return undefined;
    }

    // What a user's browser does on the portal's OAuth2 page: posts the form
    // and reads the result page's title.
    function authorize(prefix, clientId, username, password, cancel) {
        var fields = {
            client_id: clientId,
            redirect_uri: "urn:ietf:wg:oauth:2.0:oob",
            username: username,
            password: password
        };
        if (cancel)
            fields.cancel = "";
        var request = requestComponent.createObject(standIn);
        request.method = "POST";
        request.responseType = "text";
        request.url = httpsUrl + prefix + "/sharing/rest/oauth2/authorize/";
        request.send(fields);
        waitForReply(request, 10000, "authorize");
        var title = /<title>([^<]*)<\/title>/.exec(request.responseText);
        request.destroy();
        return title ? title[1] : "";
    }

    function authorizationCode(prefix, clientId, username, password) {
        var title = authorize(prefix, clientId, username, password, false);
        var match = /^SUCCESS code=(.*)$/.exec(title);
        return match ? match[1] : "";
    }

    Component {
        id: requestComponent

        NetworkRequest {
            responseType: "json"
        }
    }
}
