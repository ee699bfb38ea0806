import QtQml 2.15

import "../../../../../app/qml/XForms"

// A form expression with a few operations of the form function library, named
// and behaving as the library's interface has them, so that expressions under
// test can call library functions before the library itself is in place.
XFormExpression {
    function selected(array, value) {
        return Array.isArray(array) ? array.indexOf(value) >= 0 : array == value;
    }

    function count_selected(array) {
        return Array.isArray(array) ? array.length : (String(array).length > 0 ? 1 : 0);
    }

    function _if(condition, a, b) {
        return condition ? a : b;
    }

    function not(value) {
        return !value;
    }

    function number(value) {
        return Number(value);
    }

    function _string(value) {
        return value === undefined || value === null ? "" : String(value);
    }

    function string_length(value) {
        return _string(value).length;
    }

    function concat() {
        var text = "";
        for (var i = 0; i < arguments.length; i++) {
            text += _string(arguments[i]);
        }
        return text;
    }

    function once(value) {
        return value;
    }

    function regex(value, pattern) {
        return new RegExp(pattern).test(String(value));
    }
}
