#pragma once

#include <QObject>
#include <QPointer>

class QmlUserCredentials;

namespace VexaRuntimeQt {
class UserCredentials;
} // namespace VexaRuntimeQt

// Public credentials that a QML wrapper owns, lent to a holder (a task or
// layer wrapper) that sends them: they live on with the holder should the
// collector take the wrapper, and come back to the wrapper when the holder
// goes first or lets them go. Credentials the application declared and gave
// to a page's task or layer so stay the application's, token and cache
// entry included, for as long as their wrapper lives.
//
// A loan is a Qt child of its holder, in the holder's (GUI) thread.
class QmlCredentialsLoan : public QObject
{
    Q_OBJECT

public:
    // The wrapper's public credentials, lent to the holder when the wrapper
    // owns them, else as they are; null for null.
    static VexaRuntimeQt::UserCredentials* lend(QmlUserCredentials* lender, QObject* holder);
    // The holder is done with credentials it owns: lent ones go back to
    // their lender, others are deleted later.
    static void release(VexaRuntimeQt::UserCredentials* credentials, QObject* holder);

private:
    QmlCredentialsLoan(QmlUserCredentials* lender, VexaRuntimeQt::UserCredentials* lent, QObject* holder);
    // Back to the lender while it still refers to them; with the lender
    // gone they stay the holder's.
    void giveBack();

    QPointer<QmlUserCredentials> m_lender;
    QPointer<VexaRuntimeQt::UserCredentials> m_lent;
};
