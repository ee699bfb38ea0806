#pragma once

// Table and column names of the symbol dictionary database, as written in the
// SQL the rule engine builds. Mind the case: "Key" and every name of
// "LabelRules" are capitalised words, the others upper case.
namespace Vexa_runtimecore::Common {

inline constexpr const char* dictionary_items_table = "ITEMS";
inline constexpr const char* dictionary_classes_table = "CLASSES";
inline constexpr const char* dictionary_label_rules_table = "LabelRules";

inline constexpr const char* dictionary_id_column = "ID"; // of all three tables
inline constexpr const char* dictionary_class_column = "CLASS";
inline constexpr const char* dictionary_category_column = "CATEGORY";
inline constexpr const char* dictionary_name_column = "NAME"; // of "ITEMS" and "CLASSES"
inline constexpr const char* dictionary_tags_column = "TAGS";
inline constexpr const char* dictionary_content_column = "CONTENT";
inline constexpr const char* dictionary_key_column = "Key";
inline constexpr const char* dictionary_symbol_column = "Symbol";
inline constexpr const char* dictionary_expression_column = "Expression";
inline constexpr const char* dictionary_placement_column = "Placement";

// The initial value of a dictionary data provider's text (ten zeros).
inline constexpr const char* dictionary_provider_initial_text = "0000000000";

} // namespace Vexa_runtimecore::Common
