import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0
import Terrix.Velkit.Runtime.WebMap 1.0

// A feature's popup in a window: its title, visible fields, links and
// media as the web map describes them, with outside values shown as text
// and only web addresses opened.
Item {
    id: root
    width: 300
    height: 500

    WebMapPopupView {
        id: popup
        width: 300
        height: 500
    }

TestCase {
    id: testCase
    name: "WebMapPopups"
    when: windowShown

    property string standIn: windowTestTools.environment("TF_PORTAL_URL")

    function requests() {
        var request = new XMLHttpRequest()
        request.open("GET", standIn + "/_server/requests", false)
        request.send()
        return JSON.parse(request.responseText)
    }

    function forgetRequests() {
        var request = new XMLHttpRequest()
        request.open("DELETE", standIn + "/_server/requests", false)
        request.send()
    }

    // The items of the type the object name or text names, depth first.
    function findAll(item, test, found) {
        found = found || []
        if (test(item))
            found.push(item)
        for (var i = 0; i < item.children.length; ++i)
            findAll(item.children[i], test, found)
        return found
    }

    function texts() {
        return findAll(popup, function(item) { return item.text !== undefined && item.visible && item.textFormat !== undefined })
    }

    function textShowing(part) {
        var found = texts().filter(function(item) { return String(item.text).indexOf(part) >= 0 })
        return found.length > 0 ? found[0] : null
    }

    function init() {
        urlOpenRecorder.clear()
        forgetRequests()
    }

    function test_titleFieldsAndHiddenFields() {
        popup.popupInfo = { title: "Parcel {NAME}", fieldInfos: [
            { fieldName: "NAME", label: "Name", visible: true },
            { fieldName: "SECRET", label: "Hidden", visible: false },
            { fieldName: "SURVEYED", label: "Surveyed", visible: true, format: { dateFormat: "shortDateShortTime" } }] }
        popup.attributes = { NAME: "Oak", SECRET: "never shown", SURVEYED: 0 }
        waitForRendering(popup)
        compare(popup.title, "Parcel Oak")
        verify(textShowing("Parcel Oak"))
        verify(textShowing("Oak"))
        verify(!textShowing("never shown"), "a field its popup hides is not shown")
        verify(!textShowing("Hidden"))
        verify(textShowing(new Date(0).toLocaleString(Qt.locale(), Locale.ShortFormat)),
               "a date field shows the epoch's start in the local time zone")
    }

    function test_markupInValuesIsTextAndLoadsNothing() {
        var image = "<img src=\"" + standIn + "/popup-probe.png\">"
        popup.popupInfo = { title: "", fieldInfos: [{ fieldName: "NOTE", label: "Note", visible: true }] }
        popup.attributes = { NOTE: image }
        waitForRendering(popup)
        var shown = textShowing("popup-probe.png")
        verify(shown, "the markup shows as its own text")
        compare(shown.textFormat, Text.RichText)
        wait(300)
        var probes = requests().filter(function(r) { return String(r.path).indexOf("popup-probe") >= 0 })
        compare(probes.length, 0, "a value's image is never fetched")
    }

    function test_linksAreOpenedOnlyForWebAddresses() {
        popup.popupInfo = { fieldInfos: [{ fieldName: "SITE", label: "Site", visible: true },
                                         { fieldName: "LOCAL", label: "Local", visible: true }] }
        popup.linkText = "More"
        popup.attributes = { SITE: "https://example.test/parcel?id=1", LOCAL: "file:///etc/passwd" }
        waitForRendering(popup)
        var link = textShowing("More")
        verify(link, "a web address shows as its link text")
        link.linkActivated("https://example.test/parcel?id=1")
        link.linkActivated("file:///etc/passwd")
        link.linkActivated("javascript:alert(1)")
        compare(urlOpenRecorder.opened(), ["https://example.test/parcel?id=1"])
        verify(textShowing("file:///etc/passwd"), "a file address is text")
    }

    function test_mediaShowTheirImageAndOpenOnlyWebLinks_data() {
        return [
            { tag: "https", link: "https://example.test/photo/{ID}", opened: ["https://example.test/photo/7"] },
            { tag: "file", link: "file:///home/{ID}", opened: [] },
            { tag: "javascript", link: "javascript:alert({ID})", opened: [] },
            { tag: "custom scheme", link: "tallyform-custom://open/{ID}", opened: [] },
        ]
    }

    function test_mediaShowTheirImageAndOpenOnlyWebLinks(data) {
        popup.popupInfo = { title: "Photo", fieldInfos: [], mediaInfos: [
            { type: "image", title: "Photo {ID}", caption: "Taken {ID}",
              value: { sourceURL: standIn + "/osm/a/0/0/0.png?id={ID}", linkURL: data.link } }] }
        popup.attributes = { ID: 7 }
        waitForRendering(popup)
        verify(textShowing("Photo 7"))
        verify(textShowing("Taken 7"))
        var images = findAll(popup, function(item) { return item.objectName === "popupMediaImage" })
        compare(images.length, 1)
        tryCompare(images[0], "status", Image.Ready, 10000)
        compare(String(images[0].source), standIn + "/osm/a/0/0/0.png?id=7")
        mouseClick(images[0])
        compare(urlOpenRecorder.opened(), data.opened)
    }

    function test_fieldInfosThatAreNoListShowNothing() {
        popup.popupInfo = { title: "T", fieldInfos: "not a list", mediaInfos: { a: 1 } }
        popup.attributes = { A: "x".repeat(1024 * 1024) }
        waitForRendering(popup)
        compare(popup.fieldInfos.length, 0)
        compare(popup.mediaInfos.length, 0)
        verify(textShowing("T"))
    }
}
}
