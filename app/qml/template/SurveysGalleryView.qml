import QtQuick 2.5

// The gallery's grid over the surveys model: knows the survey of the current
// row and hands out rows by index, from a plain list model or from a delegate
// model's items group.
GalleryView {
    id: surveysGalleryView

    // The model's own count: the view announces its count only after its
    // next layout, so a cleared model would leave a stale survey until then.
    readonly property int rowCount: model && typeof model.count === "number" ? model.count : count
    readonly property string currentSurvey: currentIndex >= 0 && currentIndex < rowCount ? getSurvey(currentIndex) : ""

    function getSurveyItem(index) {
        if (model && model.items && typeof model.items.get === "function") {
            if (index < 0 || index >= model.items.count) {
                console.error("index out of range:", index, ">=", count);
                return null;
            }
            return model.items.get(index).model;
        }
        if (!model || typeof model.get !== "function")
            return null;
        return model.get(index) || null;
    }

    function getSurvey(index) {
        var item = getSurveyItem(index);
        return item && item.survey ? String(item.survey) : "";
    }

    focus: true
}
