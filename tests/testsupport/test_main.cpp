// One QApplication under the offscreen platform for every test of an executable.
#include "testsupport/process/temporary_root.h"

#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Everything the tests leave in the temporary folder goes with the process, or with the
    // next one when it is killed.
    const tn::test::TemporaryRoot temporary;
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TnHall"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
