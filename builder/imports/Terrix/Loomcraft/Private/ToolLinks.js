.pragma library

// Where a link of the tool side bar's information text leads. The text may
// come from the host, so a link names only a program inside the tools
// folder, or a web page.

var toolScheme = "tool://";

// { action: "tool", program } for a "tool://" link whose name stays inside
// toolsPath; { action: "open", url } for an http or https address;
// { action: "refused", reason } for anything else.
function resolve(link, toolsPath) {
    var text = link === undefined || link === null ? "" : String(link);
    if (text.slice(0, toolScheme.length) === toolScheme)
        return resolveTool(text.slice(toolScheme.length), toolsPath);
    if (/^https?:\/\//i.test(text))
        return { "action": "open", "url": text };
    return { "action": "refused", "reason": "Not a web address" };
}

function resolveTool(name, toolsPath) {
    var folder = toolsPath === undefined || toolsPath === null ? "" : String(toolsPath);
    if (folder === "")
        return { "action": "refused", "reason": "No tools folder" };
    if (name === "")
        return { "action": "refused", "reason": "No tool name" };
    if (name.charAt(0) === "/" || name.charAt(0) === "\\" || name.charAt(0) === "~" || /^[A-Za-z]:/.test(name))
        return { "action": "refused", "reason": "An absolute tool path" };
    var segments = name.split(/[\/\\]/);
    if (segments.some(function (segment) { return segment === ".." || segment === "."; }))
        return { "action": "refused", "reason": "A tool path that leaves the tools folder" };
    if (segments.some(function (segment) { return segment === ""; }))
        return { "action": "refused", "reason": "An empty segment in the tool path" };
    var base = folder.replace(/\/+$/, "");
    return { "action": "tool", "program": base + "/" + segments.join("/") };
}
