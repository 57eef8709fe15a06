#pragma once

// frm설정_웨이팅: the page on which the shop sets its waiting service: the twenty waiting
// options, the opening hours, the four notice switches and the header and footer of the
// waiting message templates, each section saved by its own button and read again after it.
// A section is saved only from a load of it that came back in this opening of the page: a failed
// load is said at once, the section keeps what it showed, and its save button stays shut.

#include "waiting_settings/notice_templates.h"
#include "waiting_settings/opening_hours.h"
#include "waiting_settings/waiting_options.h"

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace tn {

class ShopSession;
class WaitPicture;

class frm설정_웨이팅 : public QWidget
{
public:
    explicit frm설정_웨이팅(ShopSession& session, QWidget* parent = nullptr);
    ~frm설정_웨이팅() override;

    // Opens the canned phrases of a category modally, captioned caption, and returns when they
    // close. The program sets it at start-up; unset, nothing opens.
    using CommentOpener =
        std::function<void(QWidget* owner, ShopSession& session, const QString& category, const QString& caption)>;
    static void setCommentOpener(CommentOpener opener);

    // The opener asks for the loads of the next activation.
    void armFirstActivation() { 첫활성화 = true; }
    void Form_Activate();
    bool Load_설정();
    bool Save_설정();
    bool Load_설정_매장운영시간();
    bool Save_설정_매장운영시간();
    void chk24시간_Click();
    bool Load_설정_카톡();
    bool Save_설정_카톡();
    void CMD2_Click(int index);
    bool Load_설정_카톡내용();
    bool Save_설정_카톡내용();
    void CMD_Click(int index);

    // The section values as the controls show them.
    settings::WaitingOptions options() const;
    void setOptions(const settings::WaitingOptions& options);
    settings::OpeningHours hours() const;
    void setHours(const settings::OpeningHours& hours);
    settings::NoticeSwitches switches() const;
    const settings::NoticeSettings& keptNoticeSettings() const { return m_kept; }
    const QString& currentTemplateKind() const { return m_templateKind; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildUi();
    void buildOptionsSection();
    void buildHoursSection();
    void buildNoticeSection();
    bool Func_ReadSkin();
    void openCannedPhrases();
    void applyAllDayRule();
    // The save buttons open for the sections whose last load came back.
    void showSavesAllowed();
    bool saveAllowed(int index) const;
    // A failed load is said at once; during the first activation's loads each text only once.
    void sayLoadFailed(const QString& text);

    ShopSession& m_session;
    bool 첫활성화 = false;
    std::array<QPushButton*, 11> CMD{};
    std::array<QPushButton*, 4> CMD2{};
    QPlainTextEdit* txt웨이팅안내 = nullptr;
    QPlainTextEdit* txt접수완료안내 = nullptr;
    QComboBox* cob인원구분 = nullptr;
    QLineEdit* txt노쇼한계 = nullptr;
    QLineEdit* txt팀당 = nullptr;
    QRadioButton* opt접수유형_웨이팅접수 = nullptr;
    QRadioButton* opt접수유형_좌석배정_계산하기 = nullptr;
    QCheckBox* chkGPS사용 = nullptr;
    QLineEdit* txtGPS적용거리 = nullptr;
    QCheckBox* chk테블릿_웨이팅_접수버튼_스킵 = nullptr;
    QCheckBox* chk인원사용 = nullptr;
    QCheckBox* chk접수010X = nullptr;
    QCheckBox* chk자동알림 = nullptr;
    QLineEdit* txt자동알림 = nullptr;
    QCheckBox* chk현장접수 = nullptr;
    QCheckBox* chk어플접수 = nullptr;
    QCheckBox* chk폰번호_마스킹 = nullptr;
    QLineEdit* txt주문변경 = nullptr;
    QLineEdit* txt합석표시 = nullptr;
    QCheckBox* chk합석선택 = nullptr;
    QCheckBox* chk메뉴선택 = nullptr;
    QComboBox* cob매장_시작_시 = nullptr;
    QComboBox* cob매장_시작_분 = nullptr;
    QComboBox* cob매장_종료_시 = nullptr;
    QComboBox* cob매장_종료_분 = nullptr;
    QCheckBox* chk24시간 = nullptr;
    std::array<QCheckBox*, 4> 알림문자{};
    QPlainTextEdit* txt머리말 = nullptr;
    QPlainTextEdit* txt꼬리말 = nullptr;
    WaitPicture* picWait = nullptr;

    bool 로딩중 = false;
    // Cleared before each load of its section, set when that load came back.
    bool m_optionsLoaded = false;
    bool m_hoursLoaded = false;
    bool m_switchesLoaded = false;
    bool m_templateLoaded = false;
    settings::NoticeSettings m_kept;
    QString m_templateKind = settings::templateKind(0);
    // The kind whose texts the boxes show (empty when none is shown).
    QString m_shownTemplateKind;
    // The button whose action runs (-1: none); it stays shut until its action ends.
    int m_running = -1;
    // While the first activation loads: the failures said so far.
    QStringList* m_failuresSaid = nullptr;
};

} // namespace tn
