import QtQuick 2.15
import QtQuick.Controls 1.4
import QtTest 1.15
import Terrix.Loomcraft 1.0
import Terrix.Loomcraft.Private 1.0

import "../../../builder/imports/Terrix/Loomcraft/Private/TabWidth.js" as TabWidth

// The styled tab view's sizing rule with plain data, and its tabs as drawn:
// disabled ones hidden unless hideDisabled is false.
TestCase {
    id: testCase

    name: "StyledTabView"
    width: 600
    height: 200
    visible: true
    when: windowShown

    Component {
        id: viewComponent

        StyledTabView {
            anchors.fill: parent

            Tab { title: "First" }
            Tab { title: "Second"; enabled: false }
            Tab { title: "Third" }
        }
    }

    function test_tabWidths_data() {
        return [
            { tag: "selected", args: [true, true, 50, 4, 20, 200], width: 70 },
            { tag: "unselected gets one unit more", args: [true, false, 50, 4, 20, 200], width: 74 },
            { tag: "capped at the share", args: [true, false, 500, 4, 20, 180.4], width: 180 },
            { tag: "never narrower than high", args: [true, true, 2, 4, 30, 200], width: 30 },
            { tag: "rounded", args: [true, true, 50.6, 4, 20, 200], width: 71 },
            { tag: "hidden", args: [false, true, 50, 4, 20, 200], width: 0 },
            { tag: "no tabs: share 0, the minimum", args: [true, true, 50, 4, 20, TabWidth.maxTabWidth(600, 0, 0)],
              width: 20 }
        ];
    }

    function test_tabWidths(data) {
        compare(TabWidth.tabWidth.apply(null, data.args), data.width);
    }

    function test_shares() {
        compare(TabWidth.maxTabWidth(600, 0, 3), 200);
        compare(TabWidth.maxTabWidth(600, 6, 3), 204);
        compare(TabWidth.maxTabWidth(600, 6, 0), 0);
        compare(TabWidth.tabHeight(16.4, 4), 32);
        compare(TabWidth.tabVisible(true, false), false);
        compare(TabWidth.tabVisible(false, false), true);
        compare(TabWidth.tabVisible(true, true), true);
    }

    function visibleTitles(view) {
        var titles = [];
        var stack = [view];
        while (stack.length > 0) {
            var item = stack.pop();
            if (item.objectName === "styledTab" && item.visible)
                titles.push(findChild(item, "tabText").text);
            for (var i = item.children.length - 1; i >= 0; --i)
                stack.push(item.children[i]);
        }
        return titles.sort();
    }

    function test_disabledTabsHidden() {
        var view = createTemporaryObject(viewComponent, testCase);
        waitForRendering(view);
        compare(visibleTitles(view), ["First", "Third"]);
        view.hideDisabled = false;
        waitForRendering(view);
        compare(visibleTitles(view), ["First", "Second", "Third"]);
    }
}
