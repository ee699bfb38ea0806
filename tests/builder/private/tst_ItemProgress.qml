import QtQuick 2.15
import QtTest 1.15
import Terrix.Loomcraft 1.0
import Terrix.Loomcraft.Private 1.0

import "../../../builder/imports/Terrix/Loomcraft/Private/ProgressWords.js" as ProgressWords

// The progress overlay: what shows after show() and as percentage and
// secondsRemaining are written, the panel's height, the estimate in words,
// and clicks that never reach the window below.
TestCase {
    id: testCase

    name: "ItemProgress"
    width: 640
    height: 480
    visible: true
    when: windowShown

    MouseArea {
        id: below

        property int clicks: 0

        anchors.fill: parent
        onClicked: clicks += 1
    }

    ItemProgress {
        id: overlay
    }

    function part(name) {
        return findChild(overlay, name);
    }

    function init() {
        overlay.show("Downloading");
    }

    function test_afterShowOnlyMessageAndSpinner() {
        compare(overlay.visible, true);
        compare(part("progressMessage").text, "Downloading");
        compare(part("busy").visible, true);
        compare(part("busy").running, true);
        compare(part("progressText").visible, false);
        compare(part("progressBar").visible, false);
        compare(part("timeText").visible, false);
        compare(part("messageBackground").height,
            part("progressMessage").paintedHeight + 20 + part("busy").height + 10);
        overlay.hide();
        compare(overlay.visible, false);
        compare(part("busy").running, false);
    }

    function test_percentages_data() {
        return [
            { tag: "1", percentage: 1, bar: true, text: "1%" },
            { tag: "42", percentage: 42, bar: true, text: "42%" },
            { tag: "0", percentage: 0, bar: false },
            { tag: "negative", percentage: -5, bar: false }
        ];
    }

    function test_percentages(data) {
        overlay.percentage = data.percentage;
        compare(part("progressBar").visible, data.bar);
        compare(part("progressText").visible, data.bar);
        compare(part("busy").visible, !data.bar);
        if (data.bar) {
            compare(part("progressText").text, data.text);
            compare(part("progressBar").value, data.percentage);
            compare(part("messageBackground").height,
                part("progressMessage").paintedHeight + 20 + part("progressText").height + 10);
        }
        overlay.show("Again");
        compare(overlay.percentage, 0, "show() starts again at 0");
    }

    function test_timeLine_data() {
        return [
            { tag: "1", seconds: 1, text: "Almost done" },
            { tag: "45", seconds: 45, text: "Estimated 45 seconds remaining" },
            { tag: "59", seconds: 59, text: "Estimated 59 seconds remaining" },
            { tag: "60", seconds: 60, text: "Estimated 2 minutes remaining" },
            { tag: "120", seconds: 120, text: "Estimated 3 minutes remaining" },
            { tag: "0", seconds: 0, text: "" }
        ];
    }

    function test_timeLine(data) {
        overlay.secondsRemaining = data.seconds;
        compare(part("timeText").visible, data.text > "");
        if (data.text > "")
            compare(part("timeText").text, data.text);
    }

    function test_niceSeconds_data() {
        return [
            { tag: "0", seconds: 0, text: "" },
            { tag: "1", seconds: 1, text: "" },
            { tag: "2", seconds: 2, text: "2 s" },
            { tag: "59", seconds: 59, text: "59 s" },
            { tag: "60", seconds: 60, text: "2 min" },
            { tag: "119", seconds: 119, text: "2 min" },
            { tag: "179", seconds: 179, text: "3 min" }
        ];
    }

    function test_niceSeconds(data) {
        compare(ProgressWords.niceSeconds(data.seconds, " min", " s"), data.text);
        compare(overlay.niceSeconds(data.seconds), data.text.replace(" min", " minutes").replace(" s", " seconds"));
    }

    function test_clicksAreSwallowed() {
        below.clicks = 0;
        mouseClick(overlay, 10, 10);
        mouseClick(overlay, overlay.width / 2, overlay.height / 2);
        compare(below.clicks, 0);
        overlay.hide();
        mouseClick(testCase, 10, 10);
        compare(below.clicks, 1);
    }
}
