#pragma once

#include "waiting_entry/phrases/phrase_window.h"

#include <optional>

namespace tn {

// The canned phrase pickers. A choice closes the picker and leaves the reason it chose for the
// window that opened it, which writes it into its own reason box; opened from the waiting
// settings a picker only shows the list, and choosing closes it.
class PhrasePickerWindow : public PhraseWindow
{
public:
    enum class Kind
    {
        Pick,   // frmCommentLoading: "상용구 관리", "선  택"
        Cancel, // frmCommentLoading2: "상용구 관리", "취소완료 ( 메세지전송 X )", "( 메세지전송 O )"
    };

    PhrasePickerWindow(ShopSession& session, Kind kind, const QString& category, QWidget* anchor, QWidget* parent);
    ~PhrasePickerWindow() override;

    // The reason the choice that closed the picker gave: the selected phrase, or an empty reason
    // ("( 메세지전송 X )"). Nothing while no choice closed it.
    const std::optional<QString>& chosenReason() const { return m_chosenReason; }

    void CMD_Click(int index) override;
    void L1_DblClick();

protected:
    void firstLoad() override;

private:
    // "상용구 관리": the editor over the picker, then the list as the service now has it.
    void openEditor();
    void selectFirst();
    // "선  택": the selected phrase becomes the reason and the picker closes; with nothing
    // selected (an empty list) nothing happens.
    void takeSelected();

    Kind m_kind;
    std::optional<QString> m_chosenReason;
};

class frmCommentLoading : public PhrasePickerWindow
{
public:
    frmCommentLoading(ShopSession& session, const QString& category, QWidget* anchor, QWidget* parent = nullptr)
        : PhrasePickerWindow(session, Kind::Pick, category, anchor, parent)
    {
    }
};

class frmCommentLoading2 : public PhrasePickerWindow
{
public:
    frmCommentLoading2(ShopSession& session, const QString& category, QWidget* anchor, QWidget* parent = nullptr)
        : PhrasePickerWindow(session, Kind::Cancel, category, anchor, parent)
    {
    }
};

// The waiting settings' "상용구 설정": frmCommentLoading centred on the main window, its choice
// going to no entry ("선  택" only closes it). The settings page dims the main window around it.
void openSettingsPhrasePicker(QWidget* owner, ShopSession& session, const QString& category, const QString& caption);

} // namespace tn
