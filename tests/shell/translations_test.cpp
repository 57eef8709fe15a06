#include "shell/qt_translations.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <gtest/gtest.h>

using namespace tn;

TEST(QtTranslations, QuestionsCaptionTheirStandardButtonsInKorean)
{
    ASSERT_TRUE(installQtTranslations());
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    const struct {
        QMessageBox::StandardButton button;
        QString caption;
    } cases[] = {
        {QMessageBox::Yes, QStringLiteral("예")},
        {QMessageBox::No, QStringLiteral("아니요")},
        {QMessageBox::Ok, QStringLiteral("확인")},
        {QMessageBox::Cancel, QStringLiteral("취소")},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(box.button(c.button)->text().startsWith(c.caption)) << box.button(c.button)->text().toStdString();
}
