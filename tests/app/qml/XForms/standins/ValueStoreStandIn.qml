import QtQml 2.15

// The members of the form data that a question control uses, over one row
// of values keyed by nodeset. Every store is recorded; constraints count
// their checks.
QtObject {
    id: formData

    // nodeset → stored value
    property var values: ({})
    // [nodeset, value] of every store, in order
    property var stores: []
    property var changeBinding
    // The result of every constraint check.
    property bool constraintResult: true
    property int constraintChecks: 0

    property Component constraintComponent: Component {
        QtObject {
            property var binding

            function validate() {
                formData.constraintChecks++;
                return formData.constraintResult;
            }
        }
    }

    function setValue(binding, value) {
        var nodeset = binding["@nodeset"];
        values[nodeset] = value;
        stores.push([nodeset, value]);
        changeBinding = binding;
    }

    function value(binding) {
        return values[binding["@nodeset"]];
    }

    function createConstraint(owner, binding) {
        return constraintComponent.createObject(owner, { binding: binding });
    }

    // Forgets every value and store.
    function reset() {
        values = {};
        stores = [];
        changeBinding = undefined;
        constraintResult = true;
        constraintChecks = 0;
    }

    function clearStores() {
        stores = [];
    }
}
