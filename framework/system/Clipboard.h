#pragma once

#include <QColor>
#include <QJSValue>
#include <QObject>
#include <QStringList>

class BinaryData;
class QClipboard;
class QMimeData;

// The system clipboard for QML: text, HTML, a colour, raw data by MIME type,
// and copy() of whatever a script hands over, a Qt Quick item included.
class Clipboard : public QObject
{
    Q_OBJECT

    Q_PROPERTY(bool dataAvailable READ dataAvailable NOTIFY dataChanged)
    Q_PROPERTY(QStringList dataTypes READ dataTypes NOTIFY dataChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY dataChanged)
    Q_PROPERTY(QString html READ html WRITE setHtml NOTIFY dataChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY dataChanged)

public:
    explicit Clipboard(QObject* parent = nullptr);
    ~Clipboard() override;

    // The application's clipboard, or null (logged) without a GUI application.
    static QClipboard* clipboard();

    bool dataAvailable() const;
    QStringList dataTypes() const;
    QString text() const;
    void setText(const QString& text);
    QString html() const;
    void setHtml(const QString& html);
    QColor color() const;
    void setColor(const QColor& color);

    Q_INVOKABLE void clear();
    // Null when the clipboard is empty; else the bytes of that type (empty
    // when it holds other types), owned by the script engine.
    Q_INVOKABLE BinaryData* data(const QString& mimeType) const;
    Q_INVOKABLE bool setData(const QString& mimeType, BinaryData* data);
    // Whether the clipboard was set, or an item grab was started.
    Q_INVOKABLE bool copy(const QJSValue& value);

signals:
    void dataChanged();

private slots:
    void onGrabResultReady();

private:
    bool copyObject(QObject* object);
    bool copyVariant(QClipboard* clipboard, const QVariant& value);
    static const QMimeData* currentData();
};
