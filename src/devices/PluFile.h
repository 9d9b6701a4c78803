#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace devices
{

// One row of a scale's PLU view: the slot and the goods its code matches (all empty when none does).
struct PluSlot {
    int pluNum = 0;
    QString itemCode;
    QString prodId; // the goods' technical code
    QString name;
    QString barcode;
    QVariant price; // K_PrRe, null when the slot matches no goods
    bool hasTax = false;
    bool weighed = false;
};

// The stored address 192.168.001.010 as 192.168.1.10; empty when a group is not a number.
QString PluAddress(const QString& storedIp);
// The price as the scale takes it: the shortest currency text, "0" for none.
QString PluPriceText(const QVariant& price);
// The eleven comma-separated fields of a slot. A "," in the name would shift the fields the loading tool
// reads: it is written as the Persian comma.
QString PluLine(const PluSlot& slot);
// The whole file: [IP], the address, [DATA], a line per slot with a code, [END], with CR LF line ends.
QString PluFileText(const QString& storedIp, const QList<PluSlot>& plus);
// The file's bytes in the workstation's code page.
QByteArray PluFileBytes(const QString& storedIp, const QList<PluSlot>& plus);
// The six "|"-separated fields the scale link takes for one slot; a "|" in the name becomes "/".
QString OnlinePluText(const PluSlot& slot);

// Writes "plu.txt" into TempFolder and copies it over PluFilePath(); false with `error` when a folder cannot
// be made, the address is not a number or the file cannot be written.
bool WritePluFile(const QString& storedIp, const QList<PluSlot>& plus, QString* error);

} // namespace devices
