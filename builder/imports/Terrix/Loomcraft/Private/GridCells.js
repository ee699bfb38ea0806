.pragma library

// The apps grid's column count for a width: cells near the reference width,
// one column more while the cells stay wider than the minimum, one fewer
// when they would fall below three quarters of it.
function calcCells(width, referenceWidth, cellMargin, scale) {
    var minimumCellWidth = referenceWidth + cellMargin * scale;
    var cells = Math.max(1, Math.round(width / referenceWidth));
    if (width / cells > minimumCellWidth)
        cells += 1;
    if (cells > 1 && 0.75 * minimumCellWidth > width / cells)
        return cells - 1;
    return cells;
}

// The title's look on a card: local apps plain dark grey, apps only on the
// portal grey and italic, anything else black.
function titleLook(isLocal, isPublished) {
    if (isLocal)
        return { "color": "#323232", "italic": false };
    if (isPublished)
        return { "color": "grey", "italic": true };
    return { "color": "black", "italic": false };
}
