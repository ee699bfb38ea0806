import QtQuick 2.9

import "../Portal"
import "SendFailure.js" as SendFailure

// Says, at the end of a send run and over the page the user is on, why
// records were not sent and what to do. A token the service refused is first
// renewed, once, with the portal's refresh token, and the run starts again;
// without one, or when the renewal fails, the notice offers "Sign in again",
// whose sign-in comes back to this page and sends again.
ConfirmPanel {
    id: notice

    property var portal
    // The failures waiting for the renewal's outcome.
    property var pending: null
    property int pendingUnsent: 0
    readonly property bool renewing: pending !== null

    // The run is to start again: the token was renewed, or the user signed in.
    signal retry()

    // failures: [{ label, error, serviceUrl }] of the run, in order; unsent:
    // the records of the run not sent, more than the failures when the run
    // stopped early.
    function report(failures, renewalAllowed, unsent) {
        if (!failures || failures.length === 0)
            return;
        var first = failures[0];
        var said = SendFailure.describe(first.error, first.serviceUrl, portal.tokenGoesTo(first.serviceUrl));
        if (said.signIn && renewalAllowed) {
            pending = failures;
            pendingUnsent = unsent;
            if (renewal.start())
                return;
            pending = null;
        }
        var count = Math.max(failures.length, unsent || 0);
        clear();
        icon = "images/cloud-error.png";
        title = count === 1 ? qsTr("A survey was not sent") : qsTr("%1 surveys were not sent").arg(count);
        notice.text = first.label > "" ? qsTr("%1 could not be sent:").arg(first.label)
                                       : qsTr("The survey could not be sent:");
        informativeText = said.reason;
        question = said.advice;
        if (said.signIn) {
            button1Text = qsTr("Sign in again");
            button2Text = qsTr("Not now");
            show(signInAgain);
        } else {
            button1Text = qsTr("Ok");
            button2Text = "";
            show();
        }
    }

    function signInAgain() {
        portal.signOut();
        portal.signInAction(qsTr("Please sign in again to send the surveys"), function () { notice.retry(); }, true);
    }

    TokenRenewal {
        id: renewal

        portal: notice.portal

        onRenewed: {
            notice.pending = null;
            notice.retry();
        }

        onRefused: {
            var failures = notice.pending;
            notice.pending = null;
            notice.report(failures, false, notice.pendingUnsent);
        }
    }
}
