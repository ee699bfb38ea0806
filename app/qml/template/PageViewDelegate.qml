import QtQuick 2.5
import QtQuick.Controls 1.4

// The page stack's transitions: pages slide in from the right when pushed and
// back out to the right when popped (or up and down when not horizontal).
// The first page pushed has no page to slide out: its transition starts with
// an empty exitItem.
StackViewDelegate {
    id: root

    property bool horizontal: true
    property int duration: 250

    property QtObject horizontalSlide: QtObject {
        property Component pushTransition: StackViewTransition {
            PropertyAnimation {
                target: enterItem
                property: "x"
                from: target ? target.width : 0
                to: 0
                duration: root.duration
                easing.type: Easing.OutCubic
            }
            PropertyAnimation {
                target: exitItem
                property: "x"
                from: 0
                to: target ? -target.width : 0
                duration: root.duration
                easing.type: Easing.OutCubic
            }
        }

        property Component popTransition: StackViewTransition {
            PropertyAnimation {
                target: enterItem
                property: "x"
                from: target ? -target.width : 0
                to: 0
                duration: root.duration
                easing.type: Easing.OutCubic
            }
            PropertyAnimation {
                target: exitItem
                property: "x"
                from: 0
                to: target ? target.width : 0
                duration: root.duration
                easing.type: Easing.OutCubic
            }
        }

        property Component replaceTransition: pushTransition
    }

    property QtObject verticalSlide: QtObject {
        property Component pushTransition: StackViewTransition {
            PropertyAnimation {
                target: enterItem
                property: "y"
                from: target ? target.height : 0
                to: 0
                duration: root.duration
            }
            PropertyAnimation {
                target: exitItem
                property: "y"
                from: 0
                to: target ? -target.height : 0
                duration: root.duration
            }
        }

        property Component popTransition: StackViewTransition {
            PropertyAnimation {
                target: enterItem
                property: "y"
                from: target ? -target.height : 0
                to: 0
                duration: root.duration
            }
            PropertyAnimation {
                target: exitItem
                property: "y"
                from: 0
                to: target ? target.height : 0
                duration: root.duration
            }
        }

        property Component replaceTransition: pushTransition
    }

    function getTransition(properties) {
        return (horizontal ? horizontalSlide : verticalSlide)[properties.name];
    }

    // A page that slid out stands at the origin again when it is shown later.
    function transitionFinished(properties) {
        properties.exitItem.x = 0;
        properties.exitItem.y = 0;
    }
}
