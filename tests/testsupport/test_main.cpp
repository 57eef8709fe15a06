// One QApplication under the offscreen platform for every test of an executable.
#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TnHall"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
