import QtQuick 2.9
import Terrix.Velkit.WebView 1.0

// OAuthSignInView's web view, in a file of its own so that its module (and
// Qt WebEngine under it) is loaded only when a sign-in page shows it.
WebView {
    objectName: "webView"
}
