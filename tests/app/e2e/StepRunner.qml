import QtQuick 2.15

// Runs a driver's steps, written as a generator function: each `yield`
// hands over a wait (made by until() or pause()) and resumes with the
// wait's value once it is met. The event loop runs between polls, so the
// program works as it does for a user. A step that throws, or a wait that
// times out, ends the program with code 1; the last step ends it with 0.
QtObject {
    id: runner

    property var host
    // Where the window is photographed when a step fails.
    property string failureShot
    property var iterator: null
    property var wait: null
    property string step
    // Input handed to the window can run the event loop, and with it this
    // runner's timer, while a step runs: a generator must not be resumed
    // from inside itself.
    property bool inStep: false

    readonly property Timer ticker: Timer {
        interval: 50
        repeat: true
        onTriggered: runner.advance()
    }

    function until(what, condition, timeout) {
        return { what: what, condition: condition, deadline: Date.now() + (timeout || 30000) };
    }

    function pause(milliseconds) {
        var end = Date.now() + milliseconds;
        return until("pause", function () { return Date.now() >= end; }, milliseconds + 1000);
    }

    function start(generator) {
        iterator = generator;
        wait = null;
        ticker.start();
        advance();
    }

    function fail(message) {
        ticker.stop();
        host.log("FAIL at step '" + step + "': " + message);
        if (failureShot)
            host.grab(failureShot);
        host.quit(1);
    }

    function advance() {
        if (!iterator || inStep)
            return;
        inStep = true;
        try {
            resume();
        } finally {
            inStep = false;
        }
    }

    function resume() {
        try {
            var value;
            if (wait) {
                value = wait.condition();
                if (!value) {
                    if (Date.now() > wait.deadline)
                        fail("timed out waiting for " + wait.what);
                    return;
                }
                wait = null;
            }
            var next = iterator.next(value);
            if (next.done) {
                iterator = null;
                ticker.stop();
                host.log("all steps done");
                host.quit(0);
                return;
            }
            wait = next.value;
        } catch (e) {
            iterator = null;
            fail(String(e) + (e.fileName ? " at " + e.fileName + ":" + e.lineNumber : "")
                 + (e.stack ? "\n" + e.stack : ""));
        }
    }
}
