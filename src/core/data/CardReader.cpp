/*
 * Holds what the card code can do without knowing the device: name a kind, convert text and run
 * the card search. The search never touches a TCard; it goes through the registered form
 * operation.
 */
#include "CardReader.h"

#include "core/ui/Dialogs.h"

#include <QRandomGenerator>

using namespace Qt::Literals::StringLiterals;

QString CardKindName(TCardKind kind)
{
    switch (kind) {
    case CK_Credit:
        return u"CK_Credit"_s;
    case CK_Gift:
        return u"CK_Gift"_s;
    case CK_Loyalty:
        return u"CK_Loyalty"_s;
    case CK_Discount:
        return u"CK_Discount"_s;
    }
    return {};
}

bool TCard::_ReadBlockData(int BlockNum, QString& value)
{
    QVariant data;
    QChar kind;
    // The kind is known only after the read, so a 'V' block is read and then refused; value
    // changes only on success.
    if (!_ReadBlockData(BlockNum, QString(), u'-', data, kind) || kind == u'V')
        return false;
    value = data.toString();
    return true;
}

QString TCard::GetRandomstring(int strLen)
{
    static const QString alphabet = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"_s;
    QString text;
    // A negative length gives an empty text, as the loop does not run.
    text.reserve(qMax(strLen, 0));
    for (int i = 0; i < strLen; ++i)
        text += alphabet.at(int(QRandomGenerator::system()->bounded(quint32(alphabet.size()))));
    return text;
}

// Bytes 0x0A 0xFF become "0AFF".
QString TCard::EncodeStr2Hex(const QByteArray& buffer)
{
    return QString::fromLatin1(buffer.toHex()).toUpper();
}

std::optional<QString> CardIdForSearch()
{
    // The operation is registered only while the data module holds a reader.
    if (!IsFormOperationRegistered(kCardGetIdOperation))
        return std::nullopt;
    const QString id = CallFormOperation(kCardGetIdOperation).toString().trimmed();
    if (id.isEmpty())
        ShowInfoMessage(u"کارت پيدا نشد"_s);
    return id;
}
