import QtQuick 2.5
import QtQuick.Controls 1.4
import QtTest 1.1

import "../../../../../app/qml/template"
import "../Support.js" as Support

Item {
    id: root

    width: 400
    height: 650

    SurveyApp {
        id: app

        anchors.fill: parent
    }

    Component {
        id: tabsComponent

        TabView {
            anchors.fill: parent

            SettingsTabImages {
            }
        }
    }

    TestCase {
        name: "SettingsTabImages"
        when: windowShown

        function openTab() {
            var tabs = createTemporaryObject(tabsComponent, root);
            var tab = tabs.getTab(0);
            tryVerify(function () { return tab.item !== null; });
            return { tabs: tabs, content: tab.item };
        }

        // The checked size is committed when the content is destroyed; a
        // stored size none of the buttons stands for is left as it was.
        function test_imageSize_data() {
            return [
                { tag: "survey's own", stored: 0, choose: "imageSizeSurvey", expected: undefined, app: 0 },
                { tag: "small to large", stored: 320, choose: "imageSizeLarge", expected: 1280, app: 1280 },
                { tag: "medium kept", stored: 640, choose: "", expected: 640, app: 640 },
                { tag: "unknown size", stored: 800, choose: "", expected: 800, app: 800 }
            ];
        }

        function test_imageSize(data) {
            app.captureResolution = data.stored;
            app.settings.setValue("Camera/captureResolution", data.stored, 0);
            var opened = openTab();
            var names = ["imageSizeSurvey", "imageSizeSmall", "imageSizeMedium", "imageSizeLarge"];
            var checked = names.filter(function (name) {
                return findChild(opened.content, name).checked;
            });
            compare(checked.length, data.stored === 800 ? 0 : 1);
            if (data.choose)
                findChild(opened.content, data.choose).checked = true;

            opened.tabs.destroy();
            wait(0);
            compare(app.captureResolution, data.app);
            if (data.expected === undefined)
                verify(!app.settings.contains("Camera/captureResolution"));
            else
                compare(Number(app.settings.value("Camera/captureResolution")), data.expected);
        }
    }
}
