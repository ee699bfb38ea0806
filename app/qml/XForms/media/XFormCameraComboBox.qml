import QtQuick 2.15
import QtQuick.Controls 1.4
import QtMultimedia 5.15

import "XFormCamera.js" as CameraRules

// The list of cameras for devices with more than two, hidden until the page
// shows it. Showing it selects the camera in use; choosing one moves the
// camera there.
ComboBox {
    id: comboBox

    // The Qt Multimedia Camera acted on (or an object of the same shape).
    property var camera

    model: QtMultimedia.availableCameras
    textRole: "displayName"
    visible: false

    onVisibleChanged: {
        if (!visible || !camera) {
            return;
        }
        var index = CameraRules.cameraIndex(model, camera.deviceId);
        if (index >= 0) {
            currentIndex = index;
        }
    }

    onActivated: {
        camera.stop();
        camera.deviceId = model[index].deviceId;
        camera.start();
    }
}
