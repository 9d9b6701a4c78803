#pragma once

// Steps of the money roads through the running program: a cash box made by its procedure, the receipt
// action with a party taken in its picker, lines added in their own dialogs, Ctrl+S on a form and the
// voucher number its success message names.

#include "ProgramRoad.h"

#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "parties/USelectTarafHesab.h"
#include "payments/UResidVajh.h"
#include "payments/UVajhModati.h"
#include "payments/UVajhNaghd.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <vector>

namespace roadtest
{

inline engine::Connection& yearConnection()
{
    return FDM1->MSConnection1->engineConnection();
}

inline int newCashBox(const QString& code, const QString& name)
{
    return yearConnection()
        .call(QStringLiteral("New_Sandogh;1"), {{QStringLiteral("S_CODE"), code},
                                                {QStringLiteral("S_NAME"), name},
                                                {QStringLiteral("S_NOTE"), QVariant()},
                                                {QStringLiteral("S_BYMOJODY"), 0},
                                                {QStringLiteral("S_L_BALANCE"), QVariant()}})
        .returnValue;
}

// A bank made by its procedure (office "مرکزي", account "100/1"), with an opening balance when given.
inline int newBank(const QString& code, const QString& name, const QVariant& opening = QVariant())
{
    return yearConnection()
        .call(QStringLiteral("New_Bank;1"), {{QStringLiteral("B_CODE"), code},
                                             {QStringLiteral("B_NAME"), name},
                                             {QStringLiteral("B_SHOBE"), QStringLiteral("مرکزي")},
                                             {QStringLiteral("B_JARY"), QStringLiteral("100/1")},
                                             {QStringLiteral("B_NOTE"), QVariant()},
                                             {QStringLiteral("B_TEL"), QVariant()},
                                             {QStringLiteral("B_FAX"), QVariant()},
                                             {QStringLiteral("B_ADD"), QVariant()},
                                             {QStringLiteral("B_BYMOJODY"), opening},
                                             {QStringLiteral("B_L_BALANCE"), QVariant()},
                                             {QStringLiteral("B_NuCard"), QVariant()},
                                             {QStringLiteral("B_NuIBAN"), QVariant()},
                                             {QStringLiteral("B_Active"), 1}})
        .returnValue;
}

// The main form's receipt action; its picker, which opens by itself, takes the party `guyCode`. The
// form, or null; `pickers` counts the pickers shown.
inline TFResidVajh* openReceiptFor(TMainForm& main, RoadRunner& runner, QStringList& messages,
                                   const QString& guyCode, int& pickers)
{
    runner.handler = [&messages, &pickers, guyCode](QDialog& d) -> int {
        if (auto* picker = qobject_cast<TFSelectTarafHesab*>(&d)) {
            ++pickers;
            picker->RzRadioGroup1->setItemIndex(PKF_All);
            const int row = picker->MsGuys->findRow(QStringLiteral("Guy_Code"), guyCode);
            EXPECT_GE(row, 0) << guyCode.toStdString();
            if (row < 0)
                return CPR_Cancel;
            picker->G1Tv1->setCurrentIndex(picker->G1Tv1->model()->index(row, 0));
            picker->GuyGridDblClick();
            return picker->result();
        }
        messages << dialogMessage(d);
        return MrClose;
    };
    main.action(QStringLiteral("New_DaryafteVajh"))->trigger();
    auto* receipt = qobject_cast<TFResidVajh*>(main.FindMdiForm(QStringLiteral("FResidVajh")));
    if (receipt)
        EXPECT_TRUE(eventsUntil([&] { return pickers > 0; })) << "the picker opens by itself";
    return receipt;
}

struct ReceiptCheque {
    QString number, amount, due;
};

// A cash line of `cash` (none when empty) and the cheques, each typed in its dialog as a clerk does.
inline void addReceiptLines(TFResidVajh& receipt, RoadRunner& runner, QStringList& messages,
                            const QString& cash, const std::vector<ReceiptCheque>& cheques)
{
    std::size_t next = 0;
    runner.handler = [&](QDialog& d) -> int {
        if (auto* line = qobject_cast<TFVajhNaghd*>(&d)) {
            line->ChooseKind(false);
            line->CxPrice->setText(cash);
            line->FishNumberExit();
            EXPECT_TRUE(line->SaveClick());
            return QDialog::Rejected;
        }
        if (auto* cheque = qobject_cast<TFVajhModati*>(&d)) {
            const ReceiptCheque& c = cheques.at(next++);
            cheque->SelectHeading();
            cheque->CxBankName->setText(QStringLiteral("ملت"));
            cheque->CxJary->setText(QStringLiteral("9911"));
            cheque->CxCheqeNo->setText(c.number);
            cheque->CxPrice->setText(c.amount);
            cheque->EdTarikh->setText(c.due);
            cheque->DescriptionEnter();
            EXPECT_TRUE(cheque->SaveClick());
            return QDialog::Rejected;
        }
        messages << dialogMessage(d);
        return MrClose;
    };
    if (!cash.isEmpty())
        receipt.AddLineOfKind(u'0');
    for (std::size_t i = 0; i < cheques.size(); ++i)
        receipt.AddLineOfKind(u'1');
    runner.handler = [&messages](QDialog& d) -> int {
        messages << dialogMessage(d);
        return MrClose;
    };
}

// Ctrl+S on `target`; every dialog's text goes into `messages` and is closed.
inline void pressCtrlS(QWidget* target, RoadRunner& runner, QStringList& messages)
{
    runner.handler = [&messages](QDialog& d) -> int {
        messages << dialogMessage(d);
        return MrClose;
    };
    QKeyEvent ctrlS(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, QStringLiteral("s"));
    QApplication::sendEvent(target, &ctrlS);
}

// The voucher number a success message names ("شماره سند  = N"), or 0.
inline int voucherNamedIn(const QString& message)
{
    return message.section(QStringLiteral("شماره سند  = "), 1).section(u'\r', 0, 0).trimmed().toInt();
}

} // namespace roadtest
