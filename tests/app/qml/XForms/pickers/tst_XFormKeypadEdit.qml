import QtQuick 2.15
import QtTest 1.15

import "../../../../../app/qml/XForms/pickers/XFormKeypadEdit.js" as KeypadEdit

// What a number keypad key does to the text of a question.
TestCase {
    name: "XFormKeypadEdit"

    function test_keys_data() {
        return [
            { tag: "digit", text: "12", key: Qt.Key_3, keyText: "3", result: "123" },
            { tag: "sign on empty", text: "", key: Qt.Key_plusminus, keyText: "±", result: "-" },
            { tag: "sign again", text: "-", key: Qt.Key_plusminus, keyText: "±", result: "" },
            { tag: "sign of a number", text: "-4.5", key: Qt.Key_plusminus, keyText: "±", result: "4.5" },
            { tag: "second point ignored", text: "1.5", key: Qt.Key_Period, keyText: ".", result: "1.5" },
            { tag: "point", text: "1", key: Qt.Key_Period, keyText: ".", result: "1." },
            { tag: "delete", text: "12", key: Qt.Key_Delete, keyText: "←", result: "1" },
            { tag: "delete on empty", text: "", key: Qt.Key_Delete, keyText: "←", result: "" },
            { tag: "masked digit", text: "12-3 ", key: Qt.Key_4, keyText: "4", masked: true, result: "1234" },
            { tag: "masked delete", text: "12-3 ", key: Qt.Key_Delete, keyText: "←", masked: true, result: "12" }
        ];
    }

    function test_keys(data) {
        compare(KeypadEdit.applyKey(data.text, data.key, data.keyText, !!data.masked), data.result);
    }
}
