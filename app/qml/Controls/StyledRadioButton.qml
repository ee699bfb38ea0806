import QtQuick 2.3
import QtQuick.Controls 1.2
import QtQuick.Controls.Styles 1.2
import QtQuick.Layouts 1.1

// A radio button whose indicator stands left of its label (horizontal) or
// above it (vertical). The label's own alignment, which turns to the right
// for right-to-left text, is reported through horizontalAlignment.
RadioButton {
    id: radioButton

    property int horizontalAlignment: Text.AlignLeft
    property int orientation: Qt.Horizontal
    property color textColor: "black"

    activeFocusOnPress: true

    style: RadioButtonStyle {
        id: radioButtonStyle

        panel: Item {
            readonly property bool horizontal: radioButton.orientation === Qt.Horizontal

            implicitWidth: Math.max(backgroundLoader.implicitWidth,
                                    horizontal ? panelLayout.implicitWidth + padding.left + padding.right : 0)
            // The grid's implicit height, worked out from its two cells: asking
            // the grid itself would lay it out while the wrapped label is
            // still taking its width, a binding loop.
            implicitHeight: Math.max(backgroundLoader.implicitHeight,
                                     (horizontal ? Math.max(indicatorLoader.implicitHeight, labelLoader.implicitHeight)
                                                 : indicatorLoader.implicitHeight + panelLayout.rowSpacing
                                                   + labelLoader.implicitHeight)
                                     + padding.top + padding.bottom)
            baselineOffset: labelLoader.item ? padding.top + labelLoader.item.baselineOffset : 0

            Loader {
                id: backgroundLoader

                anchors.fill: parent
                sourceComponent: radioButtonStyle.background
            }

            GridLayout {
                id: panelLayout

                anchors {
                    fill: parent
                    leftMargin: padding.left
                    rightMargin: padding.right
                    topMargin: padding.top
                    bottomMargin: padding.bottom
                }
                columns: parent.horizontal ? 2 : 1
                rows: parent.horizontal ? 1 : 2
                columnSpacing: radioButtonStyle.spacing
                rowSpacing: columnSpacing

                Loader {
                    id: indicatorLoader

                    Layout.alignment: Qt.AlignCenter
                    sourceComponent: radioButtonStyle.indicator
                }

                Loader {
                    id: labelLoader

                    Layout.fillWidth: true
                    sourceComponent: radioButtonStyle.label
                }
            }
        }

        label: Item {
            implicitWidth: text.implicitWidth + 2
            implicitHeight: text.implicitHeight
            baselineOffset: text.y + text.baselineOffset

            Rectangle {
                anchors {
                    fill: text
                    margins: -1
                    leftMargin: -3
                    rightMargin: -3
                }
                visible: control.activeFocus
                radius: 3
                color: "#224f9fef"
                border.color: "#47b"
                opacity: 0.6
            }

            Text {
                id: text

                objectName: "labelText"
                anchors.fill: parent
                text: control.text
                color: radioButton.textColor
                renderType: Text.QtRendering
                elide: Text.ElideRight
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                verticalAlignment: radioButton.orientation === Qt.Vertical ? Text.AlignTop : Text.AlignVCenter

                onHorizontalAlignmentChanged: radioButton.horizontalAlignment = horizontalAlignment
            }
        }
    }
}
