import QtQuick 2.15
import QtTest 1.15

import "../../../../../app/qml/XForms/pickers/Calculator"
import "../../support/Find.js" as Find

// The calculator view: keys drive its unit, the pending key stands out,
// memory keys wait for a memory, and typed keys act like their keys.
Item {
    id: root

    width: 360
    height: 480

    TestCase {
        name: "Calculator"
        when: windowShown

        Component {
            id: calculatorComponent

            Calculator {
                anchors.fill: parent
            }
        }

        function make() {
            var calculator = createTemporaryObject(calculatorComponent, root);
            waitForRendering(calculator);
            return calculator;
        }

        function key(calculator, operation) {
            var keys = calculator.keypad.children;
            for (var i = 0; i < keys.length; i++) {
                if (keys[i].operation === operation) {
                    return keys[i];
                }
            }
            fail("no key " + operation);
        }

        function test_pendingKeyIsBordered() {
            var calculator = make();
            mouseClick(key(calculator, "1"));
            mouseClick(key(calculator, "2"));
            mouseClick(key(calculator, "+"));
            compare(calculator.alu.currentExpression, "12 + 12");
            compare(Find.all(calculator.display, "expressionText")[0].text, "12 + 12");
            compare(key(calculator, "+").border.width, 3);
            compare(String(key(calculator, "+").border.color), "#000000");
            compare(key(calculator, "-").border.width, 1);
            mouseClick(calculator.keypad.equalsKey);
            compare(calculator.alu.input, "24");
            compare(calculator.alu.currentExpression, "");
            compare(key(calculator, "+").border.width, 1);
        }

        function test_memoryKeysNeedAMemory() {
            var calculator = make();
            verify(!key(calculator, "MC").enabled);
            verify(!key(calculator, "MR").enabled);
            mouseClick(key(calculator, "7"));
            mouseClick(key(calculator, "M+"));
            verify(key(calculator, "MC").enabled);
            verify(key(calculator, "MR").enabled);
            compare(Find.all(calculator.display, "memoryText")[0].text, "M 7");
            mouseClick(key(calculator, "MC"));
            verify(!key(calculator, "MR").enabled);
        }

        function test_typedKeys() {
            var calculator = make();
            calculator.keypad.forceActiveFocus();
            keyClick(Qt.Key_2);
            keyClick(Qt.Key_Plus);
            keyClick(Qt.Key_3);
            keyClick(Qt.Key_Equal);
            compare(calculator.alu.input, "5");
            compare(Find.all(calculator.display, "inputText")[0].text, "5");
            // "*" is no symbol of the unit: it completes like "=".
            keyClick(Qt.Key_Plus);
            keyClick(Qt.Key_4);
            keyClick(Qt.Key_Asterisk);
            compare(calculator.alu.input, "9");
            compare(calculator.alu.currentOperation, "");
        }

        function test_keysNoTallerThanWide() {
            var calculator = make();
            calculator.anchors.fill = undefined;
            calculator.width = 200;
            calculator.height = 480;
            waitForRendering(calculator);
            var seven = key(calculator, "7");
            verify(seven.height <= calculator.keypad.cellWidth + 0.5, seven.height + " > " + calculator.keypad.cellWidth);
        }
    }
}
