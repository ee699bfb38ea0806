import QtQuick 2.5
import QtQuick.Controls 1.4
import QtMultimedia 5.5

// Picks one of the device's cameras for the given camera object, which is
// stopped, switched and started again.
ComboBox {
    id: comboBox

    property var camera

    visible: false
    model: QtMultimedia.availableCameras
    textRole: "displayName"

    onVisibleChanged: {
        if (!visible || !camera)
            return;
        for (var i = 0; i < model.length; i++) {
            if (model[i].deviceId === camera.deviceId) {
                currentIndex = i;
                return;
            }
        }
    }

    onActivated: {
        if (!camera || index < 0 || index >= model.length)
            return;
        camera.stop();
        camera.deviceId = model[index].deviceId;
        camera.start();
    }
}
