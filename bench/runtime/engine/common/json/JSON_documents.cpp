/*
 * Builds four JSON texts with RapidJSON's streaming writer and keeps them in one list that is made
 * on the first call and then shared for the life of the program. Each builder fills its own buffer
 * and returns a copy of the text. Three of them draw from one seeded generator passed by
 * reference, so their order and the number of draws in each decide the contents of those that
 * follow. The standard leaves the distributions' algorithms open, so another standard library may
 * give other texts for the same seed.
 */
#include "JSON_documents.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Copies by the stored size rather than up to a terminator. The result owns its characters, so it
// outlives the builder's local buffer.
std::string text_of(const rapidjson::StringBuffer& buffer)
{
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Each layer calls pick nine times: type, description, visible, minScale, opacity and four colour
// channels. One call more or less shifts every later value here and also the documents built
// afterwards from the same generator.
std::string config_text(std::mt19937_64& random)
{
    static const char* const kinds[] = { "Feature Layer", "Raster Layer", "Group Layer", "Table" };
    // These notes make the writer escape quotes, a newline and backslashes, and pass a two-byte
    // UTF-8 character through.
    static const char* const notes[] = { "Roads \"main\" and side", "Caf\xC3\xA9 locations",
        "Line one\nline two", "Path C:\\data\\roads", "</script> safe", "Plain description" };
    std::uniform_int_distribution<int> pick(0, 1 << 20);
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writer.Key("currentVersion");
    writer.Double(10.91);
    writer.Key("serviceDescription");
    writer.String("Field data collection service");
    writer.Key("layers");
    writer.StartArray();
    for (int layer = 0; layer < 300; ++layer) {
        writer.StartObject();
        writer.Key("id");
        writer.Int(layer);
        writer.Key("name");
        writer.String(("Layer " + std::to_string(layer)).c_str());
        writer.Key("type");
        writer.String(kinds[pick(random) % 4]);
        writer.Key("description");
        writer.String(notes[pick(random) % 6]);
        writer.Key("visible");
        writer.Bool(pick(random) % 2 == 0);
        writer.Key("minScale");
        writer.Int(pick(random) * 10);
        writer.Key("maxScale");
        writer.Int(0);
        writer.Key("opacity");
        writer.Double((pick(random) % 100) / 100.0);
        writer.Key("definitionExpression");
        writer.Null();
        writer.Key("fields");
        writer.StartArray();
        for (int field = 0; field < 12; ++field) {
            writer.StartObject();
            writer.Key("name");
            writer.String(("field_" + std::to_string(field)).c_str());
            writer.Key("alias");
            writer.String(("Field number " + std::to_string(field)).c_str());
            writer.Key("type");
            writer.String(field % 3 == 0 ? "fieldTypeString" : "fieldTypeDouble");
            writer.Key("length");
            writer.Int(field % 3 == 0 ? 255 : 8);
            writer.Key("nullable");
            writer.Bool(field != 0);
            writer.Key("editable");
            writer.Bool(true);
            writer.EndObject();
        }
        writer.EndArray();
        writer.Key("drawingInfo");
        writer.StartObject();
        writer.Key("renderer");
        writer.StartObject();
        writer.Key("type");
        writer.String("simple");
        writer.Key("color");
        writer.StartArray();
        for (int channel = 0; channel < 4; ++channel)
            writer.Int(pick(random) % 256);
        writer.EndArray();
        writer.Key("width");
        writer.Double(0.75);
        writer.EndObject();
        writer.EndObject();
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    return text_of(buffer);
}

// The number of features isn't fixed: it follows from the random vertex counts and the size limit.
std::string geojson_text(std::mt19937_64& random)
{
    static const char* const categories[] = { "residential", "primary", "forest", "water", "parking" };
    std::uniform_real_distribution<double> longitude(-180.0, 180.0);
    std::uniform_real_distribution<double> latitude(-85.0, 85.0);
    std::uniform_real_distribution<double> step(-0.001, 0.001);
    std::uniform_int_distribution<int> pick(0, 1 << 20);
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    // Applies to every double of this document, area included. Further digits are cut off, not
    // rounded.
    writer.SetMaxDecimalPlaces(6);
    writer.StartObject();
    writer.Key("type");
    writer.String("FeatureCollection");
    writer.Key("features");
    writer.StartArray();
    // The size is tested only between features, so the last one is always finished and the text
    // ends somewhat above 10,000,000 bytes.
    for (int feature = 0; buffer.GetSize() < 10 * 1000 * 1000; ++feature) {
        // Two of three features are polygons: 0 is a line, 1 and 2 are polygons, 3 is a line
        // again.
        const bool polygon = feature % 3 != 0;
        writer.StartObject();
        writer.Key("type");
        writer.String("Feature");
        writer.Key("id");
        writer.Int(feature);
        writer.Key("properties");
        writer.StartObject();
        writer.Key("name");
        writer.String(("Feature " + std::to_string(feature)).c_str());
        writer.Key("category");
        writer.String(categories[pick(random) % 5]);
        writer.Key("area");
        writer.Double(pick(random) / 97.0);
        writer.Key("verified");
        writer.Bool(pick(random) % 2 == 0);
        writer.EndObject();
        writer.Key("geometry");
        writer.StartObject();
        writer.Key("type");
        writer.String(polygon ? "Polygon" : "LineString");
        writer.Key("coordinates");
        writer.StartArray();
        // A polygon's coordinates are a list of rings, so it needs one more array level than a
        // line. The matching EndArray stands in the closing branch below.
        if (polygon)
            writer.StartArray();
        double x = longitude(random);
        double y = latitude(random);
        const double first_x = x;
        const double first_y = y;
        // Gives 20 to 79 vertices. With steps of at most 0.001 degrees, a shape stays within 0.079
        // degrees of its start on each axis.
        const int vertices = 20 + pick(random) % 60;
        for (int vertex = 0; vertex < vertices; ++vertex) {
            writer.StartArray();
            writer.Double(x);
            writer.Double(y);
            writer.EndArray();
            x += step(random);
            y += step(random);
        }
        // GeoJSON rings must end on their first position. x and y have moved on by now, hence the
        // saved copies; a polygon drawn with 20 vertices is written with 21 positions.
        if (polygon) {
            writer.StartArray();
            writer.Double(first_x);
            writer.Double(first_y);
            writer.EndArray();
            writer.EndArray();
        }
        writer.EndArray();
        writer.EndObject();
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    return text_of(buffer);
}

// Every level opens an object and an array, so a chain reaches 4,000 containers below the outer
// array. Loops do the opening and closing, so building the text takes no deep call stack. The
// innermost children array stays empty.
std::string deep_text()
{
    constexpr int chains = 40;
    constexpr int depth = 2000;
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartArray();
    for (int chain = 0; chain < chains; ++chain) {
        for (int level = 0; level < depth; ++level) {
            writer.StartObject();
            writer.Key("level");
            writer.Int(level);
            writer.Key("children");
            writer.StartArray();
        }
        // Closes in the reverse order of opening, array before object, once per level; the
        // writer's nesting must be back at the outer array before the next chain starts.
        for (int level = 0; level < depth; ++level) {
            writer.EndArray();
            writer.EndObject();
        }
    }
    writer.EndArray();
    return text_of(buffer);
}

std::string numbers_text(std::mt19937_64& random)
{
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-40, 40);
    std::uniform_int_distribution<std::int64_t> wide(-(std::int64_t(1) << 62), std::int64_t(1) << 62);
    std::uniform_int_distribution<std::int32_t> narrow(-2000000000, 2000000000);
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartArray();
    // The four kinds take turns, 150,000 values each.
    for (int i = 0; i < 600000; ++i) {
        switch (i % 4) {
        case 0:
            writer.Int(narrow(random));
            break;
        case 1:
            writer.Int64(wide(random));
            break;
        default:
            // RapidJSON writes the shortest text here; the 17-digit forms
            // are written by hand so the reader sees all digits.
            char digits[32];
            // Remainder 2 scales the mantissa by a power of two, remainder 3 multiplies the
            // exponent by 0 and keeps it as drawn. For example 0.5 with exponent -40 prints as
            // 4.5474735088646412e-13. The longest such text fits the 32 bytes.
            const int length = std::snprintf(digits, sizeof digits, "%.17g",
                std::ldexp(mantissa(random), exponent(random) * (i % 4 == 2 ? 1 : 0)));
            // RawValue copies the digits unchanged but still lets the writer place the comma
            // between elements.
            writer.RawValue(digits, static_cast<std::size_t>(length), rapidjson::kNumberType);
            break;
        }
    }
    writer.EndArray();
    return text_of(buffer);
}

} // namespace

// The static local is initialised once, even with concurrent first callers, and the returned
// reference stays valid until the program ends.
const std::vector<JSON_document>& json_documents()
{
    static const std::vector<JSON_document> documents = [] {
        std::mt19937_64 random(47);
        std::vector<JSON_document> made;
        made.push_back({ "config", config_text(random) });
        made.push_back({ "geojson", geojson_text(random) });
        made.push_back({ "deep", deep_text() });
        made.push_back({ "numbers", numbers_text(random) });
        return made;
    }();
    return documents;
}
