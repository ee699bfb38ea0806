.pragma library

// The styled controls' state rules.

// The image button's glow colour: pressed wins, then hovered (while
// enabled), then checked.
function glowColor(pressed, enabled, hovered, checked, colors) {
    if (pressed)
        return colors.pressed;
    if (enabled && hovered)
        return colors.hover;
    if (checked)
        return colors.checked;
    return colors.rest;
}

// Whether the image button draws its glow at all.
function glowVisible(enabled, pressed, hovered, checked, restIsTransparent) {
    return enabled && (pressed || hovered || checked || !restIsTransparent);
}

// The styled button's colours for its state, first match wins: disabled,
// pressed, hovered, at rest. colors: { background, text, border,
// disabledBackground, disabledText, disabledBorder, hoveredBackground,
// hoveredText, pressedBackground, pressedText }.
function buttonColors(enabled, pressed, hovered, colors) {
    if (!enabled)
        return { "background": colors.disabledBackground, "text": colors.disabledText, "border": colors.disabledBorder };
    if (pressed)
        return { "background": colors.pressedBackground, "text": colors.pressedText, "border": colors.border };
    if (hovered)
        return { "background": colors.hoveredBackground, "text": colors.hoveredText, "border": colors.border };
    return { "background": colors.background, "text": colors.text, "border": colors.border };
}

// The duration of the activation bar's next change: filling over what is
// left of the delay on a press, draining in 0.3 of the delay times the
// progress reached on a release; never below 1 ms.
function progressDuration(pressed, activateDelay, progress) {
    if (pressed)
        return Math.max(1, activateDelay * (1 - progress));
    return Math.max(1, activateDelay * 0.3 * progress);
}
