import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// Portal values as a QML document builds them for a request: parameters
// bound to the page, an item described for upload, live item views and the
// enumerations of Enums.
TestCase {
    id: testCase
    name: "QmlPortalValues"

    property int page: 2

    PortalSearchParameters {
        id: search
        query: "owner:surveyor"
        limit: 25
        start: (testCase.page - 1) * limit + 1
    }

    PortalItemInfo {
        id: upload
        title: "Roads"
        itemType: Enums.PortalItemTypeCSV
        tags: ["roads", "survey"]
        access: Enums.PortalAccessPrivate
        fileContentText: "a,b\n1,2\n"
    }

    Component { id: spyComponent; SignalSpy {} }

    function spyOn(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }

    function test_bindingsWriteTheRequestFields() {
        compare(search.json, { q: "owner:surveyor", num: 25, start: 26 })
        page = 3
        compare(search.start, 51)
        compare(search.json.start, 51)
    }

    function test_anItemDescribedInQml() {
        compare(upload.json.type, "CSV")
        compare(upload.json.access, "private")
        compare(upload.json.tags, ["roads", "survey"])
        compare(upload.json.file, undefined)
        compare(upload.fileContentText, "a,b\n1,2\n")
        compare(upload.size, -1)
        compare(upload.commentsEnabled, true)
        compare(upload.created.getTime(), 0)
        upload.size = 5368709120
        compare(upload.size, 5368709120)
    }

    function test_itemViewsReadAndWriteTheirEntry() {
        var share = createTemporaryQmlObject("import Terrix.Velkit.Runtime 1.0; PortalShareItemParameters {}", testCase)
        var groupsChanged = spyOn(share, "groupsChanged")
        var view = share.item("groups")
        verify(view.isEmpty)
        view.json = {}
        share.groups = ["g1"]
        compare(groupsChanged.count, 1)
        verify(!view.isEmpty)
        view.clear()
        // The key stays, its value empty (a null entry reaches scripts as
        // undefined).
        verify(share.json.hasOwnProperty("groups"))
        compare(share.json.groups, undefined)
        compare(groupsChanged.count, 1)
    }

    function test_uncreatableInformationTypes() {
        var failed = false
        try {
            Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; PortalInfo {}", testCase)
        } catch (e) {
            failed = true
            verify(e.message.indexOf("The Terrix type PortalInfo is not creatable") >= 0, e.message)
        }
        verify(failed)
    }
}
