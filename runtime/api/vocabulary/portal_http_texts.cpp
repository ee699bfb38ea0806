#include "vocabulary/portal_http_texts.h"
#include "vocabulary/latin1_literal.h"

namespace VexaRuntimeQt {

namespace {

constexpr QLatin1String user_agent_product { "Terrix.Runtime.Qt."_latin1 };
constexpr QLatin1String runtime_version { "100.0"_latin1 };
constexpr QLatin1String referer { "riroredadudo"_latin1 };
constexpr QLatin1String referer_client_id_prefix { "ref."_latin1 };
constexpr QLatin1String octet_stream_content_type { "application/octet-stream"_latin1 };

struct Suffix_type
{
    const char* suffix;
    const char* content_type;
};

constexpr Suffix_type file_part_types[] = {
    { "png", "image/png" },
    { "gif", "image/gif" },
    { "jpg", "image/jpeg" },
    { "zip", "application/zip" },
};

} // namespace

QString multipart_content_type(const QString& boundary)
{
    return multipart_form_data_content_type + QLatin1String("; boundary=") + boundary;
}

QString portal_content_type_for_file(const QString& file_name)
{
    const int dot = file_name.lastIndexOf(QLatin1Char('.'));
    const int slash = file_name.lastIndexOf(QLatin1Char('/'));
    if (dot > slash) {
        const QStringRef suffix = file_name.midRef(dot + 1);
        for (const Suffix_type& row : file_part_types) {
            if (suffix.compare(QLatin1String(row.suffix), Qt::CaseInsensitive) == 0)
                return QLatin1String(row.content_type);
        }
    }
    return octet_stream_content_type;
}

const QString& runtime_user_agent()
{
    static const QString agent = user_agent_product + runtime_version;
    return agent;
}

QLatin1String runtime_referer()
{
    return referer;
}

QString runtime_referer_client_id()
{
    return referer_client_id_prefix + referer;
}

} // namespace VexaRuntimeQt
