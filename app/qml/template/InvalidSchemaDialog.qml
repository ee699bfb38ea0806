import QtQuick 2.3
import QtQuick.Dialogs 1.2

// The warning that the survey database is out of date, in a file of its own:
// it is made only when the check at start fails, so the dialogs and the
// widgets they bring load only then. Its texts keep the translation context
// of the program's root, where they were first written.
MessageDialog {
    icon: StandardIcon.Critical
    text: qsTranslate("SurveyApp", "The survey database is out of date and must to be reinitialized before survey data can be collected.") + "\n\n"
          + qsTranslate("SurveyApp", "WARNING: Please ensure any survey data already collected has been sucessfully submitted before reinitializing the database.")
}
