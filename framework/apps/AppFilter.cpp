/*
 * Holds the filter criteria and tests apps against them. The setters all go through assign(),
 * which stores and signals real changes only. accept() rejects an app at the first criterion it
 * fails, and a criterion that is false or empty is skipped, except for the type mask, which is
 * tested every time. Lists and texts are compared without regard to case.
 */
#include "AppFilter.h"

#include "AppInfo.h"

#include <algorithm>

namespace {

constexpr int kDefaultTypes = AppInfo::App;

bool containsIgnoringCase(const QStringList& list, const QString& value)
{
    return list.contains(value, Qt::CaseInsensitive);
}

// The words of the text that begin with the marker and have more after it,
// without the marker.
QStringList markedWords(const QStringList& words, QChar marker)
{
    // With the marker "#", the words "#water", "#" and "maps" give just "water": a lone marker has
    // nothing after it and is dropped.
    QStringList result;
    for (const QString& word : words) {
        if (word.size() > 1 && word.at(0) == marker)
            result.append(word.mid(1));
    }
    return result;
}

} // namespace

AppFilter::AppFilter(QObject* parent)
    : VelkitObject(parent)
{ }

template <typename T>
void AppFilter::assign(T& field, const T& value, void (AppFilter::*changed)())
{
    // An equal value returns before any signal, so writing the same value back from a binding
    // cannot start a loop. The field is stored before the signals go out, so a slot that reads the
    // property sees the new value.
    if (field == value)
        return;
    field = value;
    emit(this->*changed)();
    emit filterChanged();
}

void AppFilter::setTags(const QStringList& tags)
{
    assign(m_tags, tags, &AppFilter::tagsChanged);
}

void AppFilter::setOwners(const QStringList& owners)
{
    assign(m_owners, owners, &AppFilter::ownersChanged);
}

void AppFilter::setAccess(const QStringList& access)
{
    assign(m_access, access, &AppFilter::accessChanged);
}

void AppFilter::setHidden(bool hidden)
{
    assign(m_hidden, hidden, &AppFilter::hiddenChanged);
}

void AppFilter::setTypes(int types)
{
    assign(m_types, types, &AppFilter::typesChanged);
}

void AppFilter::setText(const QString& text)
{
    assign(m_text, text, &AppFilter::textChanged);
}

void AppFilter::setPublished(bool published)
{
    assign(m_published, published, &AppFilter::publishedChanged);
}

void AppFilter::setUpdateAvailable(bool updateAvailable)
{
    assign(m_updateAvailable, updateAvailable, &AppFilter::updateAvailableChanged);
}

void AppFilter::setUpdatedLocally(bool updatedLocally)
{
    assign(m_updatedLocally, updatedLocally, &AppFilter::updatedLocallyChanged);
}

void AppFilter::setLocal(bool local)
{
    assign(m_local, local, &AppFilter::localChanged);
}

void AppFilter::setOnlineOnly(bool onlineOnly)
{
    assign(m_onlineOnly, onlineOnly, &AppFilter::onlineOnlyChanged);
}

void AppFilter::setOwner(const QString& owner)
{
    assign(m_owner, owner, &AppFilter::ownerChanged);
}

void AppFilter::clear()
{
    // Each call signals only if its value differs, so filterChanged goes out once per changed
    // criterion, not once for the whole reset. Slots may therefore see a half-cleared filter.
    setTags({});
    setOwners({});
    setAccess({});
    setHidden(true);
    setTypes(kDefaultTypes);
    setText({});
    setPublished(false);
    setUpdateAvailable(false);
    setUpdatedLocally(false);
    setLocal(false);
    setOnlineOnly(false);
    setOwner({});
}

bool AppFilter::acceptsType(const AppInfo* info) const
{
    if (!info)
        return false;
    const int type = info->type();
    // Every bit of the type must be in the mask. With m_types 5, type 4 passes (4 & ~5 is 0) and
    // type 2 fails (2 & ~5 is 2).
    if ((type & ~m_types) != 0)
        return false;
    // A type of 0 has no bits and would pass the test above with any mask, so Unknown is tested by
    // itself and passes here only when the mask is 0.
    return !(type == AppInfo::Unknown && m_types != 0);
}

bool AppFilter::accept(const AppInfo* info) const
{
    if (!info)
        return false;
    if (m_local && !info->isLocal())
        return false;
    if (m_published && !info->isPublished())
        return false;
    if (m_updateAvailable && !info->isUpdateAvailable())
        return false;
    if (m_updatedLocally && !info->isUpdatedLocally())
        return false;
    // Published but not present locally. Together with m_local no app can pass, as the two ask for
    // opposite answers from isLocal().
    if (m_onlineOnly && (!info->isPublished() || info->isLocal()))
        return false;
    if (!acceptsType(info))
        return false;
    if (!m_owners.isEmpty() && !containsIgnoringCase(m_owners, info->owner()))
        return false;
    if (!m_access.isEmpty() && !containsIgnoringCase(m_access, info->access()))
        return false;
    if (!m_text.isEmpty() && !matchesText(info))
        return false;
    if (!m_tags.isEmpty()) {
        const QStringList tags = info->tags();
        // One shared tag is enough; the app need not carry all of the wanted ones.
        const bool anyTag = std::any_of(
            tags.cbegin(), tags.cend(), [this](const QString& tag) { return containsIgnoringCase(m_tags, tag); });
        if (!anyTag)
            return false;
    }
    return true;
}

bool AppFilter::matchesText(const AppInfo* info) const
{
    // The title must contain the whole text, markers and spaces included. Only if it doesn't are
    // the words looked at, and then only marked ones count: "maps #water @anna" matches an app
    // tagged "Water" or owned by "Anna", while "maps" alone decides nothing.
    if (info->title().contains(m_text, Qt::CaseInsensitive))
        return true;

    const QStringList words = m_text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList tags = info->tags();
    const QStringList tagWords = markedWords(words, QLatin1Char('#'));
    for (const QString& word : tagWords) {
        if (containsIgnoringCase(tags, word))
            return true;
    }
    return containsIgnoringCase(markedWords(words, QLatin1Char('@')), info->owner());
}
