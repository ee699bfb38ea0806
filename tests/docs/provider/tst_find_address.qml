import QtQuick 2.15
import QtTest 1.15
import QtLocation 5.15

// The address search of docs/map-provider.md (FindAddress.qml, taken from the
// page as it stands by provider_page_examples.py, its service address that of
// the stand-in): the stand-in answers only the page's address, read as
// written, and the list shows the candidate it gives.
Item {
    id: root
    width: 400
    height: 200

    TestCase {
        name: "FindAddress"
        when: windowShown

        Component {
            id: findComponent
            FindAddress {}
        }

        function test_theServiceFindsThePagesAddress() {
            var view = createTemporaryObject(findComponent, root)
            verify(view)
            tryCompare(view.model, "status", GeocodeModel.Ready, 20000)
            compare(view.model.count, 1)
            tryCompare(view, "count", 1)
            compare(view.itemAtIndex(0).text, "12 Alder Pkwy, Tallyton, 10001 at 0.01012, 0.01234")
        }
    }
}
