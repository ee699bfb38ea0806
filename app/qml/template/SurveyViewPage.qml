import QtQuick 2.3

// The form view as the program's stack shows it: while a survey's form is
// shown, the back action works on the form's own stack. Pushed by its file
// from the application root, whose ids (app, mainStackView) it reaches.
SurveyView {
    onXformChanged: {
        if (xform) {
            app.popoverStackDepth = mainStackView.depth;
            app.activeStackView = xform;
        } else {
            app.activeStackView = mainStackView;
        }
    }

    Component.onDestruction: app.activeStackView = mainStackView
}
