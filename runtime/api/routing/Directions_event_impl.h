/*
 * Holds the data of one directions event, filled through its setters; texts keep the order in
 * which they are added, duplicates included.
 */
#pragma once

#include "geometry/Geometry.h"
#include "routing/DirectionsString.h"

#include <QList>

namespace VexaRuntimeQt {

struct Directions_event_impl
{
    void set_eta(qint64 value) { eta = value; }
    void set_geometry(const Geometry& value) { geometry = value; }
    void add_directions_string(const DirectionsString& string) { directions_strings.append(string); }

    // As the solver gives it.
    qint64 eta = 0;
    Geometry geometry;
    QList<DirectionsString> directions_strings;
};

} // namespace VexaRuntimeQt
