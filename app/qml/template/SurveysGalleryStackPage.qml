import QtQuick 2.3

// The gallery as the program's stack shows it, at the bottom. Pushed by its
// file from the application root, whose ids (app, mainStackView) it reaches,
// so the gallery's QML loads when it first shows rather than with the root,
// before the start page's first frame.
SurveysGalleryPage {
    id: gallery

    Component.onCompleted: mainStackView.galleryItem = gallery

    onSelected: {
        if (pressAndHold) {
            mainStackView.push({
                item: app.surveyView,
                properties: { parameters: parameters, rowid: null, surveyPath: surveyPath }
            });
        } else {
            mainStackView.push({ item: app.surveyPage, properties: { surveyPath: surveyPath } });
        }
    }
}
