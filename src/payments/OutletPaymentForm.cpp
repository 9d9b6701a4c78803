/*
 * Runs the money voucher form with a fixed counter-party. The constructor takes away the discount
 * and the party picker, and TakeHeadOffice puts the head office's account into the form's fields
 * and into the temporary voucher's header. FormShow calls it when the form opens and the
 * voucherStarted hook for each voucher begun, so the step must bear being repeated on the same
 * form.
 */
#include "OutletPaymentForm.h"

#include "TmpMoneyVoucherStore.h"

#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "server/payments/OutletPayment.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

using namespace Qt::Literals::StringLiterals;

TFOzResidVajh::TFOzResidVajh(QWidget* parent) : TFResidVajh(parent, kFormName)
{
    FOzResidVajh = this;
    setWindowTitle(u"ثبت پرداخت وجه"_s);
    // No discount on a payment to the head office, and no other counter-party.
    LDiscountCaption->hide();
    cxTakhfif->hide();
    BtnTaraf->setEnabled(false);
    ActInvoiceLinks->setVisible(false);
    ActResume->setVisible(false);
    // The caption is found by its exact text, spaces included; if the base form words it
    // differently, it silently keeps the old wording.
    for (QLabel* l : PParty->findChildren<QLabel*>())
        if (l->text() == u"نــــام :"_s)
            l->setText(u"نــــام مرکــز :"_s);
}

TFOzResidVajh::~TFOzResidVajh()
{
    // Another instance may have taken over the pointer since; clearing it unconditionally would
    // lose that one.
    if (FOzResidVajh == this)
        FOzResidVajh = nullptr;
}

void TFOzResidVajh::FormShow()
{
    Pages->setCurrentWidget(Tab_FromMain);
    BtnTaraf->setEnabled(false);
    ActRef->setVisible(true);
    TakeHeadOffice();
    C_V_Kind->setFocus();
}

void TFOzResidVajh::TakeHeadOffice()
{
    engine::Connection& db = ActiveYearConnection().engineConnection();
    // Reset first, so that the early return below leaves no counter-party selected from the
    // voucher before.
    CodeTarafHesabResidVajh = Ct_NonSelected;
    AccCodeTarafResidVajh = server::payments::headOfficeAccount(db);
    HeadOfficeCode =
        db.scalar(uR"sql(SELECT Oz_CntCode FROM Oz_Option ORDER BY R_ID LIMIT 1)sql"_s).toString().trimmed();
    // The party's code serves the status panel; the counter-party is the account.
    GuyCodeTarafResidVajh = AccCodeTarafResidVajh.isEmpty() ? QString() : HeadOfficeCode;
    LAccCode->setText(AccCodeTarafResidVajh);
    LGuyCode->setText(GuyCodeTarafResidVajh);
    LGuyName->clear();
    MsExistsOdat = {};
    MsExistVosoli = {};
    BtnOther->setEnabled(false);
    if (AccCodeTarafResidVajh.isEmpty())
        return;
    CodeTarafHesabResidVajh = Ct_AccCode;
    LGuyName->setText(db.scalar(uR"sql(SELECT TRIM(Acc_Name) FROM Accounting_Code WHERE Acc_Code = :A)sql"_s,
                                {{u"A"_s, AccCodeTarafResidVajh}})
                          .toString());
    // Just the counter-party is set in the header struct, so the date, note and discount already
    // stored are not sent.
    payments::SetTmpVajhHeader(TmpVajhID, {.counterParty = AccCodeTarafResidVajh},
                               QString::fromLatin1(kFormName));
    PrepareChequeLists();
    RecomputeTotals();
}
