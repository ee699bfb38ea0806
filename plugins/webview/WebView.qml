import QtWebView 1.1

// Qt WebView's web view, drawn by Qt WebEngine on desktop Linux. The host
// initialises the web engine before it creates its application object.
WebView {
}
