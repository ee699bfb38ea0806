#pragma once

struct pe_geogtran;

// An exact copy of a whole, valid transformation and of every part it owns:
// each field as the source holds it. A clone builds each part again through
// its constructor, with the checks and name repairs that involves; a copy
// repeats none of that, so it costs a fraction of a clone and a copy of a
// clone equals that clone. The parts are not checked: the source must be
// one the engine made (a clone or the factory's) and left whole. Like a
// clone, the copy starts with no coefficient block. Null when the source is
// no transformation or memory runs out.
pe_geogtran* pe_geogtran_copy(const pe_geogtran* geogtran);
