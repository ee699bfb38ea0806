import QtQuick 2.5
import QtQuick.Controls 1.4
import QtTest 1.1
import Terrix.Velkit 1.0

import "../../../../app/qml/Controls"
import "../../../../app/qml/template"
import "../support"
import "../support/Colours.js" as Colours

Item {
    id: root

    width: 400
    height: 600

    AppStandIn {
        id: app
    }

    StackView {
        id: stack

        anchors.fill: parent
        delegate: PageViewDelegate {
            duration: 0
        }
    }

    Component {
        id: pageComponent

        Page {
            title: "Surveys"
            contentItem: Rectangle {
                objectName: "content"
                color: "white"
            }
        }
    }

    Component {
        id: bareComponent

        Page {}
    }

    Component {
        id: menuPageComponent

        Page {
            title: "Survey"
            actionButton.menu: Menu {
                MenuItem {
                    text: "Delete"
                }
            }
            actionButton.visible: true
        }
    }

    Component {
        id: textComponent

        Column {
            property alias appText: appText
            property alias startText: startText

            AppText {
                id: appText

                text: "Tally"
            }

            StartText {
                id: startText

                text: "Start"
            }
        }
    }

    Component {
        id: backgroundComponent

        PageBackground {
            width: 100
            height: 100
        }
    }

    SignalSpy {
        id: titleClickedSpy

        signalName: "titleClicked"
    }

    SignalSpy {
        id: titlePressAndHoldSpy

        signalName: "titlePressAndHold"
    }

    TestCase {
        name: "Page"
        when: windowShown

        function init() {
            stack.clear();
        }

        function compareColour(actual, expected) {
            verify(Colours.same(actual, expected), Colours.describe(actual, expected));
        }

        function part(page, name) {
            var item = findChild(page, name);
            verify(item, name);
            return item;
        }

        function pushPage(component, properties) {
            var page = stack.push({ item: component, properties: properties || {}, immediate: true });
            tryCompare(stack, "busy", false);
            return page;
        }

        function test_headerBarAndContent() {
            var page = pushPage(pageComponent);
            var bar = part(page, "headerBar");
            var content = part(page, "content");
            var title = part(page, "titleText");
            var scale = Velkit.displayScaleFactor;

            compareColour(page.color, app.backgroundColor);
            compareColour(page.textColor, app.textColor);
            compareColour(page.accentColor, "#88c448");
            compareColour(bar.color, app.titleBarBackgroundColor);
            compare(bar.height, 40 * scale);
            compare(bar.width, page.width);
            compare(title.text, "Surveys");
            compare(title.font.family, app.fontFamily);
            compare(title.font.pointSize, 22);
            compare(title.fontSizeMode, Text.HorizontalFit);
            compareColour(title.color, app.titleBarTextColor);
            compare(title.horizontalAlignment, Text.AlignHCenter);

            compare(content.parent, page);
            compare(content.x, 5);
            compare(content.y, bar.height + 5);
            compare(content.width, page.width - 10);
            compare(content.height, page.height - bar.height - 10);

            // The margins are taken once.
            page.contentMargins = 20;
            compare(content.x, 5);
            compare(content.width, page.width - 10);

            // A wide page keeps its content readable, in the middle.
            var narrow = page.width;
            page.width = page.readableWidth + 600;
            compare(content.width, page.readableWidth);
            compare(content.x, 300);
            page.width = narrow;

            // Both buttons keep their cells, so the title stays centred.
            compare(page.backButton.width, 40 * scale - 4);
            verify(page.backButton.visible);
            verify(!page.actionButton.visible);
            page.backButton.visible = false;
            compare(title.x + title.width / 2, page.width / 2);
        }

        function test_pageWithoutContentShowsOnlyItsBar() {
            var page = pushPage(bareComponent);
            compare(page.contentItem, null);
            compare(page.title, "");
            compare(part(page, "headerBar").height, page.headerBarHeight);
        }

        // A long title shrinks to the width, then is elided.
        function test_longTitleFitsTheBar() {
            var page = pushPage(pageComponent, { title: "A survey title much too long to fit in the header bar of a narrow page at all" });
            var title = part(page, "titleText");
            verify(title.fontInfo.pointSize < 22 || title.truncated);
            compare(title.elide, Text.ElideRight);
        }

        function test_titleSignalsOnlyFromTheBar() {
            var page = pushPage(pageComponent);
            titleClickedSpy.target = page;
            titlePressAndHoldSpy.target = page;
            titleClickedSpy.clear();
            titlePressAndHoldSpy.clear();
            var bar = part(page, "headerBar");
            mouseClick(bar, bar.width / 2, bar.height / 2);
            compare(titleClickedSpy.count, 1);
            mousePress(bar, bar.width / 2, bar.height / 2);
            titlePressAndHoldSpy.wait(5000);
            mouseRelease(bar, bar.width / 2, bar.height / 2);
            compare(titlePressAndHoldSpy.count, 1);

            // Visible buttons take their own clicks; a hidden button's place
            // belongs to the bar.
            page.actionButton.visible = true;
            mouseClick(page.backButton, 10, 10);
            mouseClick(page.actionButton, 10, 10);
            compare(titleClickedSpy.count, 1);
            page.actionButton.visible = false;
            mouseClick(page.actionButton, 10, 10);
            compare(titleClickedSpy.count, 2);
        }

        function test_backButtonClosesThePage() {
            consoleLog.clear();
            pushPage(pageComponent, { title: "first" });
            var second = pushPage(pageComponent, { title: "second" });
            compare(stack.depth, 2);
            mouseClick(second.backButton, 10, 10);
            tryCompare(stack, "depth", 1);
            compare(stack.currentItem.title, "first");
            verify(consoleLog.messages.indexOf("debug: backPage undefined") >= 0);
        }

        // With backPage set, closing removes every page above it.
        function test_closeToBackPage() {
            var first = pushPage(pageComponent, { title: "first" });
            pushPage(pageComponent, { title: "second" });
            var third = pushPage(pageComponent, { title: "third", backPage: first });
            compare(stack.depth, 3);
            third.closePage();
            tryCompare(stack, "depth", 1);
            compare(stack.currentItem, first);
        }

        // The action button opens the page's own menu panel; without a menu
        // it ignores clicks.
        function test_actionButtonOpensMenuPanel() {
            var page = pushPage(menuPageComponent);
            var panel = part(page, "menuPanel");
            compare(panel.menu, page.actionButton.menu);
            compareColour(panel.backgroundColor, app.titleBarBackgroundColor);
            compareColour(panel.textColor, app.titleBarTextColor);
            compare(panel.fontFamily, app.fontFamily);
            verify(page.actionButton.visible);
            compare(String(page.actionButton.source), Qt.resolvedUrl("../../../../app/qml/template/images/actions.png"));
            verify(!panel.visible);
            mouseClick(page.actionButton, 10, 10);
            tryCompare(panel, "visible", true);
            compare(findChild(panel, "menuListView").count, 1);
            panel.hide();
            tryCompare(panel, "visible", false);

            page.actionButton.menu = null;
            mouseClick(page.actionButton, 10, 10);
            wait(50);
            verify(!panel.visible);
        }

        function test_textStyles() {
            var texts = createTemporaryObject(textComponent, root);
            compare(texts.appText.font.family, app.fontFamily);
            app.fontFamily = "DejaVu Serif";
            compare(texts.appText.font.family, "DejaVu Serif");
            compare(texts.startText.font.family, Qt.application.font.family);
            compare(texts.startText.font.pointSize, 16);
            compareColour(texts.startText.color, "black");
            app.fontFamily = "DejaVu Sans";
        }

        function test_pageBackground() {
            var background = createTemporaryObject(backgroundComponent, root);
            compareColour(background.color, app.backgroundColor);
            compareColour(findChild(background, "foregroundTint").color, "transparent");
        }
    }
}
