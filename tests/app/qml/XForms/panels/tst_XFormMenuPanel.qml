import QtQuick 2.15
import QtQuick.Controls 1.4
import QtTest 1.15
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms/panels"
import "../../../../../app/qml/XForms/widgets"
import "../../support/Find.js" as Find

// The sliding action menu of the form's pages and the header button that
// opens it: sizes, timings, the rows it lists and the input it takes.
Item {
    id: root

    width: 400
    height: 600

    // The form style the menu button reads.
    QtObject {
        id: xform

        property XFormStyle style: XFormStyle {}
    }

    MouseArea {
        id: page

        property int wheels: 0

        anchors.fill: parent
        onWheel: wheels++
    }

    Menu {
        id: menu

        MenuItem {
            id: plain

            text: "Plain"
        }

        MenuItem {
            id: checkedItem

            property bool hideCheck: false

            text: "Checked"
            checkable: true
            checked: true
        }

        MenuItem {
            id: favourite

            property bool hideCheck: true

            text: "Favourite"
            checkable: true
        }

        MenuItem {
            id: hidden

            text: "Hidden"
            visible: false
        }

        MenuItem {
            id: picture

            property bool noColorOverlay: true

            text: "Picture"
            iconSource: "../../../../../app/qml/XForms/images/check.png"
        }

        MenuItem {
            id: glyph

            text: "Glyph"
            iconSource: "../../../../../app/qml/XForms/images/check.png"
            enabled: false
        }
    }

    SignalSpy {
        id: glyphSpy

        target: glyph
        signalName: "triggered"
    }

    SignalSpy {
        id: checkedSpy

        target: checkedItem
        signalName: "triggered"
    }

    XFormMenuPanel {
        id: panel

        menu: menu
    }

    XFormMenuButton {
        id: menuButton

        menuPanel: panel
    }

    XFormMenuButton {
        id: loneButton

        x: 100
    }

    TestCase {
        name: "XFormMenuPanel"
        when: windowShown

        property int defaultDuration

        function initTestCase() {
            defaultDuration = panel.animationDuration;
        }

        function cleanup() {
            panel.animationDuration = defaultDuration;
        }

        function rows() {
            var list = Find.all(panel, "menuListView")[0];
            var found = [];
            for (var i = 0; i < list.count; i++) {
                list.currentIndex = i;
                found.push(list.currentItem);
            }
            return found;
        }

        function close() {
            panel.hide();
            tryCompare(panel, "visible", false);
            panel.title = "";
            panel.autoHide = false;
        }

        function test_defaults() {
            var scale = Velkit.displayScaleFactor;
            compare(panel.width, 220 * scale);
            // An int: the scaled height is cut to whole pixels.
            compare(panel.titleBarHeight, Math.floor(40 * scale));
            compare(panel.animationDuration, 250);
            compare(panel.autoHideTimeout, 3000);
            compare(panel.autoHide, false);
            compare(panel.x, root.width);
            compare(panel.visible, false);
            verify(Qt.colorEqual(panel.highlightTextColor, panel.backgroundColor));
            verify(Qt.colorEqual(panel.highlightBackgroundColor, panel.textColor));
        }

        // The menu button opens its panel; the slide takes the animation's
        // time (slowed down so that a busy machine still catches it moving);
        // the check cells follow the items.
        function test_showAndRows() {
            panel.animationDuration = 1000;
            mouseClick(menuButton);
            verify(panel.visible);
            verify(panel.x > root.width - panel.width);
            tryVerify(function () { return panel.x < root.width; }, 1000, "the panel does not move");
            verify(panel.x > root.width - panel.width, "the slide ended at once");
            tryCompare(panel, "x", root.width - panel.width, 3000);
            compare(panel.y, 0);

            var listed = rows();
            compare(listed.map(function (row) { return row.menuItem.text; }),
                    ["Plain", "Checked", "Favourite", "Picture", "Glyph"]);
            // One cell for the check of a checkable item without hideCheck.
            var cells = listed.map(function (row) { return row.children[0].children[0].visible; });
            compare(cells, [false, true, false, false, false]);
            // Icons take the text colour unless the item keeps their own.
            var overlays = listed.map(function (row) {
                var iconCell = row.children[0].children[1];
                return iconCell.visible && iconCell.children[1].visible;
            });
            compare(overlays, [false, false, false, false, true]);

            // A wheel turn over the shade does not reach the page.
            page.wheels = 0;
            mouseWheel(root, 10, root.height - 10, 0, -120);
            compare(page.wheels, 0);

            // A click on the shade closes the panel.
            mouseClick(root, 10, root.height - 10);
            tryCompare(panel, "visible", false, 5000);
            compare(panel.x, root.width);
        }

        // A click on a disabled row is ignored; one on an enabled row closes
        // the panel and triggers the item without checking it. Items added
        // while the panel is open, or made visible, show at the next show().
        function test_clicksAndLateItems() {
            panel.show();
            tryCompare(panel, "x", root.width - panel.width, 1000);
            var added = menu.addItem("Late");
            compare(rows().length, 5);

            mouseClick(rows()[4]);
            compare(glyphSpy.count, 0);
            verify(panel.visible);

            checkedSpy.clear();
            mouseClick(rows()[1]);
            compare(checkedSpy.count, 1);
            compare(checkedItem.checked, true);
            tryCompare(panel, "visible", false, 1000);

            panel.show();
            tryCompare(panel, "x", root.width - panel.width, 1000);
            compare(rows().length, 6);
            close();
            menu.removeItem(added);

            // So does an item that becomes visible.
            hidden.visible = true;
            panel.show();
            tryCompare(panel, "x", root.width - panel.width, 1000);
            compare(rows().map(function (row) { return row.menuItem.text; }),
                    ["Plain", "Checked", "Favourite", "Hidden", "Picture", "Glyph"]);
            close();
            hidden.visible = false;
        }

        function test_titleMovesThePanelDown() {
            panel.title = "Map Types";
            panel.show();
            tryCompare(panel, "x", root.width - panel.width, 1000);
            compare(panel.y, panel.titleBarHeight);
            close();
        }

        // A show() while the panel still slides out ends shown.
        function test_showWhileHiding() {
            panel.show();
            tryCompare(panel, "x", root.width - panel.width, 1000);
            panel.hide();
            tryVerify(function () { return panel.x > root.width - panel.width; }, 1000, "the slide out has not begun");
            panel.show();
            tryCompare(panel, "x", root.width - panel.width, 1000);
            wait(300);
            verify(panel.visible);
            close();
        }

        // With auto-hide the panel closes by itself after the time-out.
        function test_autoHide() {
            panel.autoHide = true;
            panel.autoHideTimeout = 200;
            panel.show();
            tryCompare(panel, "x", root.width - panel.width, 1000);
            verify(panel.visible);
            tryCompare(panel, "visible", false, 2000);
            panel.autoHideTimeout = 3000;
            close();
        }

        function test_buttonWithoutPanel() {
            mouseClick(loneButton);
            wait(50);
            compare(panel.visible, false);
        }
    }
}
