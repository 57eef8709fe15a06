/*
 * Loads the shop's categories from the service and sends edits of them back. A load posts the
 * login, checks the answer, parses its records and then replaces the list held in the session.
 * Each edit builds a form body and goes through postEdit, which turns exceptions into a refused
 * outcome. The edits do not touch the session's list, so a new load is needed to see their effect
 * there.
 */
#include "foundation/tables/category_table.h"

#include "foundation/error_report.h"
#include "foundation/service/field_encoding.h"
#include "foundation/service/form_body.h"
#include "foundation/service/http_transport.h"
#include "foundation/service/server_answer.h"
#include "foundation/service/writes.h"
#include "foundation/session/shop_session.h"

#include <exception>

namespace tn {

namespace {

const QString kModule = QStringLiteral("lib_MenuAdd");
const QString kChannel = QStringLiteral("_WinHttp_3");

// Posts one category edit; done when the service answered "성공" with status 200.
WriteOutcome postEdit(const LoginValues& login, const QString& procedure, const QString& path, const FormBody& body)
{
    try {
        return postWrite(login, procedure, path, body, WriteProof::SuccessWord, kChannel);
    } catch (const std::exception& error) {
        // Callers see a thrown error only as Refused; the details are in the log.
        logException(kModule, procedure, 0, error);
        return WriteOutcome::Refused;
    }
}

// The use flag is written " YN[" ... "]YN": the blank keeps foldYN[, which ends the same way,
// from being taken for it.
QString useFlag(QByteArrayView record)
{
    // at is the index of the blank, so at + 1 hands ServerToken a record that begins with the flag
    // itself. A record without the flag gives an empty text, not "N".
    const qsizetype at = record.indexOf(" YN[");
    return at < 0 ? QString() : ServerToken(record.sliced(at + 1), "YN");
}

} // namespace

CategoryTable readCategoryAnswer(QByteArrayView answer)
{
    CategoryTable table;
    Utf8RecordReader records(answer, u"<menuvlr>", u"</menuvlr>");
    while (auto record = records.next()) {
        const QString name = ServerToken(*record, "category");
        // The comparison uses the name as received, before VlmDecodeAA, and drops the whole
        // record.
        if (name == QStringLiteral("분류없음"))
            continue;
        CategoryRecord row;
        row.num = ServerToken(*record, "num");
        row.name = VlmDecodeAA(name);
        row.discount = ServerToken(*record, "discount");
        row.saving = ServerToken(*record, "saving");
        row.useYN = useFlag(*record);
        // The sense is inverted here: "Y" in foldYN leaves the field empty, and anything else, a
        // missing token included, gives "O".
        row.unfolded = ServerToken(*record, "foldYN") == QStringLiteral("Y") ? QString() : QStringLiteral("O");
        table.append(row);
    }
    return table;
}

Loaded<void> Read_대분류_전체(ShopSession& session)
{
    const QString procedure = QStringLiteral("Read_대분류_전체");
    try {
        const ServiceAnswer answer = postAndLogList(session.login(), procedure, QStringLiteral("/Admin/categoryloading.php"),
                                                    FormBody::withLogin(session.login()), kChannel);
        // A list: a shop without categories answers without any "<menuvlr>" (the empty text): a
        // real empty table.
        if (const Loaded<void> came = answer.listLoaded({u"<menuvlr>"}); !came)
            return notLoaded(procedure, came.error());
        // Assigned only after the answer passed the check and was parsed in full, so a failed load
        // leaves the previous list in place.
        session.대분류목록 = readCategoryAnswer(answer.bytes);
        return {};
    } catch (const std::exception& error) {
        logException(kModule, procedure, 0, error);
        return std::unexpected(QString::fromLocal8Bit(error.what()));
    }
}

WriteOutcome Add_대분류(const LoginValues& login, const QString& name, const QString& discount, const QString& saving,
                     const QString& foldYN, WriteOutcome* ratesSaved)
{
    // Set before anything is sent, so the early return below also leaves a defined value. The
    // pointer may be null when the caller does not want it.
    if (ratesSaved)
        *ratesSaved = WriteOutcome::Refused;
    FormBody body = FormBody::withLogin(login);
    body.add(QStringLiteral("categoryt"), VlmEncodeAA(name));
    const WriteOutcome added = postEdit(login, QStringLiteral("Add_대분류"), QStringLiteral("/Admin/categoryAdd.php"), body);
    // The rates go only to a category known to exist.
    if (added != WriteOutcome::Done)
        return added;
    // The first request carries only the name; discount, saving and fold flag need this second
    // one. Passing name as both old and new keeps the name unchanged.
    const WriteOutcome saved = Modify_대분류(login, name, name, discount, saving, foldYN);
    if (ratesSaved)
        *ratesSaved = saved;
    // Reports the adding alone: it is Done even when the rates were not saved, which only
    // ratesSaved tells.
    return added;
}

WriteOutcome Modify_대분류(const LoginValues& login, const QString& oldName, const QString& newName,
                        const QString& discount, const QString& saving, const QString& foldYN)
{
    FormBody body = FormBody::withLogin(login);
    // The old name says which category is meant, since num is not sent. It has to be encoded just
    // as it was when the category was added.
    body.add(QStringLiteral("categoryt"), VlmEncodeAA(oldName));
    body.add(QStringLiteral("categoryt2"), VlmEncodeAA(newName));
    body.add(QStringLiteral("discount"), discount);
    body.add(QStringLiteral("saving"), saving);
    body.add(QStringLiteral("foldYN"), foldYN);
    return postEdit(login, QStringLiteral("Modify_대분류"), QStringLiteral("/Admin/categoryedit.php"), body);
}

WriteOutcome Delete_대분류(const LoginValues& login, const QString& name)
{
    FormBody body = FormBody::withLogin(login);
    // As in the other edits, the encoded name alone identifies the category.
    body.add(QStringLiteral("categoryt"), VlmEncodeAA(name));
    return postEdit(login, QStringLiteral("Delete_대분류"), QStringLiteral("/Admin/categorydelete.php"), body);
}

} // namespace tn
