import QtQuick 2.5

// The label printer's settings: its Bluetooth address, kept in the application
// settings, an optional device path that selects a printer reached through a
// file (a bound serial device), and the fixed facts about the printer.
Item {
    id: printerConfig

    property string type: "Bluetooth"
    property bool valid: devicePath > "" || deviceAddress > ""
    property string deviceName
    property string deviceAddress
    property string devicePath
    // The Serial Port Profile, which the printer serves its RFCOMM link under.
    property string serviceUuid: "{00001101-0000-1000-8000-00805F9B34FB}"
    property int dpi: 203
    property int widthDots: 384

    readonly property string kKeyPrefix: "Printer/"
    readonly property string kKeyDeviceAddress: kKeyPrefix + "deviceAddress"
    readonly property string kKeyDevicePath: kKeyPrefix + "devicePath"

    property var setting: typeof app !== "undefined" && app ? app.settings : null

    visible: false

    function read() {
        console.log("Reading printer configuration");
        if (setting) {
            deviceAddress = setting.value(kKeyDeviceAddress, "");
            devicePath = setting.value(kKeyDevicePath, "");
        }
        deviceName = "Zebra iMZ220";
    }

    // A blank address removes the setting.
    function write() {
        console.log("Writing printer configuration");
        if (setting)
            setting.setValue(kKeyDeviceAddress, deviceAddress);
    }

    Component.onCompleted: read()
}
