import QtQuick 2.5
import QtQuick.Controls 1.4

// Stands in for the form view's menu panel until it is built: the members the
// page frame uses, and a count of show() calls for the tests.
Rectangle {
    property Menu menu: null
    property color backgroundColor: "darkgrey"
    property color textColor: "white"
    property string fontFamily
    property int showCount: 0

    function show() {
        showCount++;
        visible = true;
    }

    function hide() {
        visible = false;
    }

    function toggle() {
        if (visible)
            hide();
        else
            show();
    }

    visible: false
    z: 9999
    color: backgroundColor
}
