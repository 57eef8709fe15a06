#pragma once

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tn::test {

// A fresh program folder per test: logs, settings and pictures go there, the login values and
// the clock are reset, gCfg/gUtil point at its Tnhall.cfg, and it holds the history template
// "tnHallOrder.0.db" as the program folder does.
class ProgramFolderTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString path(const QString& name) const;
    // The whole text of a file in the program folder ("" when missing).
    QString readFile(const QString& name) const;
    // Today's log of a channel.
    QString readLog(const QString& channel = {}) const;
    void writeFile(const QString& name, const QByteArray& bytes) const;

    QTemporaryDir m_dir;
};

// The main logs ("yyMMdd.log") of a program run in another folder, such as a child's, joined.
QString mainLogsIn(const QString& folder);

} // namespace tn::test
