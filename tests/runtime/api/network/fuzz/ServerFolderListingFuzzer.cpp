// Fuzz target of the folder listing reader: whatever the text,
// Server_folder::read_listing returns without throwing, every folder and
// file it keeps has a plain name (one path component, not "." or ".."),
// and no list holds more than the cap.

#include "network/Server_file.h"
#include "network/Server_folder.h"
#include "network/server_entry_names.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace VexaRuntimeQt;

namespace {

void check(const Server_folder& folder, int depth)
{
    if (folder.folders().size() > Server_folder::max_listing_entries
        || folder.files().size() > Server_folder::max_listing_entries)
        std::abort();
    for (const std::shared_ptr<Server_file>& file : folder.files())
        if (!is_safe_entry_name(file->name()))
            std::abort();
    for (const std::shared_ptr<Server_folder>& sub : folder.folders()) {
        if (sub->depth() != depth + 1)
            std::abort();
        if (!sub->name().isEmpty() && !is_safe_entry_name(sub->name()))
            std::abort();
        check(*sub, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    auto folder = std::make_shared<Server_folder>(Server_folder::from_listing(text, QStringLiteral("top"), nullptr));
    check(*folder, 0);
    folder->read_listing(text);
    check(*folder, 0);
    return 0;
}
