#pragma once

#include <string>

namespace Vexa_runtimecore::Labeling {

// Breaks a label text into lines of about `width` characters at white space
// and after hyphens: the first line runs to the first break at or after
// `width`, each later line takes words while the next word starts at most
// `width` bytes after the line's start. A text no longer than `width`, or one
// holding a line feed, carriage return or tab, is left as it is.
void wrap_label_text(std::string& text, int width);

} // namespace Vexa_runtimecore::Labeling
