.pragma library

// Finding the program's items as a user sees them: shown items of the visual
// tree below an item, by object name, by text or by any test.

function walk(item, test, found) {
    if (!item || !item.children)
        return found;
    for (var i = 0; i < item.children.length; i++) {
        var child = item.children[i];
        if (!child || !child.visible)
            continue;
        if (test(child))
            found.push(child);
        walk(child, test, found);
    }
    return found;
}

function all(root, test) {
    return walk(root, test, []);
}

function first(root, test) {
    return all(root, test)[0] || null;
}

function byName(root, name) {
    return first(root, function (item) { return item.objectName === name; });
}

function byText(root, text) {
    return first(root, function (item) { return item.text === text; });
}
