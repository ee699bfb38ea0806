#include "tasks/GPJobResource.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "features/json_object_members.h"

#include "common/json/JSON_parser.h"

#include <QVariantList>
#include <QVariantMap>

namespace VexaRuntimeQt {

struct GP_job_resource_impl
{
    QString job_id;
    JobStatus job_status = JobStatus::JobStatusFailed;
    QList<GPJobParameter> input_parameters;
    QList<GPJobParameter> output_parameters;
    QList<GPMessage> messages;
};

namespace {

using Vexa_runtimecore::Common::JSON_parser;
using Vexa_runtimecore::Common::JSON_token;

// Reads up to the end of the object whose members the parser is inside.
bool close_object(JSON_parser& parser)
{
    int depth = 1;
    while (depth > 0) {
        switch (parser.next_token()) {
        case JSON_token::start_object:
        case JSON_token::start_array:
            ++depth;
            break;
        case JSON_token::end_object:
        case JSON_token::end_array:
            --depth;
            break;
        case JSON_token::none:
            return false;
        default:
            break;
        }
    }
    return true;
}

QList<GPJobParameter> read_references(JSON_parser& parser)
{
    QList<GPJobParameter> references;
    if (parser.next_token() != JSON_token::start_object)
        return {};
    for (;;) {
        const JSON_token token = parser.next_token();
        if (token == JSON_token::end_object)
            return references;
        if (token != JSON_token::field_name)
            return {};
        const QString name = json_text(parser);
        const JSON_token value = parser.next_token();
        if (value == JSON_token::value_string) {
            references.append(GPJobParameter(name, json_text(parser)));
            continue;
        }
        if (value != JSON_token::start_object || parser.next_token() != JSON_token::field_name
            || parser.current_string() != "paramUrl" || parser.next_token() != JSON_token::value_string)
            return {};
        references.append(GPJobParameter(name, json_text(parser)));
        if (!close_object(parser))
            return {};
    }
}

} // namespace

GPJobResource::GPJobResource()
    : m_impl(std::make_shared<GP_job_resource_impl>())
{ }

GPJobResource::GPJobResource(const GPJobResource& other)
    : m_impl(std::make_shared<GP_job_resource_impl>(*other.m_impl))
{ }

GPJobResource& GPJobResource::operator=(const GPJobResource& other)
{
    if (this != &other)
        m_impl = std::make_shared<GP_job_resource_impl>(*other.m_impl);
    return *this;
}

GPJobResource::~GPJobResource() = default;

QList<GPJobParameter> GPJobResource::readJobParameters(const QString& json)
{
    try {
        JSON_parser parser(json_utf8(json));
        return read_references(parser);
    } catch (...) {
        return {};
    }
}

void GPJobResource::fromJson(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    m_impl->job_id = map.value(QStringLiteral("jobId")).toString();
    m_impl->job_status = jobStatusFromText(map.value(QStringLiteral("jobStatus")).toString());
    const QVariantMap results = map.value(QStringLiteral("results")).toMap();
    if (!results.isEmpty())
        m_impl->output_parameters = readJobParameters(variant_map_to_json(results));
    const QVariantMap inputs = map.value(QStringLiteral("inputs")).toMap();
    if (!inputs.isEmpty())
        m_impl->input_parameters = readJobParameters(variant_map_to_json(inputs));
    m_impl->messages.clear();
    const QVariantList messages = map.value(QStringLiteral("messages")).toList();
    m_impl->messages.reserve(messages.size());
    for (const QVariant& element : messages) {
        GPMessage message;
        if (element.type() == QVariant::Map)
            message.fromJson(variant_map_to_json(element.toMap()));
        m_impl->messages.append(message);
    }
}

bool GPJobResource::isEmpty() const
{
    return m_impl->job_id.isEmpty() && m_impl->input_parameters.isEmpty() && m_impl->output_parameters.isEmpty()
        && m_impl->messages.isEmpty();
}

QString GPJobResource::jobId() const
{
    return m_impl->job_id;
}

void GPJobResource::setJobId(const QString& jobId)
{
    m_impl->job_id = jobId;
}

JobStatus GPJobResource::jobStatus() const
{
    return m_impl->job_status;
}

void GPJobResource::setJobStatus(JobStatus status)
{
    m_impl->job_status = status;
}

QList<GPJobParameter> GPJobResource::inputParameters() const
{
    return m_impl->input_parameters;
}

QList<GPJobParameter> GPJobResource::outputParameters() const
{
    return m_impl->output_parameters;
}

QList<GPMessage> GPJobResource::messages() const
{
    return m_impl->messages;
}

} // namespace VexaRuntimeQt
