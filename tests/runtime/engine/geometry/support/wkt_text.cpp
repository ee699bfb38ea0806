/*
 * Turns WKT text into engine geometries and back again for the tests. Reading is a recursive
 * descent: a scanner holds the text and one moving position, and a reader picks a method by the
 * leading tag, gathers plain vertices and only then builds the geometry, because the number of
 * ordinates may not be known until the first coordinate. Closing vertices are dropped and polygon
 * rings turned on the way in. Writing goes through Feature_parts, which splits a geometry into
 * parts, and nests the brackets by kind. Faults in the text end in Wkt_error with the scanner's
 * offset.
 */
#include "geometry/support/wkt_text.h"

#include "geometry/support/Feature_parts.h"

#include "geometry/base/VertexDescriptionHash.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

using namespace Vexa_runtimecore::Geometry;

namespace {

using Vertex = Feature_parts::Vertex;
using Vertex_list = Feature_parts::Vertex_list;

// Letters count too, so that exponents, inf and nan stay in one token. A malformed one such as 1e
// is then taken whole and refused, not split into a number and a word.
bool is_number_char(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-';
}

// Tokens of WKT: words, numbers and the three marks ( ) ,
class Wkt_scanner
{
public:
    // Only a view is kept, so the characters must outlive the scanner.
    explicit Wkt_scanner(std::string_view text)
        : text_(text)
    { }

    // The offset counts from 0 and is wherever the scanner stands. A fault noticed after its
    // tokens were taken, such as an unclosed ring, is therefore reported just behind them.
    [[noreturn]] void fail(const std::string& what) const
    {
        throw Wkt_error("WKT at offset " + std::to_string(position_) + ": " + what);
    }

    // The next word upper-cased, or empty when a word does not come next.
    std::string peek_word()
    {
        // Blanks are consumed even by a peek, which leaves position_ on the word's first letter.
        // word() and accept_word() rely on this when they step forward by the word's length alone.
        skip_blanks();
        std::string word;
        for (std::size_t i = position_; i < text_.size() && std::isalpha(static_cast<unsigned char>(text_[i])); ++i)
            word += char(std::toupper(static_cast<unsigned char>(text_[i])));
        return word;
    }

    std::string word()
    {
        std::string w = peek_word();
        if (w.empty())
            fail("a keyword expected");
        position_ += w.size();
        return w;
    }

    bool accept_word(std::string_view upper)
    {
        // Whole words are compared, so asking for Z does not take the first letter of ZM. The
        // argument must be in upper case, as peek_word() returns its word that way.
        if (peek_word() != upper)
            return false;
        position_ += upper.size();
        return true;
    }

    bool accept(char mark)
    {
        // The blanks are gone even when the mark is not there; nothing else is consumed on a false
        // answer.
        skip_blanks();
        if (position_ < text_.size() && text_[position_] == mark) {
            ++position_;
            return true;
        }
        return false;
    }

    void expect(char mark)
    {
        if (!accept(mark))
            fail(std::string("'") + mark + "' expected");
    }

    // Looks without consuming, which is how coordinate() finds out whether a third ordinate
    // follows. A true answer promises only a plausible start: number() may still refuse the token.
    bool at_number()
    {
        skip_blanks();
        if (position_ >= text_.size())
            return false;
        const char c = text_[position_];
        return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-' || starts_word("INF")
            || starts_word("NAN");
    }

    double number()
    {
        if (!at_number())
            fail("a number expected");
        std::size_t end = position_;
        while (end < text_.size() && is_number_char(text_[end]))
            ++end;
        // from_chars takes no '+' of its own; the peer may write one.
        const std::size_t first = text_[position_] == '+' ? position_ + 1 : position_;
        // With the plus stripped, from_chars would accept the rest of +-1 as -1, so a second sign
        // is refused here.
        if (first < end && first != position_ && text_[first] == '-')
            fail("a number expected");
        double value = 0.0;
        const auto [stop, error] = std::from_chars(text_.data() + first, text_.data() + end, value);
        // The whole token must be used up: for 1e, from_chars reads 1 and stops at the e. A value
        // out of a double's range, such as 1e999, comes back as an error and is refused too.
        if (error != std::errc() || stop != text_.data() + end)
            fail("'" + std::string(text_.substr(position_, end - position_)) + "' is not a number");
        // The position moves only after success, so the failures above report the start of the
        // number.
        position_ = end;
        return value;
    }

    void expect_end()
    {
        skip_blanks();
        if (position_ != text_.size())
            fail("text after the geometry");
    }

private:
    void skip_blanks()
    {
        while (position_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[position_])))
            ++position_;
    }

    bool starts_word(std::string_view upper) const
    {
        // position_ never passes the end of the text, so this unsigned subtraction cannot wrap
        // around.
        if (text_.size() - position_ < upper.size())
            return false;
        for (std::size_t i = 0; i < upper.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(text_[position_ + i])) != upper[i])
                return false;
        return true;
    }

    std::string_view text_;
    std::size_t position_ = 0;
};

// Reads one geometry from one text. The count of ordinates is settled once, by the Z tag or the
// first coordinate, and holds for the whole text, so a reader is not meant to be used twice.
class Wkt_reader
{
public:
    explicit Wkt_reader(std::string_view text)
        : scanner_(text)
    { }

    std::shared_ptr<Geometry> read()
    {
        const std::string tag = scanner_.word();
        // The dimension tag has to be taken before the body, since coordinates are checked against
        // it. EMPTY is also a word but matches none of these, so it is left for the method that
        // reads the body.
        if (scanner_.accept_word("Z"))
            ordinates_ = 3;
        else if (scanner_.peek_word() == "M" || scanner_.peek_word() == "ZM")
            scanner_.fail("M ordinates are not read here");
        std::shared_ptr<Geometry> g;
        if (tag == "POINT")
            g = read_point();
        else if (tag == "MULTIPOINT")
            g = read_multi_point();
        else if (tag == "LINESTRING")
            g = read_lines(false, false);
        else if (tag == "LINEARRING")
            g = read_lines(false, true);
        else if (tag == "MULTILINESTRING")
            g = read_lines(true, false);
        else if (tag == "POLYGON")
            g = read_polygons(false);
        else if (tag == "MULTIPOLYGON")
            g = read_polygons(true);
        else
            scanner_.fail(tag + " has no engine geometry here");
        // Without this, a second geometry behind the first would be silently ignored.
        scanner_.expect_end();
        return g;
    }

private:
    const Vertex_description* description() const
    {
        // Call this only after the coordinates are read. A count still at 0, as after an untagged
        // EMPTY, gives the two-dimensional description.
        return ordinates_ == 3 ? get_default_vertex_description_3D() : get_default_vertex_description();
    }

    Vertex coordinate()
    {
        // A braced list is evaluated from left to right, so x is surely read before y; the
        // arguments of a function call would not promise that. The z stays NAN unless a third
        // number follows.
        Vertex v { scanner_.number(), scanner_.number(), NAN };
        int count = 2;
        if (scanner_.at_number()) {
            v.z = scanner_.number();
            count = 3;
        }
        // In LINESTRING (0 0, 1 1 1) the first coordinate sets the count to 2 and the second, with
        // 3, fails.
        if (ordinates_ == 0)
            ordinates_ = count;
        else if (count != ordinates_)
            scanner_.fail(
                "coordinates of " + std::to_string(count) + " ordinates among ones of " + std::to_string(ordinates_));
        return v;
    }

    Vertex_list sequence()
    {
        Vertex_list list;
        // At least one coordinate is demanded, so the list returned is never empty; add_path()
        // takes its front() without asking.
        scanner_.expect('(');
        do
            list.push_back(coordinate());
        while (scanner_.accept(','));
        scanner_.expect(')');
        return list;
    }

    // A member of a collection: the engine keeps no empty part, so an EMPTY
    // member adds nothing, as it adds no point to the peer's geometry.
    bool skip_empty_member() { return scanner_.accept_word("EMPTY"); }

    Vertex_list ring()
    {
        if (scanner_.peek_word() == "EMPTY")
            scanner_.fail("an EMPTY ring has no engine form");
        Vertex_list list = sequence();
        // A single vertex equals itself and would pass as closed, then leave an empty ring after
        // pop_back(); the size test stops that. Only x and y have to match, z is not compared.
        if (list.size() < 2 || list.front().x != list.back().x || list.front().y != list.back().y)
            scanner_.fail("a ring must end where it starts");
        list.pop_back();
        return list;
    }

    Point vertex_point(const Vertex& v) const { return ordinates_ == 3 ? Point(v.x, v.y, v.z) : Point(v.x, v.y); }

    void add_path(Multi_path& g, const Vertex_list& list, bool closed, bool reversed) const
    {
        g.start_path(vertex_point(list.front()));
        // The first vertex stays first in either direction. Reversed, a list of four is visited as
        // 0, 3, 2, 1, because k = 1 picks index 4 - 1.
        for (std::size_t k = 1; k < list.size(); ++k)
            g.line_to(vertex_point(list[reversed ? list.size() - k : k]));
        // The closing vertex was dropped by ring(), so the last side exists only through this
        // call.
        if (closed)
            g.close_path_with_line();
    }

    std::shared_ptr<Geometry> read_point()
    {
        if (scanner_.accept_word("EMPTY"))
            return std::make_shared<Point>(description());
        scanner_.expect('(');
        const Vertex v = coordinate();
        scanner_.expect(')');
        return std::make_shared<Point>(vertex_point(v));
    }

    std::shared_ptr<Geometry> read_multi_point()
    {
        std::vector<Vertex> points;
        if (!scanner_.accept_word("EMPTY")) {
            scanner_.expect('(');
            do {
                // In a do loop, continue jumps to the condition, so the comma after an EMPTY
                // member is still consumed.
                if (skip_empty_member())
                    continue;
                // The peer writes both MULTIPOINT ((1 2), (3 4)) and MULTIPOINT (1 2, 3 4).
                const bool bracketed = scanner_.accept('(');
                points.push_back(coordinate());
                if (bracketed)
                    scanner_.expect(')');
            } while (scanner_.accept(','));
            scanner_.expect(')');
        }
        // Built after the loop because description() depends on what the first coordinate settled.
        auto g = std::make_shared<Multi_point>(description());
        for (const Vertex& v : points)
            g->add(vertex_point(v));
        return g;
    }

    std::shared_ptr<Geometry> read_lines(bool multi, bool ring_form)
    {
        std::vector<Vertex_list> paths;
        if (!scanner_.accept_word("EMPTY")) {
            if (!multi) {
                // Only ring() checks closure and drops the last vertex; a LINESTRING whose ends
                // meet goes through sequence() and keeps it.
                paths.push_back(ring_form ? ring() : sequence());
            } else {
                scanner_.expect('(');
                do
                    if (!skip_empty_member())
                        paths.push_back(sequence());
                while (scanner_.accept(','));
                scanner_.expect(')');
            }
        }
        auto g = std::make_shared<Polyline>(description());
        for (const Vertex_list& path : paths)
            add_path(*g, path, ring_form, false);
        return g;
    }

    // The order of the text is kept, since read_polygons() takes the first ring as the exterior
    // and the others as holes.
    std::vector<Vertex_list> polygon_rings()
    {
        std::vector<Vertex_list> rings;
        scanner_.expect('(');
        do
            rings.push_back(ring());
        while (scanner_.accept(','));
        scanner_.expect(')');
        return rings;
    }

    // Twice the signed area: positive counter-clockwise.
    static double twice_area(const Vertex_list& ring)
    {
        double sum = 0.0;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const Vertex& a = ring[i];
            // The remainder joins the last vertex to the first, as the rings arrive without their
            // closing vertex. For (0 0, 10 0, 10 10, 0 10) the terms are 0, 100, 100 and 0, so the
            // result is 200.
            const Vertex& b = ring[(i + 1) % ring.size()];
            sum += a.x * b.y - b.x * a.y;
        }
        return sum;
    }

    std::shared_ptr<Geometry> read_polygons(bool multi)
    {
        std::vector<std::vector<Vertex_list>> polygons;
        if (!scanner_.accept_word("EMPTY")) {
            if (!multi) {
                polygons.push_back(polygon_rings());
            } else {
                scanner_.expect('(');
                do
                    if (!skip_empty_member())
                        polygons.push_back(polygon_rings());
                while (scanner_.accept(','));
                scanner_.expect(')');
            }
        }
        auto g = std::make_shared<Polygon>(description());
        for (const auto& rings : polygons)
            for (std::size_t r = 0; r < rings.size(); ++r) {
                const double area = twice_area(rings[r]);
                // An exterior ring is reversed when counter-clockwise and a hole when clockwise.
                // The square with 200 above becomes 0 0, 0 10, 10 10, 10 0. A ring of zero area
                // keeps its order.
                add_path(*g, rings[r], true, r == 0 ? area > 0 : area < 0);
            }
        return g;
    }

    Wkt_scanner scanner_;
    int ordinates_ = 0; // 0 until the tag or the first coordinate tells
};

void write_number(std::string& out, double value)
{
    char buffer[32];
    // Without a format or precision, to_chars gives the shortest text that reads back to the same
    // double, whatever the locale. That fits well within 32 characters; no terminating zero is
    // written, so the end comes from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void write_vertex(std::string& out, const Vertex& v, bool has_z)
{
    write_number(out, v.x);
    out += ' ';
    write_number(out, v.y);
    if (has_z) {
        out += ' ';
        write_number(out, v.z);
    }
}

void write_list(std::string& out, const Vertex_list& list, bool has_z)
{
    out += '(';
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i != 0)
            out += ", ";
        write_vertex(out, list[i], has_z);
    }
    out += ')';
}

// A part: a point, a path, or a polygon's rings in brackets.
void write_part(std::string& out, const std::vector<Vertex_list>& part, Feature_parts::Kind kind, bool has_z)
{
    // Points and paths hold their vertices in a single list, so only the first is written. Areas
    // need one more pair of brackets around their rings.
    if (kind != Feature_parts::Kind::areas) {
        write_list(out, part[0], has_z);
        return;
    }
    out += '(';
    for (std::size_t i = 0; i < part.size(); ++i) {
        if (i != 0)
            out += ", ";
        write_list(out, part[i], has_z);
    }
    out += ')';
}

} // namespace

std::shared_ptr<Geometry> read_wkt(std::string_view text)
{
    // The reader keeps a view of the text but lives only for this expression, so the caller's
    // characters are not needed afterwards.
    return Wkt_reader(text).read();
}

std::string write_wkt(const Geometry& g)
{
    // Indexed by the number of the kind, so the order here must follow the enumeration. Points and
    // multipoints share a word and differ by the MULTI prefix.
    static const char* const tags[] = { "POINT", "POINT", "LINESTRING", "POLYGON" };
    const Feature_parts f = Feature_parts::of(g);
    // A multipoint keeps its prefix even with one point or none, giving MULTIPOINT ((1 1)). Lines
    // and areas get it only from two parts on, so an empty polyline is written LINESTRING EMPTY.
    const bool multi = f.kind == Feature_parts::Kind::multi_point || f.parts.size() > 1;
    std::string out = std::string(multi ? "MULTI" : "") + tags[int(f.kind)] + (f.has_z ? " Z" : "");
    // Must come before parts[0] is touched below.
    if (f.parts.empty())
        return out + " EMPTY";
    out += ' ';
    if (!multi) {
        write_part(out, f.parts[0], f.kind, f.has_z);
        return out;
    }
    out += '(';
    for (std::size_t i = 0; i < f.parts.size(); ++i) {
        if (i != 0)
            out += ", ";
        write_part(out, f.parts[i], f.kind, f.has_z);
    }
    return out + ')';
}
