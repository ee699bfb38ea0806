import QtQuick 2.15
import QtQuick.Controls 1.4

// Stands in for the barcode scan page until it is built: a page pushed on
// the form's pop-over stack with its body element; a test calls
// scan(code), and the page closes itself and then reports the code, as the
// real page does.
Item {
    id: page

    property var formElement

    signal codeScanned(string code)

    function scan(code) {
        var stack = page.Stack.view;
        if (stack) {
            stack.pop();
        }
        codeScanned(code);
    }
}
