#pragma once

#include <QPushButton>
#include <QString>
#include <QTest>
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

inline void clickNamedButton(QWidget& window, const QString& name)
{
    if (auto* button = namedChild<QPushButton>(window, name))
        QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace tn::test
