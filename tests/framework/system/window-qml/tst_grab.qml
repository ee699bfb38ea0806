import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0

TestCase {
    id: testCase

    name: "VelkitWindowGrab"
    when: windowShown
    width: 200
    height: 100

    Rectangle {
        anchors.fill: parent
        color: "#ff0000"

        Rectangle {
            x: 100
            width: 100
            height: 100
            color: "#0000ff"
        }
    }

    Image {
        id: loaded

        cache: false
    }

    function tempFile(name) {
        return Velkit.standardPaths.writableLocation(StandardPaths.TempLocation) + "/" + Velkit.createId() + name
    }

    function test_grabToFile() {
        var whole = tempFile("whole.png")
        verify(Velkit.grabWindowToFile(whole))
        loaded.source = "file://" + whole
        tryCompare(loaded, "status", Image.Ready)
        compare(loaded.sourceSize.width, 200)
        compare(loaded.sourceSize.height, 100)

        var cropped = tempFile("cropped.png")
        verify(Velkit.grabWindowToFile(cropped, Qt.rect(100, 0, 50, 40)))
        loaded.source = "file://" + cropped
        tryCompare(loaded, "status", Image.Ready)
        compare(loaded.sourceSize.width, 50)
        compare(loaded.sourceSize.height, 40)

        verify(!Velkit.grabWindowToFile("/no/such/folder/x.png"))
    }

    function test_grabToClipboard() {
        verify(Velkit.grabWindowToClipboard(Qt.rect(0, 0, 10, 10)))
    }
}
