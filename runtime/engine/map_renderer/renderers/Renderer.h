#pragma once

#include "geodatabase/tables/Table.h"
#include "geometry/base/Envelope_2D.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Common {
class JSON_parser;
} // namespace Vexa_runtimecore::Common

namespace Vexa_runtimecore::Map_renderer {

class Graphic;
class Graphic_base;
class Layer;
class Renderer_json_text;
class Symbol;

// Chooses the symbol and the angle with which a graphic or a feature row is
// drawn, from its attribute values. The kinds (1 simple, 2 unique value,
// 3 class breaks, 4 dictionary, 5 temporal) travel as renderer JSON. Layers
// share a renderer read-only between their drawing tasks.
class Renderer
{
public:
    // Table field names in lower case.
    using Field_names = std::set<std::string>;

    static constexpr std::int32_t simple = 1;
    static constexpr std::int32_t unique_value = 2;
    static constexpr std::int32_t class_breaks = 3;
    static constexpr std::int32_t dictionary = 4;
    static constexpr std::int32_t temporal = 5;

    virtual ~Renderer() = default;

    // Reads the renderer's own JSON object at (or after) the parser's token.
    virtual void read_json(Common::JSON_parser& parser) = 0;
    virtual void from_json_text(const std::string& text);
    virtual std::string write_json() const = 0;
    virtual std::shared_ptr<Renderer> clone() const = 0;
    // The address of a stored symbol handle (possibly empty), never null.
    virtual const std::shared_ptr<Symbol>* symbol_for_row(
        const Geodatabase::Row_values& row, const Field_names& field_names) const = 0;
    // Empty without a graphic or a symbol for it.
    virtual std::shared_ptr<Symbol> symbol_for_attributes(const Graphic_base* graphic) const = 0;
    // What the graphics layers ask.
    virtual std::shared_ptr<Symbol> symbol_for_graphic(const Graphic_base* graphic) const;
    // The symbol of a graphic its layer knows to be (or not to be) the
    // latest observation of its track, for layers that draw under a shared
    // lock and so must not mark the graphic itself. Renderers without
    // observations answer symbol_for_graphic.
    virtual std::shared_ptr<Symbol> symbol_for_observation(const Graphic_base* graphic, bool latest) const;
    // The union of the envelopes of every symbol the renderer can give, in
    // points; all zero when there is none.
    virtual Geometry::Envelope_2D symbols_extent() const = 0;
    virtual bool uses_any_field(const std::set<std::string>& names) const;
    // Whether a field the renderer reads starts with the name, letter case
    // ignored: a field shorter than the name never matches, the empty name
    // matches any field. The feature cache asks by such prefixes.
    virtual bool uses_field(const std::string& name) const;
    // Appends the renderer's own fields, then the rotation fields.
    virtual void add_required_fields(std::vector<std::string>& fields) const;
    virtual void attach_layer(const std::shared_ptr<Layer>& layer);
    virtual void detach_layer(const std::shared_ptr<Layer>& layer);
    // Called by a canvas layer that keeps its graphics apart from the draw
    // state the renderer gives them, before each draw, with the layer's
    // graphics lock held alone: the renderer brings that state up to date
    // and answers graphics of its own (track lines) to draw beneath the
    // layer's. None by default.
    virtual std::vector<std::shared_ptr<Graphic>> prepare_canvas_draw(const std::shared_ptr<Layer>& layer) const;
    virtual void collect_symbols(std::vector<std::shared_ptr<Symbol>>& symbols) const = 0;
    virtual void collect_symbols_2(std::vector<std::shared_ptr<Symbol>>& symbols) const = 0;

    std::int32_t kind() const { return kind_; }
    bool changed() const { return changed_; }
    // Raising the flag also counts as an edit.
    void set_changed(bool changed)
    {
        changed_ = changed;
        if (changed)
            mark_edited();
    }
    // Every edit of the renderer's content counts up, whatever its changed
    // flag says: the layers drawing with it compare the count with the one
    // they drew last, so that an edit through any holder of the renderer
    // reaches the screen.
    void mark_edited() { ++revision_; }
    std::uint64_t revision() const { return revision_.load(); }

    // Copy-on-write, for renderers their holders edit while layers draw
    // with them (the public API's, edited on the application's thread while
    // the render thread reads them): a renderer a layer has taken is never
    // written through edit again. edit writes a copy instead and publishes
    // it as the renderer's successor, raising the revision the layers poll;
    // a layer that sees it raised takes the newest successor and drops the
    // one it drew with. Renderers nobody edits this way have no successor.
    struct Taken
    {
        std::shared_ptr<Renderer> renderer;
        // Its revision as it was taken: an edit after that raises it.
        std::uint64_t revision = 0;
    };
    // The newest successor of the renderer (itself without one), which no
    // edit writes from now on. Null for null.
    static Taken take_for_drawing(std::shared_ptr<Renderer> renderer);
    // The newest successor of the renderer, itself without one.
    static std::shared_ptr<Renderer> newest(std::shared_ptr<Renderer> renderer);
    // Runs the edit on the newest successor when no layer has taken it, else
    // on a copy of it that becomes its successor, also when the edit throws
    // (what it did before stays, as an edit in place keeps it). Answers the
    // renderer edited. The edit runs under the lock the layers take the
    // newest with: it must be short and take no lock of a layer.
    static std::shared_ptr<Renderer> edit(
        std::shared_ptr<Renderer> renderer, const std::function<void(Renderer&)>& change);

    // 1 for exactly "arithmetic", else 0 (geographic).
    void set_rotation_type(const std::string& text);
    std::int32_t rotation_type() const { return rotation_type_; }
    // Stores the expression and collects the bracketed field names; a
    // bracket error raises Internal_error_exception and leaves no field, so
    // a half-read expression rotates nothing.
    void set_rotation_expression(const std::string& text);
    const std::string& rotation_expression() const { return rotation_expression_; }
    const std::vector<std::string>& rotation_fields() const { return rotation_fields_; }
    void parse_rotation_expression();

    // Degrees in [0, 360) from the first rotation field: 0 without one, for
    // a missing or empty attribute, a null row value and a text that is no
    // number (a drawing never fails on an attribute).
    float rotation_for_graphic(const Graphic_base* graphic) const;
    float rotation_for_row(const Geodatabase::Row_values& row) const;

    // Kinds 1 to 3, and the dictionary and temporal kinds once a creator is
    // installed for them; any other raises Invalid_argument_exception
    // "Invalid renderer type.".
    static std::shared_ptr<Renderer> create(std::int32_t kind);
    using Creator = std::shared_ptr<Renderer> (*)();
    // For the dictionary and temporal kinds only; installed once, before
    // renderers are read, by the map renderer's initialisation.
    static void install_creator(std::int32_t kind, Creator creator);
    // The renderer that the object at the parser's token names by its
    // "type", wherever that stands; null, with the parser back where it
    // was, for a non-object, a missing, null or unknown "type".
    static std::shared_ptr<Renderer> create_from_json(Common::JSON_parser& parser);
    static std::shared_ptr<Renderer> create_from_json_text(const std::string& text);

protected:
    explicit Renderer(std::int32_t kind)
        : kind_(kind)
    { }
    // The rotation fields are found again; the changed flag starts clear,
    // and the copy is nobody's successor and taken by no layer.
    Renderer(const Renderer& other);
    Renderer& operator=(const Renderer&) = delete;

    // Reads "rotationType" and "rotationExpression"; false for other keys.
    bool read_rotation_member(const std::string& key, Common::JSON_parser& parser);
    // Both rotation keys, only when there is an expression.
    void write_rotation_members(Renderer_json_text& text) const;

private:
    float rotation_of_value(double value) const;
    // The last of the successors, under the copy-on-write lock.
    static std::shared_ptr<Renderer> newest_locked(std::shared_ptr<Renderer> renderer);

    bool changed_ = false;
    std::atomic<std::uint64_t> revision_ { 0 };
    // Under the lock of the copy-on-write functions.
    bool taken_ = false;
    std::shared_ptr<Renderer> successor_;
    std::int32_t kind_;
    std::int32_t rotation_type_ = 0;
    std::string rotation_expression_;
    std::vector<std::string> rotation_fields_;
};

// The prefix rule of uses_field for one field.
bool field_matches_prefix(const std::string& field, const std::string& name);

} // namespace Vexa_runtimecore::Map_renderer
