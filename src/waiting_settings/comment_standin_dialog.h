#pragma once

#include <QDialog>

namespace tn::settings {

// Stands in for the canned-phrase window until the program gives the page the real one: it
// carries the category and caption it was opened with and closes on its button.
class CommentStandInDialog : public QDialog
{
public:
    CommentStandInDialog(const QString& category, const QString& caption, QWidget* parent);
    ~CommentStandInDialog() override;

    QString 상용구구분;
};

} // namespace tn::settings
