.pragma library

// Text from outside (server messages, typed names) placed in rich text: every
// markup character is escaped, so only the page's own tags take effect.
function escape(value) {
    return String(value === undefined || value === null ? "" : value)
        .replace(/&/g, "&amp;")
        .replace(/</g, "&lt;")
        .replace(/>/g, "&gt;")
        .replace(/"/g, "&quot;")
        .replace(/'/g, "&#39;");
}
