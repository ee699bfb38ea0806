import QtQuick 2.5
import QtQuick.Controls 1.4
import QtTest 1.1

import "../../../../app/qml/Controls"
import "../../../../app/qml/template"
import "../support"
import "../support/Colours.js" as Colours

Item {
    id: root

    width: 400
    height: 300

    AppStandIn {
        id: app
    }

    Component {
        id: checkBoxComponent

        StyledCheckBox {
            text: "<b>Keep</b> drafts"
            fontFamily: "DejaVu Serif"
        }
    }

    Component {
        id: radioComponent

        StyledRadioButton {
            text: "Small images"
        }
    }

    Component {
        id: switchComponent

        StyledSwitch {}
    }

    Component {
        id: switchBoxComponent

        StyledSwitchBox {
            width: 300
            text: "Stay signed in"
        }
    }

    Component {
        id: appSwitchBoxComponent

        AppSwitchBox {
            text: "Stay signed in"
        }
    }

    Component {
        id: textFieldComponent

        StyledTextField {
            text: "abc"
        }
    }

    TestCase {
        name: "StyledControls"
        when: windowShown

        function compareColour(actual, expected) {
            verify(Colours.same(actual, expected), Colours.describe(actual, expected));
        }

        function part(control, name) {
            var item = findChild(control, name);
            verify(item, name);
            return item;
        }

        function test_checkBoxLabel() {
            var checkBox = createTemporaryObject(checkBoxComponent, root);
            var label = part(checkBox, "labelText");
            compare(label.textFormat, Text.RichText);
            compare(label.renderType, Text.QtRendering);
            compare(label.font.pointSize, 14);
            compare(label.font.family, "DejaVu Serif");
            compare(label.font.bold, false);
            compareColour(label.color, "black");
            compare(label.parent.implicitWidth, label.implicitWidth + 2);
            compare(checkBox.checked, false);
            mouseClick(checkBox, 5, checkBox.height / 2);
            compare(checkBox.checked, true);
        }

        // Horizontal: indicator left of the label; vertical: above it, and
        // without an explicit width only the background's implicit width
        // counts (the default style has no background).
        function test_radioButtonOrientation() {
            var horizontal = createTemporaryObject(radioComponent, root);
            var vertical = createTemporaryObject(radioComponent, root, { orientation: Qt.Vertical, y: 60 });
            verify(horizontal.implicitWidth > 0);
            compare(vertical.implicitWidth, 0);
            verify(vertical.implicitHeight > horizontal.implicitHeight);
            compare(part(horizontal, "labelText").verticalAlignment, Text.AlignVCenter);
            compare(part(vertical, "labelText").verticalAlignment, Text.AlignTop);
            verify(horizontal.activeFocusOnPress);
            compareColour(part(horizontal, "labelText").color, "black");
        }

        function test_radioButtonReportsLabelAlignment() {
            var radio = createTemporaryObject(radioComponent, root, { width: 200 });
            compare(radio.horizontalAlignment, Text.AlignLeft);
            radio.text = "\u0645\u0631\u062d\u0628\u0627";
            compare(part(radio, "labelText").horizontalAlignment, Text.AlignRight);
            compare(radio.horizontalAlignment, Text.AlignRight);
            radio.horizontalAlignment = Text.AlignHCenter;
            compare(part(radio, "labelText").horizontalAlignment, Text.AlignRight);
        }

        function test_switchGrooveColours_data() {
            return [
                { tag: "on, enabled", checked: true, enabled: true, bg: "green", shadow: Qt.darker("green", 1.2) },
                { tag: "on, disabled", checked: true, enabled: false, bg: "grey", shadow: Qt.darker("grey", 1.2) },
                { tag: "off, enabled", checked: false, enabled: true, bg: "red", shadow: "#999" },
                { tag: "off, disabled", checked: false, enabled: false, bg: "red", shadow: "#999" }
            ];
        }

        function test_switchGrooveColours(data) {
            var control = createTemporaryObject(switchComponent, root,
                                                { checked: data.checked, enabled: data.enabled });
            var groove = part(control, "switchGroove");
            // The colours fade to their values.
            tryVerify(function () {
                return Colours.same(groove.bg, data.bg) && Colours.same(groove.shadow, data.shadow);
            }, 1000);
            compareColour(groove.bg, data.bg);
            compareColour(groove.shadow, data.shadow);
            compare(groove.radius, 2);
            compare(groove.implicitWidth, Math.round(groove.implicitHeight * 3));
            verify(groove.implicitHeight >= 16);
        }

        // Only the switch takes the pointer; the caption is dark only while
        // the switch is on and enabled.
        function test_switchBox() {
            var box = createTemporaryObject(switchBoxComponent, root);
            var caption = part(box, "caption");
            var control = part(box, "switch");
            compare(caption.font.pointSize, 14);
            compare(caption.textFormat, Text.RichText);
            compareColour(caption.color, "grey");

            mouseClick(caption, caption.width / 2, caption.height / 2);
            compare(box.checked, false);
            mouseClick(control, control.width / 2, control.height / 2);
            compare(box.checked, true);
            compareColour(caption.color, "black");

            box.enabled = false;
            compare(control.enabled, false);
            compareColour(caption.color, "grey");
        }

        function test_appSwitchBoxTakesApplicationFont() {
            var box = createTemporaryObject(appSwitchBoxComponent, root);
            compare(part(box, "caption").font.family, app.fontFamily);
        }

        function test_textFieldDrawsBlackText() {
            var field = createTemporaryObject(textFieldComponent, root);
            compareColour(field.__style.textColor, "black");
            compare(field.__style.renderType, Text.QtRendering);
        }
    }
}
