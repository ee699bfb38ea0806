import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import QtQuick.Layouts 1.15

// The form's radio button: the indicator beside its label, or above it when
// vertical, in the form's select font and language direction. It belongs to
// no exclusive group: the radio item keeps one selection per question.
RadioButton {
    id: radioButton

    property int orientation: Qt.Horizontal
    property int horizontalAlignment: Text.AlignLeft

    readonly property bool vertical: orientation === Qt.Vertical

    activeFocusOnPress: true

    style: RadioButtonStyle {
        id: radioStyle

        label: Item {
            implicitWidth: labelText.implicitWidth + 2
            implicitHeight: labelText.implicitHeight
            baselineOffset: labelText.y + labelText.baselineOffset

            Rectangle {
                anchors {
                    fill: labelText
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
                id: labelText

                objectName: "labelText"
                anchors.fill: parent
                text: control.text
                color: xform.style.selectTextColor
                font {
                    pointSize: xform.style.selectPointSize
                    bold: xform.style.selectBold
                    family: xform.style.selectFontFamily
                }
                renderType: Text.QtRendering
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                elide: Text.ElideRight
                verticalAlignment: control.vertical ? Text.AlignTop : Text.AlignVCenter
                horizontalAlignment: control.vertical ? Text.AlignHCenter
                                   : xform.languageDirection === Qt.RightToLeft ? Text.AlignRight
                                   : Text.AlignLeft

                onHorizontalAlignmentChanged: control.horizontalAlignment = horizontalAlignment
                Component.onCompleted: control.horizontalAlignment = horizontalAlignment
            }
        }

        panel: Item {
            implicitWidth: control.vertical ? backgroundLoader.implicitWidth
                         : Math.max(backgroundLoader.implicitWidth, grid.implicitWidth + padding.left + padding.right)
            implicitHeight: Math.max(backgroundLoader.implicitHeight, grid.implicitHeight + padding.top + padding.bottom)
            baselineOffset: labelLoader.item ? padding.top + labelLoader.item.baselineOffset : 0

            Loader {
                id: backgroundLoader

                anchors.fill: parent
                sourceComponent: background
            }

            GridLayout {
                id: grid

                anchors {
                    fill: parent
                    leftMargin: padding.left
                    rightMargin: padding.right
                    topMargin: padding.top
                    bottomMargin: padding.bottom
                }
                columns: control.vertical ? 1 : 2
                rows: control.vertical ? 2 : 1
                rowSpacing: radioStyle.spacing
                columnSpacing: radioStyle.spacing
                layoutDirection: xform.languageDirection

                Loader {
                    id: indicatorLoader

                    objectName: "indicatorLoader"
                    Layout.alignment: Qt.AlignCenter
                    sourceComponent: indicator
                }

                Loader {
                    id: labelLoader

                    objectName: "labelLoader"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    sourceComponent: label
                }
            }
        }
    }
}
