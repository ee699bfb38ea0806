import QtQuick 2.5
import QtQuick.Controls 1.4
import QtTest 1.1

import "../../../../app/qml/template"

Item {
    id: root

    width: 300
    height: 400

    StackView {
        id: stack

        anchors.fill: parent
        delegate: PageViewDelegate {
            id: pageDelegate
        }
    }

    Component {
        id: pageComponent

        Rectangle {
            color: "white"
        }
    }

    TestCase {
        name: "PageViewDelegate"
        when: windowShown

        property int defaultDuration

        function initTestCase() {
            defaultDuration = pageDelegate.duration;
        }

        function init() {
            pageDelegate.horizontal = true;
            pageDelegate.duration = defaultDuration;
            stack.clear();
        }

        // The page's position part-way through a transition, once it has
        // moved (slowed down so that a busy machine still catches it moving).
        function midway(item, property) {
            var start = item[property];
            tryVerify(function () { return item[property] !== start; }, 1500, "the page does not move");
            verify(stack.busy, "the transition ended at once");
            return item[property];
        }

        function test_defaults() {
            compare(pageDelegate.horizontal, true);
            compare(defaultDuration, 250);
            var push = pageDelegate.getTransition({ name: "pushTransition" });
            compare(push, pageDelegate.horizontalSlide.pushTransition);
            compare(pageDelegate.horizontalSlide.replaceTransition, push);
            compare(pageDelegate.verticalSlide.replaceTransition, pageDelegate.verticalSlide.pushTransition);
            pageDelegate.horizontal = false;
            compare(pageDelegate.getTransition({ name: "popTransition" }), pageDelegate.verticalSlide.popTransition);
        }

        // Pushed pages come in from the right, popped ones leave to the
        // right; afterwards the page that went out stands at the origin.
        function test_horizontalSlide() {
            pageDelegate.duration = 1500;
            var first = stack.push({ item: pageComponent, immediate: true });
            var second = stack.push(pageComponent);
            verify(stack.busy);
            var x = midway(second, "x");
            verify(x > 0 && x < root.width, "entering x " + x);
            verify(first.x < 0, "leaving x " + first.x);
            tryCompare(stack, "busy", false, 3000);
            compare(second.x, 0);
            compare(first.x, 0);
            compare(first.y, 0);

            stack.pop();
            x = midway(second, "x");
            verify(x > 0, "leaving x " + x);
            verify(first.x < 0, "entering x " + first.x);
            tryCompare(stack, "busy", false, 3000);
            compare(first.x, 0);
        }

        function test_verticalSlide() {
            pageDelegate.horizontal = false;
            pageDelegate.duration = 1500;
            var first = stack.push({ item: pageComponent, immediate: true });
            var second = stack.push(pageComponent);
            var y = midway(second, "y");
            verify(y > 0 && y < root.height, "entering y " + y);
            verify(first.y < 0);
            compare(second.x, 0);
            tryCompare(stack, "busy", false, 3000);
            compare(first.y, 0);

            var third = stack.push({ item: pageComponent, replace: true });
            y = midway(third, "y");
            verify(y > 0, "replacing page enters from below, y " + y);
            tryCompare(stack, "busy", false, 3000);

            stack.pop();
            y = midway(third, "y");
            verify(y > 0, "popped page leaves downwards, y " + y);
            verify(first.y < 0, "entering page comes from above, y " + first.y);
            tryCompare(stack, "busy", false, 3000);
            compare(first.y, 0);
        }
    }
}
