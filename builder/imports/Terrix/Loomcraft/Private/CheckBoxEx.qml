import QtQuick 2.3
import QtQuick.Controls 1.2

// A check box with the builder's check box style.
CheckBox {
    style: CheckBoxStyleEx {
        id: styleEx
    }
}
