// The draft editor's correction: Create_View_Draft copies the shown draft into a temporary document, the
// invoice line entry edits its lines, the tax choice, additions, visitor and party change follow the entry
// form, and Correction_Draft writes it back in place under the same number.
#include "UEditDraft.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/GeneralUnit.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TmpInvoiceTaxes.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/CorrectionLinePicker.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/OuPicker.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormEntry.h"
#include "server/documents/DraftKinds.h"
#include "server/engine/ProcedureArgs.h"
#include "server/parties/PartyBalances.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;
namespace docs = server::documents;

namespace
{

// Resolves the active year's connection anew on each call. The direct SQL on TmpHFactor,
// TmpDFactor and TmpFOU in the methods below runs through it, so the header, line and addition
// reads see the same database.
engine::Connection& tempDb()
{
    return ActiveYearConnection().engineConnection();
}

// Picks the rights set that must contain FA_Edit before a correction starts. Requests and purchase
// proformas have their own sets; a sale proforma leaves the switch and takes the final return, as
// would a value outside the enum.
const AccessToAmaliat& editRightOf(docs::Type_EDrat kind)
{
    switch (kind) {
    case docs::TEB_RequireKharid:
        return CurrentAccess.F_FoOrder;
    case docs::TEB_PreKH:
        return CurrentAccess.F_Kh_PishFactor;
    case docs::TEB_PreFo:
        break;
    }
    return CurrentAccess.F_Fo_PishFactor;
}

// Shared by both refusal tables, because a draft can turn out to be converted either when the
// correction is opened or later, when it is saved.
QString convertedText()
{
    return u"برگه اي را که شما مي خواهيد آن را اصلاح کنيد به نوع ديگري تغيير حالت داده شده است \r\nمثلاً پيش فاکتور به فاکتور به فاکتور تبديل شده است و  ...\r\nشما نمي توانيد اين برگه را اصلاح نماييد"_s;
}

} // namespace

// Starts a correction. The local checks run first and return without changing anything; only then
// does the server make the copy, whose number becomes TmpNumber and switches the other editing
// methods on.
void TFEditDraft::dxButton3Click()
{
    // enterCorrectionMode disables this button, so a second call during a correction ends here.
    // Without this guard a new copy would replace TmpNumber and the edits in the first would lose
    // their owner.
    if (!dxButton3->isEnabled())
        return;
    if (FDM0 && !FDM0->ThisYearIsActive) {
        ShowInfoMessage(
            u"کاربر محترم ، براي سال مالي جاري سند اختتاميه صادر شده است\r\nشما قادر به اصلاح اطلاعات در اين سال مالي نمي باشيد"_s);
        return;
    }
    if (!editRightOf(Ed_Bill_Kind).contains(TypeAmaliat::FA_Edit)) {
        ShowInfoMessage(
            u"کاربر محترم ، شما اختيار انجام اين عمل را نداريد\r\nلطفاً براي بررسي اختيارات خود با مدير برنامه تماس بگيريد"_s);
        return;
    }
    const docs::EditDraftKind k = kind();
    // Only a positive answer is a temporary document; every other value is a refusal.
    const Refusals<NoFocus> refusals{
        {{docs::ViewDraftFailed, u"خطا در هنگام ايجاد نمايش فاکتور"_s},
         {docs::ViewDraftConverted, convertedText()},
         {docs::ViewDraftGoodsIssued, u"براي اين درخواست قبلا خروجي از انبار صادر شده است"_s},
         {docs::ViewDraftNoLines, u"فاکتور مورد نظر فاقد اطلاعات است"_s},
         {docs::ViewDraftMissing, u"شماره فاکتور اشتباه است و فاکتوري با اين شماره وجود ندارد"_s}},
        u"خطا در هنگام اصلاح فاکتور\r\n"_s + FixedErrorDetail(),
        [](int code) { return code > 0; }};
    // The draft is identified by its number together with the D_Kind and D_Type pair, not by the
    // number alone. The same three values are sent again when the correction is saved.
    const auto out = CallServer({QLatin1String(kFormName),
                                 u"Create_View_Draft;1"_s,
                                 {{u"NuDraft"_s, Edit1->text().trimmed()},
                                  {u"D_Kind"_s, QString::number(k.dKind)},
                                  {u"D_Type"_s, QString::number(k.dType)}}},
                                refusals);
    // A listed refusal or the fallback arrives as text, a failed call as an error. An outcome with
    // neither is passed over silently. In all three cases the shown draft is cleared and the
    // number box gets the focus, so the user starts from an empty form.
    if (!out.succeeded()) {
        if (!out.text.isEmpty())
            ShowInfoMessage(out.text);
        else if (out.failed())
            ShowInfoMessage(OperationErrorText(*out.error));
        ClearDraft();
        Edit1->setFocus();
        return;
    }
    // The hand cursor and bold type mark the party name as something to act on, and appear only
    // for users whose group may change it. ChangeParty tests the same flag again, so this styling
    // is not the guard.
    if (HasGroupWorkFlag(GroupWorkFlag::GW_CanChangeTarafFactor)) {
        Label12->setCursor(Qt::PointingHandCursor);
        QFont bold = Label12->font();
        bold.setBold(true);
        Label12->setFont(bold);
    }
    // Set for every correction, whatever the group flag says; ChangeParty needs both. Cancelling
    // the save page or a refused save sets it back to false.
    CanSelectGuy = true;
    // The refusal table lets only positive codes through, so TmpNumber is now non-zero and
    // correcting() turns true. This must come before ShowTempDraft, which selects its rows by this
    // number.
    TmpNumber = out.returnValue();
    Label4->setText(QString::number(TmpNumber));
    dxButton4->setText(u"ذخيره و چاپ"_s);
    // Runs while cxDesc is still read-only and before the note box takes the focus, because
    // ShowTempDraft fills those two fields only in that state. Calling it after
    // enterCorrectionMode would leave the copy's description unloaded.
    ShowTempDraft();
    Edit1Change();
    cxTextEdit1->setEnabled(true);
    cxTextEdit1->setFocus();
    enterCorrectionMode();
}

// Turns the read-only view into an editor: opens the line, tax, addition and text controls and
// locks whatever could lead to another document. It expects TmpNumber to be set, as the tax query
// reads the copy.
void TFEditDraft::enterCorrectionMode()
{
    dxButton2->setEnabled(true);
    ShowInfoMessage(
        u"هماکنون شما ميتوانيد محتويات فاکتور را تغيير دهيد\rفراموش نکنيد که بعد از اتمام، تغييرات را ذخيره نماييد وگرنه تغييرات لحاظ نميگردد"_s);
    // findData gives -1 for a default warehouse that is not in the list; std::max turns that into
    // 0, so the first entry is chosen instead of no entry.
    if (!CoOptions.Def_A_Code.isEmpty())
        cxLookupAnbar->setCurrentIndex(std::max(0, cxLookupAnbar->findData(CoOptions.Def_A_Code)));
    // With exactly two entries the second one is taken, even if the default code above had chosen
    // the first.
    if (cxLookupAnbar->count() == 2)
        cxLookupAnbar->setCurrentIndex(1);
    cxLookupAnbar->setEnabled(true);
    cxTextEdit2->setEnabled(true);
    for (QPushButton* b : cxHeader2)
        b->setEnabled(false);
    // Saving sends the text of this box as the number of the draft to overwrite, so it must not
    // change while a copy is open. The navigation buttons are disabled above for the same reason.
    Edit1->setReadOnly(true);
    for (QPushButton* b : VariantButtons)
        b->setEnabled(true);
    dxButton3->setEnabled(false);
    ChangeDate_Btn->hide();
    // Ticked exactly when the copy carries tax, whatever the company default.
    const qint64 tax = tempDb()
                           .scalar(u"SELECT Sum_Tax FROM TmpHFactor WHERE Id = :Id"_s, {{u"Id"_s, TmpNumber}})
                           .toLongLong();
    Chk_AutoCalcTax->setEnabled(true);
    // A null sum converts to 0 and leaves the box unticked; a sum of 1 is enough to tick it.
    Chk_AutoCalcTax->setChecked(tax > 0);
    B_E_AZAFE->setEnabled(true);
    B_E_KASR->setEnabled(true);
    SpeedButton5->setEnabled(true);
    // From here on ShowTempDraft leaves the description alone, so text typed by the user survives
    // the redraw after each line change until the save writes it to the copy.
    cxDesc->setReadOnly(false);
}

// Redraws the form from the temporary tables, not from values held in the widgets. Methods that
// change the copy call it afterwards, which also refreshes m_lines, the list EditLine takes its
// codes from.
void TFEditDraft::ShowTempDraft()
{
    engine::Connection& db = tempDb();
    const engine::ResultSet head = db.query(uR"sql(
        SELECT Sum_Price, Tot_Takhfif, Sum_Kahandeh, Sum_Afzayandeh, Sum_Tax, Tot_Price, Items, Tarikh_faktor,
            Note, TDesc
        FROM TmpHFactor WHERE Id = :Id)sql"_s,
                                            {{u"Id"_s, TmpNumber}});
    // Without a header row nothing is touched: totals, lines and additions stay as they were on
    // screen.
    if (head.isEmpty())
        return;
    const engine::Row& h = head.rows[0];
    showTotals(h, true);
    // Fields are read by their position in the SELECT, 7 being Tarikh_faktor, so a column added in
    // the middle shifts these indexes. A blank date keeps the previous m_date, which the line
    // entry and the save both use.
    if (!h[7].toString().trimmed().isEmpty()) {
        m_date = h[7].toString().trimmed();
        Label9->setText(m_date);
    }
    if (!cxTextEdit1->hasFocus())
        cxTextEdit1->setText(h[8].toString());
    if (cxDesc->isReadOnly())
        cxDesc->setPlainText(h[9].toString());
    // Column order is a contract: EditLine reads 1 as the warehouse and 2 as the item. The left
    // joins keep a line whose item, unit or warehouse record is absent, and ordering by RowID
    // keeps lines in place between redraws.
    m_lines = db.query(uR"sql(
        SELECT T.RowID, T.A_Code, T.K_Code, K.K_Name1, U.Name, T.K_Qty1, T.K_Qty2, T.Price, T.Takhfif,
            T.Sum_Price, COALESCE(T.K_Tax, 0), COALESCE(T.K_Duty, 0), T.K_Height, T.K_Width, T.K_Num, T.K_Weight,
            T.K_Desc, A.A_Name
        FROM TmpDFactor T LEFT JOIN KalaId K ON K.K_Code = T.K_Code LEFT JOIN Unit1 U ON U.U_Code1 = K.U_Code1
            LEFT JOIN AnbarId A ON A.A_Code = T.A_Code
        WHERE T.Id = :Id AND T.K_Kind = 'F' ORDER BY T.RowID)sql"_s,
                       {{u"Id"_s, TmpNumber}});
    showLines();
    OuList->clear();
    // An addition whose OU record is absent gets kind 0 through COALESCE. The loop below labels
    // kind 1 as an increase and everything else as a deduction, so such a row is listed as a
    // deduction.
    const engine::ResultSet ous = db.query(uR"sql(
        SELECT COALESCE(O.OU_Kind, 0), F.OU_SanadDesc, F.OU_Price FROM TmpFOU F
        LEFT JOIN OU O ON O.OU_Id = F.OU_Id WHERE F.H_Id = :Id ORDER BY F.RowID)sql"_s,
                                           {{u"Id"_s, TmpNumber}});
    for (const engine::Row& o : ous.rows)
        new QTreeWidgetItem(OuList, {o[0].toInt() == 1 ? u"اضافه"_s : u"کســر"_s, o[1].toString(),
                                     Currency::fromRaw(o[2].toLongLong()).formatGrouped()});
}

// Records that the copy differs from the saved draft and enables both save buttons. It stores
// nothing itself, so callers use it once a change has been made.
void TFEditDraft::markChanged()
{
    ChangeDetail = true;
    dxButton4->setEnabled(true);
    dxButton5->setEnabled(true);
}

// Gathers what the line entry needs from the current state of the form. The party account comes
// from Label27, which ApplyChosenParty rewrites, so lines entered after a party change use the new
// account. The row id is left unset; EditLine fills it in for an existing line.
CorrectionLineRequest TFEditDraft::lineRequest(const QString& aCode, const QString& kCode) const
{
    CorrectionLineRequest r;
    // Requests share the value 0 with sale proformas.
    r.kind = Ed_Bill_Kind == docs::TEB_PreKH ? 1 : 0; // a purchase proforma prices as a purchase
    r.tmpId = TmpNumber;
    r.aCode = aCode;
    r.kCode = kCode;
    r.partyAccount = Label27->text();
    r.partyCode = TarafCode;
    r.partyGroup = GroupId;
    r.invoiceDate = m_date;
    r.autoTax = Chk_AutoCalcTax->isChecked();
    r.owner = const_cast<TFEditDraft*>(this);
    return r;
}

// Reads the RowID from the first grid column. No current line gives 0, which EditLine and
// DeleteLine take as nothing to do.
qint64 TFEditDraft::currentRowId() const
{
    const QTreeWidgetItem* item = GvKala->currentItem();
    return item ? item->text(0).toLongLong() : 0;
}

// Resolves the typed text to an item code within the chosen warehouse, then lets the line entry
// write the row into the copy. An empty warehouse or search text is ignored without a message.
void TFEditDraft::AddLine()
{
    if (TmpNumber == 0)
        return;
    const QString aCode = cxLookupAnbar->currentData().toString();
    const QString typed = cxTextEdit2->text().trimmed();
    if (aCode.isEmpty() || typed.isEmpty())
        return;
    QString kCode;
    if (!LookUpKalaCode(aCode, typed, kCode)) {
        ShowInfoMessage(u"كالاي مورد نظر يافت نشد"_s);
        // The text stays and is selected, so the next keystroke replaces it.
        cxTextEdit2->selectAll();
        return;
    }
    // If the entry wrote nothing, the search text is kept and the copy is not marked as changed.
    if (EnterCorrectionLine(lineRequest(aCode, kCode)).written) {
        markChanged();
        ShowTempDraft();
        cxTextEdit2->clear();
    }
    GvKala->setFocus();
}

void TFEditDraft::EditLine()
{
    const qint64 rowId = currentRowId();
    if (TmpNumber == 0 || rowId == 0)
        return;
    // The grid position is used as an index into m_lines, so the grid has to show the same rows in
    // the same order. Sorting or filtering the grid alone would open the wrong item.
    const int row = GvKala->indexOfTopLevelItem(GvKala->currentItem());
    CorrectionLineRequest r = lineRequest(m_lines.rows[row][1].toString(), m_lines.rows[row][2].toString());
    r.rowId = rowId;
    if (!EnterCorrectionLine(r).written)
        return;
    markChanged();
    ShowTempDraft();
    // The redraw has refilled the grid, so the edited line is found again by its RowID rather than
    // through the earlier item or position.
    for (int i = 0; i < GvKala->topLevelItemCount(); ++i)
        if (GvKala->topLevelItem(i)->text(0).toLongLong() == rowId)
            GvKala->setCurrentItem(GvKala->topLevelItem(i));
}

void TFEditDraft::DeleteLine()
{
    const qint64 rowId = currentRowId();
    if (TmpNumber == 0 || rowId == 0)
        return;
    // Matching Id as well as RowID confines the delete to this copy. The last line may be removed
    // here too; CheckBeforeSave then refuses to save a document without goods.
    tempDb().exec(u"DELETE FROM TmpDFactor WHERE RowID = :R AND Id = :T"_s,
                  {{u"R"_s, rowId}, {u"T"_s, TmpNumber}});
    markChanged();
    ShowTempDraft();
}

// The tax and duty columns follow the tick even when no correction is open. Recomputing needs a
// copy with lines; on an empty copy the tick still takes effect through autoTax when the next line
// is entered.
void TFEditDraft::ApplyTaxChoice()
{
    GvKala->setColumnHidden(10, !Chk_AutoCalcTax->isChecked());
    GvKala->setColumnHidden(11, !Chk_AutoCalcTax->isChecked());
    if (TmpNumber == 0 || m_lines.isEmpty())
        return;
    RecomputeTmpTaxes(tempDb(), TmpNumber, Chk_AutoCalcTax->isChecked());
    markChanged();
    ShowTempDraft();
}

void TFEditDraft::OpenAdditions(bool additions)
{
    if (TmpNumber == 0)
        return;
    const docs::DraftKindInfo info = *docs::draftKind(kind().draftKind);
    const engine::ResultSet h =
        tempDb().query(u"SELECT Sum_Price, Sum_Afzayandeh, Sum_Kahandeh FROM TmpHFactor WHERE Id = :Id"_s,
                       {{u"Id"_s, TmpNumber}});
    if (h.isEmpty())
        return;
    OuPickRequest request;
    request.tmpFactorId = TmpNumber;
    const bool purchase = Ed_Bill_Kind == docs::TEB_PreKH;
    // A purchase proforma gives 100 for deductions and 101 for additions; the other kinds give 110
    // and 111.
    request.nJadval = (purchase ? 100 : 110) + (additions ? 1 : 0);
    request.documentAmount = Currency::fromRaw(h.rows[0][0].toLongLong());
    // Index 1 is Sum_Afzayandeh and index 2 Sum_Kahandeh in the query above, so the picker starts
    // from the total of the side being opened.
    request.chosenTotal = Currency::fromRaw(h.rows[0][additions ? 1 : 2].toLongLong());
    request.availableCaption = QString::fromUtf8(additions ? info.addCaption : info.subCaption);
    request.owner = this;
    if (!PickInvoiceAdditions(request).available)
        return;
    markChanged();
    ShowTempDraft();
}

void TFEditDraft::ChangeParty()
{
    // The group flag is the lasting right, CanSelectGuy the state of this correction. Either one
    // missing gives the same message.
    if (!HasGroupWorkFlag(GroupWorkFlag::GW_CanChangeTarafFactor) || !CanSelectGuy) {
        ShowInfoMessage(u"شما دسترسي براي تغيير طرف فاکتور نداريد."_s);
        return;
    }
    if (AskMessage(u"آيا ميخواهيد طرف مقابل فاكتور  را تغيير دهيد؟"_s, MsgWarning, MbYesNo) != MrYes)
        return;
    GroupId = 0;
    CounterPartyPickRequest request;
    request.TH_ViewKind = THVK_Guys;
    request.Demand_Code_On = PCode_Tarafe_Hesab;
    request.PartyKindFilter = PKF_All;
    request.owner = this;
    const CounterPartyPickAnswer answer = PickCounterParty(request);
    if (!answer.available || answer.modalResult != CPR_OK)
        return;
    ApplyChosenParty(answer.Selected_TH);
}

// Copies the chosen party into the labels, which serve as the data source for line entry and
// saving, Label27 above all. It returns false only when nothing was selected.
bool TFEditDraft::ApplyChosenParty(const TTarafHesabValue& th)
{
    switch (th.TH_SelectedKind) {
    case SK_NonSelected:
        ShowInfoMessage(u"لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"_s);
        return false;
    case SK_GuyCode: {
        Label27->setText(th.TH_Dem_AccCode);
        Label12->setText(th.TH_Name);
        Label11->setText(th.TH_Code);
        TarafCode = th.TH_Code;
        Label19->setText(th.TH_Tell);
        Label32->setText(th.TH_Credit);
        GroupId = th.TH_Group;
        Label14->setText(th.TH_Addr);
        // The party's balance is read as the entry form does; only a wrong code is told.
        const auto out =
            RunServerCall({QLatin1String(kFormName), u"usp_Guy_ReView;1"_s, {{u"Guy_Code"_s, th.TH_Code}}});
        // A failed or abandoned balance call is passed over, and even a wrong code only produces a
        // message: the party set above stays chosen.
        if (!out.failed() && !out.abandoned && out.returnValue() != server::parties::GuyTotalsRead)
            ShowInfoMessage(u"کد شخص يا شرکت مورد نظر صحيح نمي باشد"_s);
        break;
    }
    // A bare account has no person behind it, so the code, phone, address and credit are cleared.
    // Otherwise the previous party's details would stand beside the new account.
    case SK_AccCode:
        Label27->setText(th.TH_Dem_AccCode);
        Label12->setText(th.TH_Name);
        for (QLabel* l : {Label19, Label14, Label11, Label32})
            l->clear();
        TarafCode.clear();
        break;
    case Sk_Personnel:
        Label27->setText(th.TH_Dem_AccCode);
        Label12->setText(th.TH_Name);
        Label11->setText(th.TH_Code);
        TarafCode = th.TH_Code;
        Label19->setText(th.TH_Tell);
        Label14->setText(th.TH_Addr);
        break;
    case Sk_Sahamdaran:
        return true;
    }
    // Only another account is a change to save.
    if (!Label27->text().isEmpty() && Label27->text() != AccCode)
        markChanged();
    if (!cxLookupAnbar->currentData().toString().isEmpty())
        cxTextEdit2->setFocus();
    // Must follow the comparison above. Set earlier, AccCode would always equal Label27 and a new
    // party would never enable saving.
    AccCode = Label27->text();
    return true;
}

// Checks run in order and stop at the first failure, which is told to the user. Counts and sums
// come from the temporary tables, not from the grid.
bool TFEditDraft::CheckBeforeSave()
{
    const engine::ResultSet h = tempDb().query(
        uR"sql(SELECT (SELECT COUNT(*) FROM TmpDFactor WHERE Id = :Id AND K_Kind = 'F'), Sum_Price, Tot_Takhfif
        FROM TmpHFactor WHERE Id = :Id)sql"_s,
        {{u"Id"_s, TmpNumber}});
    if (h.isEmpty() || h.rows[0][0].toLongLong() == 0) {
        ShowInfoMessage(
            u"هيچ مقداري براي صدور وجود ندارد\r در صورت تمايل به حذف تمام اقلام فاکتور لطفا\" از کليد ابطال استفاده نماييد"_s);
        GvKala->setFocus();
        return false;
    }
    if (Label27->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"فاکتوري که براي اصلاح انتخاب کرديد طرف حساب نداره؟ مگه ميشه؟"_s);
        return false;
    }
    if (Edit1->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"لطفا\" شماره فاکتور را وارد نماييد"_s);
        return false;
    }
    // The discount must stay below the goods sum: 500 against 500 is refused, 499 passes, and 0
    // against 0 is refused too. The second page is then brought forward.
    if (h.rows[0][2].toLongLong() >= h.rows[0][1].toLongLong()) {
        ShowInfoMessage(u"مبلغ تخفيف نمي توان برابر يا بيشتر از مبلغ کالاها باشد"_s);
        Pages->setCurrentIndex(1);
        return false;
    }
    return true;
}

// Saves in three steps: the page collects customer and payment details, the header texts go into
// the copy, and Correction_Draft replaces the draft from it. Until the last step succeeds,
// TmpNumber stays set and the save can be repeated.
bool TFEditDraft::dxButton5Click(bool print)
{
    if (TmpNumber == 0 || !CheckBeforeSave())
        return false;
    const docs::EditDraftKind k = kind();
    TFShareForm form(&ActiveYearConnection(), this);
    Tb_PreFactor& page = form.selectPage<Tb_PreFactor>();
    form.setWindowTitle(u"ورود اطلاعات %1"_s.arg(QString::fromUtf8(k.kindName)));
    page.cxTextEdit1->setText(Label12->text());
    page.cxTextEdit4->setText(Label19->text());
    page.cxTextEdit2->setText(Label14->toolTip().isEmpty() ? Label14->text() : Label14->toolTip());
    // Any result but 1 counts as cancelling. The correction stays open with its copy, but the
    // party can no longer be changed.
    if (form.showModal() != 1) {
        CanSelectGuy = false;
        return false;
    }
    const QVariant none(QMetaType::fromType<QString>());
    // Date, note and description are not among the procedure's parameters for this copy, so they
    // have to be in TmpHFactor before the call. An invalid m_date is passed as null, and COALESCE
    // then keeps the stored date.
    tempDb().exec(uR"sql(UPDATE TmpHFactor SET Tarikh_faktor = COALESCE(:D, Tarikh_faktor), Note = :Note,
        TDesc = :TDesc WHERE Id = :Id)sql"_s,
                  {{u"D"_s, IsValidSolarDate(m_date) ? QVariant(m_date) : none},
                   {u"Note"_s, engine::args::textOrNull(cxTextEdit1->text())},
                   {u"TDesc"_s, engine::args::textOrNull(cxDesc->toPlainText())},
                   {u"Id"_s, TmpNumber}});
    const QString expiry = page.PreFactor_Date->dateText();
    // TmpId names the copy, while NuDraft, D_Kind and D_Type name the draft it replaces. Invalid
    // expiry dates go as null, and the visitor is sent only while its panel is shown on this form.
    const engine::Params p{
        {u"TmpId"_s, TmpNumber},
        {u"NuDraft"_s, Edit1->text().trimmed()},
        {u"D_Kind"_s, QString::number(k.dKind)},
        {u"D_Type"_s, QString::number(k.dType)},
        {u"D_TarafAccCode"_s, Label27->text().trimmed()},
        {u"Customer_Title"_s, engine::args::textOrNull(page.cxTextEdit1->text())},
        {u"Customer_Addr"_s, engine::args::textOrNull(page.cxTextEdit2->text())},
        {u"Customer_Tel"_s, engine::args::textOrNull(page.cxTextEdit4->text())},
        {u"PlaceOfKalaDelivery"_s, none},
        {u"Exp_PreFactor_Date"_s, IsValidSolarDate(expiry) ? QVariant(expiry) : none},
        {u"KindOfBalance"_s, docs::kindOfBalanceText(page.paymentChoice() == 0, page.cxSpinEdit1->value())},
        {u"GarantySharayet"_s, engine::args::textOrNull(page.cxTextEdit3->text())},
        {u"DescRiption"_s, engine::args::textOrNull(page.cxDesc->toPlainText())},
        {u"V_Code"_s,
         TB_Personnel->isVisibleTo(this) ? engine::args::textOrNull(cxLoockUpVisitor->currentData().toString()) : none},
        {u"PCode_MarketMan"_s, none},
        {u"PCode_Messenger"_s, none},
        {u"Exporter"_s, u"APP"_s},
        {u"CustomerSign"_s, none}};
    // Only -1 is success; any other value is a refusal (an unlisted one shown as the failure).
    const QString detail = u"\r\n"_s + FixedErrorDetail();
    const Refusals<NoFocus> refusals{
        {{docs::CorrectDraftFailed, u"خطا در هنگام اصلاح فاکتور"_s + detail},
         {docs::CorrectDraftNoParty, u"خطا در ثبت فاکتور اصلاح شده"_s + detail},
         {docs::CorrectDraftMissing, u"خطا در حذف فاکتور مورد نظر جهت اصلاح"_s + detail},
         {docs::CorrectDraftConverted, convertedText()},
         {docs::CorrectDraftGoodsIssued,
          u"براي اين درخواست قبلا خروجي انبار صادر شده است\r\nشما نمي توانيد اين درخواست خريد را اصلاح نماييد"_s},
         {docs::CorrectDraftBadLine, u"کالايي در فاکتور وجود دارد که مقدار يا مبلغ آن مشخص نشده است"_s}},
        u"خطا در هنگام اصلاح فاکتور"_s + detail,
        [](int code) { return code == docs::DraftCorrected; }};
    const auto out = CallServer({QLatin1String(kFormName), u"Correction_Draft;1"_s, p}, refusals);
    if (!out.succeeded()) {
        // The temporary document stays; the party can no longer change in this correction.
        if (!out.text.isEmpty())
            ShowInfoMessage(out.text);
        else if (out.failed())
            ShowInfoMessage(OperationErrorText(*out.error));
        CanSelectGuy = false;
        Edit1->setFocus();
        return false;
    }
    // The procedure consumed the temporary document and recorded the change.
    ShowInfoMessage(u"فاکتور مورد نظر اصلاح شد"_s);
    // Cleared before printing and closing, so that correcting() is false and no unsaved change is
    // flagged when PrintDraft and close() run.
    TmpNumber = 0;
    Label4->clear();
    ChangeDetail = false;
    if (print)
        PrintDraft();
    close();
    return true;
}
