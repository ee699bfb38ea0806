#include "vocabulary/portal_value_texts.h"

#include "vocabulary/value_text_table.h"

namespace VexaRuntimeQt {

namespace {

constexpr Value_text access_texts[] = {
    { 0, "org" },
    { 1, "private" },
    { 2, "public" },
    { 3, "shared" },
};
constexpr int access_public = 2;

constexpr Value_text job_status_texts[] = {
    { 0, "partial" },
    { 1, "processing" },
    { 2, "failed" },
    { 3, "completed" },
};

constexpr Value_text file_type_texts[] = {
    { 0, "csv" },
    { 1, "shapefile" },
};

constexpr Value_text mode_texts[] = {
    { 0, "multitenant" },
    { 1, "singletenant" },
};

} // namespace

QString portal_access_to_text(int access)
{
    const QString text = text_of(access_texts, access);
    return text.isEmpty() ? text_of(access_texts, access_public) : text;
}

int portal_access_from_text(const QString& text, int fallback)
{
    return value_of(access_texts, text, fallback);
}

int portal_job_status_from_text(const QString& text)
{
    return value_of(job_status_texts, text, -1);
}

QString portal_file_type_to_text(int file_type)
{
    return text_of(file_type_texts, file_type);
}

int portal_file_type_from_text(const QString& text)
{
    return value_of(file_type_texts, text, -1);
}

QString portal_mode_to_text(int mode)
{
    return text_of(mode_texts, mode);
}

int portal_mode_from_text(const QString& text)
{
    return value_of(mode_texts, text, -1);
}

QString portal_boolean_text(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace VexaRuntimeQt
