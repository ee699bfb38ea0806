.pragma library
.import "../XForms/FormFixtures.js" as FormFixtures

// The survey of the choice tests: the form data/choices.xml with its
// external choice list data/choices-itemsets.csv; returns the form's URL.
function formUrl() {
    var folder = FormFixtures.surveyFolder("choices", FormFixtures.fixtureText("choices"));
    folder.makePath("choices-media");
    folder.writeTextFile("choices-media/itemsets.csv",
                         FormFixtures.readText(Qt.resolvedUrl("../XForms/data/choices-itemsets.csv")));
    return folder.fileUrl("choices.xml");
}

// The choice names of a list of choices.
function names(choices) {
    return (choices || []).map(function (choice) {
        return choice.value;
    });
}
