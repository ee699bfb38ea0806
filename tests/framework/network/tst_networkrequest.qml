import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0

// Run with the test server's addresses in the environment (TF_HTTP_URL).
TestCase {
    name: "NetworkRequest"

    readonly property string httpUrl: Velkit.environment.value("TF_HTTP_URL")

    NetworkRequestHeaders {
        id: stagedHeaders
        userAgent: "Agent/1"
    }

    // Bindings evaluated while the file is created, before its objects are
    // complete.
    QtObject {
        id: duringCreation
        property bool seen: stagedHeaders.containsKey("User-Agent")
        property string agent: stagedHeaders.userAgent
    }

    NetworkRequest {
        id: declared
        headers.userAgent: "Declared/1"
        responseType: "json"
    }

    function send(request, body) {
        request.send(body)
        tryCompare(request, "readyState", NetworkRequest.DONE, 10000)
        compare(request.errorCode, 0, request.errorText)
    }

    function test_enumerations() {
        compare(NetworkRequest.ReadyStateComplete, 4)
        compare(NetworkRequest.DONE, 4)
        compare(NetworkRequest.UNSENT, NetworkRequest.ReadyStateUninitialized)
        compare(NetworkRequest.StatusCodeNotFound, 404)
    }

    NetworkRequest {
        id: capped
        maxResponseSize: 1500
        idleTimeout: 5000
    }

    // The limits are set from QML like any property; an endless reply ends
    // the request with an error at the size limit.
    function test_sizeLimitFromQml() {
        compare(declared.maxResponseSize, 256 * 1024 * 1024)
        compare(declared.idleTimeout, 60000)
        compare(capped.maxResponseSize, 1500)
        capped.open("GET", httpUrl + "/endless?chunk=500")
        capped.send()
        tryCompare(capped, "readyState", NetworkRequest.DONE, 10000)
        compare(capped.errorCode, -1)
        compare(capped.errorText, "Response body exceeds 1500 bytes")
        compare(capped.response, undefined)
    }

    function test_headersStagedUntilCreationCompletes() {
        verify(!duringCreation.seen)
        compare(duringCreation.agent, "Agent/1")
        verify(stagedHeaders.containsKey("User-Agent"))
        compare(stagedHeaders["User-Agent"], "Agent/1")
    }

    function test_scriptObjectIsAForm() {
        verify(httpUrl !== "")
        declared.open("post", httpUrl + "/echo")
        send(declared, { password: "@secret", a: "x y" })
        compare(declared.response.method, "POST")
        compare(declared.response.headers["user-agent"], "Declared/1")
        // A value beginning with "@" is text, never a file.
        compare(declared.response.body, "a=x%20y&password=%40secret")
    }

    BinaryData {
        id: bytes
    }

    // Arrays, array buffers and binary data are sent as they are; a body the
    // request cannot send ends it with an error instead of leaving it waiting.
    function test_bodiesBeyondTextAndForms() {
        declared.open("post", httpUrl + "/echo")
        send(declared, [1, "two"])
        compare(declared.response.body, '[1,"two"]')
        bytes.setStringData("bytes")
        send(declared, bytes)
        compare(declared.response.body, "bytes")
        send(declared, new Uint8Array([104, 105]).buffer)
        compare(declared.response.body, "hi")

        declared.send(new Date(0))
        compare(declared.readyState, NetworkRequest.DONE)
        compare(declared.errorCode, -1)
        verify(declared.errorText.indexOf("Cannot send a body of type") === 0, declared.errorText)
    }

    function test_filePartUploadsAFile() {
        var path = Qt.resolvedUrl("tst_networkrequest.qml").toString().replace("file://", "")
        var request = Qt.createQmlObject("import Terrix.Velkit 1.0; NetworkRequest { responseType: 'json' }", this)
        var part = request.filePart(path, { type: "text/x-qml" })
        compare(part.fileName, "tst_networkrequest.qml")
        compare(part.contentType, "text/x-qml")
        request.open("POST", httpUrl + "/echo")
        send(request, { note: "n", doc: part })
        verify(request.response.headers["content-type"].indexOf("multipart/form-data; boundary=") === 0)
        verify(request.response.body.indexOf('name="doc"; filename="tst_networkrequest.qml"\r\nContent-Type: text/x-qml') > 0)
        verify(request.response.body.indexOf("function test_filePartUploadsAFile") > 0)
        request.destroy()
    }

    // A caller that sets uploadPrefix marks file values by it.
    function test_prefixedValueUploadsAFile() {
        var path = Qt.resolvedUrl("tst_networkrequest.qml").toString().replace("file://", "")
        var request = Qt.createQmlObject("import Terrix.Velkit 1.0; NetworkRequest { responseType: 'json'; uploadPrefix: '@' }", this)
        request.open("POST", httpUrl + "/echo")
        send(request, { note: "n", doc: "@" + path + ";filename=a.qml;type=text/x-qml;size=6" })
        verify(request.response.body.indexOf('name="doc"; filename="a.qml"\r\nContent-Type: text/x-qml\r\n\r\nimport\r\n') > 0)
        request.destroy()
    }

    function test_secondSendWhileRunningIsRefused() {
        declared.open("GET", httpUrl + "/bytes/10?delay=200&chunk=10")
        declared.send()
        declared.send()
        compare(declared.errorText, "UNEXPECTED")
        tryCompare(declared, "readyState", NetworkRequest.DONE, 10000)
        compare(declared.status, 200)
    }
}
