// Kind "renderers": a renderer read from renderer JSON ("renderer") gives
// each graphic of "graphics" (an array of {"geometry": geometry JSON,
// "attributes": attribute JSON object}) its symbol and angle, which are
// drawn like "symbols/canvas" draws a display symbol. A graphic the renderer
// gives no symbol is not drawn. An optional "dictionary" ({"name": text,
// "items": {key: CIM symbol JSON}, "components": {kind: [key, ...]}}) is
// written by the sqlite3 tool into a scratch symbols folder for a dictionary
// renderer, whose rule engine gives a graphic the components of its "kind"
// attribute.
#include "kinds.h"

#include "cim_rasterizer/dictionary/Rule_engine.h"
#include "cim_rasterizer/dictionary/rule_engine_registry.h"
#include "common/environment/Runtime_environment.h"
#include "map_renderer/setup/initialize_map_renderer.h"

#include "common/json/JSON_array.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_object_iterator.h"
#include "map_renderer/canvas_drawing/Canvas_draw_helper.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/renderers/Renderer.h"
#include "map_renderer/symbols/Draw_item.h"
#include "map_renderer/symbols/Symbol_2D.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Render_cases {

using namespace Vexa_runtimecore;

namespace {

// Builds one graphic for each array entry, in array order, which is also the order they are drawn
// in. A malformed entry or an unknown member throws and ends the case.
std::vector<std::shared_ptr<Map_renderer::Graphic>> graphics_of(const Common::JSON_value& value)
{
    if (value.get_type() != Common::value_array)
        throw Case_error("\"graphics\" is not an array");
    const auto& array = static_cast<const Common::JSON_array&>(value);
    std::vector<std::shared_ptr<Map_renderer::Graphic>> graphics(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
        graphics[i] = Map_renderer::Graphic_2D::create();
        const auto& entry = *array.get_value(i);
        if (entry.get_type() != Common::value_object)
            throw Case_error("a \"graphics\" entry is not an object");
        Common::JSON_object_iterator it(static_cast<const Common::JSON_object&>(entry));
        while (it.next()) {
            // Only the first geometry read from the member is used.
            if (it.current_key() == "geometry")
                graphics[i]->set_geometry(geometries_of(*it.current()).front());
            else if (it.current_key() == "attributes")
                graphics[i]->set_attributes_from_json(it.current()->to_string(), {});
            else
                throw Case_error("unknown graphic member \"" + it.current_key() + "\"");
        }
        // Tested once the entry is read through, as "geometry" may come after "attributes".
        // Attributes may be left out.
        if (!graphics[i]->geometry())
            throw Case_error("a graphic without \"geometry\"");
    }
    return graphics;
}

using Components = std::map<std::string, std::vector<std::string>>;

// Stands in for a dictionary's rule script: the text attribute "kind" is looked up in a fixed
// table, and the keys found there name the symbol parts. It gives no label rules and ignores the
// data provider.
class Kind_rule_engine : public Cim_rule_engine::Rule_engine
{
public:
    explicit Kind_rule_engine(Components components)
        : components_(std::move(components))
    { }
    std::vector<std::string> symbol_names(const Cim_rule_engine::Attributes& attributes) override
    {
        // Values are std::any, so the type is compared before the cast, which would throw on a
        // mismatch; a "kind" holding a number is passed over. An unknown kind gives an empty list,
        // because operator[] adds an empty entry for it. That is also why the table cannot be
        // const.
        for (const auto& [name, value] : attributes)
            if (name == "kind" && value.type() == typeid(std::string))
                return components_[std::any_cast<std::string>(value)];
        return {};
    }
    std::vector<std::string> label_rule_ids(const Cim_rule_engine::Attributes&) override { return {}; }
    void set_data_provider(std::shared_ptr<Cim_rule_engine::Dictionary_data_provider>) override { }

private:
    Components components_;
};

// Checks the type and casts. The result refers to the value passed in, so it must not outlive it.
const Common::JSON_object& object_of(const Common::JSON_value& value, const char* what)
{
    if (value.get_type() != Common::value_object)
        throw Case_error(std::string(what) + " is not an object");
    return static_cast<const Common::JSON_object&>(value);
}

// Wraps text as an SQL string, doubling each single quote inside it: it's becomes 'it''s'. Symbol
// JSON may hold such quotes, which would otherwise end the literal early.
std::string sql_literal(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

// Gathers the SQL script, the name and the component table from the JSON first, then writes the
// database, and registers a rule engine under the dictionary's name only once the tool has
// succeeded.
void make_dictionary(const Common::JSON_value& value)
{
    std::string name;
    // The items inserted later fill only Key and CONTENT; their other columns stay NULL.
    std::string sql = "CREATE TABLE ITEMS(ID TEXT, NAME TEXT, Key TEXT, CATEGORY TEXT, CLASS TEXT, TAGS TEXT, "
                      "CONTENT TEXT);\nCREATE TABLE CLASSES(ID TEXT, NAME TEXT);\n"
                      "CREATE TABLE LabelRules(ID TEXT, Symbol TEXT, Expression TEXT, Placement TEXT);\n"
                      "CREATE TABLE DatabaseVersion(Version TEXT);\nINSERT INTO DatabaseVersion VALUES ('1');\n";
    Components components;
    Common::JSON_object_iterator it(object_of(value, "\"dictionary\""));
    while (it.next()) {
        const auto& member = *it.current();
        if (it.current_key() == "name") {
            // This is JSON text, still with its quotes, so the allowed characters include the
            // quote mark. The name becomes part of a folder, a file name and a shell command,
            // hence the narrow set.
            name = member.to_string();
            if (name.size() < 2
                || name.find_first_not_of("\"abcdefghijklmnopqrstuvwxyz0123456789") != std::string::npos)
                throw Case_error("a dictionary \"name\" of lower-case letters and digits");
            // Cuts off the two quotes: the five characters "abc" become substr(1, 3), which is
            // abc.
            name = name.substr(1, name.size() - 2);
        } else if (it.current_key() == "items") {
            // Each symbol is stored as its JSON text, under its member name as key.
            Common::JSON_object_iterator item(object_of(member, "\"items\""));
            while (item.next())
                sql += "INSERT INTO ITEMS(Key, CONTENT) VALUES (" + sql_literal(item.current_key()) + ", "
                    + sql_literal(item.current()->to_string()) + ");\n";
        } else if (it.current_key() == "components") {
            Common::JSON_object_iterator kind(object_of(member, "\"components\""));
            while (kind.next()) {
                if (kind.current()->get_type() != Common::value_array)
                    throw Case_error("components of a kind are not an array");
                const auto& keys = static_cast<const Common::JSON_array&>(*kind.current());
                for (std::size_t i = 0; i < keys.size(); ++i) {
                    const std::string key = keys.get_value(i)->to_string();
                    // The key is JSON text too, so its first and last characters, the quotes, are
                    // cut off. The order of the array is kept.
                    components[kind.current_key()].push_back(key.size() >= 2 ? key.substr(1, key.size() - 2) : key);
                }
            }
        } else {
            throw Case_error("unknown dictionary member \"" + it.current_key() + "\"");
        }
    }
    // Catches both a missing name and an empty one.
    if (name.empty())
        throw Case_error("a dictionary without \"name\"");

    const char* scratch = std::getenv("TMPDIR");
    const std::string resources = std::string(scratch != nullptr ? scratch : "/tmp") + "/render_case_dictionary";
    auto environment = Common::Runtime_environment::instance();
    // Must come before symbols_folder() is asked for below, so that the paths lie in the scratch
    // folder.
    environment->set_resource_folder(resources);
    const std::string folder = environment->symbols_folder() + "/" + name;
    // Parents come first, as mkdir makes one level at a time. Its result is ignored because the
    // folders may be there from an earlier run.
    for (const auto& made : { resources, environment->symbols_folder(), folder })
        ::mkdir(made.c_str(), 0700);
    const std::string file = folder + "/" + name + ".dat";
    // A database left from an earlier run would make the CREATE TABLE statements fail.
    std::remove(file.c_str());
    // The unnamed stream is closed at the end of this statement, so the script is complete before
    // the tool reads it.
    std::ofstream(file + ".sql") << sql;
    // With -bail the tool stops at the first SQL error and exits with a nonzero status, which the
    // next test turns into a case error.
    const int status = std::system((std::string(SQLITE3_TOOL) + " -bail '" + file + "' < '" + file + ".sql'").c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw Case_error("the sqlite3 tool could not write the dictionary");
    // The table is captured by value because the factory can run after this function has returned.
    // Each engine made gets its own copy.
    Cim_rule_engine::register_rule_engine(
        name, [components] { return std::make_shared<Kind_rule_engine>(components); });
    Map_renderer::initialize_map_renderer();
}

} // namespace

void render_renderers(const Render_case& c, Kit::Bitmap& image)
{
    // The dictionary has to be in place before the renderer that may name it is read and asked for
    // symbols.
    if (const auto dictionary = c.member("dictionary"))
        make_dictionary(*dictionary);
    const auto renderer_json = c.member("renderer");
    if (!renderer_json)
        throw Case_error("missing member \"renderer\"");
    const auto renderer = Map_renderer::Renderer::create_from_json_text(renderer_json->to_string());
    if (!renderer)
        throw Case_error("\"renderer\" reads as no renderer");
    const auto graphics_json = c.member("graphics");
    if (!graphics_json)
        throw Case_error("missing member \"graphics\"");
    const auto graphics = graphics_of(*graphics_json);
    draw_with_canvas_helper(c, image, false, [&](Map_renderer::Canvas_draw_helper& helper) {
        for (const auto& graphic : graphics) {
            // The cast gives null both for no symbol and for one that is not a Symbol_2D; either
            // way the graphic is skipped.
            const auto symbol
                = std::dynamic_pointer_cast<Map_renderer::Symbol_2D>(renderer->symbol_for_graphic(graphic.get()));
            if (!symbol)
                continue;
            Map_renderer::Draw_items items;
            // One symbol can add several items. They are drawn in the order added, all on the
            // graphic's geometry, each with its own overrides.
            symbol->add_draw_items(items, renderer->rotation_for_graphic(graphic.get()), 0);
            for (const auto& item : items)
                helper.draw_symbol(item.symbol, graphic->geometry(), item.overrides.get());
        }
    });
}

} // namespace Render_cases
