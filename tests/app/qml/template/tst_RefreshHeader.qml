import QtQuick 2.5
import QtTest 1.1
import Terrix.Velkit 1.0

import "../../../../app/qml/template"
import "../support"

Item {
    id: root

    width: 300
    height: 400

    AppStandIn {
        id: app
    }

    Component {
        id: viewComponent

        ListView {
            property alias header: refreshHeader

            width: 300
            height: 400
            model: 30
            delegate: Text {
                text: "Survey " + index
                height: 30
            }

            RefreshHeader {
                id: refreshHeader
            }
        }
    }

    SignalSpy {
        id: refreshSpy

        signalName: "refresh"
    }

    TestCase {
        name: "RefreshHeader"
        when: windowShown

        property real row: 40 * Velkit.displayScaleFactor

        function makeView() {
            var view = createTemporaryObject(viewComponent, root);
            refreshSpy.target = view.header;
            refreshSpy.clear();
            return view;
        }

        function part(view, name) {
            var item = findChild(view.header, name);
            verify(item, name);
            return item;
        }

        // Declared in the view, the header watches it and stays at the
        // view's top edge.
        function test_findsItsView() {
            var view = makeView();
            compare(view.header.target, view);
            compare(view.header.parent, view);
            compare(view.header.releaseThreshold, 2 * row);
            compare(view.header.pullText, "Pull to refresh");
            compare(view.header.releaseText, "Release to refresh");
            compare(view.header.refreshingText, "Refreshing");
            verify(!view.header.visible);
        }

        function test_pullStates_data() {
            return [
                { tag: "small pull", pull: 0.5, visible: false, state: "base" },
                { tag: "pulled", pull: 1.5, visible: true, state: "base", text: "Pull to refresh", rotation: 180 },
                { tag: "beyond the threshold", pull: 2.5, visible: true, state: "pulled", text: "Release to refresh",
                  rotation: 0 }
            ];
        }

        function test_pullStates(data) {
            var view = makeView();
            view.contentY = -data.pull * row;
            compare(view.header.visible, data.visible);
            compare(view.header.state, data.state);
            if (!data.visible) {
                compare(view.header.height, 0);
                return;
            }
            compare(view.header.height, data.pull * row);
            compare(view.header.y, 0);
            compare(part(view, "refreshText").text, data.text);
            verify(part(view, "refreshArrow").visible);
            tryCompare(part(view, "refreshArrow"), "rotation", data.rotation, 500);
            compare(part(view, "refreshText").font.pointSize, 15);
        }

        function test_releaseBeyondThresholdRefreshesOnce() {
            var view = makeView();
            view.contentY = -1.5 * row;
            view.dragEnded();
            compare(refreshSpy.count, 0);
            view.contentY = -2.5 * row;
            view.dragEnded();
            compare(refreshSpy.count, 1);
        }

        function test_refreshingShowsNoArrowAndIgnoresRelease() {
            var view = makeView();
            view.header.refreshing = true;
            view.contentY = -2.5 * row;
            compare(view.header.state, "refreshing");
            compare(part(view, "refreshText").text, "Refreshing");
            verify(!part(view, "refreshArrow").visible);
            verify(part(view, "busyIndicator").running);
            view.dragEnded();
            compare(refreshSpy.count, 0);
            view.contentY = 0;
            verify(!view.header.visible);
            compare(view.header.state, "");
        }

        function test_disabledHeaderNeverShowsOrRefreshes() {
            var view = makeView();
            view.header.enabled = false;
            view.contentY = -3 * row;
            verify(!view.header.visible);
            compare(view.header.state, "");
            view.dragEnded();
            compare(refreshSpy.count, 0);
        }

        // A real drag with the mouse: the content follows the pointer past
        // the top and the release refreshes.
        function test_dragWithTheMouse() {
            var view = makeView();
            mousePress(view, 150, 20);
            for (var y = 20; y <= 380; y += 20) {
                mouseMove(view, 150, y, 20);
            }
            verify(view.contentY < -2 * row, "contentY " + view.contentY);
            compare(view.header.height, -view.contentY);
            mouseRelease(view, 150, 380);
            compare(refreshSpy.count, 1);
        }
    }
}
