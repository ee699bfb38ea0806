import QtQuick 2.15
import QtQuick.Dialogs 1.2
import QtTest 1.15
import Terrix.Loomcraft 1.0
import Terrix.Loomcraft.Private 1.0

// The message box's two calls: what each fills in, which callback each
// answer runs, and that no callback outlives the call that set it.
TestCase {
    id: testCase

    name: "MessageBox"

    property var calls: []

    MessageBox {
        id: box
    }

    function record(name) {
        return function () { calls.push(name); };
    }

    function init() {
        calls = [];
    }

    function cleanup() {
        box.visible = false;
    }

    function test_messageFillsTheBox() {
        box.message(StandardIcon.Warning, "Title", "Text", "Informative", "Details", record("accepted"));
        compare(box.visible, true);
        compare(box.icon, StandardIcon.Warning);
        compare(box.title, "Title");
        compare(box.text, "Text");
        compare(box.informativeText, "Informative");
        compare(box.detailedText, "Details");
        compare(box.standardButtons, StandardButton.Ok);
        box.accept();
        compare(calls, ["accepted"]);
    }

    function test_emptyMessage() {
        box.message(StandardIcon.Critical, "T", "X", "I", "D");
        box.message();
        compare(box.icon, StandardIcon.NoIcon);
        compare([box.title, box.text, box.informativeText, box.detailedText], ["", "", "", ""]);
        compare(box.standardButtons, StandardButton.Ok);
        box.reject();
        compare(calls, []);
    }

    function test_dismissingAMessageRunsItsCallback_data() {
        return [
            { tag: "without onRejected", rejected: false, expected: ["accepted"] },
            { tag: "with onRejected", rejected: true, expected: ["rejected"] }
        ];
    }

    function test_dismissingAMessageRunsItsCallback(data) {
        box.message(0, "T", "X", "", "", record("accepted"), data.rejected ? record("rejected") : undefined);
        box.reject();
        compare(calls, data.expected);
    }

    function test_confirmYesNo() {
        box.message(0, "Earlier title", "Earlier text", "Informative", "Details", record("message"));
        box.confirmYesNo("", "", record("yes"), record("no"));
        compare(box.title, "Earlier title", "an empty title keeps the previous one");
        compare(box.text, "Earlier text");
        compare(box.informativeText, "");
        compare(box.detailedText, "");
        compare(box.icon, StandardIcon.Question);
        compare(box.standardButtons, StandardButton.Yes | StandardButton.No);
        box.click(StandardButton.Yes);
        compare(calls, ["yes"]);
        box.confirmYesNo("Question", "Sure?", record("yes"), record("no"));
        compare(box.title, "Question");
        box.click(StandardButton.No);
        compare(calls, ["yes", "no"]);
    }

    // A question dismissed without an answer runs nothing: not the callback
    // the message before it stored (a download's, say).
    function test_noCallbackOutlivesItsCall() {
        box.message(0, "Download Completed", "", "", "", record("download callback"));
        box.accept();
        box.confirmYesNo("Question", "Sure?", record("yes"));
        box.reject();
        compare(calls, ["download callback"]);
        box.message(0, "Plain", "", "", "");
        box.click(StandardButton.Yes);
        compare(calls, ["download callback"]);
    }
}
