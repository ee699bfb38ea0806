import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0
import Terrix.Velkit.Runtime 1.0
import Terrix.Velkit.Runtime.Controls 1.0

// The portal item grid over the portal stand-in: its columns, the cards of
// what a query finds, and the information an item's button shows.
Item {
    id: root
    width: 600
    height: 500

TestCase {
    id: testCase
    name: "PortalItemsView"
    when: windowShown

    property string standIn: windowTestTools.environment("TF_PORTAL_URL")

    Component {
        id: viewComponent
        PortalItemsView {
            portal: Portal { url: testCase.standIn }
        }
    }

    SignalSpy { id: clickSpy; signalName: "clicked" }
    SignalSpy { id: signInSpy; signalName: "signInComplete" }

    function searches() {
        var request = new XMLHttpRequest()
        request.open("GET", standIn + "/_server/requests", false)
        request.send()
        var all = JSON.parse(request.responseText)
        var count = 0
        for (var i = 0; i < all.length; ++i) {
            if (/\/sharing\/rest\/search$/.test(all[i].path))
                ++count
        }
        return count
    }

    function clearRequests() {
        var request = new XMLHttpRequest()
        request.open("DELETE", standIn + "/_server/requests", false)
        request.send()
    }

    // A sign-in can show more items: the grid searches again when it ends.
    function test_aSignInSearchesAgain() {
        clearRequests()
        var view = createTemporaryObject(viewComponent, root, { width: 600, height: 500 })
        view.query = "Tree"
        tryCompare(view.gridView, "count", 1, 10000)
        compare(searches(), 1)
        signInSpy.target = view.portal
        signInSpy.clear()
        view.portal.signIn()
        tryCompare(signInSpy, "count", 1, 10000)
        tryVerify(function() { return searches() === 2 }, 10000, "searches " + searches())
        tryCompare(view.gridView, "count", 1, 10000)
    }

    function test_columnsFollowTheWidth_data() {
        return [
            { tag: "600", width: 600, cells: 3 },
            { tag: "100", width: 100, cells: 1 },
            { tag: "0", width: 0, cells: 1 },
            // 500 / 2 = 250 is past 210: one column more, 166 is still wide enough.
            { tag: "500", width: 500, cells: 3 },
            // 1000 / 5 = 200 is within 210 and above 0.75 x 210.
            { tag: "1000", width: 1000, cells: 5 },
        ]
    }

    function test_columnsFollowTheWidth(data) {
        compare(Velkit.displayScaleFactor, 1)
        var view = createTemporaryObject(viewComponent, root)
        compare(view.calcCells(data.width), data.cells)
        view.width = data.width
        compare(view.cells, data.cells)
    }

    function test_aQueryFillsTheGridAndAnItemTellsAboutItself() {
        var view = createTemporaryObject(viewComponent, root, { width: 600, height: 500 })
        verify(view.currentItem === null || view.currentIndex < 0)
        view.query = "Tree"
        tryCompare(view.gridView, "count", 1, 10000)
        compare(view.cellWidth, 200)
        var info = view.searchTask.results[0]
        compare(info.title, "Tree survey")

        clickSpy.target = view
        clickSpy.clear()
        mouseClick(view.gridView, 100, 150)
        compare(clickSpy.count, 1)
        compare(clickSpy.signalArguments[0][0].itemId, "form1")
        compare(view.currentIndex, 0)
        compare(view.currentItem.itemId, "form1")

        var details = view.infoDetails(info).split("\r\n")
        compare(details.length, 4)
        compare(details[0], "Type : " + info.itemType)
        compare(details[1], "Owner : surveyor")
        verify(details[2].indexOf("Created : ") === 0)
        verify(details[3].indexOf("Last Modified : ") === 0)
        view.showInfo(info)
        compare(view.infoDialog.title, "Tree survey")
        compare(view.infoDialog.detailedText, view.infoDetails(info))
        view.infoDialog.close()
    }
}
}
