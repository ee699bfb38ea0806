import QtQuick 2.5
import QtTest 1.1
import Terrix.Velkit 1.0

import "../../../../../app/qml/template"
import "../../support/Colours.js" as Colours
import "../Support.js" as Support

Item {
    id: root

    width: 400
    height: 650

    Component {
        id: appComponent

        SurveyApp {
            width: 400
            height: 650
        }
    }

    TestCase {
        name: "StartAndAboutPages"
        when: windowShown

        property var app

        function stack() {
            return findChild(app, "mainStackView");
        }

        function settled() {
            tryVerify(function () {
                return !stack().busy;
            }, 3000);
        }

        function signIn(user) {
            app.portal.info = { id: "portal" };
            app.portal.user = user;
            app.portal.token = "token";
        }

        function startPage() {
            var page = stack().currentItem;
            verify(page.isStartPage);
            return page;
        }

        function init() {
            wait(0);
            Support.reset();
            externalUrls.clear();
        }

        // The test's application information has no "properties": the page
        // takes its defaults.
        function test_startPageLook() {
            app = createTemporaryObject(appComponent, root);
            var page = startPage();
            verify(Colours.same(page.color, "#e0e0df"), Colours.describe(page.color, "#e0e0df"));
            compare(String(findChild(page, "overlayImage").source),
                    "image://imagefile/" + app.folder.fileUrl("images/start-overlay.png"));
            verify(Colours.same(findChild(page, "foregroundTint").color, "transparent"));
        }

        function test_startPageFollowsNetwork() {
            app = createTemporaryObject(appComponent, root);
            var page = startPage();
            compare(page.online, Velkit.network.isOnline);
            var button = findChild(page, "signInButton");
            var notice = findChild(page, "offlineText");

            page.online = false;
            verify(!button.visible);
            verify(notice.visible);
            compare(notice.text, "Please connect to a network to get started");

            page.online = true;
            verify(button.visible);
            verify(!notice.visible);
            compare(button.text, "Sign In");
        }

        function test_signInButtonAsksForCredentials() {
            app = createTemporaryObject(appComponent, root);
            var page = startPage();
            page.online = true;
            signIn({ username: "ann", orgId: "" });
            compare(app.portal.signedIn, true);

            mouseClick(findChild(page, "signInButton"));
            compare(app.portal.signedIn, false);
            verify(stack().currentItem.isPortalSignInView);
        }

        function test_signInPopsStartPage_data() {
            return [
                { tag: "organisation", orgId: "org1", popped: true },
                { tag: "no organisation", orgId: "", popped: false }
            ];
        }

        function test_signInPopsStartPage(data) {
            app = createTemporaryObject(appComponent, root);
            var page = startPage();
            page.online = true;
            mouseClick(findChild(page, "signInButton"));
            compare(stack().depth, 3);

            signIn({ username: "ann", orgId: data.orgId });
            settled();
            if (data.popped) {
                compare(stack().depth, 1);
                verify(stack().currentItem === stack().galleryItem);
            } else {
                compare(stack().depth, 3);
                verify(stack().currentItem.isPortalSignInView);
            }
        }

        function openAboutPage() {
            Support.addSurvey("a1", "Trees");
            app = createTemporaryObject(appComponent, root);
            Support.menuItem(stack().galleryItem, "About").trigger();
            settled();
            return stack().currentItem;
        }

        function test_aboutPageDetails() {
            var page = openAboutPage();
            compare(page.title, "About Tallyform under test");
            compare(findChild(page, "versionText").text, "Version 1.2.3");
            compare(findChild(page, "descriptionText").text, "A <b>test</b> description.");
            compare(String(findChild(page, "logoImage").source), "");

            var footer = findChild(page, "footer");
            var details = ["qtVersion", "osVersion", "kernelVersion", "sslLibraryVersion", "locale",
                           "debugSeparator", "userHomePath", "surveysFolder", "mapsLibrary"];
            function shown() {
                return details.filter(function (name) {
                    return findChild(footer, name).visible;
                }).length;
            }

            var velkitRow = findChild(footer, "velkitVersion");
            verify(velkitRow.visible);
            compare(velkitRow.value, Velkit.version);
            compare(shown(), 0);

            mousePress(findChild(velkitRow, "labelText"));
            tryCompare(page, "debug", true, 10000);
            mouseRelease(findChild(velkitRow, "labelText"));
            compare(shown(), details.length);
            compare(findChild(footer, "qtVersion").value, Velkit.qtVersion);
            compare(findChild(footer, "surveysFolder").value, app.surveysFolder.path);
            compare(findChild(footer, "mapsLibrary").value, app.surveysFolder.filePath("Maps"));
            var locale = Qt.locale();
            compare(findChild(footer, "locale").value, locale.name + " " + locale.nativeLanguageName);

            velkitRow.pressAndHold();
            compare(page.debug, false);
            compare(shown(), 0);
        }

        // Only the label opens; a long value ends in an ellipsis.
        function test_aboutPageOpensFoldersAndLinks() {
            var page = openAboutPage();
            page.debug = true;
            waitForRendering(page);
            var homeRow = findChild(page, "userHomePath");
            mouseClick(findChild(homeRow, "valueText"));
            compare(externalUrls.urls.length, 0);
            mouseClick(findChild(homeRow, "labelText"));
            compare(externalUrls.urls, [String(Velkit.userHomeFolder.url)]);

            mouseClick(findChild(findChild(page, "surveysFolder"), "labelText"));
            compare(decodeURIComponent(externalUrls.urls[1]), String(app.surveysFolder.url));

            findChild(page, "licenseText").linkActivated("https://example.invalid/licence");
            compare(externalUrls.urls[2], "https://example.invalid/licence");

            var value = findChild(homeRow, "valueText");
            homeRow.value = new Array(200).join("/long");
            compare(value.lineCount, 1);
            verify(value.truncated);
        }
    }
}
