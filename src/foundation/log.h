#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QString>

namespace tn {

// Daily log files in the program folder: "yyMMdd" + channel + ".log", one line appended per
// call, the file opened and closed each time so another program may read it at any moment.
// Channels in use: "" (main log), "_WinHttp", "_WinHttp_1" .. "_WinHttp_4".

// The log call of every procedure; never fails its caller.
void MsgLog(const QString& text, const QString& channel = {}, bool withMem = false);

// Appends "[HH:mm:ss.zzz]" + text to today's file of the channel.
void MsgDebug2(const QString& text, const QString& channel = {}, bool withMem = false);

// Appends "[HH:mm:ss.zzz] " + text to fileName, or to today's main log when it is empty.
bool MsgFileMS(const QString& text, const QString& fileName = {});

// Debug output chosen by DebugLevel (0: nothing, which is what the program runs with).
void MsgDebug(const QString& text, const QString& channel = {}, bool withMem = false);
int debugLevel();
void setDebugLevel(int level);

// One log line written in pieces, for a text too long to hold at once (a long answer): the time
// stamp and head go out at once, each piece as it comes, the line end at finish(). The line is
// the one MsgLog(head + pieces, channel) writes.
class StreamedLogLine
{
public:
    StreamedLogLine(const QString& head, const QString& channel = {});
    ~StreamedLogLine();
    StreamedLogLine(const StreamedLogLine&) = delete;
    StreamedLogLine& operator=(const StreamedLogLine&) = delete;

    void append(QByteArrayView utf8);
    void finish();

private:
    QFile m_file;
    bool m_open = false;
};

// Deletes all but the 21 newest files matching a wildcard pattern such as "??????_WinHttp.log".
bool 로그_파일_삭제(const QString& pattern);
// The same for each pattern, from one look at the program folder.
bool 로그_파일_삭제(const QStringList& patterns);

// The path of today's file of a channel.
QString logFilePath(const QString& channel);

// Forgets which files already showed their "cannot write" box (one box per file and run).
void resetLogWarningsForTest();

} // namespace tn
