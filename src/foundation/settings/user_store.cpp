/*
 * Keeps texts per user in INI files through QSettings, opening a fresh object for every call so
 * that no state is shared between calls.
 */
#include "foundation/settings/user_store.h"

#include <QSettings>

namespace tn {

namespace {
QString settingsKey(const QString& section, const QString& key)
{
    // "Login" and "A" give "Login/A"; QSettings takes the part before the slash as the INI group.
    return section + QLatin1Char('/') + key;
}
} // namespace

QString UserStore::read(const QString& application, const QString& section, const QString& key, const QString& def)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, application);
    return settings.value(settingsKey(section, key), def).toString();
}

void UserStore::write(const QString& application, const QString& section, const QString& key, const QString& value)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, application);
    settings.setValue(settingsKey(section, key), value);
    // sync() writes the change out now and takes in changes other programs made to the file
    // meanwhile.
    settings.sync();
}

void UserStore::remove(const QString& application, const QString& section, const QString& key)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, application);
    settings.remove(settingsKey(section, key));
    settings.sync();
}

} // namespace tn
