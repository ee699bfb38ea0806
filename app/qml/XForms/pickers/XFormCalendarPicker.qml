import QtQuick 2.15
import QtQuick.Extras 1.4

// A turning column over the whole calendar that moves the shown month or
// year. It dims the calendar; a click beside the column closes it. While it
// is shown, every turn of the column reports its index at once.
Rectangle {
    id: picker

    // The entries of the column; its user sets them once, when it is made.
    property var values: []
    property alias columnWidth: column.width
    property alias tumbler: tumbler
    property alias tumblerTop: tumbler.y
    // The index the column takes each time the picker is shown.
    property int shownIndex: 0

    // Only turns made after the column was set up count.
    property bool _following: false

    signal indexTurned(int index)
    signal closeRequested()

    anchors.fill: parent
    color: "#20000000"

    MouseArea {
        anchors.fill: parent

        onClicked: picker.closeRequested()

        Tumbler {
            id: tumbler

            anchors.horizontalCenter: parent.horizontalCenter

            TumblerColumn {
                id: column

                model: picker.values

                onCurrentIndexChanged: {
                    if (picker._following && picker.visible) {
                        picker.indexTurned(currentIndex);
                    }
                }
            }
        }
    }

    onVisibleChanged: {
        if (visible) {
            lineUp();
        } else {
            _following = false;
        }
    }

    onValuesChanged: {
        if (visible) {
            lineUp();
        }
    }

    function lineUp() {
        _following = false;
        tumbler.setCurrentIndexAt(0, shownIndex);
        _following = true;
    }
}
