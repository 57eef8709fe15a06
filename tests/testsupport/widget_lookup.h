#pragma once

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

namespace tn::test {

// The child of a window by objectName; a missing one fails the test.
template <typename T>
T* namedChild(QWidget& window, const QString& name)
{
    T* found = window.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

} // namespace tn::test
