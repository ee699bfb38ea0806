/*
 * Holds what the renderer kinds share: creation by kind or from JSON, rotation by a field, and
 * safe replacement while layers draw. A renderer taken for drawing is not changed in place by
 * edit; the edit goes to a clone linked as its successor, and later calls follow the links to the
 * newest. One mutex guards links and taken flags. The rotation expression is parsed into field
 * names whenever it is set or copied, and the first name supplies the angle.
 */
#include "map_renderer/renderers/Renderer.h"

#include "common/errors/Common_exceptions.h"
#include "common/json/JSON_exception.h"
#include "common/json/JSON_parser.h"
#include "labeling/values/angle_degrees.h"
#include "map_renderer/graphic/Graphic_base.h"
#include "map_renderer/renderers/Class_breaks_renderer.h"
#include "map_renderer/renderers/Simple_renderer.h"
#include "map_renderer/renderers/Unique_value_renderer.h"
#include "map_renderer/renderers/renderer_json.h"
#include "map_renderer/renderers/row_numbers.h"

#include <array>
#include <atomic>
#include <cmath>
#include <mutex>
#include <stdexcept>

namespace Vexa_runtimecore::Map_renderer {

using Common::JSON_parser;
using Common::JSON_token;

namespace {

// Changes only A to Z and ignores the locale, so bytes of non-ASCII characters must match exactly.
char lower_ascii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

[[noreturn]] void throw_rotation_error(const char* message)
{
    throw Common::Internal_error_exception(message, Common::facility_map_rendering);
}

// The creators of the dictionary and temporal kinds, read by drawing
// threads while renderer JSON is read.
std::array<std::atomic<Renderer::Creator>, 2>& renderer_creators()
{
    // Both entries start null, which create() treats as a kind not installed. Being atomic, they
    // can be read without a lock.
    static std::array<std::atomic<Renderer::Creator>, 2> creators {};
    return creators;
}

// The kind a renderer JSON "type" names; 0 for none.
std::int32_t kind_of_type(const std::string& type)
{
    if (type == "simple")
        return Renderer::simple;
    if (type == "uniqueValue")
        return Renderer::unique_value;
    if (type == "classBreaks")
        return Renderer::class_breaks;
    if (type == "dictionary")
        return Renderer::dictionary;
    return 0;
}

// Guards every renderer's successor and taken flag. One for all: a layer
// takes the newest of a line and an edit publishes a copy in one step, and
// both are short.
std::mutex& successor_mutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

// True when the field begins with the name, ignoring ASCII case. The order of the arguments
// matters: field "Population" matches name "pop", but field "pop" does not match "Population". An
// empty name matches every field.
bool field_matches_prefix(const std::string& field, const std::string& name)
{
    if (field.size() < name.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (lower_ascii(field[i]) != lower_ascii(name[i]))
            return false;
    }
    return true;
}

// The successor and the taken flag are deliberately absent from the list: a clone that copied them
// would point past itself in the line or count as being drawn. The field names are parsed anew
// from the copied expression.
Renderer::Renderer(const Renderer& other)
    : kind_(other.kind_)
    , rotation_type_(other.rotation_type_)
    , rotation_expression_(other.rotation_expression_)
{
    parse_rotation_expression();
}

// The caller must hold successor_mutex(), as the links may be changed by edit. Null in gives null
// out.
std::shared_ptr<Renderer> Renderer::newest_locked(std::shared_ptr<Renderer> renderer)
{
    while (renderer && renderer->successor_)
        renderer = renderer->successor_;
    return renderer;
}

Renderer::Taken Renderer::take_for_drawing(std::shared_ptr<Renderer> renderer)
{
    const std::lock_guard lock(successor_mutex());
    Taken taken;
    taken.renderer = newest_locked(std::move(renderer));
    if (taken.renderer) {
        // Flag and revision are set and read under the same lock as the search, so no edit can
        // slip in between and change the renderer in place after it was handed out.
        taken.renderer->taken_ = true;
        taken.revision = taken.renderer->revision();
    }
    return taken;
}

// Unlike take_for_drawing, this leaves the taken flag alone, so a later edit may still change the
// returned renderer in place.
std::shared_ptr<Renderer> Renderer::newest(std::shared_ptr<Renderer> renderer)
{
    const std::lock_guard lock(successor_mutex());
    return newest_locked(std::move(renderer));
}

// Say A is taken: the first edit clones it to B, links A to B and changes B. A second edit given A
// follows the link and changes B itself, as long as no layer has taken B. The change runs with the
// lock held, and std::mutex is not recursive, so it must not call edit, newest or
// take_for_drawing. Callers should go on with the returned renderer.
std::shared_ptr<Renderer> Renderer::edit(
    std::shared_ptr<Renderer> renderer, const std::function<void(Renderer&)>& change)
{
    const std::lock_guard lock(successor_mutex());
    std::shared_ptr<Renderer> target = newest_locked(std::move(renderer));
    if (!target)
        return nullptr;
    if (target->taken_) {
        std::shared_ptr<Renderer> copy = target->clone();
        // Linked before the taken one is marked, so whoever notices the mark finds the copy;
        // take_for_drawing then waits on the lock until the change is done.
        target->successor_ = copy;
        // The layers drawing with the taken one see it raised and take the copy.
        target->mark_edited();
        target = std::move(copy);
    }
    change(*target);
    target->mark_edited();
    return target;
}

void Renderer::from_json_text(const std::string& text)
{
    JSON_parser parser(text);
    // Counted also when the reader stops part way: what it read is drawn.
    mark_edited();
    read_json(parser);
    mark_edited();
}

// Observations come here and graphics go on to symbol_for_attributes, so a kind that overrides
// only that last method serves all three calls.
std::shared_ptr<Symbol> Renderer::symbol_for_graphic(const Graphic_base* graphic) const
{
    return symbol_for_attributes(graphic);
}

std::shared_ptr<Symbol> Renderer::symbol_for_observation(const Graphic_base* graphic, bool /*latest*/) const
{
    return symbol_for_graphic(graphic);
}

bool Renderer::uses_any_field(const std::set<std::string>& names) const
{
    for (const auto& name : names) {
        // A virtual call, so a kind that overrides uses_field has its own fields covered here too.
        if (uses_field(name))
            return true;
    }
    return false;
}

bool Renderer::uses_field(const std::string& name) const
{
    for (const auto& field : rotation_fields_) {
        if (field_matches_prefix(field, name))
            return true;
    }
    return false;
}

// Appends without clearing or removing duplicates: "[a] + [a]" adds "a" twice.
void Renderer::add_required_fields(std::vector<std::string>& fields) const
{
    fields.insert(fields.end(), rotation_fields_.begin(), rotation_fields_.end());
}

void Renderer::attach_layer(const std::shared_ptr<Layer>&) { }

void Renderer::detach_layer(const std::shared_ptr<Layer>&) { }

std::vector<std::shared_ptr<Graphic>> Renderer::prepare_canvas_draw(const std::shared_ptr<Layer>&) const
{
    return {};
}

void Renderer::set_rotation_type(const std::string& text)
{
    // Every text other than "arithmetic" means geographic, the form write_rotation_members gives
    // it.
    rotation_type_ = text == "arithmetic" ? 1 : 0;
    mark_edited();
}

void Renderer::set_rotation_expression(const std::string& text)
{
    rotation_expression_ = text;
    parse_rotation_expression();
    mark_edited();
}

void Renderer::parse_rotation_expression()
{
    // Cleared before parsing, so a throw below leaves no names from the former expression.
    rotation_fields_.clear();
    std::vector<std::string> fields;
    const std::string& expression = rotation_expression_;
    std::size_t position = 0;
    while (position < expression.size()) {
        const std::size_t open = expression.find('[', position);
        if (open == std::string::npos)
            break;
        const std::size_t close = expression.find(']', open + 1);
        if (close == std::string::npos)
            throw_rotation_error(
                "There is no closing bracket to match the opening bracket of the renderer rotation expression.");
        // For "[heading] + [offset]" the brackets are at 0 and 8, giving "heading"; the search
        // resumes at 9 and finds "offset". Text outside brackets is skipped.
        std::string name = expression.substr(open + 1, close - open - 1);
        // In "[a[b]" the first closing bracket ends the name "a[b", which shows that the inner
        // bracket was opened before the outer one closed.
        if (name.find('[') != std::string::npos)
            throw_rotation_error("the renderer rotation expression is missing a closing bracket.");
        fields.push_back(std::move(name));
        position = close + 1;
    }
    // Only a whole expression gives fields: a renderer whose expression
    // failed rotates nothing rather than by the fields before the error.
    rotation_fields_ = std::move(fields);
}

// Arithmetic angles run counterclockwise from east, geographic ones clockwise from north, hence 90
// minus the angle. An arithmetic 120 becomes -30, and adding 360 to the negative result gives 330.
float Renderer::rotation_of_value(double value) const
{
    float angle = static_cast<float>(value);
    if (rotation_type_ == 1)
        angle = 90 - angle;
    double reduced = normalize_longitude_degrees(angle);
    if (reduced < 0)
        reduced += 360;
    return static_cast<float>(reduced);
}

float Renderer::rotation_for_graphic(const Graphic_base* graphic) const
{
    if (graphic == nullptr || rotation_fields_.empty())
        return 0;
    const Variant& value = graphic->attribute(rotation_fields_.front());
    // No value, no fields and no graphic all give 0, the same as a real angle of 0.
    if (value.empty())
        return 0;
    double number = 0;
    try {
        number = value.to_double();
    } catch (const std::logic_error&) {
        return 0; // a text that is no number: the symbol stays unturned
    }
    return rotation_of_value(number);
}

float Renderer::rotation_for_row(const Geodatabase::Row_values& row) const
{
    if (rotation_fields_.empty())
        return 0;
    const Geodatabase::Row_value* value = row_field(row, rotation_fields_.front());
    double number = 0;
    // The null check must come first, because row_number takes the value by reference.
    if (value == nullptr || !row_number(*value, number))
        return 0;
    return rotation_of_value(number);
}

// Returns whether the key was a rotation member, so a kind's own reader can go on to other keys. A
// malformed expression throws from here.
bool Renderer::read_rotation_member(const std::string& key, JSON_parser& parser)
{
    if (key == "rotationType")
        set_rotation_type(parser.current_string());
    else if (key == "rotationExpression")
        set_rotation_expression(parser.current_string());
    else
        return false;
    return true;
}

void Renderer::write_rotation_members(Renderer_json_text& text) const
{
    // A rotation type without an expression has no effect, so neither member is written.
    if (rotation_expression_.empty())
        return;
    text.add_string("rotationType", rotation_type_ == 1 ? "arithmetic" : "geographic");
    text.add_string("rotationExpression", rotation_expression_);
}

void Renderer::install_creator(std::int32_t kind, Creator creator)
{
    if (kind != dictionary && kind != temporal)
        throw Common::Invalid_argument_exception("Invalid renderer type.", Common::facility_map_rendering);
    // Relies on temporal being the kind right after dictionary: they map to entries 0 and 1 of the
    // array, as in create().
    renderer_creators()[kind - dictionary].store(creator);
}

std::shared_ptr<Renderer> Renderer::create(std::int32_t kind)
{
    switch (kind) {
    case simple:
        return std::make_shared<Simple_renderer>();
    case unique_value:
        return std::make_shared<Unique_value_renderer>();
    case class_breaks:
        return std::make_shared<Class_breaks_renderer>();
    case dictionary:
    case temporal:
        // Loaded once into a local, so the pointer tested is the pointer called. A null one falls
        // through to the same error as an unknown kind.
        if (const Creator creator = renderer_creators()[kind - dictionary].load())
            return creator();
        [[fallthrough]];
    default:
        throw Common::Invalid_argument_exception("Invalid renderer type.", Common::facility_map_rendering);
    }
}

std::shared_ptr<Renderer> Renderer::create_from_json(JSON_parser& parser)
{
    try {
        if (parser.current_token() == JSON_token::none)
            parser.next_token();
    } catch (const Common::JSON_parser_invalid_json_start_exception&) {
        return nullptr; // a number or a string: no object, so no renderer
    }
    if (parser.current_token() != JSON_token::start_object)
        return nullptr;
    // The type may come after other members, so the object is scanned for it first and the parser
    // then put back, letting read_json see every member from the start.
    parser.save_state();
    std::int32_t kind = 0;
    for (auto token = parser.next_token(); token != JSON_token::end_object; token = parser.next_token()) {
        const bool is_type = parser.current_string() == "type";
        // A null "type" is passed over like an absent one, and the scan goes on.
        if (parser.next_token() == JSON_token::value_null)
            continue;
        if (!is_type) {
            // Steps over a nested object or array, so a "type" inside a symbol is not mistaken for
            // the renderer's.
            parser.skip_children();
            continue;
        }
        kind = kind_of_type(parser.current_string());
        break;
    }
    parser.restore_state();
    // A missing or unknown type gives null, whereas a "dictionary" type whose creator is not
    // installed makes create() throw.
    if (kind == 0)
        return nullptr;
    auto renderer = create(kind);
    renderer->read_json(parser);
    return renderer;
}

std::shared_ptr<Renderer> Renderer::create_from_json_text(const std::string& text)
{
    JSON_parser parser(text);
    return create_from_json(parser);
}

} // namespace Vexa_runtimecore::Map_renderer
