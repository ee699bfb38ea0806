import QtQuick 2.5
import QtQuick.Controls 1.4
import QtTest 1.1
import Terrix.Velkit 1.0

import "../../../../app/qml/template"
import "../support"

Item {
    id: root

    width: 400
    height: 600

    AppStandIn {
        id: app
    }

    Button {
        id: pageButton

        property int clicks: 0

        x: 5
        y: 5
        text: "Submit"
        onClicked: clicks++
    }

    Flickable {
        id: pageList

        y: 100
        width: 400
        height: 100
        contentHeight: 1000
    }

    BusyPanel {
        id: busyPanel

        visible: false
        text: "Loading Survey"
    }

    TestCase {
        name: "BusyPanel"
        when: windowShown

        function init() {
            busyPanel.visible = false;
            busyPanel.text = "Loading Survey";
            pageButton.clicks = 0;
            pageList.contentY = 0;
        }

        function part(name) {
            var item = findChild(busyPanel, name);
            verify(item, name);
            return item;
        }

        function test_look() {
            busyPanel.visible = true;
            var message = part("message");
            compare(message.text, "Loading Survey");
            compare(message.font.bold, true);
            compare(message.font.pointSize, 20);
            compare(message.font.family, app.fontFamily);
            compare(message.wrapMode, Text.WrapAtWordBoundaryOrAnywhere);
            verify(Qt.colorEqual(busyPanel.color, "#80000000"));
            compare(busyPanel.width, root.width);
            compare(busyPanel.height, root.height);
        }

        // A long message wraps inside the card, which stays 10 x scale
        // taller than the text above and below.
        function test_cardGrowsWithTheMessage() {
            busyPanel.visible = true;
            var card = part("card");
            var message = part("message");
            var height = card.height;
            busyPanel.text = "Loading a survey whose name is far too long for one line: Supercalifragilisticexpialidocious";
            tryVerify(function () { return message.lineCount > 1 && card.height > height; });
            fuzzyCompare(card.y, message.parent.y - 10 * Velkit.displayScaleFactor, 0.5);
            fuzzyCompare(card.height, message.parent.height + 20 * Velkit.displayScaleFactor, 0.5);
        }

        function test_indicatorRunsOnlyWhileShown() {
            var indicator = part("busyIndicator");
            compare(indicator.running, false);
            busyPanel.visible = true;
            compare(indicator.running, true);
            busyPanel.visible = false;
            compare(indicator.running, false);
        }

        // While shown, no click, double click, wheel turn or key reaches the
        // page, so nothing below is triggered a second time.
        function test_swallowsAllInput() {
            pageButton.forceActiveFocus();
            keyClick(Qt.Key_Space);
            compare(pageButton.clicks, 1);

            busyPanel.visible = true;
            mouseClick(pageButton, 10, 10);
            mouseDoubleClickSequence(pageButton, 10, 10);
            keyClick(Qt.Key_Space);
            keyClick(Qt.Key_Return);
            mouseWheel(pageList, 50, 50, 0, -240);
            wait(50);
            compare(pageButton.clicks, 1);
            compare(pageList.contentY, 0);

            // Hidden again, the page takes input and its focus is back.
            busyPanel.visible = false;
            verify(pageButton.activeFocus);
            keyClick(Qt.Key_Space);
            mouseClick(pageButton, 10, 10);
            compare(pageButton.clicks, 3);
        }
    }
}
