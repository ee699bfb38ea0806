import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms/panels"
import "../../support/Find.js" as Find

// The form's modal question: its layout, the order of closing, callbacks and
// the signal per button, the fade, and the input it swallows.
Item {
    id: root

    width: 400
    height: 600

    // A page below the panel that counts what reaches it.
    MouseArea {
        id: page

        property int clicks: 0
        property int wheels: 0

        anchors.fill: parent
        onClicked: clicks++
        onWheel: wheels++
    }

    TestCase {
        id: testCase

        name: "XFormConfirmPanel"
        when: windowShown

        Component {
            id: panelComponent

            XFormConfirmPanel {}
        }

        function part(item, name) {
            var found = Find.all(item, name);
            compare(found.length, 1, name);
            return found[0];
        }

        function shown(properties) {
            var panel = createTemporaryObject(panelComponent, root, properties || {});
            compare(panel.visible, false);
            return panel;
        }

        function test_yesAndNo() {
            var panel = shown({ title: "Confirm Delete", question: "Delete it?" });
            var log = [];
            panel.buttonClicked.connect(function (index) { log.push("signal " + index + " " + panel.opacity); });
            panel.show(function () { log.push("yes"); });
            tryCompare(panel, "opacity", 1);
            verify(panel.visible);
            var yes = part(panel, "button1");
            var no = part(panel, "button2");
            // The row places its buttons before the next frame.
            tryVerify(function () { return no.width > 0 && no.mapToItem(root, 0, 0).x > yes.mapToItem(root, 0, 0).x; });
            compare(yes.text, "Yes");
            compare(no.text, "No");
            verify(!part(panel, "button3").visible);
            // "Yes" and "No" together in the middle.
            var gap = no.mapToItem(root, 0, 0).x - yes.mapToItem(root, yes.width, 0).x;
            verify(gap >= 0 && gap <= 10, "the buttons stand " + gap + " apart");
            fuzzyCompare(yes.mapToItem(root, 0, 0).x / 2 + no.mapToItem(root, no.width, 0).x / 2, root.width / 2, 2);

            mouseClick(yes);
            // The order of close() and the callback shows in
            // test_reshowFromCallback.
            compare(log[0], "yes");
            compare(log[1].indexOf("signal 1"), 0);
            tryCompare(panel, "visible", false);

            // "No": its callback and the signal come before the panel closes.
            log = [];
            panel.show(undefined, function () { log.push("no at " + panel.opacity); });
            tryCompare(panel, "opacity", 1);
            mouseClick(no);
            compare(log, ["no at 1", "signal 2 1"]);
            tryCompare(panel, "visible", false);
        }

        // A callback that shows the panel again keeps it open after "Yes" but
        // not after "No".
        function test_reshowFromCallback() {
            var panel = shown({ question: "Again?" });
            panel.show(function () { panel.show(); });
            tryCompare(panel, "opacity", 1);
            mouseClick(part(panel, "button1"));
            wait(300);
            compare(panel.opacity, 1);

            panel.show(undefined, function () { panel.show(); });
            mouseClick(part(panel, "button2"));
            tryCompare(panel, "visible", false);
        }

        function test_fadeAndInput() {
            var panel = shown({ question: "Sure?" });
            page.clicks = 0;
            page.wheels = 0;
            panel.open();
            // Visible, and taking input, from the first step of the fade.
            tryVerify(function () { return panel.visible; });
            verify(panel.opacity < 1);
            tryCompare(panel, "opacity", 1, 1000);
            mouseClick(root, 5, 5);
            mouseDoubleClickSequence(root, 5, 5);
            mouseWheel(root, 5, 5, 0, -120);
            compare(page.clicks, 0);
            compare(page.wheels, 0);
            verify(panel.visible);

            panel.close();
            verify(panel.visible);
            tryCompare(panel, "visible", false, 1000);
            mouseClick(root, 5, 5);
            compare(page.clicks, 1);
        }

        function test_threeButtonsVertical() {
            var panel = shown({ button3Text: "Later", verticalLayout: true, text: "Message",
                                informativeText: "Info" });
            var clicked = [];
            panel.buttonClicked.connect(function (index) { clicked.push(index); });
            panel.show();
            tryCompare(panel, "opacity", 1);
            var buttons = [part(panel, "button1"), part(panel, "button2"), part(panel, "button3")];
            // The column places its buttons before the next frame.
            tryVerify(function () { return buttons[0].y < buttons[1].y && buttons[1].y < buttons[2].y; });
            verify(buttons.every(function (button) { return button.visible; }));
            verify(buttons[0].y < buttons[1].y && buttons[1].y < buttons[2].y);
            compare(buttons[0].width, buttons[2].width);
            mouseClick(buttons[2]);
            compare(clicked, [3]);

            panel.clear();
            compare(panel.button3Text, "");
            compare(panel.button1Text, "Yes");
            compare(panel.text, "");
            compare(panel.verticalLayout, false);
            verify(Qt.colorEqual(panel.iconColor, "transparent"));
        }

        function test_detailHeight() {
            var panel = shown({ detailedText: new Array(80).join("A long line of detail. ") });
            panel.open();
            tryCompare(panel, "opacity", 1);
            var view = part(panel, "detailedTextView");
            verify(view.visible);
            compare(view.height, 150 * Velkit.displayScaleFactor);

            panel.detailedText = "Short";
            tryVerify(function () { return view.height > 0 && view.height < 50 * Velkit.displayScaleFactor; });
            panel.detailedText = "";
            verify(!view.visible);
        }
    }
}
