import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0
import "data"

// Run with the test server's address in the environment (TF_HTTP_URL) and
// the portal fixtures loaded.
TestCase {
    name: "AppInfoList"

    readonly property string httpUrl: Velkit.environment.value("TF_HTTP_URL")

    Portal { id: portal; url: httpUrl; token: "qml-token"; signedIn: false }

    AppInfoList {
        id: list
        portal: portal
        autoRefresh: false
        // The error lives for the handler only: keep what is needed.
        onError: lastError = error.message
    }
    property string lastError

    SignalSpy { id: complete; target: list; signalName: "refreshComplete" }
    SignalSpy { id: errors; target: list; signalName: "error" }

    function init() {
        complete.clear()
        errors.clear()
    }

    function test_searchThroughTheEnginesNetwork() {
        verify(httpUrl.length > 0)
        portal.signedIn = true
        list.searchQuery = "three"
        list.filter.types = AppInfo.App | AppInfo.Template
        list.refresh(true)
        complete.wait(15000)
        compare(list.isRefreshing, false)
        var ids = []
        for (var i = 0; i < list.apps.length; ++i)
            ids.push(list.apps[i].itemId)
        compare(ids.sort(), ["aaa111", "bbb222", "ccc333", "ddd444"])
        compare(list.tags, ["birds"])
        compare(list.owners, ["ornithologist"])
    }

    function test_errorReachesQml() {
        portal.signedIn = true
        list.searchQuery = "denied"
        list.refresh(true)
        complete.wait(15000)
        compare(errors.count, 1)
        compare(lastError, "Invalid token.")
        compare(list.isRefreshing, false)
    }

    function test_filteredApps() {
        portal.signedIn = true
        list.searchQuery = "single"
        list.refresh(true)
        complete.wait(15000)
        list.filter.text = "#inspection"
        compare(list.filteredApps.length, 1)
        compare(list.filteredApps[0].title, "Inspection")
        list.filter.text = "@nobody"
        compare(list.filteredApps.length, 0)
        list.filter.clear()
    }

    function cleanup() {
        list.filter.clear()
    }
}
