import QtQuick 2.3

// Keeps the answers of an open form when the program is about to end. A
// close of the window (the window manager's close button, a quit) asks the
// question the form's back button asks — lose the changes, go on, or save a
// draft — and the window closes once the answer is given; an end that
// cannot wait for an answer (a termination signal at logout or shutdown, or
// the session manager's request to save before it) keeps the record as a
// draft, on which the form stays open.
QtObject {
    id: guard

    // The stack that holds the form's page.
    property var stackView
    property var window
    // The user answered the close question: the next close goes through.
    property bool leaving: false

    // The stack's page whose form holds answers not saved yet, or null.
    function unsavedPage() {
        if (!stackView)
            return null;
        for (var i = stackView.depth - 1; i >= 0; i--) {
            var page = stackView.get(i, true);
            var form = page && page.xform ? page.xform.formItem : null;
            if (form && form.hasUnsavedAnswers())
                return page;
        }
        return null;
    }

    // A text field stores what was typed when its editing finishes, at the
    // latest when it loses the focus: the field with the focus gives it up
    // and takes it back, so an answer still being typed counts as one.
    function finishEditing() {
        var item = window ? window.activeFocusItem : null;
        if (!item)
            return;
        item.focus = false;
        item.forceActiveFocus();
    }

    function askBeforeClosing(close) {
        if (leaving)
            return;
        finishEditing();
        var page = unsavedPage();
        console.log("Window close: unsaved answers", !!page);
        if (!page)
            return;
        close.accepted = false;
        // The form's own pages above it (the location, the print page) make
        // way, so the question shows.
        if (stackView.currentItem !== page)
            stackView.pop({ item: page, immediate: true });
        page.xform.formItem.confirmClose(function () {
            leaving = true;
            window.close();
        });
    }

    // True when nothing is left unsaved: there was no answer to keep (none,
    // or none since the last draft kept), or the draft was written.
    function keepDrafts() {
        finishEditing();
        var page = unsavedPage();
        return !page || page.xform.formItem.keepDraft();
    }

    property Connections closeWatcher: Connections {
        target: guard.window

        function onClosing(close) {
            guard.askBeforeClosing(close);
        }
    }
}
