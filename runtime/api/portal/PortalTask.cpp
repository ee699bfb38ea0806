#include "portal/PortalTask.h"

#include "core/variant_to_json.h"
#include "portal/Portal.h"
#include "portal/Portal_task_impl.h"

namespace VexaRuntimeQt {

PortalTask::PortalTask(QObject* parent)
    : Object(parent)
    , m_impl(new Portal_task_impl(this))
{
    relay_signal(m_impl, &Portal_task_impl::ready_state_changed, this, &PortalTask::readyStateChanged);
    relay_signal(m_impl, &Portal_task_impl::request_complete, this, &PortalTask::requestComplete);
    relay_signal(m_impl, &Portal_task_impl::request_error, this, &PortalTask::requestError);
    relay_signal(m_impl, &Portal_task_impl::request_progress, this, &PortalTask::requestProgress);
}

PortalTask::~PortalTask() = default;

bool PortalTask::isEmpty() const
{
    return !m_impl || m_impl->is_response_empty();
}

void PortalTask::reset()
{
    m_impl->reset();
}

void PortalTask::processResponse() { }

Portal* PortalTask::portal() const
{
    return m_impl->portal;
}

void PortalTask::setPortal(Portal* portal)
{
    m_impl->portal = portal;
}

QUrl PortalTask::url() const
{
    return m_impl->url;
}

void PortalTask::setUrl(const QUrl& url)
{
    m_impl->url = url;
}

QString PortalTask::requestPath() const
{
    return m_impl->request_path;
}

void PortalTask::setRequestPath(const QString& path)
{
    m_impl->request_path = path;
}

int PortalTask::requestMethod() const
{
    return m_impl->request_method;
}

void PortalTask::setRequestMethod(int method)
{
    m_impl->request_method = method;
}

int PortalTask::readyState() const
{
    return m_impl->ready_state;
}

void PortalTask::setReadyState(int state)
{
    m_impl->set_ready_state(state);
}

void PortalTask::setRequestContentType(const QString& type)
{
    m_impl->request_content_type = type;
}

PortalRestValue PortalTask::parameters() const
{
    return m_impl->parameters;
}

void PortalTask::setParameters(const PortalRestValue& parameters)
{
    m_impl->parameters = PortalRestValue();
    m_impl->parameters.assign(parameters);
}

PortalRestValue& PortalTask::responseValue()
{
    return m_impl->response_value;
}

PortalRestValue PortalTask::responseValue() const
{
    return m_impl->response_value;
}

void PortalTask::setResponseValue(const PortalRestValue& value)
{
    m_impl->response_value = PortalRestValue();
    m_impl->response_value.assign(value);
}

QString PortalTask::responseJson() const
{
    return variant_map_to_json(m_impl->response_value.toMap());
}

QVariant PortalTask::responseVariant() const
{
    return m_impl->response_value.toVariant();
}

QString PortalTask::responseContentType() const
{
    return m_impl->response_content_type;
}

void PortalTask::setResponseContentType(const QString& type)
{
    m_impl->response_content_type = type;
}

QString PortalTask::responseText() const
{
    return QString::fromUtf8(m_impl->response_data);
}

void PortalTask::setResponseText(const QString& text)
{
    m_impl->response_data = text.toUtf8();
}

QString PortalTask::responseFilename() const
{
    return m_impl->response_filename;
}

void PortalTask::setResponseFilename(const QString& name)
{
    m_impl->set_response_filename(name);
}

void PortalTask::setUploadProgressShare(int share)
{
    m_impl->upload_progress_share = share;
}

PortalProgressInfo PortalTask::progress() const
{
    return m_impl->progress;
}

QUrl PortalTask::requestUrl(const QString&) const
{
    return m_impl->request_url();
}

void PortalTask::set_token_refresh_enabled(bool enabled)
{
    m_impl->token_refresh_enabled = enabled;
}

void PortalTask::fail(const ServiceError& error)
{
    m_impl->fail(error);
}

void PortalTask::execute()
{
    m_impl->execute();
}

void PortalTask::send(QNetworkAccessManager* manager, const QString& token)
{
    m_impl->send(manager, token);
}

} // namespace VexaRuntimeQt
