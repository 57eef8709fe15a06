#pragma once

#include <QDialog>

namespace tn {
class ShopSession;
}

namespace tn::settings {

// Stands in for the canned-phrase window in tests of the settings page: it carries the category
// and caption it was opened with and closes on its button.
class CommentStandInDialog : public QDialog
{
public:
    CommentStandInDialog(const QString& category, const QString& caption, QWidget* parent);
    ~CommentStandInDialog() override;

    QString 상용구구분;
};

} // namespace tn::settings

namespace tn::test {

// The waiting settings page's canned-phrase opener as a stand-in: it shows a
// CommentStandInDialog over owner and returns when it closes.
void openCommentStandIn(QWidget* owner, ShopSession& session, const QString& category, const QString& caption);

} // namespace tn::test
