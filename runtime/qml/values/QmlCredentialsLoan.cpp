#include "values/QmlCredentialsLoan.h"

#include "values/QmlUserCredentials.h"

#include "network/UserCredentials.h"

using VexaRuntimeQt::UserCredentials;

QmlCredentialsLoan::QmlCredentialsLoan(QmlUserCredentials* lender, UserCredentials* lent, QObject* holder)
    : QObject(holder)
    , m_lender(lender)
    , m_lent(lent)
{
    // A holder emits destroyed before it deletes its children: the
    // credentials are still there to be given back.
    connect(holder, &QObject::destroyed, this, &QmlCredentialsLoan::giveBack);
}

UserCredentials* QmlCredentialsLoan::lend(QmlUserCredentials* lender, QObject* holder)
{
    UserCredentials* credentials = lender ? lender->userCredentials() : nullptr;
    if (credentials && holder && lender->ownsCredentials()) {
        credentials->setParent(holder);
        new QmlCredentialsLoan(lender, credentials, holder);
    }
    return credentials;
}

void QmlCredentialsLoan::release(UserCredentials* credentials, QObject* holder)
{
    if (!credentials || !holder || credentials->parent() != holder)
        return;
    for (QmlCredentialsLoan* loan : holder->findChildren<QmlCredentialsLoan*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (loan->m_lent == credentials) {
            loan->giveBack();
            delete loan;
            if (credentials->parent() != holder)
                return;
        }
    }
    credentials->deleteLater();
}

void QmlCredentialsLoan::giveBack()
{
    if (m_lender && m_lent && m_lent->parent() == parent() && m_lender->userCredentials() == m_lent)
        m_lent->setParent(m_lender);
}
