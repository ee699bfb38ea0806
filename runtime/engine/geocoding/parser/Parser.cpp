/*
 * Builds a locator's parser from its configuration and data, then loads each request's texts into
 * it. The constructor gives symbols their reference fields, files dictionaries under their ids and
 * last relaxes the required flags, a step that reads the flags and dictionaries filled before it.
 * These bindings serve later requests, while prepare_input resets the texts and picks the root
 * symbol, root alternative and first text where the walk starts.
 */
#include "geocoding/parser/Parser.h"

#include "common/errors/Common_exceptions.h"
#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/text_fold.h"
#include "geocoding/common/unit_facts.h"
#include "geocoding/configuration/Orbique_configuration.h"
#include "geocoding/data/Data_manager.h"
#include "geocoding/data/Virtual_row_impl.h"
#include "geocoding/search/Dictionary.h"
#include "geocoding/search/Search_strategy_impl.h"

#include <stdexcept>

namespace Vexa_runtimecore::Geocoding {

Parser::Parser(std::shared_ptr<Orbique_configuration> configuration, std::shared_ptr<Data_manager> data)
    : configuration_(std::move(configuration))
    , data_(std::move(data))
{
    Property_set& stored = *configuration_->properties();
    properties_ = read_parser_search_properties(stored);
    // Sized once here: prepare_input refills the elements in place and current_text_ may point at
    // the first of them, so a later resize could leave that pointer dangling.
    field_texts_.resize(configuration_->input_fields().size());
    for (const Input_field_definition& field : configuration_->input_fields())
        field_required_.push_back(field.required);
    enable_alternatives(configuration_->symbols(), stored);
    strategy_ = make_parser_strategy(configuration_->character_tables());
    const auto& value_table = configuration_->mapping_schema().value_table;
    rank_ascending_ = value_table && value_table->option_a != 0;
    candidate_row_ = configuration_->make_candidate_row();
    reverse_row_ = configuration_->make_reverse_row();
    bind_reference_fields();
    bind_dictionaries();
    release_empty_key_fields();
    spatial_reference_ = configuration_->spatial_reference();
    geographic_ = get_unit_facts(spatial_reference_.get()).kind == 1;
}

// Defined here because Parser.h only declares Search_strategy_impl, and unique_ptr needs the
// complete type to delete it.
Parser::~Parser() = default;

// Each symbol filling a reference field learns the field's position in the
// candidate row; a linked symbol then shares its partner's.
void Parser::bind_reference_fields()
{
    const auto& fields = configuration_->mapping_schema().reference_fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].symbol)
            fields[i].symbol->reference_field_index = static_cast<std::int32_t>(i);
    // A separate second pass, so that a partner filling a field has its index whatever its place
    // in the symbol list. The copy replaces an index the linked symbol got above.
    for (const auto& symbol : configuration_->symbols())
        if (symbol->linked_symbol)
            symbol->reference_field_index = symbol->linked_symbol->reference_field_index;
}

// Every dictionary of the data under its id. A dictionary symbol searches
// the dictionary of its reference field; unless the field's annotation
// marks it, an empty query may match that dictionary's empty key.
void Parser::bind_dictionaries()
{
    if (data_) {
        for (std::int32_t i = 0; i < data_->get_dictionary_count(); ++i) {
            auto dictionary = data_->get_dictionary(i);
            dictionaries_[dictionary->id()] = std::move(dictionary);
        }
    }
    const Mapping_schema& schema = configuration_->mapping_schema();
    for (const Field_annotation& annotation : schema.field_annotations) {
        if (!annotation.dictionary || annotation.field >= schema.reference_fields.size())
            continue;
        Symbol* symbol = schema.reference_fields[annotation.field].symbol;
        if (!symbol || !symbol->dictionary)
            continue;
        // The field's position doubles as the dictionary id: an annotation for field 2 gives its
        // symbol id 2 and looks up dictionary 2. The id is set even when no such dictionary is
        // bound.
        symbol->id = static_cast<std::int32_t>(annotation.field);
        const auto found = dictionaries_.find(annotation.field);
        if (found != dictionaries_.end())
            found->second->set_match_empty(!annotation.flag_a);
    }
}

// An input field whose dictionary holds only the empty key cannot narrow a
// search, so a request need not give it.
void Parser::release_empty_key_fields()
{
    const auto& reference_fields = configuration_->mapping_schema().reference_fields;
    const auto& inputs = configuration_->input_fields();
    for (const auto& [id, dictionary] : dictionaries_) {
        if (dictionary->key_count() != 1 || id >= reference_fields.size())
            continue;
        std::u16string_view key;
        if (!dictionary->key_text(0, key))
            throw Common::Internal_error_exception({}, Common::facility_geocoding);
        if (!key.empty())
            continue;
        const std::string& name = reference_fields[id].name;
        // Names compare without ASCII case here, while prepare_input looks them up exactly. The
        // loop does not stop at the first match, so each input field of that name is released.
        for (std::size_t f = 0; f < inputs.size(); ++f)
            if (equal_ignoring_ascii_case(inputs[f].name, name))
                field_required_[f] = false;
    }
}

Dictionary& Parser::dictionary(std::uint32_t id) const
{
    const auto found = dictionaries_.find(id);
    if (found == dictionaries_.end())
        throw Common::Internal_error_exception({}, Common::facility_geocoding);
    return *found->second;
}

Parse_text& Parser::field_text(std::size_t field)
{
    if (field >= field_texts_.size())
        throw std::out_of_range("invalid vector<T> subscript");
    return field_texts_[field];
}

void Parser::prepare_input(const Parser_input& input, bool has_extent)
{
    root_alternative_ = nullptr;
    for (const auto& alternative : configuration_->text_symbol().alternatives) {
        // The first match wins, so list order is priority: if an enabled alternative needing an
        // extent stands before one that does not, a request with an extent takes the former and
        // one without takes the latter.
        if (alternative->enabled && (has_extent || !alternative->needs_extent)) {
            root_alternative_ = alternative.get();
            break;
        }
    }
    // Entries that name no input field are measured too. A text of 1024 units passes; one of 1025
    // is refused before any stored text changes.
    for (const auto& [name, text] : input)
        if (text.size() > max_text_length)
            throw Invalid_locator_properties_exception();
    single_line_text_.clear();
    field_read_.clear();
    for (Parse_text& text : field_texts_)
        text.clear();
    if (configuration_->has_single_line_field()) {
        const auto found = input.find(configuration_->single_line_field().name);
        // Presence alone decides: a single-line entry wins even with an empty text, and the return
        // skips the required-field checks.
        if (found != input.end()) {
            single_line_text_.assign(found->second);
            root_symbol_ = configuration_->single_line_root();
            current_text_ = &single_line_text_;
            return;
        }
    }
    root_symbol_ = configuration_->multi_field_root();
    if (!root_symbol_)
        throw Required_field_missing_exception();
    const auto& fields = configuration_->input_fields();
    // An optional field the request does give is read too, so that its
    // text is not lost; only a missing required field fails.
    field_read_.assign(fields.size(), false);
    for (std::size_t f = 0; f < fields.size(); ++f) {
        const auto found = input.find(fields[f].name);
        // A field given with an empty text counts as read and meets the requirement.
        field_read_[f] = found != input.end();
        if (found != input.end())
            field_texts_[f].assign(found->second);
        else if (field_required_[f])
            throw Required_field_missing_exception();
    }
    // Without input fields the walk still needs a text, so it gets the single-line one cleared
    // above, which ends at once.
    current_text_ = field_texts_.empty() ? &single_line_text_ : &field_texts_.front();
}

} // namespace Vexa_runtimecore::Geocoding
