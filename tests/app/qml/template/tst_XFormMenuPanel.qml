import QtQuick 2.5
import QtQuick.Controls 1.4
import QtTest 1.1

import "../../../../app/qml/XForms/panels"

Item {
    id: root

    width: 400
    height: 600

    Menu {
        id: menu

        MenuItem {
            id: shown

            text: "Shown"
        }

        MenuItem {
            text: "Hidden"
            visible: false
        }

        MenuItem {
            id: disabled

            text: "Disabled"
            enabled: false
        }

        MenuItem {
            id: checkable

            text: "Checkable"
            checkable: true
        }
    }

    XFormMenuPanel {
        id: panel

        menu: menu
        animationDuration: 10
    }

    SignalSpy {
        id: shownSpy

        target: shown
        signalName: "triggered"
    }

    SignalSpy {
        id: disabledSpy

        target: disabled
        signalName: "triggered"
    }

    SignalSpy {
        id: checkableSpy

        target: checkable
        signalName: "triggered"
    }

    TestCase {
        name: "XFormMenuPanel"
        when: windowShown

        function rows() {
            var list = findChild(panel, "menuListView");
            var found = [];
            for (var i = 0; i < list.count; i++) {
                list.currentIndex = i;
                found.push(list.currentItem);
            }
            return found;
        }

        function showPanel() {
            panel.show();
            tryCompare(panel, "x", root.width - panel.width);
            verify(panel.visible);
        }

        // Only visible items are listed; a click on an enabled one closes
        // the panel and triggers the item, without checking it.
        function test_listsVisibleItemsAndTriggers() {
            showPanel();
            var listed = rows();
            compare(listed.map(function (row) { return row.menuItem.text; }), ["Shown", "Disabled", "Checkable"]);

            mouseClick(listed[1]);
            compare(disabledSpy.count, 0);
            verify(panel.visible);

            mouseClick(listed[2]);
            compare(checkableSpy.count, 1);
            compare(checkable.checked, false);
            tryCompare(panel, "visible", false);

            // An item that becomes visible shows at the next show().
            menu.items[1].visible = true;
            showPanel();
            compare(rows().length, 4);
            mouseClick(rows()[0]);
            compare(shownSpy.count, 1);
            tryCompare(panel, "visible", false);
        }
    }
}
