#include "tasks/QmlTaskOperation.h"

#include "core/QmlLogging.h"
#include "values/QmlCredentialsLoan.h"

#include "network/UserCredentials.h"

bool QmlTaskOperation::start(const char* signature, const char* operation)
{
    if (m_status == InProgress) {
        qCDebug(qmlTaskCategory).noquote() << signature
                                           << QStringLiteral("There is a %1 operation currently in progress. ")
                                                  .arg(QLatin1String(operation))
                                               + QStringLiteral("Please try again after the current operation "
                                                                "completes.");
        return false;
    }
    m_status = InProgress;
    return true;
}

void QmlTaskOperation::fail(const VexaRuntimeQt::ServiceError& error)
{
    m_error = error;
    m_status = Errored;
}

bool QmlTaskOperation::cancel()
{
    if (m_status != InProgress)
        return false;
    fail(VexaRuntimeQt::ServiceError(-1, QStringLiteral("Request cancelled"), QString()));
    return true;
}

VexaRuntimeQt::UserCredentials* QmlTaskOperation::adoptCredentials(QmlUserCredentials* assigned, QObject* wrapper)
{
    return QmlCredentialsLoan::lend(assigned, wrapper);
}

VexaRuntimeQt::UserCredentials* QmlTaskOperation::keepCredentials(
    VexaRuntimeQt::UserCredentials* credentials, const QObject* oldTask, QObject* wrapper)
{
    if (!credentials || !oldTask)
        return credentials;
    // A public task's own credentials hang below its implementation.
    for (const QObject* owner = credentials->parent(); owner; owner = owner->parent()) {
        if (owner == oldTask) {
            credentials->setParent(wrapper);
            break;
        }
    }
    return credentials;
}

void QmlTaskOperation::retire(QObject* oldTask, QObject* wrapper)
{
    QObject::disconnect(oldTask, nullptr, wrapper, nullptr);
    if (oldTask->parent() == wrapper)
        oldTask->deleteLater();
}
