#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <QVariant>

// The portal stand-in and its untrusted TLS port as the tasks' QML tests see
// them ("standIn"): the addresses the wrapper scripts gave, what the
// stand-in received, and its control end points, each call waiting for the
// stand-in's answer.
class StandIn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString url READ url CONSTANT)
    Q_PROPERTY(QString untrustedUrl READ untrustedUrl CONSTANT)
    // A folder of the test's own, removed when the runner ends.
    Q_PROPERTY(QString scratch READ scratch CONSTANT)

public:
    QString url() const;
    QString untrustedUrl() const;
    QString scratch() const { return m_scratch.path(); }

    // Writes the text's Latin-1 bytes to the file, making its folders.
    Q_INVOKABLE bool writeFile(const QString& path, const QString& text);
    // The file's bytes as Latin-1 text; null when it cannot be read.
    Q_INVOKABLE QVariant fileText(const QString& path);

    // The answer's JSON as a value (null for none).
    Q_INVOKABLE QVariant control(const QString& method, const QString& path, const QVariant& body = QVariant());
    // The requests received on paths containing the fragment, oldest first:
    // {method, path, query, body} with the body as text.
    Q_INVOKABLE QVariantList requests(const QString& fragment = QString());
    Q_INVOKABLE void clearRequests();

    // The oracle of the feature services' answers: a SELECT over the view
    // "layer_view" of one layer ("<service>/<layer>") run by SQLite on the
    // stand-in's own file, read-only; each row a map of column to value.
    Q_INVOKABLE QVariantList sqlite(const QString& serviceLayer, const QString& select);
    // GEOS's answer whether the geometry (service JSON text of a point or
    // polygon) meets the box; false for any other text.
    Q_INVOKABLE bool geosIntersects(const QString& geometryJson, double xmin, double ymin, double xmax, double ymax);
    // Python's statistics module over the numbers: {mean, stdev, variance}
    // (sample forms; null with fewer than two).
    Q_INVOKABLE QVariantMap pythonStatistics(const QVariantList& values);

private:
    QTemporaryDir m_scratch;
};
