import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0
import Terrix.Loomcraft 1.0
import Terrix.Loomcraft.Private 1.0

// PortalRequest against the stand-in: the fields it adds to the caller's
// form, the one signal of each completion, downloads to a file (one that
// holds a portal error reply is removed and fails), and logs without tokens.
TestCase {
    id: testCase

    name: "PortalRequest"

    PortalStandIn {
        id: standIn

        testCase: testCase
    }

    QtObject {
        id: signedIn

        property string token: "tok-signed-in-0123456789"
        property string userAgent: "LoomcraftTest/2.0"
        property bool ignoreSslErrors: false
    }

    QtObject {
        id: signedOut

        property string token: ""
        property string userAgent: "LoomcraftTest/2.0"
        property bool ignoreSslErrors: false
    }

    Component {
        id: requestComponent

        PortalRequest {
            property var outcomes: []

            onSuccess: outcomes.push({ "signal": "success" })
            onFailed: outcomes.push({ "signal": "failed", "error": error })
        }
    }

    function makeRequest(portal, properties) {
        var request = createTemporaryObject(requestComponent, testCase, properties || {});
        request.portal = portal;
        return request;
    }

    // Sends and waits for the completion; the outcomes it reported.
    function run(request, address, form) {
        request.url = address;
        request.sendRequest(form || {});
        tryVerify(function () { return request.readyState === NetworkRequest.ReadyStateComplete; }, 20000);
        return request.outcomes;
    }

    function messagesWith(text) {
        return consoleLog.messages.filter(function (line) { return line.indexOf(text) >= 0; });
    }

    function test_fieldsAddedToTheCallersForm_data() {
        return [
            { tag: "json, signed in", portal: signedIn, type: "json",
              fields: [["f", "pjson"], ["name", "x"], ["token", "tok-signed-in-0123456789"]] },
            { tag: "json, signed out", portal: signedOut, type: "json",
              fields: [["f", "pjson"], ["name", "x"], ["token", ""]] },
            { tag: "zip", portal: signedIn, type: "zip", fields: [["name", "x"], ["token", "tok-signed-in-0123456789"]] },
            { tag: "JSON in capitals is no json", portal: signedOut, type: "JSON", fields: [["name", "x"], ["token", ""]] }
        ];
    }

    function test_fieldsAddedToTheCallersForm(data) {
        var request = makeRequest(data.portal, { responseType: data.type });
        standIn.clear();
        var form = { "name": "x" };
        run(request, standIn.httpsUrl + "/echo", form);
        compare(form.token, data.portal.token);
        compare(form.f, data.type === "json" ? "pjson" : undefined);
        var record = standIn.requests("/echo")[0];
        compare(record.method, "POST");
        compare(standIn.fieldList(record), data.fields);
        compare(standIn.header(record, "User-Agent"), "LoomcraftTest/2.0");
    }

    function test_completions_data() {
        return [
            { tag: "200", route: { "json": { "id": "x" } }, signal: "success" },
            { tag: "200, error null", route: { "json": { "error": null } }, signal: "success" },
            { tag: "200, error false", route: { "json": { "error": false } }, signal: "success" },
            { tag: "200, error object", route: { "json": { "error": { "code": 400, "message": "Bad" } } },
              signal: "failed", error: { "code": 400, "message": "Bad" } },
            { tag: "200, error text", route: { "json": { "error": "invalid_request" } },
              signal: "failed", error: "invalid_request" },
            { tag: "201", route: { "status": 201, "json": {} }, signal: "failed",
              error: { "code": 201, "message": "201 Created" } },
            { tag: "204", route: { "status": 204, "body": "" }, signal: "failed",
              error: { "code": 204, "message": "204 No Content" } },
            { tag: "500 with an error body", route: { "status": 500, "json": { "error": { "code": 1 } } },
              signal: "failed", error: { "code": 500, "message": "500 Internal Server Error" } }
        ];
    }

    function test_completions(data) {
        var route = data.route;
        route.method = "POST";
        route.path = "/completions/" + data.tag.replace(/[ ,]+/g, "-");
        if (route.status === undefined)
            route.status = 200;
        standIn.addRoute(route);
        var outcomes = run(makeRequest(signedIn), standIn.httpsUrl + route.path);
        compare(outcomes.length, 1, JSON.stringify(outcomes));
        compare(outcomes[0].signal, data.signal);
        if (data.error !== undefined)
            compare(outcomes[0].error, data.error);
    }

    function test_noReplyAtAll() {
        // Nothing listens on port 9 of this machine.
        var outcomes = run(makeRequest(signedIn), "http://127.0.0.1:9/sharing/rest/portals/self");
        compare(outcomes.length, 1);
        compare(outcomes[0], { "signal": "failed", "error": { "code": 0, "message": "" } });
    }

    function test_downloads_data() {
        return [
            { tag: "data", body: "PK\u0003\u0004 not json", signal: "success", kept: true },
            { tag: "a large JSON object", body: JSON.stringify({ "error": "x", "pad": "p".repeat(70000) }),
              signal: "success", kept: true },
            { tag: "a portal error", body: JSON.stringify({ "error": { "code": 403, "message": "No access" } }),
              signal: "failed", error: { "code": 403, "message": "No access" }, kept: false },
            { tag: "JSON without error", body: "{\"ok\": true}", signal: "success", kept: true }
        ];
    }

    function test_downloads(data) {
        var path = "/downloads/" + data.tag.replace(/ /g, "-");
        standIn.addRoute({ "method": "POST", "path": path, "status": 200, "body": data.body });
        var file = Velkit.temporaryFolder.filePath("download-" + data.tag.replace(/ /g, "-") + ".bin");
        var request = makeRequest(signedIn, { responseType: "zip", responsePath: file });
        var outcomes = run(request, standIn.httpsUrl + path);
        compare(outcomes.length, 1);
        compare(outcomes[0].signal, data.signal);
        if (data.error !== undefined)
            compare(outcomes[0].error, data.error);
        compare(Velkit.fileInfo(file).exists, data.kept);
    }

    function test_logsShowNoToken() {
        var request = makeRequest(signedIn, { trace: true });
        consoleLog.clear();
        run(request, standIn.httpsUrl + "/status/404?token=" + signedIn.token + "&x=1");
        var traced = messagesWith("formData:");
        compare(traced.length, 1);
        verify(traced[0].indexOf("\"token\": \"(not shown)\"") > 0, traced[0]);
        var failed = messagesWith("PortalRequest failed: url");
        compare(failed.length, 1);
        verify(failed[0].indexOf("token=(not shown)&x=1") > 0, failed[0]);
        compare(messagesWith("PortalRequest status: 404").length, 1);
        var errorLines = messagesWith("portalRequest:");
        compare(errorLines.length, 1);
        verify(errorLines[0].indexOf("token=(not shown)") > 0, errorLines[0]);
        // The component's own lines; the framework's request logs its
        // transfers in its own category.
        consoleLog.messages.filter(function (line) { return line.indexOf("NetworkRequest::") < 0; }).forEach(
            function (line) { verify(line.indexOf(signedIn.token) < 0, line); });
    }

    function test_secondSendWhileBusyIsRefused() {
        var request = makeRequest(signedIn);
        request.url = standIn.httpsUrl + "/bytes/1000?delay=300&chunk=100";
        request.sendRequest({});
        request.sendRequest({});
        compare(request.errorText, "UNEXPECTED");
        tryVerify(function () { return request.readyState === NetworkRequest.ReadyStateComplete; }, 20000);
        compare(request.outcomes.length, 1);
    }

    function test_withoutPortalNothingIsSent() {
        var request = makeRequest(null);
        request.url = standIn.httpsUrl + "/echo";
        standIn.clear();
        var thrown = false;
        try {
            request.sendRequest({});
        } catch (e) {
            thrown = true;
        }
        verify(thrown);
        compare(request.readyState, NetworkRequest.ReadyStateInitialized);
        compare(standIn.requests("/echo").length, 0);
    }
}
