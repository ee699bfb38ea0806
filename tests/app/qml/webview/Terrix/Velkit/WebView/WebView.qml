import QtQuick 2.9

// Test stand-in of the web view: a test sets the address and title a page
// would have and announces a finished load. It has no `loading` property,
// since an item cannot declare both it and loadingChanged(loadRequest).
Item {
    property url url
    property string title
    property int loadProgress: 0

    signal loadingChanged(var loadRequest)

    // What the web view reports when a page has loaded.
    function finishLoad(address, pageTitle) {
        url = address;
        title = pageTitle;
        loadProgress = 100;
        loadingChanged({ url: address, status: 2 });
    }

    // What the web view reports when a page did not load.
    function failLoad(address, errorString) {
        url = address;
        loadProgress = 100;
        loadingChanged({ url: address, status: 3, errorString: errorString });
    }

    property int reloads: 0

    function reload() {
        reloads++;
    }
}
