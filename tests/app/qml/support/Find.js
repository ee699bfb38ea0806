.pragma library

// Every item below `item` (visual children, depth first) whose objectName is
// `name`, for parts that a style or delegate makes more than once.
function all(item, name) {
    var found = [];
    (function walk(node) {
        for (var i = 0; i < node.children.length; i++) {
            var child = node.children[i];
            if (child.objectName === name)
                found.push(child);
            walk(child);
        }
    })(item);
    return found;
}
