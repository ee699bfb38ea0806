#pragma once

#include "core/Future_synchronizer.h"
#include "network/Running_requests.h"
#include "core/Object_impl.h"
#include "core/ServiceError.h"
#include "tasks/IdentifyParameters.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>

namespace VexaRuntimeQt {

class IdentifyResult;
class UserCredentials;

// The work of an IdentifyTask: "/identify" requests of one map service on
// Qt's global pool. The URL, the credentials and the screen's resolution are
// taken on the caller's thread when a request starts, so setUrl and
// setCredentials never meet a running request. Its destruction waits.
class Identify_task_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Identify_task_impl(QObject* parent);
    ~Identify_task_impl() override;

    QString url() const { return url_; }
    void set_url(const QString& url) { url_ = url; }
    UserCredentials* credentials() const;
    void set_credentials(UserCredentials* credentials);

    void execute_async(const IdentifyParameters& parameters);
    // The worker: the results (without Qt parent) of the reply to the URL,
    // empty after the error signal.
    QList<IdentifyResult*> run_identify(const QUrl& url, UserCredentials* credentials, bool move_result);

    // "<url>/identify" (not doubled) with the request's items in the
    // service's order; reads the primary screen.
    QUrl identify_url(const IdentifyParameters& parameters) const;

    // The text of "sr": the well-known id when above 0, else the latest one
    // when above 0, else the spatial reference's JSON ({"wkt": …}); empty
    // when the reference has none of them.
    static QString spatial_reference_item(const SpatialReference& spatialReference);
    // The primary screen's logical dots per inch times its device pixel
    // ratio, truncated; 96 without a screen.
    static int screen_dpi();

signals:
    void identify_task_complete(const QList<VexaRuntimeQt::IdentifyResult*>& results);
    void identify_task_error(const VexaRuntimeQt::ServiceError& error);

private:
    QString url_;
    QPointer<UserCredentials> credentials_;
    Running_requests requests_;
    Future_synchronizer futures_;
};

} // namespace VexaRuntimeQt
