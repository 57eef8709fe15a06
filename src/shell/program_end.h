#pragma once

#include <QString>

#include <functional>

namespace tn {

// Ends the program at once: logs the reason in the main log, ends the downloads this program
// started, gives up the instance lock and leaves the process, so no request, window or write
// of the rest of the run follows. With ProgramEnd::endProgram set (tests) that runs instead of
// the exit, and programEnding() tells the callers to go no further. For the program's own
// upgrade (AwaitUpgrade) the process does not leave but starts the program again, which waits
// for the installer with its window and then runs the new program.
enum class EndThen
{
    Leave,
    AwaitUpgrade,
};
void endProgramNow(const QString& reason, EndThen then = EndThen::Leave);
bool programEnding();

struct ProgramEnd
{
    // Replaces the end of the process for a test; the reason line is logged before it runs.
    static inline std::function<void()> endProgram;
};

// Forgets an earlier end, for the next test.
void resetProgramEndForTest();

inline const QString kEndThirdLoginFailure = QStringLiteral("frmLogin ... 로그인 3회 실패로 종료");
inline const QString kEndInstallerStarted = QStringLiteral("frmDataLoad ... 설치 프로그램 실행으로 종료");
inline const QString kEndFromPatchWindow = QStringLiteral("frmDataLoad ... 패치 창에서 종료");

} // namespace tn
