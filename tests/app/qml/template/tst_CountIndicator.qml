import QtQuick 2.5
import QtTest 1.1

import "../../../../app/qml/template"
import "../support/Colours.js" as Colours

Item {
    id: root

    width: 200
    height: 200

    Component {
        id: indicatorComponent

        CountIndicator {}
    }

    SignalSpy {
        id: clickedSpy

        signalName: "clicked"
    }

    TestCase {
        name: "CountIndicator"
        when: windowShown

        function test_hiddenAtZero_data() {
            return [{ tag: "zero", count: 0 }, { tag: "negative", count: -3 }];
        }

        function test_hiddenAtZero(data) {
            var badge = createTemporaryObject(indicatorComponent, root, { count: data.count });
            verify(!badge.visible);
        }

        function test_circleForOneDigitPillForMore() {
            var badge = createTemporaryObject(indicatorComponent, root, { count: 7 });
            verify(badge.visible);
            compare(badge.text.text, "7");
            compare(badge.width, badge.height);
            compare(badge.height, badge.text.paintedHeight + 8);
            compare(badge.radius, badge.height / 2);
            badge.count = 123;
            verify(badge.width > badge.height);
            compare(badge.width, badge.text.paintedWidth + 8);
            compare(badge.radius, badge.height / 2);
        }

        function test_colours() {
            var badge = createTemporaryObject(indicatorComponent, root, { count: 2 });
            verify(Colours.same(badge.color, "#e71b00"));
            verify(Colours.same(badge.text.color, "white"));
            compare(badge.text.font.bold, true);
            compare(badge.text.font.pointSize, 14);
            compare(badge.border.width, 1);
            badge.color = badge.green;
            verify(Colours.same(badge.color, "#56ad89"));
            verify(Colours.same(badge.border.color, "white"));
            verify(Colours.same(badge.amber, "#ff7e00"));
            verify(Colours.same(badge.blue, "#3e78b3"));
        }

        function test_clickAnywhereEmitsOnce() {
            var badge = createTemporaryObject(indicatorComponent, root, { count: 42 });
            clickedSpy.target = badge;
            clickedSpy.clear();
            mouseClick(badge, 2, badge.height / 2);
            compare(clickedSpy.count, 1);
            mouseClick(badge, badge.width - 2, badge.height / 2);
            compare(clickedSpy.count, 2);
        }
    }
}
