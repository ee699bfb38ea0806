import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0

TestCase {
    name: "BinaryData"

    BinaryData {
        id: bytes
        property int sizeChanges: 0
        onSizeChanged: sizeChanges++
    }

    function init() {
        bytes.clear()
        bytes.textEncoding = BinaryData.TextEncodingUtf8
        bytes.sizeChanges = 0
    }

    function test_textToBytesAndBack() {
        verify(bytes.isNull)
        bytes.data = "héllo"
        compare(bytes.size, 6)
        compare(bytes.sizeChanges, 1)
        verify(!bytes.isNull && !bytes.isEmpty)
        // The byte array reaches scripts as an ArrayBuffer.
        compare(bytes.data.byteLength, 6)
        compare(new Uint8Array(bytes.data)[1], 0xC3)
        compare(bytes.stringData(), "héllo")
        compare(bytes.stringData(BinaryData.TextEncodingLatin1), "hÃ©llo")
    }

    function test_signedBytesAndGuards() {
        bytes.fill(0, 2)
        compare(bytes.dataAt(0), 0)
        verify(bytes.setDataAt(0, 456))
        compare(bytes.dataAt(0), -56)
        compare(bytes.dataAt(2), undefined)
        compare(bytes.dataAt(-1), undefined)
        verify(!bytes.setDataAt(5, 1))
    }

    function test_encodings() {
        compare(BinaryData.TextEncodingUnknown, -1)
        compare(BinaryData.TextEncodingUtf16, 3)
        bytes.textEncoding = BinaryData.TextEncodingUtf16
        bytes.setStringData("ab", BinaryData.TextEncodingUnknown)
        compare(bytes.size, 4)
        compare(bytes.dataAt(1), 0)
        compare(bytes.stringData(BinaryData.TextEncodingUtf16), "ab")
    }

    function test_growingZeroFills() {
        bytes.fill(0x7f, 8)
        bytes.size = 1
        bytes.size = 8
        compare(bytes.dataAt(0), 0x7f)
        for (var i = 1; i < 8; ++i)
            compare(bytes.dataAt(i), 0, "byte " + i)
    }

    function creationError(typeName) {
        try {
            Qt.createQmlObject("import Terrix.Velkit 1.0\n" + typeName + " {}", this, "inline").destroy()
        } catch (e) {
            return e.qmlErrors.length > 0 ? e.qmlErrors[0].message : String(e)
        }
        return ""
    }

    function test_registration_data() {
        return [
            { tag: "UrlInfo", type: "UrlInfo", error: "" },
            { tag: "LocaleInfo", type: "LocaleInfo", error: "" },
            { tag: "BinaryData", type: "BinaryData", error: "" },
            { tag: "Device", type: "Device", error: "The Terrix type Device is not creatable" },
            { tag: "Clipboard", type: "Clipboard", error: "The Terrix type Clipboard is not creatable" }
        ]
    }

    function test_registration(data) {
        compare(creationError(data.type), data.error)
    }
}
