#include "tasks/Find_task_impl.h"

#include "map/runtime_start_up.h"
#include "network/Network_manager.h"
#include "network/UserCredentials.h"
#include "query/online_task.h"
#include "query/rest_parameter_encoding.h"
#include "tasks/FindResult.h"
#include "tasks/Find_result_impl.h"
#include "tasks/Result_element.h"
#include "tasks/Result_reply_reader.h"

#include <vector>

namespace VexaRuntimeQt {

Find_task_impl::Find_task_impl(const QString& url, UserCredentials* credentials, QObject* parent)
    : Object_impl(parent)
    , url_(url)
    , credentials_(credentials ? credentials : new UserCredentials(this))
{
    runtime_start_up();
}

Find_task_impl::Find_task_impl(QObject* parent)
    : Object_impl(parent)
    , credentials_(new UserCredentials(this))
{ }

Find_task_impl::~Find_task_impl()
{
    // A request on the wire would hold the wait for as long as its server takes.
    requests_.abort_all();
    futures_.wait_for_finished();
}

void Find_task_impl::execute_async(const FindParameters& parameters)
{
    run_online_task(
        futures_, [this, parameters]() { run_find(parameters, true); },
        [this](const ServiceError& error) { emit find_task_error(error); });
}

QList<FindResult*> Find_task_impl::run_find(const FindParameters& parameters, bool move_result)
{
    if (parameters.isEmpty()) {
        emit find_task_error(
            ServiceError(-1, QStringLiteral("No find parameters to execute the task."), QStringLiteral("")));
        return {};
    }
    // One walk over the reply, the one that classifies it, finds its error
    // and reads its results. The reply is read as it is: removing the quotes
    // around every brace would corrupt texts such as a braced GUID.
    Result_reply_reader reader;
    Network_manager* manager = requests_.start();
    const QByteArray reply = fetch_service_body(*manager, find_url(parameters), credentials_,
        QStringLiteral("application/x-www-form-urlencoded"), reader);
    requests_.finish(manager);
    Result_reply read = reader.take(reply);
    if (!read.error.isEmpty()) {
        emit find_task_error(read.error);
        return {};
    }
    if (read.over_limit) {
        emit find_task_error(too_many_results_error());
        return {};
    }
    std::vector<Result_element>& elements = read.elements;
    QList<FindResult*> results;
    results.reserve(static_cast<int>(elements.size()));
    for (Result_element& element : elements) {
        auto* result = new FindResult(nullptr);
        result->get_impl()->read_element(element);
        results.append(hand_over_result(result, this, move_result));
    }
    emit find_task_complete(results);
    return results;
}

QUrl Find_task_impl::find_url(const FindParameters& parameters) const
{
    QString path = url_;
    if (!path.endsWith(QLatin1String("/find")))
        path += QStringLiteral("/find");
    return url_with_rest_parameters(QUrl(path, QUrl::TolerantMode), parameters.toVariantMap());
}

} // namespace VexaRuntimeQt
