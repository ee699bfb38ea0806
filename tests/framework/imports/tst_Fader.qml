import QtQuick 2.5
import QtTest 1.1
import Terrix.Velkit.Controls 1.0

Item {
    id: root

    width: 200
    height: 200

    Component {
        id: faderComponent

        Rectangle {
            property alias fader: fader

            width: 50
            height: 50

            Fader {
                id: fader

                timeoutDuration: 300
                animationDuration: 200
            }
        }
    }

    Component {
        id: defaultFaderComponent

        Fader {}
    }

    TestCase {
        name: "Fader"
        when: windowShown

        function parts(fader) {
            return { timer: findChild(fader, "fadeTimer"), animation: findChild(fader, "fadeAnimation") };
        }

        function test_defaults() {
            var item = createTemporaryObject(defaultFaderComponent, root);
            compare(item.target, root);
            compare(item.enabled, true);
            compare(item.timeoutDuration, 3000);
            compare(item.animationDuration, 3000);
            compare(item.minumumOpacity, 0.35);
            compare(item.maximumOpacity, 1);
            var p = parts(item);
            compare(p.timer.interval, 3000);
            compare(p.timer.repeat, false);
            compare(p.timer.running, true);
            compare(p.animation.duration, 3000);
            compare(p.animation.easing.type, Easing.OutCubic);
            item.stop();
        }

        // Waits, then fades its parent down to the minimum opacity.
        function test_fadesAfterTheWait() {
            var box = createTemporaryObject(faderComponent, root);
            var p = parts(box.fader);
            compare(p.timer.running, true);
            compare(box.opacity, 1);
            verify(!p.animation.running, "the fade waits for the timer");
            tryCompare(box, "opacity", 0.35, 1000);
            tryVerify(function () { return !p.animation.running; }, 500);
            verify(!p.timer.running);
        }

        // start() during a fade snaps the target back and waits again.
        function test_startDuringFadeRestartsTheWait() {
            var box = createTemporaryObject(faderComponent, root);
            var p = parts(box.fader);
            tryVerify(function () { return box.opacity < 0.9; }, 1000);
            box.fader.start();
            compare(box.opacity, 1);
            verify(!p.animation.running);
            verify(p.timer.running);
        }

        function test_disablingStopsAndRestores() {
            var box = createTemporaryObject(faderComponent, root);
            var p = parts(box.fader);
            tryVerify(function () { return box.opacity < 0.9; }, 1000);
            box.fader.enabled = false;
            compare(box.opacity, 1);
            verify(!p.animation.running && !p.timer.running);
            box.fader.start();
            verify(!p.timer.running);
            box.fader.enabled = true;
            verify(p.timer.running);
        }

        // Without a target start() and stop() raise an error after stopping,
        // so nothing starts.
        function test_emptyTarget() {
            var box = createTemporaryObject(faderComponent, root);
            var p = parts(box.fader);
            box.fader.target = null;
            var error = null;
            try {
                box.fader.start();
            } catch (e) {
                error = e;
            }
            verify(error instanceof TypeError);
            verify(!p.timer.running && !p.animation.running);
        }
    }
}
