#pragma once

#include <QString>

namespace tn {

// The per-user store (the original's registry values): an INI file in the user's configuration
// folder, one per application, with the system's section as group and its key as key.
// The remembered login is application "VlmQM", section "Login", key "A".
class UserStore
{
public:
    static QString read(const QString& application, const QString& section, const QString& key,
                        const QString& def = {});
    static void write(const QString& application, const QString& section, const QString& key,
                      const QString& value);
    static void remove(const QString& application, const QString& section, const QString& key);
};

} // namespace tn
