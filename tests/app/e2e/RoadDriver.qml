import QtQuick 2.15
import QtQuick.Window 2.15
import Terrix.Velkit 1.0

import "Find.js" as Find

// Drives the running program along a survey's road, as a user would: the
// phase named by TALLYFORM_E2E_PHASE, one per start of the program (see
// road_test.py, which checks what arrived at the feature service).
//   road    sign in, download the survey, collect and send the first record,
//           then a second one whose send the service commits and drops,
//           which stays in the outbox with its error until sent again
//   slow    a third record sent to a slow service: the test kills the
//           program once "sending" is logged
//   resend  after the restart: the third record is sent again
//   close   a form with one answer and the window manager's close: the
//           form's close question, "Continue", then "Save in Drafts"
//   terminate  a form with one answer: the test sends SIGTERM once
//           "answered" is logged
//   drafts  after the restart: both records among the drafts
//   logout  a form with one answer and the session manager's save request
//           (as at a logout that is then cancelled): the draft is kept and
//           the form stays open on it; the answer changed and saved as a
//           draft again rewrites that record
//   token   the download page's search and the survey's download after
//           the portal stopped taking the token: renewed silently; with the
//           refresh token refused too, "Sign in again" on the page. Then two
//           records sent with "Send Now" after the portal stopped taking
//           the token: renewed silently, then refused with the refresh
//           token too, said on the outbox page, signed in again
// Clicks and typing go to the program's windows, as a user's would: the
// gallery's menu, the system's file dialog for the photo, and the portal's OAuth page in the web view (the resend phase
// signs in there, over TLS with the stand-in's own certificate authority).
// The road begins, as root, on the sign-in page that cannot show the portal's
// OAuth page (its web view's sandbox refused) and offers the built-in form,
// then a wrong password in that form.
Item {
    id: driver

    readonly property string phase: driverHost.env("TALLYFORM_E2E_PHASE")
    readonly property string portalUrl: driverHost.env("TF_PORTAL_URL")
    readonly property string shots: driverHost.env("TALLYFORM_E2E_SHOTS")
    readonly property var fixture: JSON.parse(Velkit.fileFolder(driverHost.env("TALLYFORM_E2E_FOLDER")).readTextFile("fixture.json"))
    readonly property var stack: Find.byName(programRoot, "mainStackView")

    StepRunner {
        id: runner

        host: driverHost
        failureShot: driver.shots + "/failure-" + driver.phase + ".png"
    }

    function step(name) {
        runner.step = name;
        driverHost.log("step " + name);
    }

    function until(what, condition, timeout) {
        return runner.until(what, condition, timeout);
    }

    function check(condition, message) {
        if (!condition)
            throw new Error(message);
    }

    // Clicks the item that finder() gives once it is shown and no page is
    // moving; finder runs again on every try, as pages replace their items.
    function* press(what, finder, timeout) {
        yield until(what, function () {
            var item = finder();
            return item && !stack.busy && driverHost.click(item);
        }, timeout);
    }

    // Types into the field in place of what it holds.
    function* typeInto(what, finder, text) {
        yield* press(what, finder);
        driverHost.key(Qt.Key_A, Qt.ControlModifier);
        driverHost.typeText(text);
    }

    function top() {
        return stack.currentItem;
    }

    function shot(name) {
        check(driverHost.grab(shots + "/" + name + ".png"), "screenshot " + name + " failed");
    }

    function near(item, name) {
        for (var node = item; node; node = node.parent) {
            var found = Find.byName(node, name);
            if (found)
                return found;
        }
        return null;
    }

    // Sets a switch of the stand-in's feature service; resumes once it answered.
    function* serviceSwitch(command) {
        yield* standInControl("/_server/featureservice", command);
    }

    // Posts a command to one of the stand-in's control end points.
    function* standInControl(path, command) {
        var done = false;
        var request = new XMLHttpRequest();
        request.onreadystatechange = function () {
            if (request.readyState === XMLHttpRequest.DONE)
                done = true;
        };
        request.open("POST", portalUrl + path);
        request.setRequestHeader("Content-Type", "application/json");
        request.send(JSON.stringify(command));
        yield until("the stand-in's answer to " + path, function () { return done; });
        check(request.status === 200, path + " answered " + request.status);
    }

    // Whether the item is shown whole inside the program's window.
    function inWindow(item) {
        if (!item || !item.visible || item.width <= 0 || item.height <= 0)
            return false;
        var box = item.mapToItem(null, 0, 0, item.width, item.height);
        return box.x >= 0 && box.y >= 0 && box.x + box.width <= programRoot.width
                && box.y + box.height <= programRoot.height;
    }

    function* pressSignIn() {
        yield* press("Sign In", function () {
            var button = Find.byName(programRoot, "acceptButton");
            return button && button.enabled ? button : null;
        });
    }

    // A wrong password first: the portal's refusal shows in the window until
    // the user types again.
    function* wrongPassword() {
        step("wrong password");
        yield* typeInto("the user name field", function () { return Find.byName(programRoot, "usernameField"); },
                        fixture.username);
        yield* typeInto("the password field", function () { return Find.byName(programRoot, "passwordField"); },
                        "not the password");
        yield* pressSignIn();
        var error = yield until("the refusal on screen", function () {
            var text = Find.byName(programRoot, "errorText");
            return text && inWindow(text) && text.text !== "" ? text : null;
        });
        check(error.text === "The user name or password is wrong.", "the refusal says " + error.text);
        check(Find.byName(programRoot, "passwordField").text === "", "the refused password stays in its field");
        yield runner.pause(200);
        shot("sign-in-error");
        check(!programRoot.portal.signedIn, "signed in with a wrong password");
        return error;
    }

    function* signIn(afterError) {
        step("sign in");
        if (!afterError)
            yield* typeInto("the user name field", function () { return Find.byName(programRoot, "usernameField"); },
                            fixture.username);
        yield* typeInto("the password field", function () { return Find.byName(programRoot, "passwordField"); },
                        fixture.password);
        if (afterError)
            yield until("the refusal to go once the user typed", function () { return !afterError.visible; });
        yield* pressSignIn();
        yield until("the sign-in", function () { return programRoot.portal.signedIn; });
        yield until("the sign-in page to close", function () { return !Find.byName(programRoot, "usernameField"); });
    }

    // The portal's OAuth page in the web view: its fields are found by the
    // page's own script and then clicked and typed into like any other.
    function* signInOAuth() {
        step("sign in on the OAuth page");
        var webView = yield until("the OAuth page", function () {
            var view = Find.byName(programRoot, "webView");
            return view && view.title === "Sign In" && !view.loading ? view : null;
        }, 60000);
        yield runner.pause(300);
        shot("oauth-page");
        var boxes = null;
        webView.runJavaScript(
            "JSON.stringify(['username', 'password', 'signin'].map(function (name) {"
            + "  var r = document.getElementsByName(name)[0].getBoundingClientRect();"
            + "  return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; }))",
            function (result) { boxes = JSON.parse(result); });
        yield until("the page's fields", function () { return boxes !== null; });
        check(driverHost.click(webView, boxes[0].x, boxes[0].y), "the user name field of the page");
        yield runner.pause(200);
        driverHost.typeText(fixture.username);
        check(driverHost.click(webView, boxes[1].x, boxes[1].y), "the password field of the page");
        yield runner.pause(200);
        driverHost.typeText(fixture.password);
        check(driverHost.click(webView, boxes[2].x, boxes[2].y), "Sign In of the page");
        yield until("the sign-in", function () { return programRoot.portal.signedIn; }, 60000);
        yield until("the sign-in page to close", function () { return !Find.byName(programRoot, "webView"); });
    }

    // Opens the gallery's menu (a side panel) with a click and clicks the
    // item.
    function* menuItem(text) {
        step("menu " + text);
        yield* press("the gallery's menu", function () { return top().actionButton; });
        yield* press("the menu item " + text, function () {
            var panel = Find.byName(top(), "menuPanel");
            return panel ? Find.first(panel, function (item) {
                return item.objectName === "menuText" && item.text === text;
            }) : null;
        });
    }

    // Opens the date question's calendar, turns it to the day's month and
    // clicks the day: the field's loss of the focus stores it.
    function* pickDate(dateControl, isoDay) {
        var parts = isoDay.split("-").map(Number);
        yield* press("the date field", function () { return dateControl.dateField; });
        var calendar = yield until("the calendar", function () {
            return dateControl.calendarShown && dateControl.calendar ? dateControl.calendar : null;
        });
        for (var turns = 0; turns < 240; turns++) {
            var shown = calendar.visibleYear * 12 + calendar.visibleMonth;
            var wanted = parts[0] * 12 + parts[1] - 1;
            if (shown === wanted)
                break;
            var button = shown > wanted ? "previousButton" : "nextButton";
            yield* press("the calendar's " + button, function () { return Find.byName(calendar, button); });
            yield until("the calendar to turn", function () {
                return calendar.visibleYear * 12 + calendar.visibleMonth !== shown;
            });
        }
        var dateField = dateControl.dateField;
        yield* press("the day " + isoDay, function () {
            return Find.first(calendar, function (cell) {
                return cell.__date instanceof Date && cell.__date.getFullYear() === parts[0]
                        && cell.__date.getMonth() === parts[1] - 1 && cell.__date.getDate() === parts[2];
            });
        });
        yield until("the calendar to close", function () { return !dateControl.calendarShown; });
        var shownDay = dateControl.selectedDate;
        check(shownDay.getFullYear() === parts[0] && shownDay.getMonth() === parts[1] - 1 && shownDay.getDate() === parts[2],
              "the date question shows " + shownDay);
        // The whole date is shown: its first letter is not scrolled away.
        var input = Find.first(dateField, function (item) {
            return typeof item.positionToRectangle === "function" && item.text === dateField.text;
        });
        check(input && input.positionToRectangle(0).x >= 0
              && input.positionToRectangle(input.text.length).x <= input.width,
              "the date is not shown whole: " + dateField.text);
    }

    function* galleryOnTop() {
        yield until("the gallery (on top: " + top() + ", depth " + stack.depth + ")", function () {
            return top() === stack.galleryItem && !stack.busy;
        });
    }

    function* openInfoPage() {
        yield* galleryOnTop();
        yield* press("the survey in the gallery", function () { return Find.byName(top(), "surveyTile"); });
        yield until("the survey's information page", function () {
            return top().objectName !== undefined && Find.byName(top(), "collectButton") && !stack.busy;
        });
        return top();
    }

    // Fills one record and leaves it in the outbox with "OK", "Send Later".
    function* collect(infoPage, record) {
        step("collect " + record.name);
        yield* press("Collect", function () { return Find.byName(infoPage, "collectButton"); });
        var view = yield until("the form", function () {
            var xform = top().xform;
            return xform && xform.status === xform.statusReady && xform.visible && !stack.busy ? top() : null;
        });
        var xform = view.xform;
        function control(name) {
            var node = xform.controlNodes["/road/" + name];
            check(node && node.control, "no control for " + name);
            xform.ensureItemVisible(node.control);
            return node.control;
        }
        function* type(name, text) {
            step("answer " + name);
            yield runner.pause(100);
            yield* typeInto("the " + name + " field", function () { return control(name).textField; }, text);
            driverHost.key(Qt.Key_Tab);
        }
        yield* type("name", record.name);
        yield* type("count", String(record.count));
        yield* type("height", String(record.height));

        step("answer species");
        yield runner.pause(100);
        yield* press("the choice " + record.speciesLabel, function () {
            return Find.first(control("species"), function (item) {
                return item.objectName === "radioButton" && item.text === record.speciesLabel;
            });
        });

        step("answer visited");
        yield* pickDate(control("visited"), record.visited);

        step("location " + record.name);
        yield runner.pause(100);
        var spot = control("spot");
        yield* press("the location's preview", function () {
            var area = Find.byName(control("spot"), "pressArea");
            return area && area.enabled ? area : null;
        });
        var capture = yield until("the location page", function () {
            var page = xform.popoverStackView.currentItem;
            return page && Find.byName(page, "footerPressArea") && !xform.popoverStackView.busy
                    ? page : null;
        });
        // The map-types panel opens and closes again by Escape.
        yield* press("the map types button", function () { return Find.byName(capture, "mapTypesButton"); });
        yield until("the map types panel", function () {
            var panel = capture.mapMenuPanel;
            return panel.visible && panel.x === capture.width - panel.width
                    && inWindow(Find.byName(panel, "closeButton"));
        });
        shot("location-map-types");
        driverHost.key(Qt.Key_Escape);
        yield until("the map types panel to close", function () { return !capture.mapMenuPanel.visible; });
        yield* press("Type coordinates", function () { return Find.byName(capture, "typeCoordinatesButton"); });
        // Written as the system's locale writes decimals.
        var decimalPoint = Qt.locale().decimalPoint;
        yield* typeInto("the latitude field", function () { return Find.byName(capture, "latitudeField"); },
                        String(record.latitude).replace(".", decimalPoint));
        yield* typeInto("the longitude field", function () { return Find.byName(capture, "longitudeField"); },
                        String(record.longitude).replace(".", decimalPoint));
        check(capture.editLatitude === record.latitude && capture.editLongitude === record.longitude,
              "the location page holds " + capture.editLatitude + ", " + capture.editLongitude);
        shot("location-typed");
        yield* press("OK of the location", function () { return Find.byName(capture, "okButton"); });
        yield until("the location page to close", function () {
            return xform.popoverStackView.currentItem !== capture && !xform.popoverStackView.busy;
        });

        step("photo " + record.name);
        var upload = control("photo");
        yield* press("the photo's folder button", function () { return control("photo").folderButton; });
        var dialog = yield until("the file dialog", function () {
            var shown = driverHost.fileDialog();
            return shown.directory ? shown : null;
        });
        check(dialog.directory === fixture.pictures, "the file dialog opened in " + dialog.directory);
        check(/^Images \(/.test(dialog.nameFilter), "the file dialog's filter is " + dialog.nameFilter);
        yield until("the file dialog's name field", function () { return driverHost.typeInFileDialog(fixture.photo); });
        yield until("the file dialog to close", function () { return !driverHost.fileDialog().directory; });
        yield until("the photo's preview", function () { return upload.imagePreview.status === Image.Ready; });

        // The repeat's row: one note.
        yield* type("notes/note", record.note);
        return view;
    }

    function* sendLater(view, screenshot) {
        step("OK, Send Later");
        if (screenshot) {
            // The top of the form, then its end with the photo.
            view.xform.ensureItemVisible(view.xform.controlNodes["/road/name"].control);
            yield runner.pause(300);
            shot(screenshot + "-top");
            view.xform.ensureItemVisible(view.xform.controlNodes["/road/photo"].control);
            yield runner.pause(300);
            shot(screenshot);
        }
        yield* press("OK", function () { return Find.byName(view, "okButton"); });
        yield* press("Send Later", function () { return Find.byText(view, "Send Later"); });
        yield until("the information page", function () {
            return !stack.busy && Find.byName(top(), "outboxAction");
        });
    }

    function* openOutbox(infoPage) {
        step("outbox");
        yield* press("Outbox", function () {
            var row = Find.byName(infoPage, "outboxAction");
            return row && row.action.count + row.action.errorCount > 0 ? row : null;
        });
        return yield until("the outbox page", function () {
            return !stack.busy && top().featureService ? top() : null;
        });
    }

    function* sendSurveys(outbox) {
        step("Send Surveys");
        yield* press("Send Surveys", function () {
            var found = Find.byName(outbox, "listActionButton");
            return found && found.text === "Send Surveys" ? found : null;
        });
        yield until("the send to start", function () { return outbox.submitting || top() !== outbox; });
    }

    function* sendDone(outbox) {
        yield until("the send to end", function () { return !outbox.submitting; }, 90000);
    }

    // As root without QTWEBENGINE_DISABLE_SANDBOX the portal's OAuth page
    // cannot be shown: the sign-in page says so and offers the built-in form.
    function* sandboxRefused() {
        step("web view refused");
        var offer = yield until("the built-in form offered", function () {
            var button = Find.byName(programRoot, "builtInSignInButton");
            return button && inWindow(button) ? button : null;
        });
        var sentence = Find.byName(programRoot, "loadErrorTitle");
        check(inWindow(sentence) && sentence.text.indexOf("QTWEBENGINE_DISABLE_SANDBOX=1") >= 0,
              "the sign-in page says " + (sentence ? sentence.text : "nothing"));
        yield runner.pause(200);
        shot("sign-in-web-view-refused");
        yield* press("Sign In With User Name", function () { return Find.byName(programRoot, "builtInSignInButton"); });
    }

    function* road() {
        step("start page");
        yield* press("Sign In", function () { return Find.byName(programRoot, "signInButton"); });
        if (fixture.sandboxRefused)
            yield* sandboxRefused();
        var refusal = yield* wrongPassword();
        yield* signIn(refusal);
        yield* galleryOnTop();

        step("download");
        yield* menuItem("Download Surveys");
        var download = yield until("the download page", function () {
            return !stack.busy && top().title === "Download Surveys" ? top() : null;
        });
        yield* press("the survey's download button", function () {
            var title = Find.byText(download, fixture.title);
            return title ? near(title, "downloadButton") : null;
        });
        yield until("the download", function () {
            return download.downloaded && String(near(Find.byText(download, fixture.title), "downloadButton").source).indexOf("cloud-refresh") >= 0;
        });
        yield until("the download's message", function () { return Find.byText(download, fixture.title + " downloaded"); });
        yield* press("the download's Ok", function () { return Find.byText(download, "Ok"); });
        yield until("the download's panel to close", function () { return !Find.byText(download, "Ok"); });
        yield* press("back", function () { return download.backButton; });
        yield* galleryOnTop();
        yield until("the gallery's tile", function () { return Find.byName(top(), "surveyTile"); });
        yield runner.pause(300);
        shot("gallery");

        var infoPage = yield* openInfoPage();
        step("close a form with no answer");
        yield* press("Collect", function () { return Find.byName(infoPage, "collectButton"); });
        var blank = yield until("the form", function () {
            var xform = top().xform;
            return xform && xform.status === xform.statusReady && xform.readyInstance !== "" && !stack.busy ? top() : null;
        });
        yield* press("the form's close button", function () { return Find.byName(blank, "closeButton"); });
        yield until("the information page, with nothing asked", function () { return top() === infoPage && !stack.busy; });

        var view = yield* collect(infoPage, fixture.records[0]);
        yield* sendLater(view, "form");

        var outbox = yield* openOutbox(infoPage);
        yield* sendSurveys(outbox);
        yield* sendDone(outbox);
        yield until("the outbox to close", function () { return top() === infoPage && !stack.busy; });
        yield until("the first record among the sent", function () { return Find.byName(infoPage, "sentAction").action.count === 1; });
        driverHost.log("first record sent");

        // The service stores the second record and drops the connection
        // before its reply is whole.
        view = yield* collect(infoPage, fixture.records[1]);
        yield* sendLater(view);
        yield* serviceSwitch({ "fail": { "kind": "applyEdits", "mode": "commitThenDrop" } });
        outbox = yield* openOutbox(infoPage);
        yield* sendSurveys(outbox);
        yield* sendDone(outbox);
        step("the failed send said on the outbox page");
        var notice = yield until("the failure over the outbox", function () {
            var panel = Find.byName(programRoot, "sendFailureNotice");
            return panel && inWindow(panel) ? panel : null;
        });
        check(notice.informativeText > "" && notice.question.indexOf("Send Surveys") >= 0,
              "the notice says " + notice.informativeText + " / " + notice.question);
        yield runner.pause(300);
        shot("send-failure-dropped");
        yield* press("Ok", function () { return Find.byText(notice, qsTr("Ok")); });
        yield until("the notice to close", function () { return !notice.visible; });
        step("the failed record");
        check(outbox.xformsDatabase.count === 1, "the outbox holds " + outbox.xformsDatabase.count + " records");
        var row = yield until("the record's row", function () { return Find.byName(outbox, "surveyRow0"); });
        var status = Find.byName(row, "statusImage");
        check(String(status.source).indexOf("cloud-error") >= 0, "the row shows no error: " + status.source);
        yield* press("the failed record", function () { return Find.byName(outbox, "surveyRow0"); });
        var informative = yield until("the record's error", function () {
            var text = Find.byName(outbox.confirmPanel, "informativeText");
            return text && text.text > "" ? text : null;
        });
        driverHost.log("error shown: " + informative.text);
        yield runner.pause(300);
        shot("outbox-error");
        yield* press("No", function () { return Find.byText(outbox.confirmPanel, "No"); });
        yield until("the error panel to close", function () { return !Find.byName(outbox.confirmPanel, "informativeText"); });

        yield* serviceSwitch({ "disarm": true });
        yield* sendSurveys(outbox);
        yield* sendDone(outbox);
        yield until("the outbox to close", function () { return top() === infoPage && !stack.busy; });
        yield until("the second record among the sent", function () { return Find.byName(infoPage, "sentAction").action.count === 2; });
        driverHost.log("second record sent");
    }

    function* slow() {
        var window = programRoot.Window.window;
        var moved = fixture.movedWindow;
        check(window.x === moved[0] && window.y === moved[1] && window.width === moved[2] && window.height === moved[3],
              "the window opened at " + [window.x, window.y, window.width, window.height]);
        yield* galleryOnTop();
        var infoPage = yield* openInfoPage();
        var view = yield* collect(infoPage, fixture.records[2]);
        yield* sendLater(view);
        yield* serviceSwitch({ "fail": { "kind": "applyEdits", "mode": "slow", "delay": fixture.slowDelay } });
        var outbox = yield* openOutbox(infoPage);
        yield* sendSurveys(outbox);
        if (!programRoot.portal.signedIn)
            yield* signIn();
        yield until("the send to reach the service", function () { return outbox.featureService.progressMessage > ""; });
        driverHost.log("sending");
        // The test kills the program here.
        yield until("the end", function () { return false; }, 120000);
    }

    function* resend() {
        yield* galleryOnTop();
        var infoPage = yield* openInfoPage();
        step("the record after the restart");
        var outboxAction = Find.byName(infoPage, "outboxAction").action;
        var sentAction = Find.byName(infoPage, "sentAction").action;
        driverHost.log("outbox " + (outboxAction.count + outboxAction.errorCount) + " sent " + sentAction.count);
        if (outboxAction.count + outboxAction.errorCount === 0)
            return;
        var outbox = yield* openOutbox(infoPage);
        yield* sendSurveys(outbox);
        if (!programRoot.portal.signedIn) {
            yield* signInOAuth();
            yield until("the send to start", function () { return outbox.submitting || top() !== outbox; });
        }
        yield* sendDone(outbox);
        yield until("the outbox to close", function () { return top() === infoPage && !stack.busy; });
        yield until("the third record among the sent", function () { return sentAction.count === 3; });
        driverHost.log("third record sent");
    }

    // Opens a new record and answers its first question, leaving the form
    // open with that one answer.
    function* answerFirstQuestion(name) {
        var infoPage = yield* openInfoPage();
        step("answer " + name);
        yield* press("Collect", function () { return Find.byName(infoPage, "collectButton"); });
        var view = yield until("the form", function () {
            var xform = top().xform;
            return xform && xform.status === xform.statusReady && xform.readyInstance !== "" && !stack.busy ? top() : null;
        });
        var field = view.xform.controlNodes["/road/name"].control.textField;
        yield* typeInto("the name field", function () { return field; }, name);
        driverHost.key(Qt.Key_Tab);
        yield until("the answer in the field", function () { return field.text === name; });
        return view;
    }

    // The window manager's close of a window with an open form asks the
    // form's close question; "Continue" stays, "Save in Drafts" keeps the
    // record and the program ends by itself.
    function* closeQuestion(view) {
        check(driverHost.closeWindow(), "no close message sent");
        return yield until("the close question", function () {
            return Find.byText(view, qsTr("<b>Save</b> this survey in <b>Drafts</b>"));
        });
    }

    function* close() {
        yield* galleryOnTop();
        var view = yield* answerFirstQuestion(fixture.closedDraft);
        step("close the window, then go on");
        yield* closeQuestion(view);
        yield runner.pause(200);
        shot("close-question");
        yield* press("Continue", function () { return Find.byText(view, qsTr("<b>Continue</b> this survey")); });
        yield runner.pause(500);
        check(top() === view && view.xform.controlNodes["/road/name"].control.textField.text === fixture.closedDraft,
              "the form did not stay open with its answer");
        step("close the window, save the draft");
        var save = yield* closeQuestion(view);
        check(driverHost.click(save), "Save in Drafts not shown");
        // The program ends once the draft is saved.
        yield until("the end", function () { return false; }, 30000);
    }

    // The test ends the program by SIGTERM once the answer is given.
    function* terminate() {
        yield* galleryOnTop();
        yield* answerFirstQuestion(fixture.terminatedDraft);
        driverHost.log("answered");
        yield until("the end", function () { return false; }, 60000);
    }

    // After the restart both records are among the survey's drafts.
    function* drafts() {
        var infoPage = yield* openInfoPage();
        step("the drafts");
        yield* press("Drafts", function () {
            var row = Find.byName(infoPage, "draftsAction");
            return row && row.action.count === 2 ? row : null;
        });
        var list = yield until("the drafts list", function () { return !stack.busy && top() !== infoPage ? top() : null; });
        yield until("both drafts in the list", function () {
            return Find.byText(list, fixture.closedDraft) && Find.byText(list, fixture.terminatedDraft);
        });
        shot("drafts");

        // A draft opened again: the form loads the record with its repeat
        // (whose rows reach the log only under the records category); closed
        // unchanged, it asks nothing.
        step("open a draft");
        yield* press("the draft " + fixture.closedDraft, function () { return Find.byText(list, fixture.closedDraft); });
        var view = yield until("the draft's form", function () {
            var xform = top().xform;
            return xform && xform.status === xform.statusReady && xform.readyInstance !== "" && !stack.busy
                    ? top() : null;
        });
        var name = view.xform.controlNodes["/road/name"].control.textField;
        check(name.text === fixture.closedDraft, "the draft's form shows " + name.text);
        yield* press("the draft's close button", function () { return Find.byName(view, "closeButton"); });
        yield until("the drafts list, with nothing asked", function () { return top() === list && !stack.busy; });
    }

    // The drafts of the program's database: { rowid, name } of each.
    function draftRows() {
        var rows = [];
        programRoot.surveysModel.db.readTransaction(function (tx) {
            var result = tx.executeSql("SELECT rowid, data FROM Surveys WHERE status = 0 ORDER BY rowid");
            for (var i = 0; i < result.rows.length; i++) {
                var row = result.rows.item(i);
                rows.push({ "rowid": row.rowid, "name": JSON.parse(row.data).road.name });
            }
        });
        return rows;
    }

    // The session manager asks the program to save before a logout; the
    // logout is then cancelled and the user goes on with the form.
    function* logout() {
        yield* galleryOnTop();
        var before = draftRows().length;
        var view = yield* answerFirstQuestion(fixture.logoutDraft);
        step("the session manager's save request");
        driverHost.commitData();
        var kept = draftRows();
        check(kept.length === before + 1, "the save request kept " + (kept.length - before) + " drafts");
        var draft = kept[kept.length - 1];
        check(draft.name === fixture.logoutDraft, "the draft holds " + draft.name);
        check(top() === view && !stack.busy, "the form did not stay open");
        check(view.rowid === draft.rowid, "the form is bound to row " + view.rowid + ", the draft is " + draft.rowid);

        step("change the answer, save the draft");
        var field = view.xform.controlNodes["/road/name"].control.textField;
        yield* typeInto("the name field", function () { return field; }, fixture.logoutSaved);
        driverHost.key(Qt.Key_Tab);
        yield until("the answer in the field", function () { return field.text === fixture.logoutSaved; });
        yield* press("the close button", function () { return Find.byName(view, "closeButton"); });
        yield* press("Save in Drafts", function () {
            return Find.byText(view, qsTr("<b>Save</b> this survey in <b>Drafts</b>"));
        });
        yield until("the form to close", function () { return top() !== view && !stack.busy; });
        var saved = draftRows();
        check(saved.length === before + 1, "after saving again there are " + (saved.length - before) + " new drafts");
        check(saved[saved.length - 1].rowid === draft.rowid && saved[saved.length - 1].name === fixture.logoutSaved,
              "the draft row holds " + JSON.stringify(saved[saved.length - 1]));
        driverHost.log("one draft, saved again");
    }

    // Fills a record and sends it with "Send Now"; resumes on the outbox page
    // that replaced the form.
    function* sendNow(infoPage, record) {
        var view = yield* collect(infoPage, record);
        step("OK, Send Now");
        yield* press("OK", function () { return Find.byName(view, "okButton"); });
        yield* press("Send Now", function () { return Find.byText(view, qsTr("Send <b>Now</b>")); });
        return yield until("the outbox page", function () {
            return !stack.busy && top().featureService ? top() : null;
        });
    }

    function* openDownloadPage() {
        yield* galleryOnTop();
        yield* menuItem("Download Surveys");
        return yield until("the download page", function () {
            return !stack.busy && top().title === "Download Surveys" ? top() : null;
        });
    }

    function* leaveDownloadPage(download) {
        yield* press("back", function () { return download.backButton; });
        yield* galleryOnTop();
    }

    // The survey's row once the search listed it, and no search error.
    function* listedSurvey(download) {
        return yield until("the survey in the list", function () {
            var title = Find.byText(download, fixture.title);
            var error = Find.byName(download, "searchErrorState");
            return title && inWindow(title) && !(error && error.visible) ? title : null;
        });
    }

    // The download page meets a token the portal no longer takes: its search
    // and the survey's download renew it without a word; when the portal
    // refuses the refresh token too, the page offers "Sign in again", whose
    // sign-in brings the list back.
    function* downloadAfterExpiry() {
        step("search with an expired token");
        var expired = programRoot.portal.token;
        yield* standInControl("/_server/portal", { "expireTokens": true });
        var download = yield* openDownloadPage();
        var title = yield* listedSurvey(download);
        check(programRoot.portal.token !== expired, "the search went through without a renewal");

        step("download with an expired token");
        expired = programRoot.portal.token;
        yield* standInControl("/_server/portal", { "expireTokens": true });
        yield* press("the survey's download button", function () { return near(title, "downloadButton"); });
        yield until("the download's message", function () { return Find.byText(download, fixture.title + " downloaded"); });
        check(programRoot.portal.token !== expired, "the download went through without a renewal");
        yield* press("the download's Ok", function () { return Find.byText(download, "Ok"); });
        yield until("the download's panel to close", function () { return !Find.byText(download, "Ok"); });
        yield* leaveDownloadPage(download);

        step("search with the refresh token refused");
        yield* standInControl("/_server/portal", { "expireTokens": true, "revokeRefreshTokens": true });
        download = yield* openDownloadPage();
        var retry = yield until("Sign in again on the page", function () {
            var button = Find.byName(download, "retryButton");
            return button && inWindow(button) && button.text === qsTr("Sign in again") ? button : null;
        });
        yield runner.pause(300);
        shot("search-refused");
        yield* press("Sign in again", function () { return retry; });
        yield* signInOAuth();
        yield* listedSurvey(download);
        yield* leaveDownloadPage(download);
        driverHost.log("searched and downloaded after a renewal");
    }

    // The portal stops accepting the token in the middle of the work: a
    // refresh token renews it without a word; when the portal refuses that
    // too, the outbox page says why and "Sign in again" leads through the
    // sign-in back to it, where the record is sent.
    function* token() {
        yield* galleryOnTop();
        yield* menuItem("Sign in");
        yield* signInOAuth();
        yield* downloadAfterExpiry();
        var infoPage = yield* openInfoPage();

        yield* standInControl("/_server/portal", { "expireTokens": true });
        var outbox = yield* sendNow(infoPage, fixture.records[3]);
        yield until("the renewed send to end", function () {
            return top() === infoPage && !stack.busy && Find.byName(infoPage, "sentAction").action.count === 4;
        }, 90000);
        driverHost.log("sent after a renewal");

        yield* standInControl("/_server/portal", { "expireTokens": true, "revokeRefreshTokens": true });
        outbox = yield* sendNow(infoPage, fixture.records[4]);
        step("the refused token");
        var notice = yield until("the failure on the outbox page", function () {
            var panel = Find.byName(programRoot, "sendFailureNotice");
            return panel && top() === outbox && !outbox.submitting && inWindow(panel) ? panel : null;
        }, 90000);
        check(notice.informativeText.indexOf("Invalid token") >= 0, "the notice says " + notice.informativeText);
        check(notice.question.indexOf("Sign in again") >= 0, "the notice advises " + notice.question);
        check(!Find.byText(notice, qsTr("Try Again")), "the notice offers Try Again");
        yield runner.pause(300);
        shot("send-failure");
        yield* press("Sign in again", function () { return Find.byText(notice, qsTr("Sign in again")); });
        yield* signInOAuth();
        yield until("the fifth record among the sent", function () {
            return top() === infoPage && !stack.busy && Find.byName(infoPage, "sentAction").action.count === 5;
        }, 90000);
        driverHost.log("sent after signing in again");
    }

    Component.onCompleted: {
        var phases = { "road": road, "slow": slow, "resend": resend, "close": close, "terminate": terminate,
                       "drafts": drafts, "logout": logout, "token": token };
        if (!phases[phase]) {
            driverHost.log("unknown phase " + phase);
            driverHost.quit(2);
            return;
        }
        driverHost.log("phase " + phase);
        runner.start(phases[phase]());
    }
}
