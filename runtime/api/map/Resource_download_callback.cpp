/*
 * Re-emits each engine request as a signal from the calling thread; automatic connections queue it
 * for receivers on other threads.
 */
#include "map/Resource_download_callback.h"

namespace VexaRuntimeQt {

Resource_download_callback::Resource_download_callback() = default;

Resource_download_callback::~Resource_download_callback() = default;

void Resource_download_callback::request(const std::string& url)
{
    emit get_resource(QString::fromStdString(url));
}

} // namespace VexaRuntimeQt
