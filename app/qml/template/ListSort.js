.pragma library

// Sorting of list model rows in place.

// The indexes 0 .. keys.length - 1 ordered by their keys, ascending, or
// descending when `descending` is true. Keys compare with the script
// language's relational operators; keys that compare neither way (equal keys,
// undefined, NaN) keep their relative order. A bottom-up merge sort: stable,
// O(n log n) comparisons whatever the keys, and no recursion.
function stableOrder(keys, descending) {
    var n = keys.length;
    var order = new Array(n);
    var buffer = new Array(n);
    for (var i = 0; i < n; i++)
        order[i] = i;

    function before(a, b) {
        return descending ? keys[a] > keys[b] : keys[a] < keys[b];
    }

    for (var width = 1; width < n; width *= 2) {
        for (var low = 0; low < n; low += 2 * width) {
            var middle = Math.min(low + width, n);
            var high = Math.min(low + 2 * width, n);
            var left = low;
            var right = middle;
            var out = low;
            while (left < middle && right < high)
                buffer[out++] = before(order[right], order[left]) ? order[right++] : order[left++];
            while (left < middle)
                buffer[out++] = order[left++];
            while (right < high)
                buffer[out++] = order[right++];
        }
        var merged = order;
        order = buffer;
        buffer = merged;
    }
    return order;
}

// Brings rows into the given order with at most one move per row:
// order[t] is the current index of the row that belongs at index t, and
// move(from, to) moves one row. Rows still to be placed keep their relative
// order, so a row's current index is t plus the number of unplaced rows
// before it, counted with a Fenwick tree in O(log n).
function applyOrder(order, move) {
    var n = order.length;
    var tree = new Array(n + 1);
    for (var i = 0; i <= n; i++)
        tree[i] = 0;

    function add(index, delta) {
        for (var k = index + 1; k <= n; k += k & -k)
            tree[k] += delta;
    }

    function countBefore(index) {
        var sum = 0;
        for (var k = index; k > 0; k -= k & -k)
            sum += tree[k];
        return sum;
    }

    for (var j = 0; j < n; j++)
        add(j, 1);

    for (var t = 0; t < n; t++) {
        var row = order[t];
        var from = t + countBefore(row);
        add(row, -1);
        if (from !== t)
            move(from, t);
    }
}
