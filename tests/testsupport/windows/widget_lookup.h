#pragma once

#include <QObject>
#include <QString>

#include <gtest/gtest.h>

namespace tn::test {

// The one child of a window or page (at any depth) of that objectName and type. A missing one,
// or a name two children carry, fails the test.
template <typename T>
T* namedChild(const QObject& parent, const QString& name)
{
    const QList<T*> found = parent.findChildren<T*>(name);
    EXPECT_EQ(found.size(), 1) << "children named " << name.toStdString();
    return found.isEmpty() ? nullptr : found.first();
}

template <typename T>
T* namedChild(const QObject& parent, const char* name)
{
    return namedChild<T>(parent, QString::fromUtf8(name));
}

} // namespace tn::test
