#include "foundation/service/form_body.h"

#include "foundation/service/field_encoding.h"
#include "foundation/settings/app_state.h"
#include "foundation/settings/secrets.h"

#include <QStringList>

namespace tn {

namespace {
const QString kMask = QStringLiteral("****");

// A password is masked by value inside other texts only from this length on: shorter ones
// would blank every such digit run of a phone number or an amount in the log.
constexpr qsizetype kMinMaskedLength = 4;

QString maskAll(QString text, const QStringList& secrets)
{
    for (const QString& secret : secrets) {
        if (secret.size() >= kMinMaskedLength)
            text = maskSecret(text, secret);
    }
    return text;
}
} // namespace

FormBody::~FormBody()
{
    for (Field& field : m_fields) {
        if (field.secret)
            wipeSecret(field.value);
    }
}

FormBody FormBody::withLogin(const LoginValues& login)
{
    return withCredentials(login.LoginID, login.LoginPW);
}

FormBody FormBody::withCredentials(const QString& id, const QString& password, const QString& idKey,
                                   const QString& passwordKey)
{
    FormBody body;
    body.add(idKey, id);
    body.addSecret(passwordKey, password);
    return body;
}

FormBody& FormBody::add(const QString& key, const QString& value)
{
    m_fields.append({key, value, false, false, {}, false});
    return *this;
}

FormBody& FormBody::add(const QString& key, qint64 value)
{
    return add(key, QString::number(value));
}

FormBody& FormBody::addRaw(const QString& key, const QString& value)
{
    m_fields.append({key, value, true, false, {}, false});
    return *this;
}

FormBody& FormBody::addEncoded(const QString& key, const QByteArray& encoded, const QString& loggedAs)
{
    m_fields.append({key, loggedAs, false, false, encoded, true});
    return *this;
}

QString FormBody::Field::plain() const
{
    return preEncoded ? QString::fromUtf8(QByteArray::fromPercentEncoding(encoded)) : value;
}

FormBody& FormBody::addSecret(const QString& key, const QString& value)
{
    m_fields.append({key, value, false, true, {}, false});
    return *this;
}

QByteArray FormBody::encoded() const
{
    // The fields are encoded first and joined into a body of the right size: a bulk message's
    // body runs to megabytes and would otherwise be copied as it grows.
    QList<QByteArray> parts;
    parts.reserve(m_fields.size() * 2);
    qsizetype size = 0;
    for (const Field& field : m_fields) {
        parts.append(formEncode(field.key));
        parts.append(field.preEncoded ? field.encoded : field.raw ? field.value.toUtf8() : formEncode(field.value));
        size += parts[parts.size() - 2].size() + parts.back().size() + 2;
    }
    QByteArray out;
    out.reserve(size);
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        if (!out.isEmpty())
            out.append('&');
        out.append(parts[i]).append('=').append(parts[i + 1]);
    }
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].secret)
            wipeSecret(parts[2 * i + 1]);
    }
    return out;
}

QString FormBody::forLog() const
{
    // The passwords this body carries (the shop's or an administrative one), which a caller may
    // have put into another field too: masked by value wherever they stand.
    QStringList secrets;
    for (const Field& field : m_fields) {
        if (field.secret && !field.value.isEmpty())
            secrets.append(field.value);
    }
    QString out;
    for (const Field& field : m_fields) {
        if (!out.isEmpty())
            out.append(QLatin1Char('&'));
        const QString& shown = field.preEncoded && !field.value.isNull() ? field.value : field.plain();
        out += field.key + QLatin1Char('=') + (field.secret ? kMask : maskAll(shown, secrets));
    }
    return out;
}

QString maskLoginPassword(const QString& text, const QString& password)
{
    return password.isEmpty() ? text : maskAll(text, {password});
}

QVector<std::pair<QString, QString>> FormBody::pairs() const
{
    QVector<std::pair<QString, QString>> result;
    for (const Field& field : m_fields)
        result.append({field.key, field.plain()});
    return result;
}

QString FormBody::value(const QString& key) const
{
    for (const Field& field : m_fields) {
        if (field.key == key)
            return field.plain();
    }
    return {};
}

QString maskSecret(QString text, const QString& secret)
{
    if (!secret.isEmpty())
        text.replace(secret, kMask);
    return text;
}

} // namespace tn
