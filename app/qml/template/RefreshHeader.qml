import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.1
import Terrix.Velkit 1.0

// Pull-to-refresh for a list or grid. Declared inside the view, it shows in
// the gap that opens when the content is dragged down past the view's top,
// and emits refresh() when the user lets go far enough down. The owner runs
// its reload and holds `refreshing` true until the reload ends.
Item {
    id: refreshHeader

    property Flickable target: null
    property string pullText: qsTr("Pull to refresh")
    property string releaseText: qsTr("Release to refresh")
    property string refreshingText: qsTr("Refreshing")
    property real releaseThreshold: refreshLayout.height * 2
    property color textColor: "#999999"
    property bool refreshing: false

    readonly property real __pullDistance: target ? -target.contentY : 0

    signal refresh()

    function __enclosingView(item) {
        for (var candidate = item; candidate; candidate = candidate.parent) {
            if (typeof candidate.contentY === "number" && typeof candidate.flick === "function")
                return candidate;
        }
        return null;
    }

    // Declared inside a view, the header starts as a child of the view's
    // moving content; it moves to the view itself so that it stays at the
    // view's top edge.
    Component.onCompleted: {
        if (!target)
            target = __enclosingView(parent);
        if (target && parent !== target)
            parent = target;
    }

    anchors {
        left: parent ? parent.left : undefined
        right: parent ? parent.right : undefined
        top: parent ? parent.top : undefined
    }
    height: visible ? __pullDistance : 0
    visible: enabled && target !== null && __pullDistance >= refreshLayout.height
    z: 1

    RowLayout {
        id: refreshLayout

        anchors.centerIn: parent
        height: 40 * Velkit.displayScaleFactor
        spacing: 5 * Velkit.displayScaleFactor

        AppBusyIndicator {
            objectName: "busyIndicator"
            Layout.preferredWidth: refreshLayout.height
            Layout.preferredHeight: refreshLayout.height
            running: refreshHeader.refreshing
        }

        Image {
            id: refreshArrow

            objectName: "refreshArrow"
            Layout.preferredWidth: refreshLayout.height
            Layout.preferredHeight: refreshLayout.height
            source: "images/refresh-arrow.png"
            fillMode: Image.PreserveAspectFit
            transformOrigin: Item.Center

            Behavior on rotation {
                NumberAnimation {
                    duration: 200
                }
            }
        }

        Text {
            id: refreshText

            objectName: "refreshText"
            color: refreshHeader.textColor
            font.pointSize: 15
        }
    }

    Connections {
        target: refreshHeader.target

        function onDragEnded() {
            if (refreshHeader.state == "pulled")
                refreshHeader.refresh();
        }
    }

    states: [
        State {
            name: "base"
            when: refreshHeader.enabled && refreshHeader.target !== null && !refreshHeader.refreshing
                  && refreshHeader.target.contentY >= -refreshHeader.releaseThreshold

            PropertyChanges {
                target: refreshText
                text: refreshHeader.pullText
            }
            PropertyChanges {
                target: refreshArrow
                visible: true
                rotation: 180
            }
        },
        State {
            name: "pulled"
            when: refreshHeader.enabled && refreshHeader.target !== null && !refreshHeader.refreshing
                  && refreshHeader.target.contentY < -refreshHeader.releaseThreshold

            PropertyChanges {
                target: refreshText
                text: refreshHeader.releaseText
            }
            PropertyChanges {
                target: refreshArrow
                visible: true
                rotation: 0
            }
        },
        State {
            name: "refreshing"
            when: refreshHeader.enabled && refreshHeader.target !== null && refreshHeader.refreshing
                  && refreshHeader.target.contentY < 0

            PropertyChanges {
                target: refreshText
                text: refreshHeader.refreshingText
            }
            PropertyChanges {
                target: refreshArrow
                visible: false
            }
        }
    ]
}
