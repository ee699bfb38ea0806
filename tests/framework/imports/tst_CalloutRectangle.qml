import QtQuick 2.5
import QtTest 1.1
import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

Item {
    id: root

    width: 300
    height: 300

    // The callout's parent sits away from the window's corner: the tail is
    // drawn in the parent's coordinates wherever the parent is.
    Rectangle {
        id: background

        x: 30
        y: 30
        width: 250
        height: 250
        color: "blue"
    }

    Component {
        id: calloutComponent

        CalloutRectangle {
            x: 100
            y: 100
            width: 100
            height: 60
        }
    }

    TestCase {
        name: "CalloutRectangle"
        when: windowShown

        function makeCallout(properties) {
            return createTemporaryObject(calloutComponent, background, properties || {});
        }

        function test_diff_data() {
            return [
                { tag: "positive", p1: Qt.point(5, 7), p2: Qt.point(2, 3), expected: Qt.point(3, 4) },
                { tag: "negative", p1: Qt.point(-1, 0), p2: Qt.point(4, -2.5), expected: Qt.point(-5, 2.5) },
                { tag: "plain objects", p1: { x: 1, y: 1 }, p2: { x: 1, y: 1 }, expected: Qt.point(0, 0) }
            ];
        }

        function test_diff(data) {
            compare(makeCallout().diff(data.p1, data.p2), data.expected);
        }

        function test_intersect_data() {
            return [
                { tag: "crossing", a: [0, 0, 10, 10], b: [0, 10, 10, 0], expected: Qt.point(5, 5) },
                { tag: "T junction", a: [5, -5, 5, 5], b: [0, 0, 10, 0], expected: Qt.point(5, 0) },
                { tag: "end points meet", a: [0, 0, 4, 4], b: [4, 4, 8, 0], expected: Qt.point(4, 4) },
                { tag: "end on the other segment", a: [2, 0, 2, 3], b: [0, 3, 4, 3], expected: Qt.point(2, 3) },
                { tag: "beyond the first", a: [0, 0, 1, 1], b: [0, 10, 10, 0], expected: null },
                { tag: "beyond the second", a: [0, 0, 10, 10], b: [0, 10, 4, 6], expected: null },
                { tag: "parallel", a: [0, 0, 10, 0], b: [0, 1, 10, 1], expected: null },
                { tag: "collinear overlapping", a: [0, 0, 10, 0], b: [5, 0, 15, 0], expected: null },
                { tag: "degenerate", a: [3, 3, 3, 3], b: [0, 0, 10, 10], expected: null }
            ];
        }

        function test_intersect(data) {
            var callout = makeCallout();
            var a = data.a, b = data.b;
            var result = callout.intersect(Qt.point(a[0], a[1]), Qt.point(a[2], a[3]),
                                           Qt.point(b[0], b[1]), Qt.point(b[2], b[3]));
            compare(result, data.expected);
        }

        function test_defaults() {
            var callout = makeCallout();
            verify(Qt.colorEqual(callout.color, "white"));
            verify(Qt.colorEqual(callout.tailColor, "white"));
            verify(Qt.colorEqual(callout.border.color, "darkgrey"));
            compare(callout.border.width, 1);
            compare(callout.radius, 6);
            compare(callout.originX, 0);
            compare(callout.originY, 0);
            compare(callout.tailWidth, 20 * Velkit.displayScaleFactor);
            compare(callout.glow.parent, background);
            compare(callout.glow.glowRadius, 6);
            compare(callout.glow.spread, 0.3);
            verify(Qt.colorEqual(callout.glow.color, "#80000000"));
            compare(callout.glow.cornerRadius, 12);
            compare(callout.z, callout.glow.z + 1);
            callout.color = "yellow";
            verify(Qt.colorEqual(callout.tailColor, "yellow"));
        }

        function test_shadowFollowsTheBox() {
            var callout = makeCallout();
            compare(callout.glow.visible, true);
            callout.x = 40;
            callout.width = 80;
            compare(callout.glow.x, 40);
            compare(callout.glow.width, 80);
            compare(callout.glow.height, 60);
            callout.visible = false;
            compare(callout.glow.visible, false);
        }
    }
}
