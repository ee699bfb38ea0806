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

// Brings rows into the given order: order[t] is the current index of the
// row that belongs at index t, and move(from, to) moves one row so that it
// ends up at index `to`. The rows of a longest run already in order stay
// where they are; every other row moves once, right behind the row that
// precedes it in the new order. So a sorted model sees no move and a model
// with k misplaced rows sees about k moves. O(n log n).
function applyOrder(order, move) {
    var n = order.length;
    if (n < 2)
        return;

    var rank = new Array(n);
    for (var t = 0; t < n; t++)
        rank[order[t]] = t;

    var keep = longestIncreasingRun(rank);

    // Every row has a place key (anchor, step) that orders the list: a row
    // that stays keeps (its index, 0); a moved row takes the key of the row
    // it follows with the step one higher, (-1, step) for the front. Keys
    // are known beforehand, so a Fenwick tree over them counts the rows in
    // front of any key.
    var width = n + 1;
    var key = new Array(n);
    var newKey = new Array(n);
    var codes = [];
    for (var row = 0; row < n; row++) {
        key[row] = (row + 1) * width;
        codes.push(key[row]);
    }
    for (t = 0; t < n; t++) {
        row = order[t];
        if (keep[row])
            continue;
        newKey[row] = (t === 0 ? 0 : key[order[t - 1]]) + 1;
        key[row] = newKey[row];
        codes.push(newKey[row]);
    }
    codes.sort(function (a, b) { return a - b; });
    var slot = {};
    for (var c = 0; c < codes.length; c++)
        slot[codes[c]] = c;

    var tree = new Array(codes.length + 1);
    for (c = 0; c <= codes.length; c++)
        tree[c] = 0;
    function add(index, delta) {
        for (var k = index + 1; k < tree.length; k += k & -k)
            tree[k] += delta;
    }
    function countBefore(index) {
        var sum = 0;
        for (var k = index; k > 0; k -= k & -k)
            sum += tree[k];
        return sum;
    }

    for (row = 0; row < n; row++)
        add(slot[(row + 1) * width], 1);

    for (t = 0; t < n; t++) {
        row = order[t];
        if (keep[row])
            continue;
        var oldSlot = slot[(row + 1) * width];
        var from = countBefore(oldSlot);
        add(oldSlot, -1);
        var to = countBefore(slot[newKey[row]]);
        add(slot[newKey[row]], 1);
        if (from !== to)
            move(from, to);
    }
}

// Marks the members of one longest strictly increasing subsequence of
// `values` (patience sorting).
function longestIncreasingRun(values) {
    var n = values.length;
    var tails = [];
    var tailIndex = [];
    var previous = new Array(n);
    for (var i = 0; i < n; i++) {
        var low = 0;
        var high = tails.length;
        while (low < high) {
            var middle = (low + high) >> 1;
            if (tails[middle] < values[i])
                low = middle + 1;
            else
                high = middle;
        }
        previous[i] = low > 0 ? tailIndex[low - 1] : -1;
        tails[low] = values[i];
        tailIndex[low] = i;
    }

    var member = new Array(n);
    for (i = 0; i < n; i++)
        member[i] = false;
    for (var k = tailIndex[tails.length - 1]; k >= 0; k = previous[k])
        member[k] = true;
    return member;
}
