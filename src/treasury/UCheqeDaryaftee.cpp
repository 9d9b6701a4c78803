/*
 * Lists received cheques, lets the user pick a new action for a row, and corrects the written
 * details of a cheque in hand. m_list selects one of two lists, and readList, listColumns and
 * listActions follow it, so SwitchList changes it before it starts a new document. An action
 * picked on a row opens TFCheqeDaryaftee_CSC, and the dialog's result goes back through
 * pickAction. The correction page copies the current row into its boxes, keeps the cheque's id in
 * CheqeID_ForUpdate, sends the change to the server and reads the list again, so the boxes then
 * show stored values.
 */
#include "UCheqeDaryaftee.h"

#include "ChequeQueries.h"
#include "UCheqeDaryaftee_CSC.h"

#include "base/Currency.h"
#include "base/SolarDate.h"
#include "core/data/ServerCall.h"
#include "core/ui/Dialogs.h"
#include "server/treasury/ChequeDocuments.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <limits>

using namespace Qt::Literals::StringLiterals;
namespace st = server::treasury;

namespace treasury
{

namespace
{

const QString kReceivedChequesForm = u"FCheqeDaryaftee"_s;

// The numbers are the contract with TFCheqeDaryaftee_CSC: ActionChanged passes them on as the
// dialog's form kind, where Prepare picks the page and NewStatusOf the status. Renumbering an
// entry here means changing both switches. 0 stands for no change and has no page there.
const QVector<QPair<int, QString>> kInHandActions{
    {0, u"بدون تغيير"_s},        {1, u"واگذار کردن به اشخاص"_s},    {2, u"واگذار کردن به يک حساب خاص"_s},
    {3, u"برگشت کردن چک"_s},     {4, u"در جريان وصول قرار دادن"_s}, {5, u"عودت کردن به صاحب چک"_s},
    {6, u"نقد کردن به صندوق"_s}, {7, u"نقد کردن به بانک"_s}};
// Action 5 appears in both lists with different meanings: for an endorsed cheque it brings the
// cheque back to us, for one in hand it returns it to its owner. The dialog tells them apart by
// the cheque kind it is given.
const QVector<QPair<int, QString>> kEndorsedActions{
    {0, u"بدون تغيير"_s}, {3, u"برگشت کردن چک"_s}, {5, u"عودت کردن چک به ما"_s}};

ChequeListFormSettings receivedChequesSettings()
{
    ChequeListFormSettings settings{kReceivedChequesForm,
                                    u"چکهاي دريافتي"_s,
                                    {kReceivedChequesForm, 1, u"Sodore_Csc_Daryaftee;1"_s, true}};
    settings.stretchWidth = std::numeric_limits<int>::max(); // the columns keep their widths
    settings.rangeHeading.clear();
    settings.fromCaption = u"از تاريخ:"_s;
    settings.toCaption = u"تا تاريخ:"_s;
    settings.searchCaption = u"جستجو  :"_s;
    return settings;
}

} // namespace

TFCheqeDaryaftee::TFCheqeDaryaftee(QWidget* parent) : ChequeListForm(receivedChequesSettings(), parent)
{
    RbInHand = new QRadioButton(u"چکهاي دريافتي موجود=F2"_s, this);
    RbEndorsed = new QRadioButton(u"چکهاي دريافتي واگذار شده=F3"_s, this);
    RbInHand->setChecked(true);
    TopRow->addWidget(RbInHand);
    TopRow->addWidget(RbEndorsed);
    TopRow->addStretch();
    // One connection is enough for two radio buttons: they exclude each other, so a click on
    // either toggles RbEndorsed. The default is checked before connecting, so it does not run
    // SwitchList during construction.
    connect(RbEndorsed, &QRadioButton::toggled, this, [this](bool on) { SwitchList(on ? 1 : 0); });
    // The payer of a cheque in hand, among the buyers.
    addPartyFilter(RangeRow, {u"از حساب:"_s, u"Acc_Bestan"_s, PKF_Buyers});

    EdSearch->setLayoutDirection(Qt::RightToLeft);
    CbSearchField = new QComboBox(ListPage);
    // The order matters: SearchClick takes index 0 as the cheque number and the other entry as the
    // endorsement number.
    CbSearchField->addItems({u"شماره چك "_s, u"پشت نمره"_s});
    SearchRow->addWidget(CbSearchField);
    auto* again = new QPushButton(u"شروع به جستجو از محل فعلي  F6"_s, ListPage);
    SearchRow->addWidget(again);
    // A changed search text makes the next search start afresh instead of going on from the
    // current row. Changing the search field has the same effect when it empties a filled box,
    // because clear() then emits textChanged.
    connect(EdSearch, &QLineEdit::textChanged, this, [this] { NewSearch = true; });
    connect(CbSearchField, &QComboBox::currentIndexChanged, this, [this] {
        EdSearch->clear();
        EdSearch->setFocus();
    });
    connect(again, &QPushButton::clicked, this, &TFCheqeDaryaftee::SearchClick);

    // The list on the first page, the correction of a cheque in hand on the second.
    Pages = new QTabWidget(this);
    // Pages takes the list's place in the layout first, while ListPage is still there to be
    // replaced. addTab then reparents ListPage, after which the layout would no longer hold it.
    FormLayout->replaceWidget(ListPage, Pages);
    ListPage->layout()->setContentsMargins(-1, -1, -1, -1);
    Pages->addTab(ListPage, u"ليست چکها"_s);
    auto* correction = new QWidget(Pages);
    auto* cl = new QGridLayout(correction);
    LbName = new QLabel(correction);
    LbPrice = new QLabel(correction);
    EdNo = new QLineEdit(correction);
    EdDate = new QLineEdit(correction);
    EdJary = new QLineEdit(correction);
    EdUserCode = new QLineEdit(correction);
    EdPlace = new QLineEdit(correction);
    EdNo->setMaxLength(20);
    EdJary->setMaxLength(20);
    EdUserCode->setMaxLength(20);
    EdPlace->setMaxLength(30);
    // The bank's name is left out, since it is ordinary right-to-left text, while numbers and
    // dates read from left to right.
    for (QLineEdit* e : {EdNo, EdDate, EdJary, EdUserCode})
        e->setLayoutDirection(Qt::LeftToRight);
    const QList<QPair<QString, QWidget*>> fields{{u"نام پرداخت کننده چک :"_s, LbName},
                                                 {u"مبلغ چک :"_s, LbPrice},
                                                 {u"شماره چک :"_s, EdNo},
                                                 {u"تاريخ چک :"_s, EdDate},
                                                 {u"جاري چک :"_s, EdJary},
                                                 {u"پشت نمره :"_s, EdUserCode},
                                                 {u"بانک :"_s, EdPlace}};
    for (int i = 0; i < fields.size(); ++i) {
        cl->addWidget(new QLabel(fields[i].first, correction), i, 0);
        cl->addWidget(fields[i].second, i, 1);
    }
    BtEdit = new QPushButton(u"اصلاح"_s, correction);
    BtConfirm = new QPushButton(u"تايـيد"_s, correction);
    BtCancel = new QPushButton(u"انصراف"_s, correction);
    cl->addWidget(BtEdit, fields.size(), 0);
    cl->addWidget(BtConfirm, fields.size(), 1);
    cl->addWidget(BtCancel, fields.size(), 2);
    connect(BtEdit, &QPushButton::clicked, this, &TFCheqeDaryaftee::EditClick);
    connect(BtConfirm, &QPushButton::clicked, this, &TFCheqeDaryaftee::ConfirmCorrectionClick);
    connect(BtCancel, &QPushButton::clicked, this, &TFCheqeDaryaftee::CancelCorrectionClick);
    Pages->addTab(correction, u"نمايش مشخصات چک و اصلاح آن"_s);
    // Connected only after both tabs exist. Adding the first tab already changes the current page,
    // and the handler would then call clearCorrection while the boxes are still null.
    connect(Pages, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 1)
            ShowCorrection();
        else
            clearCorrection();
    });

    finishLayout();
    clearCorrection();
}

// Runs the base method with the filter boxes at their neutral values and puts the user's entries
// back afterwards. The boxes can therefore show a filter that the freshly opened list does not
// apply until the range is run again. Anything added as a filter of this form has to be saved,
// neutralised and restored here too.
void TFCheqeDaryaftee::ResetStatusChangeDocument()
{
    // The list opens with no filter active, whatever the boxes hold.
    const QString party = CodeHesab, from = EdFromDate->text(), to = EdToDate->text(),
                  amount = EdAmount->text();
    CodeHesab.clear();
    EdFromDate->setText(m_settings.datePreset);
    EdToDate->setText(m_settings.datePreset);
    EdAmount->clear();
    ChequeListForm::ResetStatusChangeDocument();
    CodeHesab = party;
    EdFromDate->setText(from);
    EdToDate->setText(to);
    EdAmount->setText(amount);
}

// The heading of the name column depends on m_list, because TName holds the receiver in one list
// and the payer in the other. The two columns without a field name, the new status and its
// description, have no source in readList.
QVector<ChequeListModel::Column> TFCheqeDaryaftee::listColumns() const
{
    return {{u"شماره وجه"_s, u"Nu_Vajh"_s},
            {u"شماره چک"_s, u"Ch_No"_s},
            {u"تاريخ"_s, u"Shdate"_s},
            {u"شرح چک"_s, u"Ch_Desc"_s},
            {u"مبلغ چک"_s, u"Ch_Price"_s},
            {m_list == 1 ? u"نام دريافت کننده"_s : u"نام پرداخت کننده"_s, u"TName"_s},
            {u"حالت جديد"_s, {}},
            {u"شرح"_s, {}},
            {u"پشت نمره"_s, u"Ch_UserCode"_s}};
}

QVector<QPair<int, QString>> TFCheqeDaryaftee::listActions() const
{
    return m_list == 1 ? kEndorsedActions : kInHandActions;
}

// Both statements return the same field names, so the columns, the search and the correction page
// work with either list. Ch_AutoId, Ch_Place and Ch_Jary are in no column but are read by
// fillCorrection or the row lookups, so they must stay selected. The left joins keep a cheque
// whose account or receipt is not found; its name or receipt number is then empty.
engine::ResultSet TFCheqeDaryaftee::readList()
{
    const bool endorsed = m_list == 1;
    // The list's alias in every filter; values bound.
    const QString a = endorsed ? u"Ch1"_s : u"Ch"_s;
    // An endorsed cheque is a later row of its chain, so the receipt number is taken from the row
    // FS_AutoId points to, whereas a cheque in hand carries its own Vajh_Id. The name shown is
    // that of Ch_DtAcc, the account the cheque was given to.
    QString sql = endorsed ? uR"sql(
        SELECT Ch1.Ch_AutoId, H.Nu_Vajh, Ch1.Ch_No, Ch1.Ch_UserCode, Ch1.Ch_ShDate AS Shdate, Ch1.Ch_Desc,
               Ch1.Ch_Price, LTRIM(AccDT.Acc_Name) AS TName, Ch1.Ch_Place, Ch1.Ch_Jary
        FROM Cheqe Ch1
        LEFT JOIN Accounting_Code AccDT ON Ch1.Ch_DtAcc = AccDT.Acc_Code
        LEFT JOIN Cheqe Ch2 ON Ch1.FS_AutoId = Ch2.Ch_AutoId
        LEFT JOIN H_Vajh H ON Ch2.Vajh_Id = H.Id_Vajh
        WHERE Ch1.Ch_Type = 0 AND Ch1.Ch_Status = 6 AND Ch1.Ch_IsLastStatus = 1)sql"_s
                           : uR"sql(
        SELECT Ch.Ch_AutoId, H.Nu_Vajh, Ch.Ch_No, Ch.Ch_UserCode, Ch.Ch_ShDate AS Shdate, Ch.Ch_Desc,
               Ch.Ch_Price, LTRIM(AccSE.Acc_Name) AS TName, Ch.Ch_Place, Ch.Ch_Jary
        FROM Cheqe Ch
        LEFT JOIN Accounting_Code AccSE ON Ch.Ch_SeAcc = AccSE.Acc_Code
        LEFT JOIN H_Vajh H ON Ch.Vajh_Id = H.Id_Vajh
        WHERE Ch.Ch_Type = 0 AND Ch.Ch_Status = 0 AND Ch.Ch_IsLastStatus = 1)sql"_s;
    engine::Params params;
    // The helpers add their conditions to the end of the text, so both statements must end inside
    // the WHERE clause and ORDER BY can be attached only after them.
    addDueDateRange(sql, params, a + u".Ch_Date"_s);
    addPartyAndAmount(sql, params, a + u".Ch_SeAcc"_s, a + u".Ch_Price"_s);
    sql += u" ORDER BY "_s + a + u".Ch_ShDate"_s;
    return chequeRowsOf(sql, params);
}

void TFCheqeDaryaftee::SwitchList(int item)
{
    // Choosing the list already shown does nothing, so pressing F2 twice does not throw away the
    // picked lines.
    if (item == m_list)
        return;
    m_list = item;
    {
        // The keys and the RadioIndex property arrive here without a click, so the buttons are
        // brought into line. The blocker has to cover both calls: Qt does not uncheck the checked
        // button of an exclusive pair directly, so on the way back to list 0 it is checking
        // RbInHand that unchecks RbEndorsed.
        const QSignalBlocker block(RbEndorsed);
        RbEndorsed->setChecked(item == 1);
        RbInHand->setChecked(item == 0);
    }
    PartyGroup->setVisible(item == 0);
    Pages->setTabEnabled(1, item == 0);
    // The lines of the other list go without a question, and with them the document.
    if (m_document.sumPrice().raw() != 0)
        m_document.RemoveAllLines();
    m_document.Drop();
    ResetStatusChangeDocument();
}

void TFCheqeDaryaftee::ActionChanged(int row, int action)
{
    pickAction(row, action, [&](qint64 cheque) -> std::optional<TCSCFormValue> {
        TFCheqeDaryaftee_CSC dialog(this);
        // The booking date must be set before ShowFrom, because a page that knows its destination
        // at once composes the note, date included, while it is being opened.
        dialog.DateOfSabt = EdSabtDate->text();
        // The list number is cast straight to the dialog's cheque kind, so the enumerators of
        // TSelectedCheqeKind have to keep the numbering of m_list. A result other than MrOk yields
        // no value for the row.
        if (dialog.ShowFrom(this, action, double(cheque), List->value(row, u"Ch_No"_s).toString(),
                            List->value(row, u"Shdate"_s).toString(), TSelectedCheqeKind(m_list)) != MrOk)
            return std::nullopt;
        return dialog.GetCSC_Value();
    });
}

void TFCheqeDaryaftee::SearchClick()
{
    SearchChequeRows(*List, *Grid, *EdSearch, CbSearchField->currentIndex() == 0, NewSearch);
}

// ---- correction -------------------------------------------------------------------------------------

void TFCheqeDaryaftee::clearCorrection()
{
    // A negative id means that no cheque is loaded; EditClick and ConfirmCorrectionClick return at
    // once on it.
    CheqeID_ForUpdate = -1;
    for (QLineEdit* e : {EdNo, EdDate, EdJary, EdUserCode, EdPlace}) {
        e->clear();
        e->setEnabled(false);
    }
    LbName->clear();
    LbPrice->clear();
    BtEdit->setEnabled(false);
    BtConfirm->setEnabled(false);
    BtCancel->setEnabled(false);
}

// Copies the current list row into the page, for viewing when enabled is false and for editing
// when it is true; the edit button is usable only in the first state, confirm and cancel only in
// the second. Since the boxes are refilled on each call, typed text that was not saved is lost.
// Without a current row the page is cleared.
void TFCheqeDaryaftee::fillCorrection(bool enabled)
{
    const int row = Grid->currentIndex().row();
    if (row < 0 || row >= List->rowCount()) {
        clearCorrection();
        return;
    }
    CheqeID_ForUpdate = List->value(row, u"Ch_AutoId"_s).toDouble();
    LbName->setText(List->value(row, u"TName"_s).toString());
    LbPrice->setText(Currency::fromRaw(List->value(row, u"Ch_Price"_s).toLongLong()).toString(0, true));
    EdNo->setText(List->value(row, u"Ch_No"_s).toString());
    EdPlace->setText(List->value(row, u"Ch_Place"_s).toString());
    EdUserCode->setText(List->value(row, u"Ch_UserCode"_s).toString());
    EdDate->setText(List->value(row, u"Shdate"_s).toString());
    EdJary->setText(List->value(row, u"Ch_Jary"_s).toString());
    for (QLineEdit* e : {EdNo, EdDate, EdJary, EdUserCode, EdPlace})
        e->setEnabled(enabled);
    BtEdit->setEnabled(!enabled);
    BtConfirm->setEnabled(enabled);
    BtCancel->setEnabled(enabled);
}

void TFCheqeDaryaftee::ShowCorrection()
{
    if (m_list != 0)
        return;
    if (Pages->currentIndex() != 1) {
        // Reached directly rather than through a tab click, the page is switched here; blocking
        // the signal keeps currentChanged from calling this method a second time.
        const QSignalBlocker block(Pages);
        Pages->setCurrentIndex(1);
    }
    fillCorrection(false);
    if (BtEdit->isEnabled())
        BtEdit->setFocus();
}

// Returns whether findRow found the cheque; a negative row means it is not in the rows now loaded.
bool TFCheqeDaryaftee::LocateCheque(qint64 cheque)
{
    const int row = List->findRow(u"Ch_AutoId"_s, cheque);
    goToRow(row);
    return row >= 0;
}

void TFCheqeDaryaftee::EditClick()
{
    if (CheqeID_ForUpdate < 0)
        return;
    // The row is copied again before the boxes open, so editing starts from the list's values.
    fillCorrection(true);
    EdNo->setFocus();
}

void TFCheqeDaryaftee::ConfirmCorrectionClick()
{
    if (CheqeID_ForUpdate < 0)
        return;
    // Shows the reason and puts the cursor in the box at fault. The checks run one after another
    // and stop at the first failure, so the user sees one message at a time.
    auto refuse = [](const QString& text, QLineEdit* box) {
        ShowInfoMessage(text);
        box->setFocus();
    };
    if (EdNo->text().trimmed().isEmpty())
        return refuse(u"شماره چک را به درستي وارد کنيد"_s, EdNo);
    // This check has to stay ahead of the server call, where SolarStrToDate converts the same
    // text. The endorsement number is the one box that may be left empty.
    if (!IsValidSolarDate(EdDate->text()))
        return refuse(u"يک تاريخ منطقي وارد کنيد"_s, EdDate);
    if (EdPlace->text().trimmed().isEmpty())
        return refuse(u"نام بانک صادر کننده چک را وارد نماييد"_s, EdPlace);
    if (EdJary->text().trimmed().isEmpty())
        return refuse(u"جاري چک دريافتي را وارد نماييد"_s, EdJary);
    const auto outcome = CallServer(
        {kReceivedChequesForm,
         u"UPD_D_Cheqe;1"_s,
         {{u"Ch_AutoId"_s, CheqeID_ForUpdate},
          {u"N_Ch_No"_s, EdNo->text().trimmed()},
          {u"N_Ch_Date"_s, SolarStrToDate(EdDate->text())},
          {u"N_Ch_Jary"_s, EdJary->text().trimmed()},
          {u"N_Ch_Place"_s, EdPlace->text().trimmed()},
          {u"N_Ch_UserCode"_s, EdUserCode->text().trimmed()}}},
        Refusals<>{{{st::UpdChequeNotInHand, u"وضعيت چک تغيير کرده است و امکان اصلاح آن وجود ندارد"_s},
                    {st::UpdChequeBadValue, u"مشخصات چک را به درستي وارد کنيد"_s}},
                   u"خطا در اصلاح مشخصات چک (کد %1)"_s,
                   [](int code) { return code == st::ChequeDetailsUpdated; }});
    // On a refusal the page stays in editing state with the typed values, so the user can correct
    // them and confirm again. An outcome without text is passed over silently.
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    reopenAtCorrection();
    ShowInfoMessage(u"تغييرات مورد نظر به درستي اعمال شد."_s);
    fillCorrection(false);
}

void TFCheqeDaryaftee::reopenAtCorrection()
{
    // Copied before the list is reopened, so the lookup does not depend on what happens to the
    // page's state meanwhile.
    const double id = CheqeID_ForUpdate;
    openList();
    const int row = List->findRow(u"Ch_AutoId"_s, qint64(id));
    if (row >= 0)
        goToRow(row);
}

void TFCheqeDaryaftee::CancelCorrectionClick()
{
    // The list is read again even though nothing was saved, so the boxes return to what the
    // database holds now.
    reopenAtCorrection();
    fillCorrection(false);
}

// ---- keys -------------------------------------------------------------------------------------------

bool TFCheqeDaryaftee::formKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F2:
        SwitchList(0);
        return true;
    case Qt::Key_F3:
        if (event->modifiers() & Qt::ControlModifier) {
            if (Pages->currentIndex() == 0)
                ChooseParty();
            return true;
        }
        SwitchList(1);
        return true;
    case Qt::Key_F6:
        SearchClick();
        return true;
    }
    return false;
}

} // namespace treasury
