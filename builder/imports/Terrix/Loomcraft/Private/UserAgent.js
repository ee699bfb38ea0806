.pragma library

// The tool's HTTP user agent: product tokens separated by single blanks, each
// a name, an optional "/" and version, and an optional comment list in
// parentheses. Names and versions lose their whitespace, so a token stays one
// word for the servers that split the header on blanks; comments keep theirs.

// products: one array per product, [name, version, comment, comment, ...].
// A product without a name is left out; a falsy first comment leaves out the
// whole comment list.
function build(products) {
    var text = "";

    function addProduct(name, version, comments) {
        if (!(name > ""))
            return;
        if (text.length > 0)
            text += " ";
        text += String(name).replace(/\s/g, "");
        if (version)
            text += "/" + String(version).replace(/\s/g, "");
        if (comments) {
            var list = [];
            for (var i = 2; i < arguments.length; ++i) {
                if (typeof arguments[i] === "string" && arguments[i].length > 0)
                    list.push(arguments[i]);
            }
            text += " (" + list.join("; ") + ")";
        }
    }

    for (var p = 0; p < products.length; ++p)
        addProduct.apply(null, products[p]);
    return text;
}
