#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>

// The C++ side of an application whose front end is QML: it reaches the
// runtime only through the public C++ API of libTallyformRuntime, as a
// user's program that links TallyformRuntime::TallyformRuntime does, and the
// QML documents call it as "backEnd".
class CppBackEnd : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Signs in to the secured service with a query of its own (the runtime
    // gets a token for the user name and password) and caches the
    // credentials, token and all, for the service in the process-wide
    // identity manager; the token, empty when the query or the cache failed.
    Q_INVOKABLE QString signIn(const QString& url, const QString& userName, const QString& password);
    Q_INVOKABLE void removeAllCredentials();
    // Queries the layer with a task made without credentials, as a second
    // C++ task would: the number of features, -1 when the query failed.
    Q_INVOKABLE int featureCount(const QString& url);

    // A new public graphic, a square of one solid colour in Web Mercator;
    // the C++ side keeps it until a layer takes it over.
    Q_INVOKABLE QObject* square(double xmin, double ymin, double xmax, double ymax, const QColor& colour);

    // What the portal stand-in (TF_PORTAL_URL) received on paths that
    // contain the fragment, oldest first: {path, query, body} with the body
    // as text.
    Q_INVOKABLE QVariantList requests(const QString& fragment) const;
};
