import QtQuick 2.3
import QtQuick.Dialogs 1.2

// The window's message dialog, filled and opened in one call: a yes/no
// question or a message with OK, each with the functions to run on the
// answer. Every call sets all four callbacks, those it is not given to
// none, so dismissing a question never runs what an earlier message left.
MessageDialog {
    id: messageBox

    property var acceptedCallback
    property var rejectedCallback
    property var yesCallback
    property var noCallback

    function confirmYesNo(title, text, onYes, onNo) {
        yesCallback = onYes;
        noCallback = onNo;
        acceptedCallback = undefined;
        rejectedCallback = undefined;
        icon = StandardIcon.Question;
        standardButtons = StandardButton.Yes | StandardButton.No;
        if (title)
            messageBox.title = title;
        if (text)
            messageBox.text = text;
        informativeText = "";
        detailedText = "";
        visible = true;
    }

    function message(icon, title, text, informativeText, detailedText, onAccepted, onRejected) {
        acceptedCallback = onAccepted;
        rejectedCallback = onRejected ? onRejected : onAccepted;
        yesCallback = undefined;
        noCallback = undefined;
        standardButtons = StandardButton.Ok;
        messageBox.icon = icon ? icon : StandardIcon.NoIcon;
        messageBox.title = title ? title : "";
        messageBox.text = text ? text : "";
        messageBox.informativeText = informativeText ? informativeText : "";
        messageBox.detailedText = detailedText ? detailedText : "";
        visible = true;
    }

    onYes: {
        if (yesCallback)
            yesCallback();
    }
    onNo: {
        if (noCallback)
            noCallback();
    }
    onAccepted: {
        if (acceptedCallback)
            acceptedCallback();
    }
    onRejected: {
        if (rejectedCallback)
            rejectedCallback();
    }
}
