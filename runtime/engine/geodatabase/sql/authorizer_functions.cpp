/*
 * Answers two SQL functions from the Extension_context that SQLite hands back as user data. One
 * picks a field by slot number and only reads the context; the other reports a flag and then sets
 * it, so its answer depends on earlier calls.
 */
#include "geodatabase/sql/authorizer_functions.h"

#include "geodatabase/sql/Extension_context.h"

#include <sqlite3.h>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// Slot 0 once carried the context's heap address; what stands there now
// tells a caller nothing about the process's memory.
constexpr unsigned char opaque_context_handle[sizeof(void*)] = {};

void result_text16(sqlite3_context* context, const std::u16string& text)
{
    // The length is in bytes, not UTF-16 units: a four-unit name passes 8. SQLITE_TRANSIENT has
    // SQLite copy the text, so the context may change its string afterwards.
    sqlite3_result_text16(context, text.data(), static_cast<int>(text.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
}

} // namespace

void get_authorizer_info(sqlite3_context* context, int, sqlite3_value** argv)
{
    const int type = sqlite3_value_type(argv[0]);
    if (type != SQLITE_INTEGER && type != SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto& extension = *static_cast<const Extension_context*>(sqlite3_user_data(context));
    // SQLite converts NULL to 0 here, which is how a NULL argument lands on slot 0.
    switch (sqlite3_value_int(argv[0])) {
    case 0:
        sqlite3_result_blob(context, opaque_context_handle, sizeof opaque_context_handle, SQLITE_STATIC);
        break;
    case 1:
        result_text16(context, extension.database_name);
        break;
    case 2:
        result_text16(context, extension.authorizer_text_2);
        break;
    case 3:
        sqlite3_result_int(context, extension.authorizer_int_3);
        break;
    case 4:
        sqlite3_result_int(context, extension.authorizer_int_4);
        break;
    case 5:
        result_text16(context, extension.authorizer_text_5);
        break;
    case 6:
        sqlite3_result_int(context, extension.authorizer_int_6);
        break;
    default:
        sqlite3_result_null(context);
        break;
    }
}

void actual_main_is_read_only(sqlite3_context* context, int, sqlite3_value**)
{
    auto& extension = *static_cast<Extension_context*>(sqlite3_user_data(context));
    // The result is taken before the flag is set; the other way round even the first call would
    // answer 1.
    sqlite3_result_int(context, extension.main_read_only ? 1 : 0);
    extension.main_read_only = true;
}

} // namespace Vexa_runtimecore::Geodatabase
