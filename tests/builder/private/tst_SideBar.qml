import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0
import Terrix.Loomcraft 1.0
import Terrix.Loomcraft.Private 1.0

// The side bar's states (hidden, sliding in, shown, sliding out), its
// auto-hide timer and the pointer, and the parked position that follows
// width and offset.
TestCase {
    id: testCase

    name: "SideBar"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: barComponent

        SideBar {
            height: 200
        }
    }

    function makeBar(properties) {
        return createTemporaryObject(barComponent, testCase, properties || {});
    }

    function showAndWait(bar) {
        bar.show();
        tryCompare(bar, "x", 0);
        tryVerify(function () { return !findChild(bar, "sideBarTimer").running || bar.autoHide; });
    }

    function test_startsHiddenAndParked() {
        var bar = makeBar({ offset: 7 });
        compare(bar.visible, false);
        compare(bar.width, 130 * Velkit.displayScaleFactor);
        compare(bar.x, -(bar.width + 7));
        compare(bar.animationDuration, 250);
    }

    function test_slidesInAndOut() {
        var bar = makeBar();
        var started = Date.now();
        bar.show();
        compare(bar.visible, true, "sliding in");
        verify(bar.x < 0);
        tryCompare(bar, "x", 0);
        verify(Date.now() - started >= 200, "a slide of 250 ms");
        bar.hide();
        compare(bar.visible, true, "sliding out");
        tryCompare(bar, "visible", false);
        compare(bar.x, -bar.width);
    }

    function test_parkedPositionIsKeptAsABinding() {
        var bar = makeBar();
        bar.offset = 10;
        compare(bar.x, -(bar.width + 10));
        showAndWait(bar);
        bar.offset = 20;
        compare(bar.x, -(bar.width + 20), "the binding outlived the slide");
    }

    function test_toggle() {
        var bar = makeBar();
        bar.toggle();
        compare(bar.visible, true);
        // During the slide-in: visible already, so toggle() starts the hide.
        bar.toggle();
        tryCompare(bar, "visible", false);
        compare(bar.x, -bar.width);
        bar.toggle();
        tryCompare(bar, "x", 0);
        bar.toggle();
        tryCompare(bar, "visible", false);
    }

    function test_autoHide() {
        var bar = makeBar({ autoHide: true, autoHideTimeout: 300 });
        bar.show();
        tryCompare(bar, "x", 0);
        verify(findChild(bar, "sideBarTimer").running);
        tryCompare(bar, "visible", false, 5000);
    }

    function test_zeroTimeout() {
        var bar = makeBar({ autoHide: true, autoHideTimeout: 0 });
        bar.show();
        tryCompare(bar, "x", 0);
        var timer = findChild(bar, "sideBarTimer");
        compare(timer.running, false, "a zero timeout never starts itself");
        mouseMove(bar, 10, 10);
        mouseMove(testCase, testCase.width - 1, testCase.height - 1);
        compare(timer.running, false);
        bar.startTimer();
        tryCompare(bar, "visible", false);
    }

    function test_pointerHoldsTheTimer() {
        var bar = makeBar({ autoHide: true, autoHideTimeout: 200 });
        bar.show();
        tryCompare(bar, "x", 0);
        var timer = findChild(bar, "sideBarTimer");
        mouseMove(testCase, testCase.width - 3, testCase.height - 3);
        verify(timer.running);
        mouseMove(bar, 30, 30);
        compare(timer.running, false, "entering stops the timer");
        mouseMove(testCase, testCase.width - 2, testCase.height - 2);
        compare(timer.running, true, "leaving starts it");
        bar.stopTimer();
        compare(timer.running, false);
    }

    function test_clickOnTheBackgroundHides() {
        var bar = makeBar();
        showAndWait(bar);
        mouseClick(bar, 20, 20);
        tryCompare(bar, "visible", false);
    }
}
