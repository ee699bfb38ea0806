.pragma library

// How the styled tab view shares its width out among pill-shaped tabs.

// Each tab's share of the available width (plus the overlap of the tabs);
// 0 while there are no tabs.
function maxTabWidth(availableWidth, tabOverlap, count) {
    if (!(count > 0))
        return 0;
    return (availableWidth + tabOverlap * (count - 1)) / count;
}

// The title's width with room around it (one padding unit more for a tab
// that is not selected), capped at the share, never narrower than the tab
// is high, rounded; 0 for a hidden tab.
function tabWidth(visible, selected, titleWidth, padding, minTabWidth, maxTabWidth) {
    if (!visible)
        return 0;
    var natural = titleWidth + padding * (selected ? 5 : 6);
    return Math.round(Math.max(minTabWidth, Math.min(maxTabWidth, natural)));
}

function tabHeight(titleHeight, padding) {
    return Math.round(titleHeight + 4 * padding);
}

function tabVisible(hideDisabled, enabled) {
    return !(hideDisabled && !enabled);
}
