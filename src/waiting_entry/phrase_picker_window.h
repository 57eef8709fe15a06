#pragma once

#include "waiting_entry/phrase_window.h"

class QPlainTextEdit;

namespace tn {

// The canned phrase pickers. A picker writes the chosen phrase only into the reason box it was
// given by the window that opened it; opened without one (from the waiting settings) it only
// shows the list, and choosing closes it.
class PhrasePickerWindow : public PhraseWindow
{
public:
    enum class Kind
    {
        Pick,   // frmCommentLoading: "상용구 관리", "선  택"
        Cancel, // frmCommentLoading2: "상용구 관리", "취소완료 ( 메세지전송 X )", "( 메세지전송 O )"
    };

    PhrasePickerWindow(Kind kind, const QString& category, QPlainTextEdit* reason, QWidget* anchor, QWidget* parent);
    ~PhrasePickerWindow() override;

    void CMD_Click(int index) override;

private:
    void selectFirst();
    // "선  택": the selected phrase becomes the reason and the picker closes; with nothing
    // selected (an empty list) nothing happens.
    void takeSelected();

    Kind m_kind;
    QPointer<QPlainTextEdit> m_reason;
};

class frmCommentLoading : public PhrasePickerWindow
{
public:
    frmCommentLoading(const QString& category, QPlainTextEdit* reason, QWidget* anchor, QWidget* parent = nullptr)
        : PhrasePickerWindow(Kind::Pick, category, reason, anchor, parent)
    {
    }
};

class frmCommentLoading2 : public PhrasePickerWindow
{
public:
    frmCommentLoading2(const QString& category, QPlainTextEdit* reason, QWidget* anchor, QWidget* parent = nullptr)
        : PhrasePickerWindow(Kind::Cancel, category, reason, anchor, parent)
    {
    }
};

} // namespace tn
