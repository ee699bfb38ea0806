#pragma once

#include <QLocale>
#include <QObject>
#include <QStringList>

// One locale's names and codes for QML. The form engine reads languageCode
// for a form's language; vexaName is the name in the supported-language form
// of the platform's services.
class LocaleInfo : public QObject
{
    Q_OBJECT

    Q_PROPERTY(QString name READ name WRITE setName NOTIFY localeChanged)
    Q_PROPERTY(QString vexaName READ vexaName NOTIFY localeChanged)
    Q_PROPERTY(QString ietfName READ ietfName NOTIFY localeChanged)
    Q_PROPERTY(QString languageName READ languageName NOTIFY localeChanged)
    Q_PROPERTY(QString countryName READ countryName NOTIFY localeChanged)
    Q_PROPERTY(QString scriptName READ scriptName NOTIFY localeChanged)
    Q_PROPERTY(QString languageCode READ languageCode NOTIFY localeChanged)
    Q_PROPERTY(QString countryCode READ countryCode NOTIFY localeChanged)
    Q_PROPERTY(QString scriptCode READ scriptCode NOTIFY localeChanged)

public:
    // The application's default locale.
    explicit LocaleInfo(QObject* parent = nullptr);
    explicit LocaleInfo(const QLocale& locale, QObject* parent = nullptr);
    // A name Qt cannot read gives the C locale.
    explicit LocaleInfo(const QString& name, QObject* parent = nullptr);

    const QLocale& locale() const { return m_locale; }

    QString name() const { return m_locale.name(); }
    void setName(const QString& name);
    QString vexaName() const;
    QString ietfName() const { return m_locale.bcp47Name(); }
    QString languageName() const { return QLocale::languageToString(m_locale.language()); }
    QString countryName() const { return QLocale::countryToString(m_locale.country()); }
    QString scriptName() const { return QLocale::scriptToString(m_locale.script()); }
    QString languageCode() const;
    QString countryCode() const;
    QString scriptCode() const { return scriptCode(m_locale.script()); }

    // The ISO 15924 code of a script; empty for any script and for a number
    // Qt does not define.
    static QString scriptCode(int script);

    // The names supported by the platform's services, in search order.
    static const QStringList& supportedLanguages();

    // Sorted names of every locale Qt knows for a language, country and script
    // given by their enumeration keys (case ignored); an empty or unknown key
    // means any.
    static QStringList localeNames(const QString& language, const QString& country, const QString& script);
    Q_INVOKABLE QStringList matchingLocaleNames(const QString& language = QString(), const QString& country = QString(),
        const QString& script = QString()) const;

signals:
    void localeChanged();

private:
    QLocale m_locale;
    mutable QString m_vexaName; // empty until first read
};
