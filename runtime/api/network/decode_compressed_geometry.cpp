#include "network/decode_compressed_geometry.h"

#include "geometry/Polyline_impl.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/multi_vertex/Polyline.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <vector>

namespace VexaRuntimeQt {

namespace {

namespace Engine = Vexa_runtimecore::Geometry;

constexpr std::int64_t smallest_number = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t largest_number = std::numeric_limits<std::int32_t>::max();

// The base-32 value of a digit, -1 for any other character.
int base32_digit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'v')
        return c - u'a' + 10;
    return -1;
}

bool ends_number(char16_t c)
{
    return c == u'+' || c == u'-' || c == u'|';
}

// Reads the signed number at `position` of the text and moves past it.
// Digits accumulate in 64 bits and stop at the first one past 32 bits, so
// a long run of digits costs no more than it reads.
class Compressed_number_reader
{
public:
    explicit Compressed_number_reader(const QString& text)
        : m_text(reinterpret_cast<const char16_t*>(text.utf16()))
        , m_size(text.size())
    { }

    int size() const { return m_size; }

    bool read(int& position, std::int64_t& value) const
    {
        if (position < 0 || position >= m_size)
            return false;
        const char16_t sign = m_text[position];
        if (sign != u'+' && sign != u'-')
            return false;
        const std::int64_t limit = sign == u'-' ? -smallest_number : largest_number;
        std::int64_t magnitude = 0;
        int at = position + 1;
        for (; at < m_size && !ends_number(m_text[at]); ++at) {
            const int digit = base32_digit(m_text[at]);
            if (digit < 0)
                return false;
            magnitude = magnitude * 32 + digit;
            if (magnitude > limit)
                return false;
        }
        if (at == position + 1)
            return false;
        position = at;
        value = sign == u'-' ? -magnitude : magnitude;
        return true;
    }

    // The first "|" at or after `from`, -1 for none.
    int bar_from(int from) const
    {
        for (int at = from; at < m_size; ++at)
            if (m_text[at] == u'|')
                return at;
        return -1;
    }

private:
    const char16_t* m_text;
    int m_size;
};

// An attribute section of a versioned text: its multiplier, then one
// difference per point.
struct Compressed_section
{
    bool present = false;
    int position = 0;
    double multiplier = 1.0;
    std::int64_t sum = 0;
};

// What a text decodes to: the path's coordinates straight into the engine
// polyline, the z and m values beside it until the path is complete.
struct Decoded_path
{
    std::shared_ptr<Engine::Polyline> line = std::make_shared<Engine::Polyline>();
    std::vector<double> z;
    std::vector<double> m;
    bool has_z = false;
    bool has_m = false;
};

bool read_multiplier(const Compressed_number_reader& reader, int& position, double& multiplier)
{
    std::int64_t value = 0;
    if (!reader.read(position, value) || value == 0)
        return false;
    multiplier = static_cast<double>(value);
    return true;
}

bool read_difference(const Compressed_number_reader& reader, Compressed_section& section, double& coordinate)
{
    std::int64_t difference = 0;
    if (!reader.read(section.position, difference))
        return false;
    section.sum += difference;
    coordinate = static_cast<double>(section.sum) / section.multiplier;
    return true;
}

// False when the text does not decode.
bool decode_path(const QString& text, Decoded_path& path)
{
    const Compressed_number_reader reader(text);
    int position = 0;
    std::int64_t first = 0;
    if (!reader.read(position, first))
        return false;

    double xy_multiplier = static_cast<double>(first);
    int points_end = reader.size();
    Compressed_section z;
    Compressed_section m;
    if (first == 0) {
        std::int64_t version = 0;
        std::int64_t flags = 0;
        if (!reader.read(position, version) || version != 1)
            return false;
        if (!reader.read(position, flags) || flags < 0 || flags > 3)
            return false;
        if (!read_multiplier(reader, position, xy_multiplier))
            return false;
        z.present = (flags & 1) != 0;
        m.present = (flags & 2) != 0;
        if (flags != 0) {
            points_end = reader.bar_from(position);
            if (points_end < 0)
                return false;
        }
        if (z.present) {
            z.position = points_end + 1;
            if (!read_multiplier(reader, z.position, z.multiplier))
                return false;
        }
        if (m.present) {
            const int bar = reader.bar_from(z.present ? z.position : 0);
            if (bar < 0)
                return false;
            m.position = bar + 1;
            if (!read_multiplier(reader, m.position, m.multiplier))
                return false;
        }
    }

    path.has_z = z.present;
    path.has_m = m.present;
    Compressed_section x { true, position, xy_multiplier, 0 };
    Compressed_section y { true, 0, xy_multiplier, 0 };
    bool starts_path = true;
    while (x.position < points_end) {
        double vertex_x = 0.0;
        double vertex_y = 0.0;
        if (!read_difference(reader, x, vertex_x))
            return false;
        y.position = x.position;
        if (!read_difference(reader, y, vertex_y))
            return false;
        x.position = y.position;
        double value = 0.0;
        if (z.present) {
            if (!read_difference(reader, z, value))
                return false;
            path.z.push_back(value);
        }
        if (m.present) {
            if (!read_difference(reader, m, value))
                return false;
            path.m.push_back(value);
        }
        if (starts_path)
            path.line->start_path(vertex_x, vertex_y);
        else
            path.line->line_to(vertex_x, vertex_y);
        starts_path = false;
    }
    return x.position == points_end;
}

// The z or m values on the path's vertices.
void set_attribute_values(Engine::Polyline& line, int semantics, const std::vector<double>& values)
{
    line.add_attribute(semantics);
    const int count = std::min(line.get_point_count(), static_cast<int>(values.size()));
    for (int i = 0; i < count; ++i)
        line.set_attribute(semantics, i, 0, values[std::size_t(i)]);
}

} // namespace

Polyline decode_compressed_geometry(const QString& text, const SpatialReference& spatial_reference)
{
    if (text.isNull())
        return Polyline();
    try {
        Decoded_path path;
        if (!decode_path(text, path))
            return Polyline();
        if (path.has_z)
            set_attribute_values(*path.line, Engine::Semantics::z, path.z);
        if (path.has_m)
            set_attribute_values(*path.line, Engine::Semantics::m, path.m);
        return Polyline(new Polyline_impl(std::move(path.line), spatial_reference));
    } catch (const std::exception&) {
        // The engine refusing the vertices is an undecodable text too.
        return Polyline();
    }
}

} // namespace VexaRuntimeQt
