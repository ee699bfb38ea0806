import QtQuick 2.5
import QtQuick.Controls 1.4
import QtTest 1.1
import Terrix.Velkit 1.0

import "../../../../app/qml/template"
import "../support"
import "../support/Colours.js" as Colours

Item {
    id: root

    width: 400
    height: 600

    AppStandIn {
        id: app
    }

    Button {
        id: pageButton

        property int clicks: 0

        x: 5
        y: 5
        text: "Below"
        onClicked: clicks++
    }

    ConfirmPanel {
        id: panel
    }

    Component {
        id: confirmButtonComponent

        ConfirmButton {
            text: "Sign in"
        }
    }

    SignalSpy {
        id: buttonClickedSpy

        target: panel
        signalName: "buttonClicked"
    }

    TestCase {
        name: "ConfirmPanel"
        when: windowShown

        function init() {
            panel.close();
            tryCompare(panel, "visible", false);
            panel.clear();
            panel.show();
            panel.close();
            tryCompare(panel, "visible", false);
            buttonClickedSpy.clear();
            pageButton.clicks = 0;
        }

        function compareColour(actual, expected) {
            verify(Colours.same(actual, expected), Colours.describe(actual, expected));
        }

        function part(name) {
            var item = findChild(panel, name);
            verify(item, name);
            return item;
        }

        function openAndWait() {
            tryCompare(panel, "opacity", 1, 500);
        }

        // The opacity animation joins the panel's object tree once it has
        // run, which init() sees to.
        function fadeAnimation() {
            var fade = findChild(panel, "fade");
            verify(fade, "fade");
            return fade;
        }

        function clickButton(index) {
            var button = part("button" + index);
            verify(button.visible, "button" + index + " visible");
            mouseClick(button, button.width / 2, button.height / 2);
        }

        function test_defaults() {
            compare(panel.opacity, 0);
            compare(panel.visible, false);
            compare(panel.z, 99999);
            compareColour(panel.color, "#60000000");
            compare(panel.button1Text, "Yes");
            compare(panel.button2Text, "No");
            compare(panel.button3Text, "");
            compareColour(panel.titleTextColor, "#4c4c4c");
            compareColour(panel.textColor, panel.titleTextColor);
            compareColour(panel.backgroundColor, "#f2f3ed");
            compare(panel.fontFamily, app.fontFamily);
            compare(panel.iconSize, 60);
            compare(panel.detailedTextMaxHeight, 150);
        }

        // Fades in over 150 ms and takes every click meant for the page.
        function test_openFadesInAndBlocksThePage() {
            panel.title = "Delete?";
            panel.open();
            compare(panel.opacity, 0);
            openAndWait();
            mouseClick(pageButton, 10, 10);
            mouseDoubleClickSequence(pageButton, 10, 10);
            mouseWheel(pageButton, 10, 10, 0, 120);
            compare(pageButton.clicks, 0);
            compare(buttonClickedSpy.count, 0);
        }

        // Each button starts closing the panel, then calls its own callback,
        // then signals its index.
        function test_buttonsCallBack_data() {
            return [{ tag: "button 1", index: 1 }, { tag: "button 2", index: 2 }, { tag: "button 3", index: 3 }];
        }

        function test_buttonsCallBack(data) {
            var calls = [];
            var signalled = function (index) { calls.push("signal " + index); };
            panel.buttonClicked.connect(signalled);
            panel.button3Text = "Later";
            var fade = fadeAnimation();
            var callback = function (index) {
                return function () { calls.push("callback " + index + (fade.running ? " while closing" : "")); };
            };
            panel.show(callback(1), callback(2), callback(3));
            openAndWait();
            tryCompare(fade, "running", false, 1000);
            clickButton(data.index);
            panel.buttonClicked.disconnect(signalled);
            compare(calls, ["callback " + data.index + " while closing", "signal " + data.index]);
            tryCompare(panel, "visible", false, 500);
        }

        // A callback of any button that asks again (as a failed save shows
        // its failure) leaves the new question open until it is answered.
        function test_newQuestionFromCallback_data() {
            return [{ tag: "button 1", index: 1 }, { tag: "button 2", index: 2 }, { tag: "button 3", index: 3 }];
        }

        function test_newQuestionFromCallback(data) {
            var askAgain = function () {
                panel.clear();
                panel.title = "Second question";
                panel.button2Text = "";
                panel.show();
            };
            panel.title = "First question";
            panel.button3Text = "Later";
            panel.show(askAgain, askAgain, askAgain);
            openAndWait();
            clickButton(data.index);
            var fade = fadeAnimation();
            tryCompare(fade, "running", false, 1000);
            compare(panel.opacity, 1);
            verify(panel.visible);
            compare(panel.title, "Second question");
            compare(buttonClickedSpy.count, 1);

            clickButton(1);
            tryCompare(panel, "visible", false, 500);
            compare(buttonClickedSpy.count, 2);
        }

        // Callbacks of an earlier question never survive show().
        function test_showWithoutCallbacksOnlyCloses() {
            var called = false;
            panel.show(function () { called = true; });
            panel.show();
            openAndWait();
            clickButton(1);
            compare(called, false);
            compare(buttonClickedSpy.count, 1);
            compare(buttonClickedSpy.signalArguments[0][0], 1);
        }

        function test_clear() {
            panel.title = "t";
            panel.text = "m";
            panel.detailedText = "d";
            panel.informativeText = "i";
            panel.question = "q";
            panel.icon = Qt.resolvedUrl("../../../../app/qml/template/images/warning.png");
            panel.iconColor = "red";
            panel.button1Text = "Delete";
            panel.button2Text = "";
            panel.button3Text = "Keep";
            panel.verticalLayout = true;
            var callback = function () {};
            panel.button1Callback = callback;
            panel.clear();
            compare([panel.title, panel.text, panel.detailedText, panel.informativeText, panel.question],
                    ["", "", "", "", ""]);
            compare(String(panel.icon), "");
            compareColour(panel.iconColor, "transparent");
            compare([panel.button1Text, panel.button2Text, panel.button3Text], ["Yes", "No", ""]);
            compare(panel.verticalLayout, false);
            compare(panel.button1Callback, callback);
        }

        // Two buttons sit together in the middle of the card, as does one
        // alone; three stack, each as wide as the card, when vertical.
        function test_buttonLayout() {
            panel.question = "Close the survey?";
            panel.show();
            openAndWait();
            var card = part("card");
            var b1 = part("button1");
            var b2 = part("button2");
            var b3 = part("button3");
            var row = b1.parent;
            function centreInCard(left, right) {
                return left.mapToItem(card, 0, 0).x / 2 + right.mapToItem(card, right.width, 0).x / 2;
            }
            tryVerify(function () { return b2.x > b1.x; }, 1000, "the row has not placed its buttons");
            verify(b2.x - (b1.x + b1.width) <= row.columnSpacing + 1, "the buttons stand apart");
            fuzzyCompare(centreInCard(b1, b2), card.width / 2, 1);
            verify(!b3.visible);

            panel.button2Text = "";
            // The row places its buttons on its next layout.
            tryVerify(function () {
                return Math.abs(centreInCard(b1, b1) - card.width / 2) <= 1;
            }, 1000, "the lone button is not centred");

            panel.button2Text = "Discard";
            panel.button3Text = "Cancel";
            panel.verticalLayout = true;
            tryVerify(function () { return b3.y > b2.y && b2.y > b1.y; }, 1000, "the buttons are not stacked");
            fuzzyCompare(b1.width, row.width, 1);
            fuzzyCompare(b2.width, row.width, 1);
            fuzzyCompare(b3.width, row.width, 1);
            verify(b2.y > b1.y && b3.y > b2.y);
            fuzzyCompare(row.width, card.width - 20 * Velkit.displayScaleFactor, 1);
        }

        // Details grow with their text up to the maximum height, then scroll.
        function test_detailsScroll() {
            var area = part("detailsArea");
            var details = part("detailsText");
            panel.detailedText = "short";
            panel.show();
            openAndWait();
            verify(area.visible);
            compare(area.height, details.paintedHeight);
            var lines = [];
            for (var i = 0; i < 40; i++)
                lines.push("line " + i);
            panel.detailedText = lines.join("\n");
            compare(area.height, 150 * Velkit.displayScaleFactor);
            verify(details.paintedHeight > area.height);
            panel.detailedText = "";
            verify(!area.visible);
        }

        function test_textsAndIcon() {
            panel.title = "Delete";
            panel.text = "All records";
            panel.icon = Qt.resolvedUrl("../../../../app/qml/template/images/warning.png");
            panel.show();
            openAndWait();
            verify(part("messageText").visible);
            verify(!part("informativeText").visible);
            verify(!part("questionText").visible);
            var icon = part("iconImage");
            verify(icon.visible);
            tryCompare(icon, "status", Image.Ready);
            compare(part("titleText").font.bold, true);
            compare(part("titleText").font.pointSize, 20);
            compare(part("titleText").font.family, app.fontFamily);
        }

        // The accent-coloured button derives its backgrounds from the accent.
        function test_confirmButtonColours() {
            var button = createTemporaryObject(confirmButtonComponent, root);
            compareColour(button.backgroundColor, Qt.lighter("#88c448", 1.75));
            compareColour(button.hoveredBackgroundColor, Qt.darker(button.backgroundColor, 1.1));
            compareColour(button.pressedBackgroundColor, Qt.darker(button.backgroundColor, 1.25));
            compare(button.fontFamily, app.fontFamily);
            button.accentColor = "#3366cc";
            compareColour(button.backgroundColor, Qt.lighter("#3366cc", 1.75));
            compareColour(button.pressedBackgroundColor, Qt.darker(Qt.lighter("#3366cc", 1.75), 1.25));
        }
    }
}
