#pragma once

#include <QByteArray>
#include <QJSValue>
#include <QObject>
#include <QVariant>

// A byte array for QML, turned into text and back in a chosen encoding.
class BinaryData : public QObject
{
    Q_OBJECT

    Q_PROPERTY(bool isNull READ isNull NOTIFY sizeChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY sizeChanged)
    Q_PROPERTY(int size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(QVariant data READ data WRITE setData NOTIFY dataChanged)
    Q_PROPERTY(TextEncoding textEncoding READ textEncoding WRITE setTextEncoding NOTIFY textEncodingChanged)

public:
    // The values of StringUtility::TextEncoding.
    enum TextEncoding {
        TextEncodingUnknown = -1,
        TextEncodingUtf8 = 0,
        TextEncodingLatin1 = 1,
        TextEncodingLocal8Bit = 2,
        TextEncodingUtf16 = 3,
    };
    Q_ENUM(TextEncoding)

    explicit BinaryData(QObject* parent = nullptr);
    explicit BinaryData(const QByteArray& bytes, QObject* parent = nullptr);

    // A new object owned by the script engine, holding the bytes of a script
    // value (a string as UTF-8, wrapped bytes as they are).
    static BinaryData* fromValue(const QJSValue& value);

    const QByteArray& bytes() const { return m_bytes; }

    bool isNull() const { return m_bytes.isNull(); }
    bool isEmpty() const { return m_bytes.isEmpty(); }

    int size() const { return m_bytes.size(); }
    // Bytes added by growing are zero.
    void setSize(int size);

    QVariant data() const { return m_bytes; }
    // Bytes as Qt converts the value (a string as UTF-8, a number as its
    // decimal text), else its text in textEncoding.
    void setData(const QVariant& value);

    TextEncoding textEncoding() const { return m_textEncoding; }
    void setTextEncoding(TextEncoding encoding);

    Q_INVOKABLE void clear();
    // The byte as a signed number (-128 to 127); undefined outside the array.
    Q_INVOKABLE QVariant dataAt(int index) const;
    Q_INVOKABLE bool setDataAt(int index, int byteValue);
    // Every byte set to byteValue; a size of 0 or more resizes first.
    Q_INVOKABLE void fill(int byteValue, int size = -1);
    Q_INVOKABLE QString stringData(int encoding = TextEncodingUtf8) const;
    // TextEncodingUnknown stands for textEncoding; a null string nulls the array.
    Q_INVOKABLE void setStringData(const QString& string, int encoding = TextEncodingUtf8);

signals:
    void sizeChanged();
    void dataChanged();
    void textEncodingChanged();

private:
    QByteArray m_bytes;
    TextEncoding m_textEncoding = TextEncodingUtf8;
};
