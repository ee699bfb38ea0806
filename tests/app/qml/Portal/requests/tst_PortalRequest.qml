import QtQuick 2.9
import QtTest 1.2
import Terrix.Velkit 1.0
import Tallyform.TestSupport 1.0

import "../../../../../app/qml/Portal"
import ".."

// PortalRequest on the wire: the form fields it adds, the referer and user
// agent, and which replies are a success.
TestCase {
    id: testCase

    property var portal
    property var request

    function init() {
        standIn.clear();
        TestLog.clear();
        portal = createTemporaryObject(portalComponent, testCase);
        portal.portalUrl = standIn.url;
        request = createTemporaryObject(requestComponent, testCase, { portal: portal });
        successSpy.target = request;
        successSpy.clear();
        failedSpy.target = request;
        failedSpy.clear();
    }

    function send(path, formData) {
        request.url = standIn.url + path;
        request.sendRequest(formData);
        tryVerify(function () {
            return successSpy.count + failedSpy.count > 0;
        }, 10000, "request ends");
        return standIn.lastRequest(path.split("?")[0]);
    }

    function test_fields_data() {
        return [
            { tag: "no data, no token", token: "", responseType: "json", formData: undefined,
              expected: { token: "", f: "pjson" } },
            { tag: "token", token: "tok-1", responseType: "json", formData: { q: "x" },
              expected: { q: "x", token: "tok-1", f: "pjson" } },
            { tag: "zip", token: "tok-1", responseType: "zip", formData: {}, expected: { token: "tok-1" } },
            { tag: "text", token: "", responseType: "text", formData: null, expected: { token: "" } }
        ];
    }

    function test_fields(data) {
        portal.token = data.token;
        request.responseType = data.responseType;
        var record = send("/echo", data.formData);
        compare(record.method, "POST");
        compare(standIn.sorted(standIn.form(record)), standIn.sorted(data.expected));
        compare(standIn.header(record, "User-Agent"), portal.userAgent);
        compare(standIn.header(record, "Referer"), standIn.url);
    }

    // The token goes only to the portal's own host and port.
    function test_tokenOnlyToPortal() {
        portal.token = "tok-private";
        portal.owningSystemUrl = "https://127.0.0.2:9";
        var port = /:(\d+)$/.exec(standIn.url)[1];
        request.url = "http://localhost:" + port + "/echo";
        request.sendRequest({});
        tryVerify(function () {
            return successSpy.count + failedSpy.count > 0;
        }, 10000);
        compare(standIn.sorted(standIn.form(standIn.lastRequest("/echo"))), standIn.sorted({ f: "pjson" }));
        compare(request.carriesToken("https://127.0.0.2:9/x"), true);
        compare(request.carriesToken(standIn.httpsUrl + "/x"), true);
    }

    // A portal added as https: the same host and port over plain http gets no
    // token.
    function test_noTokenInClearBesideHttpsPortal() {
        portal.portalUrl = standIn.httpsUrl + "/terrix";
        portal.token = "tok-private";
        send("/echo", { q: "x" });
        compare(standIn.sorted(standIn.form(standIn.lastRequest("/echo"))), standIn.sorted({ q: "x", f: "pjson" }));
        request.url = standIn.httpsUrl + "/echo";
        request.sendRequest({});
        tryVerify(function () {
            return successSpy.count + failedSpy.count > 1;
        }, 10000);
        compare(standIn.form(standIn.lastRequest("/echo")).token, "tok-private");
    }

    // A reply trickled a byte at a time ends with the timeout error by the
    // request's deadline, and one past a size cap with its error: neither is
    // taken for a success.
    function test_brokenOffReplyFails_data() {
        return [
            { tag: "deadline", path: "/bytes/100000?chunk=1&delay=200", deadline: 1000, code: 4,
              message: "The transfer took longer than 1000 ms" },
            { tag: "size cap", path: "/bytes/100000", maxResponseSize: 1000, code: -1,
              message: "Response body exceeds 1000 bytes" }
        ];
    }

    function test_brokenOffReplyFails(data) {
        if (data.deadline)
            request.deadline = data.deadline;
        if (data.maxResponseSize)
            request.maxResponseSize = data.maxResponseSize;
        request.responseType = "text";
        send(data.path);
        compare(successSpy.count, 0);
        compare(failedSpy.count, 1);
        compare(failedSpy.signalArguments[0][0].code, data.code);
        compare(failedSpy.signalArguments[0][0].message, data.message);
    }

    function test_refererFrozen() {
        portal.portalUrl = standIn.url + "/first";
        var frozen = createTemporaryObject(requestComponent, testCase, { portal: portal });
        portal.portalUrl = standIn.url;
        frozen.url = standIn.url + "/echo";
        frozen.sendRequest();
        tryCompare(frozen, "readyState", NetworkRequest.ReadyStateComplete);
        compare(standIn.header(standIn.lastRequest("/echo"), "Referer"), standIn.url + "/first");
    }

    function test_outcome_data() {
        return [
            { tag: "200", path: "/echo", success: true },
            { tag: "201", path: "/status/201", success: false, code: 201 },
            { tag: "204", path: "/status/204", success: false, code: 204 },
            { tag: "304", path: "/status/304", success: false, code: 304 },
            { tag: "500", path: "/status/500", success: false, code: 500 },
            { tag: "200 with error", path: "/sharing/rest/content/items/missing", success: false, code: 400,
              message: "Item does not exist or is inaccessible." }
        ];
    }

    function test_outcome(data) {
        send(data.path);
        compare(successSpy.count, data.success ? 1 : 0);
        compare(failedSpy.count, data.success ? 0 : 1);
        if (data.success)
            return;
        var error = failedSpy.signalArguments[0][0];
        compare(error.code, data.code);
        if (data.message)
            compare(error.message, data.message);
        else
            compare(error.message, request.statusText);
    }

    function test_downloadOutcome_data() {
        return [
            { tag: "file", path: "/sharing/rest/content/items/form1/data", success: true },
            { tag: "JSON error", path: "/sharing/rest/content/items/form2/data", success: false }
        ];
    }

    function test_downloadOutcome(data) {
        var path = Velkit.temporaryFolder.filePath("portal-request-" + data.tag.replace(/ /g, "") + ".bin");
        Velkit.fileInfo(path).folder.removeFile(Velkit.fileInfo(path).fileName);
        request.responseType = "zip";
        request.responsePath = path;
        send(data.path);
        compare(successSpy.count, data.success ? 1 : 0);
        compare(Velkit.fileInfo(path).exists, data.success);
        if (!data.success)
            compare(failedSpy.signalArguments[0][0].code, 400);
    }

    // Traced under the records category, which the test's run turns on.
    function test_traceHidesToken() {
        portal.token = "tok-traced-secret";
        request.trace = true;
        send("/echo", { q: "visible" });
        verify(TestLog.contains("visible"));
        verify(!TestLog.contains("tok-traced-secret"));
    }

    name: "PortalRequest"

    StandIn {
        id: standIn

        testCase: testCase
    }

    Component {
        id: portalComponent

        Portal {}
    }

    Component {
        id: requestComponent

        PortalRequest {}
    }

    SignalSpy {
        id: successSpy

        signalName: "success"
    }

    SignalSpy {
        id: failedSpy

        signalName: "failed"
    }
}
