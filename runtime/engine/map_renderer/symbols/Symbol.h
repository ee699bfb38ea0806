#pragma once

#include "geometry/base/Envelope_2D.h"
#include "map_renderer/symbols/Color.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Common {
class JSON_parser;
} // namespace Vexa_runtimecore::Common

namespace Vexa_runtimecore::Cim_rasterizer {
class Symbol;
} // namespace Vexa_runtimecore::Cim_rasterizer

namespace Vexa_runtimecore::Map_renderer {

// The symbol type codes; the second byte names the family (1 markers,
// 2 lines, 4 fills, 0x21 CIM).
namespace Symbol_type {
constexpr int simple_marker = 258;
constexpr int picture_marker = 259;
constexpr int text = 260;
constexpr int texture_font = 261;
constexpr int simple_line = 513;
constexpr int simple_fill = 1025;
constexpr int picture_fill = 1026;
constexpr int cim = 8448;
} // namespace Symbol_type

// A display symbol: how a point, line, area or text is drawn. It converts
// itself into two rasterizer symbols, index 0 as drawn and index 1 for hit
// testing, and keeps them until a property that changes the drawing calls
// invalidate. The drawing code shares the rasterizer symbols, so one that is
// being drawn stays valid after the symbol dropped it. The cache entries are
// read and replaced atomically: a picture arriving on another thread drops
// them while the drawing thread reads them.
class Symbol
{
public:
    virtual ~Symbol() = default;

    // Copies colour, type and the aux pair; never the id or the caches.
    virtual void assign(const Symbol& other);
    // Reads the symbol's JSON object at the parser's current token.
    virtual void read_json(Common::JSON_parser& parser) = 0;
    void from_json_text(const std::string& text);
    virtual std::string write_json() const = 0;
    // The same settings and id, with an empty cache.
    virtual std::shared_ptr<Symbol> clone() const = 0;
    virtual void set_aux_value(double value) { aux_value_ = value; }
    virtual double aux_value() const { return aux_value_; }
    virtual bool aux_flag() const { return aux_flag_; }
    virtual void set_aux_flag(bool flag) { aux_flag_ = flag; }
    // Around the anchor, in points: the extent of the drawn rasterizer
    // symbol, empty when it has no layers.
    virtual Geometry::Envelope_2D envelope();
    virtual void invalidate();
    // Builds the rasterizer symbol of index 0 or 1 and caches it.
    virtual void to_cim_symbol(int index) = 0;

    Color color() const { return color_; }
    void set_color(Color color);
    int type() const { return type_; }
    int id() const { return id_; }
    // The cached rasterizer symbol, built when missing; a new empty one, not
    // cached, when the symbol makes none (a picture symbol without picture). Throws Invalid_argument_exception for an
    // index other than 0 or 1.
    std::shared_ptr<Cim_rasterizer::Symbol> rasterizer_symbol(int index);
    bool has_rasterizer_symbol(int index) const;
    // Moves each time any symbol drops or stores a rasterizer symbol: a
    // reader that kept what it measured of symbols (holding the rasterizer
    // symbols it measured) checks them again only once this moved.
    static std::uint64_t drawing_changes();

protected:
    Symbol(int type, Color color);
    // Keeps the source's id; the cache starts empty.
    Symbol(const Symbol& other);
    Symbol& operator=(const Symbol&) = delete;

    void store_rasterizer_symbol(int index, std::shared_ptr<Cim_rasterizer::Symbol> symbol);

private:
    Color color_;
    int type_;
    int id_;
    double aux_value_ = 0.0;
    bool aux_flag_ = false;
    std::shared_ptr<Cim_rasterizer::Symbol> rasterizer_symbols_[2];
    // Set once an entry was stored: readers that change a fresh symbol many
    // times then drop nothing and take no lock.
    std::atomic<bool> has_cache_ { false };
};

} // namespace Vexa_runtimecore::Map_renderer
