#pragma once

// What the card forms share: the year connection they read and call on, and today's Solar date by the
// server's clock when it has been read.

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/CardReader.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridExport.h"

#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <functional>

namespace cards
{

// A card's charge finds no account of the party under the card headings: the refusal says where the
// headings are set and that the party needs its account under them.
inline QString noPartyCardAccountText()
{
    return QStringLiteral("کد تفضيل مربوطه براي شخص ايجاد نشده است.\r"
                          "در «تنظيمات حسابداري»، صفحه «حسابهاي مرتبط با کارت های اعتباری»، سرفصل «کارت هاي خريد "
                          "(بستانکاران)» و براي کارت اعتباري «انتظامي کارت هاي اعتباري» و «طرف انتظامي کارت هاي "
                          "اعتباري» را تعيين کنيد؛ سپس براي شخص در آن سرفصل حساب تفضيلي ايجاد نماييد.");
}

inline engine::Connection& cardsYear()
{
    return FDM1->MSConnection1->engineConnection();
}

inline QString cardsToday()
{
    return FDM2 && FDM2->ServerDate.isValid() ? DateToSolarStr(FDM2->ServerDate)
                                              : DateToSolarStr(QDate::currentDate());
}

// The export button of a card list: "Excel", "Html", "Text" or "Xml" handed to `run`.
inline QToolButton* cardExportButton(QWidget* owner, std::function<void(const QString&)> run)
{
    auto* button = new QToolButton(owner);
    button->setText(QStringLiteral("استخراج"));
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    for (const char* kind : {"Excel", "Html", "Text", "Xml"})
        menu->addAction(QLatin1String(kind) + QStringLiteral(" استخراج به فايل"), owner,
                        [run, kind] { run(QLatin1String(kind)); });
    button->setMenu(menu);
    gridkit::makeRoomForMenuArrow(*button);
    return button;
}

// A card right of the logged-in user's group; without it the no-right message is shown.
inline bool cardRightGranted(TypeCreditCard right)
{
    if (CurrentAccess.FCreditCard.contains(right))
        return true;
    ShowInfoMessage(NoPermissionText());
    return false;
}

// With the card on the reader its PIN block (2) is compared with the typed PIN first, as the chip holds it;
// the server then compares the stored hash. False after telling the user.
inline bool chipPinMatches(TCard& reader, QLineEdit* typed)
{
    QString pin;
    if (!reader._ReadBlockData(2, pin)) {
        ShowInfoMessage(QStringLiteral("خطا در خواندن کارت"));
        return false;
    }
    if (pin != typed->text()) {
        ShowInfoMessage(QStringLiteral("رمز وارد شده صحيح نمي باشد"));
        typed->setFocus();
        return false;
    }
    return true;
}

} // namespace cards
