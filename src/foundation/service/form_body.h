#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <utility>

namespace tn {

struct LoginValues;

// The body of one request to the shop's web service. Values are kept as the system builds
// them and form-encoded exactly once in encoded(), so a typed "&", "=", "+", "%" or line break
// reaches the service as typed and never adds or changes a field. Values the system already
// percent-encoded itself (URLEncodeUTF8 fields), and fixed texts whose raw form the service has
// always received, are added with addRaw() and pass unchanged.
class FormBody
{
public:
    FormBody() = default;
    // The secrets' values are wiped when the body holds them last (wipeSecret).
    ~FormBody();
    FormBody(const FormBody&) = default;
    FormBody(FormBody&&) = default;
    FormBody& operator=(const FormBody&) = default;
    FormBody& operator=(FormBody&&) = default;

    // "ID=" + LoginID + "&PassWord=" + LoginPW of login, the start of nearly every body.
    static FormBody withLogin(const LoginValues& login);
    // The same with other credentials (the login request, the administrative account).
    static FormBody withCredentials(const QString& id, const QString& password,
                                    const QString& idKey = QStringLiteral("ID"),
                                    const QString& passwordKey = QStringLiteral("PassWord"));

    FormBody& add(const QString& key, const QString& value);
    FormBody& add(const QString& key, qint64 value);
    FormBody& addRaw(const QString& key, const QString& value);
    // A value the caller wrote form-encoded already, as formEncode would (a list of megabytes
    // written so as it is made): sent as it stands; value() and pairs() show it decoded, and the
    // log shows loggedAs in its place (decoded too when loggedAs is null): a list of megabytes
    // is said in the log by what it holds, not written there.
    FormBody& addEncoded(const QString& key, const QByteArray& encoded, const QString& loggedAs = QString());
    // A field whose value never reaches a log: shown there as "****".
    FormBody& addSecret(const QString& key, const QString& value);

    // The body as it is sent; it holds the secrets, so its holder wipes it once it is sent.
    QByteArray encoded() const;
    // The body as the log shows it: values unencoded, secrets masked. From any thread: off the
    // window's thread it masks the secrets it carries, and reads no shared login value.
    QString forLog() const;
    // The value of the first field with this key ("" when absent).
    QString value(const QString& key) const;
    bool isEmpty() const { return m_fields.isEmpty(); }
    // The keys and values in order, unencoded (the parts of a multipart form).
    QVector<std::pair<QString, QString>> pairs() const;

private:
    struct Field
    {
        QString key;
        QString value; // as typed; of an addEncoded field, what the log shows (null: the value decoded)
        bool raw = false;
        bool secret = false;
        QByteArray encoded; // the value as it is sent, for a field added by addEncoded
        bool preEncoded = false;

        // The value as typed: an encoded field's decoded.
        QString plain() const;
    };
    QVector<Field> m_fields;
};

// Replaces every occurrence of a secret value by "****" in a text that is to be logged.
QString maskSecret(QString text, const QString& secret);

// The shop's password (LoginPW of the login values the request was sent with) masked by value in
// a text that is to be logged, such as an answer that echoes it; passwords shorter than four
// characters are left in other texts.
QString maskLoginPassword(const QString& text, const QString& password);

} // namespace tn
