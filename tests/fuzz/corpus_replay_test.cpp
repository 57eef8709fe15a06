// Every file of the fuzz corpus, run through its target as the fuzzer runs it: the answers the
// stand-in gives and every input a fuzz run found and kept stay tests of the ordinary build.
#include "fuzz/fuzz_targets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tn;

namespace {

class CorpusReplayTest : public ::testing::TestWithParam<fuzz::Target>
{
protected:
    void TearDown() override { fuzz::setBreachHandler({}); }
};

} // namespace

TEST_P(CorpusReplayTest, EveryKeptInputRunsAndKeepsTheReadersPromises)
{
    const fuzz::Target& target = GetParam();
    const QDir folder(QStringLiteral(TN_FUZZ_CORPUS "/") + QString::fromUtf8(target.name));
    const QFileInfoList files = folder.entryInfoList(QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << "no corpus in " << folder.path().toStdString();
    for (const QFileInfo& file : files) {
        SCOPED_TRACE(file.fileName().toStdString());
        QFile input(file.filePath());
        ASSERT_TRUE(input.open(QIODevice::ReadOnly));
        const QByteArray bytes = input.readAll();
        fuzz::setBreachHandler([](const char* what) { ADD_FAILURE() << what; });
        target.run(bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplayTest, ::testing::ValuesIn(fuzz::targets().begin(), fuzz::targets().end()),
                         [](const ::testing::TestParamInfo<fuzz::Target>& info) { return std::string(info.param.name); });
