#pragma once

namespace Vexa_runtimecore::Labeling {

class Label_family;
struct Label_text_box;
struct Line_label_style;

// Line height, halo and alignment of the class's symbol (zeros without one)
// and the class's upright flag.
Line_label_style line_label_style_of(const Label_family& family);

// The measured box of the family's text and, for a label laid out along a
// line, the halo and each character's box and white-space flag.
Label_text_box text_box_of(const Label_family& family, bool along_line);

} // namespace Vexa_runtimecore::Labeling
