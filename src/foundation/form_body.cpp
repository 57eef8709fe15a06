/*
 * Collects form fields in the order they are added and renders them in two ways: encoded() joins
 * them into bytes as key=value pairs with '&' between, and forLog() gives a readable line with
 * secrets masked. Two flags on a field steer this: raw leaves its value unencoded, secret masks it
 * in the log line. The add calls return the body itself, so they can be chained.
 */
#include "foundation/form_body.h"

#include "foundation/app_state.h"
#include "foundation/field_encoding.h"

namespace tn {

namespace {
const QString kMask = QStringLiteral("****");
}

FormBody FormBody::withLogin()
{
    return withCredentials(Login.LoginID, Login.LoginPW);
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
    m_fields.append({key, value, false, false});
    return *this;
}

FormBody& FormBody::add(const QString& key, qint64 value)
{
    return add(key, QString::number(value));
}

FormBody& FormBody::addRaw(const QString& key, const QString& value)
{
    m_fields.append({key, value, true, false});
    return *this;
}

FormBody& FormBody::addSecret(const QString& key, const QString& value)
{
    m_fields.append({key, value, false, true});
    return *this;
}

QByteArray FormBody::encoded() const
{
    QByteArray out;
    for (const Field& field : m_fields) {
        // Once a field is written, out holds at least its '=', so a field with empty key and value
        // still gets its separator.
        if (!out.isEmpty())
            out.append('&');
        out.append(formEncode(field.key));
        out.append('=');
        out.append(field.raw ? field.value.toUtf8() : formEncode(field.value));
    }
    return out;
}

QString FormBody::forLog() const
{
    QString out;
    // Gathered in a pass of their own, since a secret may be added after the field that repeats
    // it.
    QStringList secrets;
    for (const Field& field : m_fields) {
        if (field.secret && !field.value.isEmpty())
            secrets.append(field.value);
    }
    for (const Field& field : m_fields) {
        if (!out.isEmpty())
            out.append(QLatin1Char('&'));
        QString shown = field.secret ? kMask : field.value;
        // A password typed into another field (a memo, say) is masked there too; very short
        // ones are left, or every such digit of a phone number would vanish from the log.
        for (const QString& secret : secrets) {
            if (secret.size() >= 4)
                shown = maskSecret(shown, secret);
        }
        out += field.key + QLatin1Char('=') + shown;
    }
    return out;
}

// With a key added twice the first field wins; an unknown key gives a null text.
QString FormBody::value(const QString& key) const
{
    for (const Field& field : m_fields) {
        if (field.key == key)
            return field.value;
    }
    return {};
}

QString maskSecret(QString text, const QString& secret)
{
    // An empty search text matches at each position, so replacing it would scatter masks through
    // the text.
    if (!secret.isEmpty())
        text.replace(secret, kMask);
    return text;
}

} // namespace tn
