import QtQuick 2.15
import QtTest 1.15

import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms"
import "../../support"
import "../FormFixtures.js" as FormFixtures

// The image question's buttons as drawn in a real window: the camera, folder
// and turning buttons stand out from the form behind them.
Item {
    id: root

    width: 400
    height: 600

    Item {
        id: app

        property Settings settings: Settings {}
        property var userInfo
        property QtObject info: QtObject {
            property string title: "Tallyform Test"
        }

        anchors.fill: parent
        z: 10
    }

    Rectangle {
        // The page behind the form, as in the program.
        anchors.fill: parent
        color: "white"
    }

    TestCase {
        id: testCase

        name: "XFormUploadButtons"
        when: windowShown

        PositionSourceManagerStandIn {
            id: positionManager
        }

        Component {
            id: formComponent

            XForm {
                width: root.width
                height: root.height
                positionSourceManager: positionManager
            }
        }

        Component {
            id: imageComponent

            ImageObject {}
        }

        readonly property string formText: "<h:html xmlns='http://www.w3.org/2002/xforms' "
                + "xmlns:h='http://www.w3.org/1999/xhtml' xmlns:jr='http://openrosa.org/javarosa'>"
                + "<h:head><model><instance><data><site_photo/></data></instance>"
                + "<bind nodeset='/data/site_photo' type='binary'/>"
                + "</model></h:head><h:body>"
                + "<upload ref='/data/site_photo' mediatype='image/*'><label>Site photo</label></upload>"
                + "</h:body></h:html>";

        // WCAG's relative luminance and contrast ratio.
        function luminance(color) {
            function channel(c) {
                return c <= 0.03928 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4);
            }
            return 0.2126 * channel(color.r) + 0.7152 * channel(color.g) + 0.0722 * channel(color.b);
        }

        function contrast(a, b) {
            var la = luminance(a);
            var lb = luminance(b);
            return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
        }

        // The camera, folder and turning buttons as drawn: their strongest
        // pixel stands out from the form behind them by at least 3:1.
        function test_buttonsStandOutFromTheBackground() {
            var source = FormFixtures.surveyFolder("buttons", formText).fileUrl("buttons.xml");
            var form = createTemporaryObject(formComponent, root, { source: source });
            compare(form.status, form.statusReady, form.errorMessage);
            var control = form.controlNodes["/data/site_photo"].control;
            var image = createTemporaryObject(imageComponent, testCase);
            image.clear(64, 48, ImageObject.ImageFormatRGB32);
            image.fill("blue");
            var path = Velkit.userHomePath + "/shown.jpg";
            verify(image.save(path));
            control.pictureChooser.choose(Velkit.resolvedPathUrl(path));
            tryVerify(function () { return control.rotateLeftButton.visible; });
            waitForRendering(root);
            var shot = grabImage(root);
            ["cameraButton", "folderButton", "rotateLeftButton", "rotateRightButton"].forEach(function (name) {
                var button = control[name];
                var box = button.mapToItem(root, 0, 0, button.width, button.height);
                // The form beside the button row.
                verify(box.x - button.width / 4 >= 0 && box.y + box.height <= shot.height,
                       name + " lies outside the window: " + JSON.stringify(box) + " in " + shot.width + "x" + shot.height);
                var background = shot.pixel(Math.round(box.x - button.width / 4), Math.round(box.y + box.height / 2));
                var best = 0;
                for (var y = Math.ceil(box.y); y < box.y + box.height; y++) {
                    for (var x = Math.ceil(box.x); x < box.x + box.width; x++)
                        best = Math.max(best, contrast(shot.pixel(x, y), background));
                }
                verify(best >= 3, name + ": contrast " + best.toFixed(2) + " against " + background);
            });
        }
    }
}
