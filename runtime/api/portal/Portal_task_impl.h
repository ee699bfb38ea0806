#pragma once

#include "core/Object_impl.h"
#include "core/ServiceError.h"
#include "portal/PortalProgressInfo.h"
#include "portal/PortalRestValue.h"
#include "portal/portal_enumerations.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QUrl>

class QSaveFile;
class QNetworkAccessManager;
class QNetworkReply;

namespace VexaRuntimeQt {

class Portal;
class Portal_check_oauth_code;
class Portal_generate_oauth_token;
class Portal_request_payload;

class Portal_task_impl : public Object_impl
{
    Q_OBJECT
public:
    // At most this many redirects are followed for one request.
    static constexpr int max_redirects = 10;

    explicit Portal_task_impl(QObject* parent = nullptr);
    ~Portal_task_impl() override;

    virtual void copy_from(const Portal_task_impl& other);
    virtual void set_response_json(const QString& text);
    virtual void set_response_variant(const QVariant& variant);
    virtual void set_response_map(const QVariantMap& map);
    virtual bool is_response_empty() const;
    virtual void reset();
    virtual ServiceError service_error() const;

    void execute();
    void send(QNetworkAccessManager* manager, const QString& token);
    void fail(const ServiceError& error);
    void set_ready_state(int state);
    void set_progress(const PortalProgressInfo& info);
    void set_response_filename(const QString& name);
    // The portal hands over each finished reply of this task here.
    void on_finished(QNetworkAccessManager* manager, QNetworkReply* reply);
    // The GET address of the request, without a token.
    QUrl request_url() const;

    QPointer<Portal> portal;
    PortalProgressInfo progress;
    int ready_state = PortalReadyStateUninitialized;
    int request_method = PortalRequestMethodGet;
    QUrl url;
    QString request_content_type;
    QString request_path;
    PortalRestValue parameters;
    QString response_content_type;
    QByteArray response_data;
    QString response_filename;
    PortalRestValue response_value;
    int upload_progress_share = 50;
    bool token_refresh_enabled = true;

signals:
    void ready_state_changed();
    void request_complete();
    void request_error(const VexaRuntimeQt::ServiceError& error);
    void request_progress(const VexaRuntimeQt::PortalProgressInfo& progress);

public slots:
    void on_ready_read();
    void on_multipart_form_data_read();
    void on_generate_oauth_token_complete();
    void on_generate_oauth_token_error(const VexaRuntimeQt::ServiceError& error);
    void on_check_oauth_code_complete();
    void on_check_oauth_code_error(const VexaRuntimeQt::ServiceError& error);

private:
    // Sends the request to `target` with the parameters and `token`.
    void transmit(bool announce);
    void redirect(const QUrl& target);
    void start_token_refresh();
    void release_reply();
    void release_payload();
    // Keeps what was written (the file replaces the named one) or drops it
    // (the named file stays as it was).
    void close_response_file(bool keep = false);
    void watch(QNetworkReply* reply);
    void build_multipart(const QVariantMap& fields);
    void emit_progress();

    // The body goes to a temporary file that replaces the named file only
    // when the transfer ended well, so an error answer or a broken transfer
    // never takes the place of a good file.
    QSaveFile* response_file = nullptr;
    // The first bytes written to it: an error object sent in place of the
    // data is told apart by them.
    QByteArray response_file_head;
    QByteArray boundary;
    Portal_request_payload* payload = nullptr;
    Portal_generate_oauth_token* token_task = nullptr;
    Portal_check_oauth_code* code_task = nullptr;
    QNetworkReply* reply = nullptr;
    QPointer<QNetworkAccessManager> manager;
    // The token of the request in flight, and the address it goes to.
    QString token;
    QUrl target;
    // The body of a form POST, sent again after a redirect.
    QByteArray form_body;
    bool scheme_retried = false;
    int redirects = 0;
    int refreshes = 0;
};

} // namespace VexaRuntimeQt
