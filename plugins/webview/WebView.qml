import QtWebView 1.1

// The platform's web view (WebEngine on desktop Linux). The program
// initialises the web view before it creates its application object.
WebView {
}
