#pragma once

namespace Vexa_runtimecore::Labeling {

template <int Dimension>
class Label_layer_interface;
class Placed_list;
class Position_record;

// The smallest ratio of a placed neighbour's centre distance to the two
// labels' half diagonals, times the size ratio, below the class's maximum
// scale: the scale beyond which the label would run into that neighbour.
// The class's maximum scale when no neighbour gives a smaller one.
double declutter_scale(
    const Position_record& record, double class_max_scale, const Placed_list& placed, double size_ratio);

// Hides the record's graphic: declutter scale 1, minimum scale 2, then not
// visible. The record's change flags stay.
void hide_graphic(Label_layer_interface<2>& layer, const Position_record& record);

// Sends what changed of the record to the layer. A shown record without a
// graphic gets one made from its family's text; one with a graphic gets its
// point, offset, text, angle, declutter and minimum scales, opacity and
// glyphs, as its change flags name them, and becomes visible when it was
// hidden. Nothing is sent when the shown state stays and either is false or
// nothing changed.
void publish(
    Label_layer_interface<2>& layer, Position_record& record, bool shown, const Placed_list& placed, double size_ratio);

} // namespace Vexa_runtimecore::Labeling
