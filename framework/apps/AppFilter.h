/*
 * Declares a set of filter criteria as properties that QML can bind to, plus the tests that apply
 * them to an app. Anything that shows a filtered list can listen to filterChanged alone and then
 * ask accept() again for each app. The tests are const and change nothing, so they can be repeated
 * freely. The defaults below are meant to agree with what clear() restores, so a change to one
 * needs the other checked.
 */
#pragma once

#include "base/VelkitObject.h"

#include <QStringList>

class AppInfo;

// The criteria by which the app list narrows its apps to the ones a gallery
// shows. Every change of a property emits its own signal, then filterChanged.
class AppFilter : public VelkitObject
{
    Q_OBJECT

    Q_PROPERTY(QStringList tags READ tags WRITE setTags NOTIFY tagsChanged)
    Q_PROPERTY(QStringList owners READ owners WRITE setOwners NOTIFY ownersChanged)
    Q_PROPERTY(QStringList access READ access WRITE setAccess NOTIFY accessChanged)
    Q_PROPERTY(bool hidden READ hidden WRITE setHidden NOTIFY hiddenChanged)
    Q_PROPERTY(int types READ types WRITE setTypes NOTIFY typesChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool published READ published WRITE setPublished NOTIFY publishedChanged)
    Q_PROPERTY(bool updateAvailable READ updateAvailable WRITE setUpdateAvailable NOTIFY updateAvailableChanged)
    Q_PROPERTY(bool updatedLocally READ updatedLocally WRITE setUpdatedLocally NOTIFY updatedLocallyChanged)
    Q_PROPERTY(bool local READ local WRITE setLocal NOTIFY localChanged)
    Q_PROPERTY(bool onlineOnly READ onlineOnly WRITE setOnlineOnly NOTIFY onlineOnlyChanged)
    Q_PROPERTY(QString owner READ owner WRITE setOwner NOTIFY ownerChanged)

public:
    explicit AppFilter(QObject* parent = nullptr);

    QStringList tags() const { return m_tags; }
    void setTags(const QStringList& tags);
    QStringList owners() const { return m_owners; }
    void setOwners(const QStringList& owners);
    QStringList access() const { return m_access; }
    void setAccess(const QStringList& access);
    bool hidden() const { return m_hidden; }
    void setHidden(bool hidden);
    int types() const { return m_types; }
    void setTypes(int types);
    QString text() const { return m_text; }
    void setText(const QString& text);
    bool published() const { return m_published; }
    void setPublished(bool published);
    bool updateAvailable() const { return m_updateAvailable; }
    void setUpdateAvailable(bool updateAvailable);
    bool updatedLocally() const { return m_updatedLocally; }
    void setUpdatedLocally(bool updatedLocally);
    bool local() const { return m_local; }
    void setLocal(bool local);
    bool onlineOnly() const { return m_onlineOnly; }
    void setOnlineOnly(bool onlineOnly);
    QString owner() const { return m_owner; }
    void setOwner(const QString& owner);

    // Invokable so that QML can reset the criteria in one call; it goes through the setters, so
    // bindings are told of each change.
    Q_INVOKABLE void clear();

    // Every criterion, in a fixed order; hidden and owner are the app list's
    // own business while it scans folders.
    bool accept(const AppInfo* info) const;
    // Only the type criterion.
    bool acceptsType(const AppInfo* info) const;

signals:
    void tagsChanged();
    void ownersChanged();
    void accessChanged();
    void hiddenChanged();
    void typesChanged();
    void textChanged();
    void publishedChanged();
    void updateAvailableChanged();
    void updatedLocallyChanged();
    void localChanged();
    void onlineOnlyChanged();
    void ownerChanged();
    // Follows the specific signal of a property. One user action that changes several properties
    // raises it several times.
    void filterChanged();

private:
    // The body is in the source file, so this template can only be used there. The pointer names
    // the signal to emit for the field.
    template <typename T>
    void assign(T& field, const T& value, void (AppFilter::*changed)());
    bool matchesText(const AppInfo* info) const;

    // An empty list switches its criterion off; it does not mean that nothing matches. The same
    // holds for m_owners and m_access.
    QStringList m_tags;
    QStringList m_owners;
    QStringList m_access;
    // The one flag that starts as true, and clear() sets it back to true.
    bool m_hidden = true;
    // A bit mask of app types, not a single type: 5 admits the types 1 and 4.
    int m_types = 1;
    QString m_text;
    bool m_published = false;
    bool m_updateAvailable = false;
    bool m_updatedLocally = false;
    bool m_local = false;
    bool m_onlineOnly = false;
    QString m_owner;
};
