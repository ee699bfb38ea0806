import QtQuick 2.15
import QtTest 1.15

// Runs inside the benchmarks' stage, beside their harnesses: each loads a
// small form (or its controls) from the staged form engine as its benchmark
// does.
Item {
    id: root

    width: 800
    height: 600

    FormLoad {
        id: formLoad
    }

    PickerFormLoad {
        id: pickerFormLoad
    }

    ChoiceControls {
        id: choiceControls
    }

    TestCase {
        name: "FormStage"
        when: windowShown

        function test_formLoad() {
            verify(formLoad.prepare(30) > 0);
            verify(formLoad.load() >= 30, "the generated form did not load");
            formLoad.release();
        }

        function test_pickerFormLoad() {
            pickerFormLoad.prepare();
            verify(pickerFormLoad.load("pickers") > 0, "the picker form did not load");
            verify(pickerFormLoad.load("text") > 0, "the text form did not load");
        }

        function test_choiceControls() {
            // 200 choices in 100 categories: two to a category.
            choiceControls.setUp(200);
            compare(choiceControls.panelFilterChange(200), 2);
        }
    }
}
