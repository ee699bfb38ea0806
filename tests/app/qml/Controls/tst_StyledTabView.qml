import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Window 2.0
import QtTest 1.1
import Terrix.Velkit 1.0

import "../../../../app/qml/Controls"
import "../../../../app/qml/template"
import "../support"
import "../support/Colours.js" as Colours
import "../support/Find.js" as Find

Item {
    id: root

    width: 400
    height: 300

    AppStandIn {
        id: app
    }

    Component {
        id: tabViewComponent

        AppTabView {
            width: 400
            height: 200

            Tab {
                title: "Text"
            }
            Tab {
                title: "Map"
            }
        }
    }

    Component {
        id: crowdedComponent

        StyledTabView {
            width: 300
            height: 200

            Repeater {
                model: 5

                Tab {
                    title: "A rather long tab title " + index
                }
            }
        }
    }

    Component {
        id: indicatorComponent

        ColorBusyIndicator {}
    }

    Component {
        id: appIndicatorComponent

        AppBusyIndicator {}
    }

    TestCase {
        name: "StyledTabView"
        when: windowShown

        property real scaleBefore

        function initTestCase() {
            scaleBefore = Velkit.displayScaleFactor;
            Velkit.displayScaleFactor = 1;
        }

        function cleanupTestCase() {
            Velkit.displayScaleFactor = 0;
        }

        function compareColour(actual, expected) {
            verify(Colours.same(actual, expected), Colours.describe(actual, expected));
        }

        function tabs(view) {
            var found;
            tryVerify(function () {
                found = Find.all(view, "tab");
                return found.length === view.count;
            });
            return found;
        }

        // A tab is its title plus four paddings on each side wide and the
        // title plus 4.5 paddings high; its pill is inset by one padding.
        function test_tabSizeAndColours() {
            var view = createTemporaryObject(tabViewComponent, root);
            compare(view.tabsPadding, 4);
            compare(view.textSize, 13);
            compare(view.tabsAlignment, Qt.AlignHCenter);
            compare(view.fontFamily, app.fontFamily);
            var all = tabs(view);
            for (var i = 0; i < all.length; i++) {
                var tab = all[i];
                var title = findChild(tab, "tabText");
                var pill = findChild(tab, "pill");
                compare(tab.width, Math.round(title.implicitWidth + 32));
                compare(tab.height, Math.round(title.implicitHeight + 18));
                compare(pill.width, tab.width - 8);
                compare(pill.height, tab.height - 8);
                compare(pill.radius, pill.height / 2);
                compare(title.font.bold, true);
                compare(title.font.pointSize, 13);
                compare(title.font.family, app.fontFamily);
                var selected = title.text === "Text";
                compareColour(pill.color, selected ? app.titleBarTextColor : app.titleBarBackgroundColor);
                compareColour(pill.border.color, app.titleBarTextColor);
                compareColour(title.color, selected ? app.titleBarBackgroundColor : app.titleBarTextColor);
            }
            view.currentIndex = 1;
            var mapTitle = Find.all(view, "tabText").filter(function (t) { return t.text === "Map"; })[0];
            compareColour(mapTitle.color, app.titleBarBackgroundColor);
        }

        // Titles that do not fit share the bar evenly and are elided, but a
        // tab never gets narrower than it is high.
        function test_crowdedTabsShareTheBar() {
            var view = createTemporaryObject(crowdedComponent, root);
            var all = tabs(view);
            for (var i = 0; i < all.length; i++) {
                verify(Math.abs(all[i].width - (300 + 4) / 5) <= 0.5, "width " + all[i].width);
                verify(findChild(all[i], "tabText").truncated);
            }
            view.width = 100;
            all = tabs(view);
            for (i = 0; i < all.length; i++)
                compare(all[i].width, all[i].height);
        }

        // 12 mm on any screen; the ring a sixth of the diameter thick and the
        // dot exactly as wide as the ring.
        function test_indicatorGeometry() {
            var indicator = createTemporaryObject(indicatorComponent, root);
            var item = findChild(indicator, "indicatorItem");
            var ring = findChild(indicator, "ring");
            var dot = findChild(indicator, "dot");
            fuzzyCompare(item.implicitWidth, 12 * Screen.logicalPixelDensity, 0.01);
            compare(ring.border.width, ring.width / 6);
            compare(dot.width, ring.border.width);
            compare(dot.radius, dot.width / 2);
            compare(dot.y, 0);
            compare(dot.x + dot.width / 2, ring.width / 2);
            compareColour(dot.color, Qt.darker("#CCC"));
        }

        // Stopping fades the indicator out over 200 ms while it keeps
        // spinning; starting fades it in again.
        function test_indicatorFadesAndKeepsSpinning() {
            var indicator = createTemporaryObject(indicatorComponent, root);
            var item = findChild(indicator, "indicatorItem");
            var gradient = findChild(indicator, "gradient");
            compare(item.opacity, 1);
            indicator.running = false;
            compare(item.opacity, 1);
            tryCompare(item, "opacity", 0, 1000);
            var angle = gradient.rotation;
            tryVerify(function () { return gradient.rotation !== angle; }, 1000, "the indicator stopped spinning");
            indicator.running = true;
            compare(item.opacity, 0);
            tryCompare(item, "opacity", 1, 1000);
        }

        function test_appIndicatorFollowsTitleBarColour() {
            var indicator = createTemporaryObject(appIndicatorComponent, root);
            var dot = findChild(indicator, "dot");
            var gradient = findChild(indicator, "gradient");
            compareColour(indicator.backgroundColor, app.titleBarBackgroundColor);
            app.titleBarBackgroundColor = "#3366cc";
            compareColour(gradient.gradient.stops[0].color, "#3366cc");
            compareColour(gradient.gradient.stops[1].color, Qt.lighter("#3366cc"));
            compareColour(dot.color, Qt.darker("#3366cc"));
            app.titleBarBackgroundColor = "#31872e";
        }
    }
}
