import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0
import Terrix.Velkit.WebView 1.1

// Qt WebView's web view under the framework's module name, drawn by Qt
// WebEngine in a real window, loading pages of the test's own server.
TestCase {
    id: root
    name: "WebView"
    when: windowShown
    width: 400
    height: 300

    readonly property string serverUrl: Velkit.environment.value("TF_HTTP_URL")

    Component {
        id: viewComponent
        WebView {
            property var requests: []
            property bool sawLoading: false
            width: 400
            height: 300
            onLoadingChanged: {
                requests.push({ url: loadRequest.url.toString(), status: loadRequest.status,
                                errorString: loadRequest.errorString });
                if (loading)
                    sawLoading = true;
            }
        }
    }

    function finishedLoad(view) {
        tryVerify(function () {
            return view.requests.some(function (request) {
                return request.status !== WebViewLoadRequest.LoadStartedStatus;
            });
        }, 30000, "a load that ends");
        return view.requests.filter(function (request) {
            return request.status !== WebViewLoadRequest.LoadStartedStatus;
        })[0];
    }

    function test_statusNumbersAreQtWebViews() {
        compare(WebViewLoadRequest.LoadStartedStatus, 0);
        compare(WebViewLoadRequest.LoadStoppedStatus, 1);
        compare(WebViewLoadRequest.LoadSucceededStatus, 2);
        compare(WebViewLoadRequest.LoadFailedStatus, 3);
    }

    function test_loadRequestIsNotCreatable() {
        try {
            Qt.createQmlObject("import Terrix.Velkit.WebView 1.1; WebViewLoadRequest {}", root);
            fail("a load request was created");
        } catch (error) {
            verify(error.qmlErrors[0].message.indexOf("Cannot create separate instance of WebViewLoadRequest") >= 0,
                   error.qmlErrors[0].message);
        }
    }

    function test_loadRequestIsNamedFromVersion11Only_data() {
        return [
            { tag: "1.0", version: "1.0", kind: "undefined" },
            { tag: "1.1", version: "1.1", kind: "object" },
        ];
    }

    function test_loadRequestIsNamedFromVersion11Only(data) {
        const probe = Qt.createQmlObject("import QtQml 2.15; import Terrix.Velkit.WebView " + data.version
                                         + "; QtObject { readonly property string kind: typeof WebViewLoadRequest }", root);
        compare(probe.kind, data.kind);
        probe.destroy();
        // The web view itself is there at either version.
        const view = Qt.createQmlObject("import Terrix.Velkit.WebView " + data.version + "; WebView {}", root);
        verify(view.hasOwnProperty("loadProgress"));
        view.destroy();
    }

    function test_loadsLoopbackPage() {
        verify(serverUrl.length > 0, "TF_HTTP_URL");
        const page = serverUrl + "/page";
        const view = createTemporaryObject(viewComponent, root, { url: page });
        const request = finishedLoad(view);
        compare(request.status, WebViewLoadRequest.LoadSucceededStatus);
        compare(request.url, page);
        compare(request.errorString, "");
        compare(view.requests[0].status, WebViewLoadRequest.LoadStartedStatus);
        verify(view.sawLoading);
        tryCompare(view, "title", "Loopback page", 10000);
        compare(view.loading, false);
        compare(view.loadProgress, 100);
        compare(view.url.toString(), page);
    }

    function test_unreachableAddressFails() {
        // The server listens on 127.0.0.1 only; the same port on another
        // loopback address refuses the connection.
        const address = serverUrl.replace("127.0.0.1", "127.0.0.2") + "/page";
        const view = createTemporaryObject(viewComponent, root, { url: address });
        const request = finishedLoad(view);
        compare(request.status, WebViewLoadRequest.LoadFailedStatus);
        compare(request.url, address);
        verify(request.errorString.length > 0);
        compare(view.loading, false);
    }
}
