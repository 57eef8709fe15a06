#pragma once

#include "foundation/service/loaded.h"
#include "foundation/service/service_answer.h"

#include <QByteArrayView>
#include <QString>
#include <QVector>

namespace tn {

struct LoginValues;
class ShopSession;

// One category of the shop's menu as the category windows show it.
struct CategoryRecord
{
    QString num;       // the category's number on the service
    QString name;      // decoded; menu items name their category by it
    QString discount;  // discount rate
    QString saving;    // points saving rate
    QString useYN;     // use flag ("사용")
    QString unfolded;  // "O" when the category is shown unfolded, "" when folded

    bool operator==(const CategoryRecord&) const = default;
};
using CategoryTable = QVector<CategoryRecord>;

// What the menu windows say when the category table did not come back.
inline const QString kCategoriesNotLoaded = QStringLiteral("분류를 불러오지 못했습니다.");

// Reads the records of a "/Admin/categoryloading.php" answer's UTF-8: the shop's categories in
// the answer's order, without "분류없음". A token missing from a record gives "", never the value
// of the record before.
CategoryTable readCategoryAnswer(QByteArrayView answer);

// Posts "/Admin/categoryloading.php" with the session's login and rebuilds the session's
// 대분류목록 whole. Loaded when the answer came back and was read (also without records). The
// reason when it did not come back (ServiceAnswer::listLoaded()) or after an unexpected error:
// 대분류목록 then keeps what it held.
Loaded<void> Read_대분류_전체(ShopSession& session);

// The category edits go to the service of login, with its account.
// Creates a category, then, once it is known to exist, sets its rates and fold flag with
// Modify_대분류. Done once the category exists, whatever the follow-up edit answered: anything
// else would make the editor create it again. *ratesSaved tells what became of the follow-up edit
// (refused when none was sent).
WriteOutcome Add_대분류(const LoginValues& login, const QString& name, const QString& discount, const QString& saving,
                     const QString& foldYN, WriteOutcome* ratesSaved = nullptr);

// Renames a category and sets its rates and fold flag ("Y" folded, "N" unfolded). Categories
// are named on the service by their current name.
WriteOutcome Modify_대분류(const LoginValues& login, const QString& oldName, const QString& newName,
                        const QString& discount, const QString& saving, const QString& foldYN);

WriteOutcome Delete_대분류(const LoginValues& login, const QString& name);

} // namespace tn
