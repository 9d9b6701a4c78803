/*
 * Looks up an issued bill by its number, shows it on the form and routes the form's keys and
 * clicks. The tables and columns come from the description of the current kind, so the same
 * queries serve different kinds of bill. The found header row is kept in m_header, and the display
 * methods read it through headerValue(); some also read labels that an earlier step filled, so
 * their order in ShowIssuedBill() matters. A non-empty Label4 marks an open correction held in a
 * temporary bill: loading another number asks before dropping it, and closing the form deletes it.
 * Keys come in through eventFilter() or keyPressEvent() and are mostly settled in handleKey(),
 * which presses the same buttons the user would.
 */
#include "UEditBill.h"

#include "base/SolarDate.h"
#include "core/data/GeneralUnit.h"
#include "core/data/TaxReporting.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ListRows.h"
#include "server/engine/Connection.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using documents::EditBillCommand;
using documents::EditBillGroup;
using documents::GroupRule;

namespace
{

QString moneyText(const QVariant& raw)
{
    // The value is a raw Currency integer, in which 10000 stands for one rial. A null converts to
    // 0 and is shown as a zero amount.
    return Currency::fromRaw(raw.toLongLong()).formatGrouped();
}

void applyRule(QWidget* group, GroupRule rule)
{
    // Unchanged leaves the group as an earlier call or the layout set it; of the other rules,
    // Shown shows it and the rest hide it.
    if (rule != GroupRule::Unchanged)
        group->setVisible(rule == GroupRule::Shown);
}

} // namespace

TFEditBill::TFEditBill(QWidget* parent) : QWidget(parent)
{
    setObjectName(QLatin1String(kFormName));
    // Closing the form also deletes it, so a pointer to it must not be kept past close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"اصلاح فاکتور"_s);
    AppName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    buildLayout();
    FEditBill = this;
    // Puts the form into the locked state that follows a change of number, as no bill is loaded
    // yet.
    Edit1Change();
}

TFEditBill::~TFEditBill()
{
    // The comparison protects a newer form: if another instance has taken over FEditBill,
    // destroying this one must not clear it.
    if (FEditBill == this)
        FEditBill = nullptr;
}

engine::Connection& TFEditBill::year() const
{
    return ActiveYearConnection().engineConnection();
}

QString TFEditBill::edBillKindName() const
{
    return QLatin1String(kind().name);
}

void TFEditBill::setEdBillKindName(const QString& name)
{
    Type_EBill k;
    // A name that matches no kind leaves the current kind as it was, without a message.
    if (documents::editBillKindOfName(name, k))
        Ed_Bill_Kind = k;
}

QString TFEditBill::partyCaption() const
{
    return Label13->text();
}

void TFEditBill::setPartyCaption(const QString& caption)
{
    Label13->setText(caption);
}

QString TFEditBill::numberText() const
{
    return Edit1->text();
}

void TFEditBill::setNumberText(const QString& text)
{
    Edit1->setText(text);
}

QString TFEditBill::BadNumberText()
{
    return u"فاکتور نمي تونسته باشه با شماره کوچکتر از صفر ذخيره بشه. لطفا شماره ديگه اي وارد کنيد"_s;
}

QString TFEditBill::NotAWholeNumberText()
{
    return u"در ورود داده دقت نمایید"_s;
}

QString TFEditBill::NotOnFileText(const QString& kindText)
{
    return kindText + u" با اين شماره ثبت نگرديده است. لطفا\" شماره ديگري وارد نماييد"_s;
}

QString TFEditBill::UnsavedCorrectionQuestion()
{
    return u"اصلاحات انجام گرفته بر روي فاکتور قبلي ذخيره نشده است\r\rآيا مايل هستيد اصلاحات فاکتور قبلي "
           u"ناديده "
           "گرفته شوند؟"_s;
}

QString TFEditBill::ClosingQuestion()
{
    return u"اصلاحات شما ذخيره نشده است. آيا مايل به ذخيره اطلاعات اصلاح شده هستيد ؟"_s;
}

bool TFEditBill::SaveEnabled() const
{
    // The save button's enabled state doubles as the sign of unsaved changes; dxButton1Click()
    // relies on it to decide whether to ask.
    return dxButton5->isEnabled();
}

double TFEditBill::discountPercent() const
{
    return RzSpinEdit1->value();
}

QVariant TFEditBill::headerValue(const QString& column) const
{
    // A column the kind's table lacks, or a header that is not loaded, gives a null variant.
    // Callers convert it directly and get an empty text or 0, which is why they do not test for
    // it.
    const int c = m_header.columnIndex(column);
    return c < 0 || m_header.isEmpty() ? QVariant() : m_header.rows[0][c];
}

QString TFEditBill::headingOf(bool debtors) const
{
    // One of two fixed statements: the heading column is the kind's.
    const QString sql = debtors ? uR"sql(SELECT Acc_Bedeh FROM AutoCode WHERE R_ID = 1)sql"_s
                                : uR"sql(SELECT Acc_Bestan FROM AutoCode WHERE R_ID = 1)sql"_s;
    return year().scalar(sql).toString().trimmed();
}

// Locks the form whenever the number no longer matches what is shown. The command buttons and
// entry fields stay off until a bill is loaded.
void TFEditBill::Edit1Change()
{
    ChangeDetail = false;
    for (QPushButton* b : {dxButton4, dxButton2, dxButton3, dxButton5})
        b->setEnabled(false);
    ChangeDate_Btn->setVisible(false);
    SetLineEntryEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{
             cxHazinehHaml, RG_HazHaml,    CxTAkhfif,    RzSpinEdit1,     Chk_AutoCalcTax,  CX_Ranande,
             CX_Anbar,      B_E_AZAFE,     B_E_KASR,     cxTextEdit1,     cxLookupDrivery,  SpeedButton4,
             SpeedButton5,  RzToolButton1, LookupMH,     AccNameButton,   cxLoockUpVisitor, cxCheckBox1,
             Co_MarketMan,  RzSpinEdit2,   SpeedButton6, Cx_PorsantPrice, Cx_MarketManDesc})
        w->setEnabled(false);
    // These boxes are made read-only rather than disabled, so their text can still be selected and
    // copied.
    for (QLineEdit* e : {cxDesc, cx_RefDate, cx_RefNote, cx_RefNu, Cx_taxRef, cx_MTasvie})
        e->setReadOnly(true);
    // The edit states and the three tool buttons are reset together, so that none of them carries
    // over to the next number.
    m_noteEditing = m_descEditing = m_refEditing = false;
    for (QToolButton* b : {SpeedButton4, SpeedButton5, RzToolButton1})
        b->setChecked(false);
}

// Checks the typed number and hands it to loadNumber(). Keys other than the two Enter keys, a
// read-only box and an empty text end without a message.
void TFEditBill::Edit1KeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    // While the number box is read-only, Enter must not load another bill.
    if (Edit1->isReadOnly())
        return;
    PageTabs->setCurrentWidget(Tb_Kala);
    const QString text = Edit1->text().trimmed();
    if (text.isEmpty())
        return;
    bool whole = false;
    // The flag also turns false for digits too large for 64 bits, so such a number gets the same
    // message as "12-3".
    const qint64 number = text.toLongLong(&whole);
    // A text that is not a whole number ("12-3") is refused here rather than failing in a conversion.
    if (!whole) {
        ShowInfoMessage(NotAWholeNumberText());
        return;
    }
    // 0 and -5 are refused for each kind. -1 is let through for TEB_KH alone, where it is a number
    // a bill can have; setShowingButtons() then restricts what can be done with it.
    if (number <= 0 && !(Ed_Bill_Kind == TEB_KH && number == -1)) {
        ShowInfoMessage(BadNumberText());
        return;
    }
    loadNumber(number);
}

bool TFEditBill::loadNumber(qint64 number)
{
    const documents::EditBillKind& k = kind();
    NuVajhFactoe = 0;
    // The kind's table and column names are joined into the statement because names cannot be
    // bound as parameters; the number itself is bound.
    m_header = year().query(uR"sql(SELECT * FROM )sql"_s + QLatin1String(k.headerTable) +
                                uR"sql( WHERE )sql"_s + QLatin1String(k.numberColumn) + uR"sql( = :Nu)sql"_s,
                            {{u"Nu"_s, number}});
    N1->setVisible(Ed_Bill_Kind == TEB_KH);
    if (m_header.isEmpty()) {
        // The form is emptied and the number selected, so the user can type another one straight
        // away.
        ShowInfoMessage(NotOnFileText(QString::fromUtf8(k.kindText)));
        ClearBillDisplay();
        Edit1->setFocus();
        Edit1->selectAll();
        return false;
    }
    if (!Label4->text().isEmpty()) {
        // An answer other than Yes keeps the correction and returns false, with the focus back on
        // the lines.
        if (AskMessage(UnsavedCorrectionQuestion(), 0, MbYesNo) != MrYes) {
            GvKala->setFocus();
            dxButton2->setEnabled(true);
            dxButton3->setEnabled(true);
            dxButton4->setEnabled(true);
            dxButton5->setEnabled(false);
            return false;
        }
        deleteOpenCorrection();
        ClearBillDisplay();
    }
    // FID is set after the clearing above, which resets it to 0, and before ShowIssuedBill(),
    // which tests it for -1 when it switches the buttons.
    FID = number;
    ShowIssuedBill();
    // Has to follow ShowIssuedBill(), which switches these two buttons on. In a year that is not
    // the active one the bill can be viewed, but the two stay off.
    if (FDM0 && !FDM0->ThisYearIsActive) {
        dxButton2->setEnabled(false);
        dxButton3->setEnabled(false);
    }
    return true;
}

void TFEditBill::deleteOpenCorrection()
{
    // The temporary id is taken from the label's text. An empty or non-numeric text gives 0, and
    // then no row is deleted.
    const qint64 id = Label4->text().toLongLong();
    if (id != 0)
        year().exec(uR"sql(DELETE FROM TmpHFactor WHERE Id = :Id)sql"_s, {{u"Id"_s, id}});
    Label4->clear();
    // TmpNumber is reset with the label because handleKey() and eventFilter() use it to tell
    // whether a correction is open.
    TmpNumber = 0;
}

void TFEditBill::ClearBillDisplay()
{
    for (QLabel* l : {Label9, Label23, Label25, Label16, Label11, Label12, Label27, Label19, Label14, Label32,
                      cxSumPrice, cxTotTakhfif, cxTotPrice, CxTAkhfif, Acc_Code, AccName, Cx_Tax, LNumPrint})
        l->clear();
    for (QLineEdit* e : {B_E_AZAFE, B_E_KASR, cxHazinehHaml, cx_RefNu, cx_RefDate, cx_RefNote, Cx_taxRef,
                         cx_MTasvie, CX_Ranande, CX_Anbar, cxTextEdit1, cxDesc, Cx_NuKhoroji})
        e->clear();
    // Index -1 leaves these two boxes with no choice, whereas the Co_MarketMan box goes back to
    // its first entry.
    LookupMH->setCurrentIndex(-1);
    cxLookupDrivery->setCurrentIndex(-1);
    cxLoockUpVisitor->clear();
    Co_MarketMan->setCurrentIndex(0);
    Cx_PorsantPrice->clear();
    Cx_MarketManDesc->clear();
    RzSpinEdit2->setValue(0);
    for (gridkit::ListRows* rows : {m_lines, m_awards, m_commissions, m_ous})
        rows->clear();
    // The header row and the ids taken from it are dropped together, so a later read finds nulls
    // and zeros rather than the previous bill's values.
    m_header = {};
    FID = FactorID = 0;
    AccCode.clear();
    TarafCode.clear();
    GroupId = RegionId = 0;
    SelectedFactorLinkID = 0;
    Id_Ghabz = 0;
    for (QPushButton* b : {dxButton4, dxButton2, dxButton3, dxButton5})
        b->setEnabled(false);
}

void TFEditBill::ShowIssuedBill()
{
    // The order counts: ShowBillHeader() fills the receipt number in Label25, which
    // LoadIssuedBillIds() reads to find the receipt's id.
    ShowBillParty();
    ShowTaxLink();
    ShowBillHeader();
    LoadIssuedBillIds();
    GvKala->setFocus();
    ChangeDate_Btn->setVisible(true);
    setShowingButtons(true);
    // Label12 holds the party's name. If ShowBillParty() found none, the three tool buttons stay
    // off.
    const bool named = !Label12->text().isEmpty();
    for (QToolButton* b : {SpeedButton4, SpeedButton5, RzToolButton1})
        b->setEnabled(named);
}

void TFEditBill::setShowingButtons(bool loaded)
{
    // The bill numbered -1 can be shown and printed, but the buttons behind the Edit and Cancel
    // commands stay off for it.
    const bool purchaseMinusOne = FID == -1;
    dxButton4->setEnabled(loaded);
    dxButton2->setEnabled(loaded && !purchaseMinusOne);
    dxButton3->setEnabled(loaded && !purchaseMinusOne);
    dxButton5->setEnabled(false);
}

// Tries the bill's account in four places and stops at the first match: the Guys accounts, the
// personnel accounts, the Sahamdaran accounts and finally the account list itself. The order
// decides which name is shown when an account is linked in more than one of them.
void TFEditBill::ShowBillParty()
{
    GroupId = 0;
    // The labels are emptied first because the later sources fill fewer of them; a person, for
    // instance, sets no credit in Label32.
    for (QLabel* l : {Label11, Label12, Label19, Label14, Label32})
        l->clear();
    TarafCode.clear();
    const documents::EditBillKind& k = kind();
    AccCode = headerValue(QLatin1String(k.partyColumn)).toString().trimmed();
    Label27->setText(AccCode);
    PCode_Tarafe_Hesab = headingOf(k.partyIsDebtor);
    engine::Connection& db = year();
    const engine::Params acc{{u"Acc"_s, AccCode}};

    const auto guy = db.query(uR"sql(
        SELECT G.Guy_Code, G.G_Name, G.Tel, G.Addr, G.G_Credit, G.G_Group, G.G_Region, G.mobile, G.Print_Title
        FROM Guys_Acc A JOIN Guys G ON G.Guy_Code = A.G_Code WHERE A.Acc_Code = :Acc)sql"_s,
                              acc);
    if (!guy.isEmpty()) {
        const engine::Row& g = guy.rows[0];
        TarafCode = g[0].toString().trimmed();
        Label11->setText(TarafCode);
        const QString partyName = g[1].toString(), partyTel = g[2].toString(), partyAddr = g[3].toString();
        QString name = partyName, tel = partyTel, addr = partyAddr;
        // A sale shows the buyer as typed on the invoice where it was.
        if (Ed_Bill_Kind == TEB_FO) {
            // A field typed on the invoice wins unless it is blank or just spaces. Each field is
            // judged alone, so a typed name can stand beside the telephone number from the party's
            // file.
            const auto typed = [&](const char* column, const QString& fallback) {
                const QString t = headerValue(QLatin1String(column)).toString();
                return t.trimmed().isEmpty() ? fallback : t;
            };
            name = typed("Fo_T_Name", partyName);
            tel = typed("Fo_T_Tel1", partyTel);
            addr = typed("Fo_T_Addr", partyAddr);
        }
        Label12->setText(name);
        Label19->setText(tel);
        // The address is cut to its first 70 characters for this label; the two sources below show
        // theirs in full.
        Label14->setText(addr.left(70));
        Label32->setText(moneyText(g[4]));
        GroupId = g[5].toInt();
        RegionId = g[6].toInt();
        GuyMobile = g[7].toString();
        // A blank print title falls back to the name in the party's file, not to the one typed on
        // the invoice.
        GuyPrintTitle = g[8].toString().trimmed().isEmpty() ? partyName : g[8].toString();
        return;
    }
    const auto person = db.query(uR"sql(
        SELECT P.P_Code, P.P_Name, P.P_Tel, P.P_Add FROM Personnel_Acc A
        JOIN Personnel P ON P.P_Code = A.Personnel_Code WHERE A.Acc_Code = :Acc)sql"_s,
                                 acc);
    if (!person.isEmpty()) {
        TarafCode = person.rows[0][0].toString().trimmed();
        Label12->setText(person.rows[0][1].toString());
        Label19->setText(person.rows[0][2].toString());
        Label14->setText(person.rows[0][3].toString());
        return;
    }
    const auto holder = db.query(uR"sql(
        SELECT S.Sh_Code, S.Sh_Name, S.SH_TEL, S.SH_ADD FROM Sahamdaran_Acc A
        JOIN SahamDaran S ON S.Sh_Code = A.Sh_Code WHERE A.Acc_Code = :Acc)sql"_s,
                                 acc);
    if (!holder.isEmpty()) {
        TarafCode = holder.rows[0][0].toString().trimmed();
        Label12->setText(holder.rows[0][1].toString());
        Label19->setText(holder.rows[0][2].toString());
        Label14->setText(holder.rows[0][3].toString());
        return;
    }
    // Last resort: the account has no person behind it, so its own name and its L_Bedeh amount are
    // shown and TarafCode stays empty.
    const auto account =
        db.query(uR"sql(SELECT Acc_Name, L_Bedeh FROM Accounting_Code WHERE Acc_Code = :Acc)sql"_s, acc);
    if (!account.isEmpty()) {
        Label12->setText(account.rows[0][0].toString().trimmed());
        Label32->setText(moneyText(account.rows[0][1]));
    }
}

void TFEditBill::showTotals()
{
    const qint64 sum = headerValue(u"SumPrice"_s).toLongLong();
    const qint64 lineDiscounts = headerValue(u"SumTakhfif"_s).toLongLong();
    const qint64 overall = headerValue(u"UnTakhfif"_s).toLongLong();
    const qint64 deductions = headerValue(u"Tot_Ka"_s).toLongLong();
    const qint64 additions = headerValue(u"Tot_Af"_s).toLongLong();
    const qint64 tax = headerValue(u"Sum_Tax"_s).toLongLong();
    cxSumPrice->setText(moneyText(sum));
    cxTotTakhfif->setText(moneyText(lineDiscounts + overall));
    // With a gross of 1000, line discounts of 100, an overall discount of 90, deductions of 20,
    // additions of 50 and tax of 81, the total is 1000 - 190 - 20 + 50 + 81 = 921. The percentage
    // below is taken on the gross after line discounts: 90 * 100 / 900 = 10.
    cxTotPrice->setText(moneyText(sum - (lineDiscounts + overall) - deductions + additions + tax));
    CxTAkhfif->setText(moneyText(overall));
    // Not computed when the line discounts take the whole gross: the box keeps its value.
    if (sum - lineDiscounts != 0)
        RzSpinEdit1->setValue(double(overall) * 100.0 / double(sum - lineDiscounts));
    Cx_Tax->setText(moneyText(tax));
    B_E_AZAFE->setText(Currency::fromRaw(additions).formatGrouped());
    B_E_KASR->setText(Currency::fromRaw(deductions).formatGrouped());
}

void TFEditBill::ShowBillHeader()
{
    const documents::EditBillKind& k = kind();
    engine::Connection& db = year();
    showTotals();
    cxTextEdit1->setText(headerValue(u"Note"_s).toString());
    const QVariant voucher = headerValue(u"S_A_Num"_s);
    // A bill without a voucher link shows a blank and saves the query. Otherwise the header's
    // internal key is turned into the voucher's M_Num.
    Label23->setText(voucher.isNull() ? QString()
                                      : db.scalar(uR"sql(SELECT M_Num FROM HeadS WHERE A_Num = :A)sql"_s,
                                                  {{u"A"_s, voucher}})
                                            .toString());
    const QString centre = headerValue(u"ExC_Code"_s).toString().trimmed();
    // findData() returns -1 for a code that is not in the list, which leaves the box with no
    // choice.
    LookupMH->setCurrentIndex(LookupMH->findData(centre));
    // Must be set before openDetailLists(), which selects its rows by this link, and before
    // ReadLinkNumber() further down.
    SelectedFactorLinkID = headerValue(u"IdLinkNumber"_s).toDouble();
    NuVajhFactoe = headerValue(u"Nu_Money"_s).toLongLong();
    openDetailLists();

    const QVariant note = headerValue(QLatin1String(k.noteColumn));
    // Filled ahead of the keepers' query below, which takes the receipt number from this label.
    Label25->setText(note.isNull() ? QString() : note.toString());
    const QString date = headerValue(QLatin1String(k.dateColumn)).toString().trimmed();
    Label9->setText(date.isEmpty() ? u"1300/00/00"_s : date);
    cxDesc->setText(headerValue(QLatin1String(k.descColumn)).toString());
    LNumPrint->setText(u"تعداد چاپ : "_s +
                       QString::number(headerValue(QLatin1String(k.printColumn)).toInt()));
    // A kind without freight costs has a null column name here, and the test keeps it from being
    // turned into a string. The cost fields are then left alone.
    if (k.costColumn) {
        cxHazinehHaml->setText(moneyText(headerValue(QLatin1String(k.costColumn))));
        const QString costAccount = headerValue(QLatin1String(k.costAccountColumn)).toString().trimmed();
        Acc_Code->setText(costAccount);
        AccName->setText(costAccount.isEmpty() ? QString() : GetAccName(costAccount));
        // The stored value is reduced to two choices: 0 selects the first entry, anything else the
        // second.
        RG_HazHaml->setCurrentIndex(headerValue(u"Divided_Kind_Haz_Haml"_s).toInt() != 0 ? 1 : 0);
    }
    if (Ed_Bill_Kind == TEB_FO)
        cx_MTasvie->setText(headerValue(u"Usance"_s).toString());
    // Sender and receiver come from the warehouse receipt, so they are looked up only if the bill
    // carries a receipt number.
    if (!Label25->text().isEmpty()) {
        const auto keepers = db.query(uR"sql(
            SELECT SenderName, ReceiverName, ShiperId FROM H_Ghabz WHERE NuGhabz = :N)sql"_s,
                                      {{u"N"_s, Label25->text().toLongLong()}});
        if (!keepers.isEmpty()) {
            CX_Ranande->setText(keepers.rows[0][0].toString());
            CX_Anbar->setText(keepers.rows[0][1].toString());
            if (Ed_Bill_Kind == TEB_FO)
                cxLookupDrivery->setCurrentIndex(
                    cxLookupDrivery->findData(headerValue(u"ShiperId"_s).toInt()));
        }
    }
    // The link is held as a double and cut to an integer for this call. Its reference number,
    // date, note and tax reference fill the four boxes below.
    const LinkNumberRef ref = ReadLinkNumber(qint64(SelectedFactorLinkID));
    cx_RefNu->setText(ref.refNu);
    cx_RefDate->setText(ref.refShDate);
    cx_RefNote->setText(ref.refNote);
    Cx_taxRef->setText(ref.taxRef);
    const bool sale = Ed_Bill_Kind == TEB_FO;
    Cx_NuKhoroji->setVisible(sale);
    Label38->setVisible(sale);
    // Where several exit lines belong to the sale, the one with the lowest AeD_ID supplies the
    // number; other kinds get an empty, hidden box.
    Cx_NuKhoroji->setText(
        sale ? db.scalar(
                     uR"sql(SELECT AeD_HID FROM AnbarExit_D WHERE ID_FO = :Id ORDER BY AeD_ID LIMIT 1)sql"_s,
                     {{u"Id"_s, headerValue(u"Id_FO"_s)}})
                   .toString()
             : QString());
}

void TFEditBill::openDetailLists()
{
    engine::Connection& db = year();
    const engine::Params link{{u"L"_s, SelectedFactorLinkID}};
    // Commissions are read for these two kinds; for the others the list is emptied, so that no
    // rows of an earlier bill remain. The left join keeps a commission whose visitor is no longer
    // on file, with an empty name.
    if (Ed_Bill_Kind == TEB_FO || Ed_Bill_Kind == TEB_BFO)
        m_commissions->setRows(db.query(uR"sql(
            SELECT W.V_Code AS K_VCode, W.K_Price, V.V_Name, W.ShapeOfSabt FROM FKarmozd W
            LEFT JOIN Visitor V ON V.V_Code = W.V_Code WHERE W.F_LinkID = :L ORDER BY W.RowID)sql"_s,
                                        link));
    else
        m_commissions->clear();
    // OU_Kind 1 is labelled as an addition and any other value as a deduction. Rows whose OU entry
    // is missing drop out through the inner join.
    m_ous->setRows(db.query(uR"sql(
        SELECT F.OU_Id, O.OU_Def_Desc, F.OU_Price,
               CASE WHEN F.OU_Kind = 1 THEN 'اضافه' ELSE 'کســر' END AS Kind
        FROM D_OU_F F JOIN OU O ON O.OU_Id = F.OU_Id WHERE F.F_LinkID = :L ORDER BY F.RowID)sql"_s,
                            link));
}

// Reads the bill's lines, works out two columns for each and splits them between the goods and the
// award grids; then it finds the receipt's id.
void TFEditBill::LoadIssuedBillIds()
{
    const documents::EditBillKind& k = kind();
    // The lines hang on the bill's internal id, not on the number the user typed.
    FactorID = headerValue(QLatin1String(k.idColumn)).toLongLong();
    // Item and award lines in one statement, split here; the column names are the kind's.
    const QString sql = uR"sql(
        SELECT D.RowID AS K_KalaRowId, D.A_Code, D.K_Code, D.K_Qty1, D.K_Qty2, D.)sql"_s +
                        QLatin1String(k.priceColumn) + uR"sql( AS Price, D.Price_Takhfif AS Takhfif,
               D.Ctrl_Flag AS CtrMojodi, D.Tax AS K_Tax, D.Duty AS K_Duty, D.Hazineh, D.K_Kind, )sql"_s +
                        (Ed_Bill_Kind == TEB_FO ? u"D.K_Profit"_s : u"0"_s) + uR"sql( AS K_Profit,
               K.K_Name1, U.Name, A.A_Name, N.K_Desc, D.K_Height, D.K_Width, D.K_Num, K.K_Thickness
        FROM )sql"_s + QLatin1String(k.lineTable) +
                        uR"sql( D
        JOIN KalaId K ON K.K_Code = D.K_Code
        LEFT JOIN Unit1 U ON U.U_Code1 = K.U_Code1
        LEFT JOIN AnbarId A ON A.A_Code = D.A_Code
        LEFT JOIN )sql"_s +
                        QLatin1String(k.noteLineTable) + uR"sql( N ON N.RowID = D.RowID
        WHERE D.)sql"_s +
                        QLatin1String(k.idColumn) + uR"sql( = :Id ORDER BY D.RowID)sql"_s;
    engine::ResultSet all = year().query(sql, {{u"Id"_s, FactorID}});
    // These two columns are not in the query. The loop appends their values to each row, so it has
    // to do so in this same order: the sum first, then the discount percentage.
    all.columns << u"Sum_Price"_s << u"DTakhfif"_s;
    // Both sets get the full column list, so the column positions looked up below hold for either
    // one.
    engine::ResultSet goods{all.columns, {}}, awards{all.columns, {}};
    const int qtyC = all.columnIndex(u"K_Qty1"_s), priceC = all.columnIndex(u"Price"_s),
              discC = all.columnIndex(u"Takhfif"_s), taxC = all.columnIndex(u"K_Tax"_s),
              dutyC = all.columnIndex(u"K_Duty"_s), kindC = all.columnIndex(u"K_Kind"_s);
    // The row is taken by copy, as two values are appended to it before it goes into its list.
    for (engine::Row row : all.rows) {
        // Example in raw units: quantity 3 at price 33333 gives 99999, which is 9.9999 rials and
        // is truncated to 9, or 90000 raw. A discount of 10000 without tax or duty leaves a line
        // sum of 80000.
        const double qty = row[qtyC].toDouble();
        const qint64 price = row[priceC].toLongLong(), discount = row[discC].toLongLong();
        // Quantity times price truncated to whole rials, less the discount, plus tax and duty.
        const qint64 gross = qint64(std::trunc(qty * double(price) / 10000.0)) * 10000;
        row << QVariant(gross - discount + row[taxC].toLongLong() + row[dutyC].toLongLong());
        row << QVariant(documents::lineDiscountPercent(price, qty, discount));
        const QString lineKind = row[kindC].toString().trimmed();
        // Only a sale keeps award lines apart; every other kind shows all its lines.
        (Ed_Bill_Kind == TEB_FO && lineKind != u"F"_s ? awards : goods).rows.push_back(row);
    }
    m_lines->setRows(goods);
    m_awards->setRows(awards);
    // No receipt number gives id 0 without a query, and a number that is not on file also ends as
    // 0.
    Id_Ghabz = Label25->text().isEmpty()
                   ? 0
                   : year()
                         .scalar(uR"sql(SELECT Id_Ghabz FROM H_Ghabz WHERE NuGhabz = :N)sql"_s,
                                 {{u"N"_s, Label25->text().toLongLong()}})
                         .toLongLong();
}

// Finds the number to move to: section 0 is the first, 1 the previous, 3 the last, and other
// values the next. It returns 0 if the kind has no bill with a positive number. With 3, 7 and 9 on
// file and 7 shown, previous gives 3 and next gives 9.
qint64 TFEditBill::neighbourNumber(int section, const QString& current) const
{
    const documents::EditBillKind& k = kind();
    const QString table = QLatin1String(k.headerTable), column = QLatin1String(k.numberColumn);
    engine::Connection& db = year();
    // Each answer is one keyed read of the number index; the kind's names are program-made pieces.
    const auto first = [&] {
        // MIN over no rows is null and converts to 0, which is how an empty table is recognised
        // below. Numbers of 0 or less, such as the purchase -1, are left out.
        return db
            .scalar(uR"sql(SELECT MIN()sql"_s + column + uR"sql() FROM )sql"_s + table +
                    uR"sql( WHERE )sql"_s + column + uR"sql( > 0)sql"_s)
            .toLongLong();
    };
    const auto after = [&](qint64 n) {
        const QVariant v = db.scalar(uR"sql(SELECT MIN()sql"_s + column + uR"sql() FROM )sql"_s + table +
                                         uR"sql( WHERE )sql"_s + column + uR"sql( > :N)sql"_s,
                                     {{u"N"_s, n}});
        // Past the last number there is nothing to move to, so the same number is returned;
        // before() does likewise at the lower end.
        return v.isNull() ? n : v.toLongLong();
    };
    const auto before = [&](qint64 n) {
        const QVariant v = db.scalar(uR"sql(SELECT MAX()sql"_s + column + uR"sql() FROM )sql"_s + table +
                                         uR"sql( WHERE )sql"_s + column + uR"sql( > 0 AND )sql"_s + column +
                                         uR"sql( < :N)sql"_s,
                                     {{u"N"_s, n}});
        return v.isNull() ? n : v.toLongLong();
    };
    const qint64 lowest = first();
    if (lowest == 0)
        return 0;
    if (section == 3)
        return db.scalar(uR"sql(SELECT MAX()sql"_s + column + uR"sql() FROM )sql"_s + table).toLongLong();
    // A number not on file leaves the list on its first number.
    bool whole = false;
    // With 3, 7 and 9 on file, a typed 8 counts as standing on 3, so next leads to 7 and previous
    // stays on 3.
    qint64 at = current.trimmed().toLongLong(&whole);
    if (!whole || at <= 0 ||
        db.scalar(uR"sql(SELECT COUNT(*) FROM )sql"_s + table + uR"sql( WHERE )sql"_s + column +
                      uR"sql( = :N)sql"_s,
                  {{u"N"_s, at}})
                .toInt() == 0)
        at = lowest;
    switch (section) {
    case 0:
        return lowest;
    case 1:
        return before(at);
    default:
        return after(at);
    }
}

void TFEditBill::cxHeader2SectionClick(int section)
{
    const qint64 target = neighbourNumber(section, Edit1->text());
    if (target == 0)
        return;
    // Takes the same path as typing the number and pressing Enter, so the locking, the checks and
    // the question about an open correction apply here too. At either end of the list the bill
    // shown is simply loaded again.
    Edit1->setText(QString::number(target));
    Edit1Change();
    Edit1KeyDown(Qt::Key_Return);
}

void TFEditBill::SetFactorAccess()
{
    const documents::EditBillKind& k = kind();
    ShowLAward = Ed_Bill_Kind == TEB_FO;
    // Tab 1 is the award lines' level; LoadIssuedBillIds() fills it for a sale alone.
    GridLevels->setTabVisible(1, ShowLAward);
    const TAccess& rights = CurrentAccess;
    // Pairs each page with the group whose visibility groupRule() decides from the kind and the
    // user's rights. A new page that depends on rights needs an entry here.
    const std::pair<QWidget*, EditBillGroup> groups[] = {
        {TB_Takhfif, EditBillGroup::Discount},   {TB_Anbardar, EditBillGroup::Keepers},
        {TB_Hazineh, EditBillGroup::Costs},      {TB_Kasry_Ezafi, EditBillGroup::Additions},
        {Tb_Desc, EditBillGroup::Description},   {Tb_Refrence, EditBillGroup::Reference},
        {Tb_Maliat, EditBillGroup::Tax},         {Tb_Driver, EditBillGroup::Driver},
        {TB_Personnel, EditBillGroup::Personnel}};
    for (const auto& [group, which] : groups)
        applyRule(group, documents::groupRule(k, which, rights));
    N2->setVisible(true);
    cx_MTasvie->setVisible(Ed_Bill_Kind == TEB_FO);
    LMTasvie->setVisible(Ed_Bill_Kind == TEB_FO);
    Sp_Reason->setVisible(Ed_Bill_Kind == TEB_BFO);
    // The tax page needs both active tax reporting and one of the two kinds ShowTaxLink() can look
    // up.
    Tb_Tax->setVisible(TaxReportingActive && (Ed_Bill_Kind == TEB_FO || Ed_Bill_Kind == TEB_BFO));
}

void TFEditBill::ShowTaxLink()
{
    // Cleared before the tests, so that a bill without a tax record does not keep the previous
    // bill's id and kind.
    Cx_InvoiceID->clear();
    Cx_VKind->clear();
    if (!TaxReportingActive || (Ed_Bill_Kind != TEB_FO && Ed_Bill_Kind != TEB_BFO))
        return;
    // The placeholder %1 is filled with one of two fixed column names, while the number is bound.
    // It is read from the number box, so that box must already hold the number of the bill being
    // shown.
    const engine::ResultSet rows = year().query(uR"sql(
        SELECT T.InvoiceUid,
            CASE T.InVoiceKind WHEN 'P' THEN 'اصلی' WHEN 'D' THEN 'ابطالی' WHEN 'E' THEN 'اصلاحی' ELSE '' END AS VKind
        FROM LinkNumberTax T JOIN LinkNumber L ON L.LinkId = T.LinkId
        WHERE L.%1 = :N ORDER BY T.rID)sql"_s.arg(Ed_Bill_Kind == TEB_FO ? u"NuFO"_s : u"NuBFO"_s),
                                                {{u"N"_s, Edit1->text().trimmed().toLongLong()}});
    if (rows.isEmpty())
        return;
    // A bill may have several tax records; the one with the lowest rID is shown.
    Cx_InvoiceID->setText(rows.value(0, u"InvoiceUid"_s).toString().trimmed());
    Cx_VKind->setText(rows.value(0, u"VKind"_s).toString());
}

void TFEditBill::Cx_InvoiceIDClick()
{
    // isHidden() asks whether the page itself was hidden. isVisible() would also be false when
    // just a parent of the page is not showing.
    if (!TaxReportingActive || Tb_Tax->isHidden())
        return;
    // An invoice the middleware has no record of stands on its not-sent row, where it is sent again.
    CallFormOperation(u"OpenTaxInquiry"_s,
                      {Cx_InvoiceID->text().trimmed(), Ed_Bill_Kind == TEB_BFO ? u"BFO"_s : u"FO"_s,
                       Edit1->text().trimmed().toLongLong()});
}

void TFEditBill::UnVisibleTakhfif()
{
    // Hides the costs page along with the discount columns. The columns are found by their header
    // text, so the two captions below must stay identical to those the grid uses.
    TB_Hazineh->setVisible(false);
    // The discount columns of the line grid: "تخفيف" and "درصد تخفيف".
    for (const QString& caption : {u"تخفيف"_s, u"درصد تخفيف"_s})
        for (int c = 0; c < m_lines->columnCount(); ++c)
            if (m_lines->headerData(c, Qt::Horizontal).toString() == caption)
                GvKala->setColumnHidden(c, true);
}

// Returns true when the form was closed and false when it stays open. Answering anything but Yes
// goes on to close(), and closeEvent() then discards the correction.
bool TFEditBill::dxButton1Click()
{
    if (SaveEnabled()) {
        if (AskMessage(ClosingQuestion(), 0, MbYesNo) == MrYes) {
            // Yes saves and leaves the form open (a successful save closes it itself).
            SaveEditedBill(false);
            return false;
        }
    }
    close();
    return true;
}

void TFEditBill::closeEvent(QCloseEvent* event)
{
    // The temporary bill goes with the form, whichever way it is closed, so whatever is to be kept
    // must be saved before this point.
    if (!Label4->text().isEmpty())
        deleteOpenCorrection();
    // Cleared here as well as in the destructor, because deletion on close is deferred and
    // FEditBill would otherwise point to a closed form for a while.
    if (FEditBill == this)
        FEditBill = nullptr;
    QWidget::closeEvent(event);
}

// Returns true when the key is used up. The tests run from the most specific to the general: the
// line keys of an open correction, the menu shortcuts, the search and profit keys, then the key
// map. A key bound in an earlier group therefore hides the same key in the map.
bool TFEditBill::handleKey(QKeyCombination key)
{
    // The line toolbar's keys while a correction is open.
    if (TmpNumber != 0)
        for (const auto& [k, section] : {std::pair{Qt::Key_F2, 7}, {Qt::Key_F3, 5}, {Qt::Key_F4, 4}})
            if (key == QKeyCombination(k)) {
                // F2, F3 and F4 act as clicks on sections 7, 5 and 4 of the line toolbar; Shift+F2
                // below is section 6. With no correction open these keys fall through to the later
                // tests.
                cxHeader1SectionClick(section);
                return true;
            }
    if (TmpNumber != 0 && key == QKeyCombination(Qt::ShiftModifier, Qt::Key_F2)) {
        cxHeader1SectionClick(6);
        return true;
    }
    // The commands menu's shortcuts, as its captions show them.
    const std::pair<Qt::Key, QAction*> menuKeys[] = {
        {Qt::Key_3, N1}, {Qt::Key_4, Xml2}, {Qt::Key_5, ExportExl}, {Qt::Key_6, N2},
        {Qt::Key_7, N3}, {Qt::Key_8, N4},   {Qt::Key_9, N5}};
    for (const auto& [k, action] : menuKeys)
        if (key == QKeyCombination(Qt::ControlModifier, k)) {
            // A hidden or disabled action is not run, yet the shortcut still counts as handled and
            // does not reach the focused box.
            if (action->isVisible() && action->isEnabled())
                action->trigger();
            return true;
        }
    if (key == QKeyCombination(Qt::Key_F6)) {
        FindNextLine();
        return true;
    }
    // The lines page must be in front; on another page Shift+F stays an ordinary capital letter.
    if (key == QKeyCombination(Qt::ShiftModifier, Qt::Key_F) && PageTabs->currentWidget() == Tb_Kala) {
        FindClick();
        return true;
    }
    // The asterisk can arrive in three forms: from the keypad, as Shift with the asterisk key, or
    // as Shift+8, depending on how the keyboard reports it. It opens the profit view only while no
    // correction is open.
    if (TmpNumber == 0 && (key == QKeyCombination(Qt::KeypadModifier, Qt::Key_Asterisk) ||
                           key == QKeyCombination(Qt::ShiftModifier, Qt::Key_Asterisk) ||
                           key == QKeyCombination(Qt::ShiftModifier, Qt::Key_8))) {
        ShowBillProfit();
        return true;
    }
    // Commands bound to buttons go through click(), so a disabled button blocks the shortcut
    // exactly as it blocks the mouse.
    for (const documents::EditBillKey& entry : documents::editBillKeyMap()) {
        if (entry.key != key)
            continue;
        // While the note box has the focus, Cancel, First and Last return false, so their keys
        // still do their editing work in the text.
        const bool noteFocused = cxTextEdit1->hasFocus();
        const bool navigation = cxHeader2->isEnabled();
        switch (entry.command) {
        case EditBillCommand::FurtherMenu:
            FurtherMenu->popup(SpRefrence->mapToGlobal(QPoint(0, SpRefrence->height())));
            return true;
        case EditBillCommand::ChangeParty:
            Label12DblClick();
            return true;
        case EditBillCommand::Save:
            if (dxButton5->isEnabled())
                dxButton5->click();
            return true;
        case EditBillCommand::Print:
            if (dxButton4->isEnabled())
                dxButton4->click();
            return true;
        case EditBillCommand::Edit:
            if (dxButton3->isEnabled())
                dxButton3->click();
            return true;
        case EditBillCommand::Cancel:
            if (dxButton2->isEnabled() && !noteFocused) {
                dxButton2->click();
                return true;
            }
            return false;
        case EditBillCommand::Last:
        case EditBillCommand::First:
            if (navigation && !noteFocused) {
                cxHeader2SectionClick(entry.command == EditBillCommand::Last ? 3 : 0);
                return true;
            }
            return false;
        case EditBillCommand::Next:
        case EditBillCommand::Previous:
            // Unlike First and Last, these two do not look at the note box, and the key is used up
            // even if navigation is disabled.
            if (navigation)
                cxHeader2SectionClick(entry.command == EditBillCommand::Next ? 2 : 1);
            return true;
        case EditBillCommand::Back:
            dxButton1Click();
            return true;
        case EditBillCommand::LinesTab:
            PageTabs->setCurrentWidget(Tb_Kala);
            return true;
        case EditBillCommand::DetailsTab:
            PageTabs->setCurrentWidget(Tb_Detail);
            return true;
        }
    }
    return false;
}

void TFEditBill::keyPressEvent(QKeyEvent* event)
{
    // The basket gets the key first and handleKey() second; what neither takes goes to the base
    // class.
    if (handleBasketKey(*event) || handleKey(event->keyCombination()))
        return;
    QWidget::keyPressEvent(event);
}

// Sees the keys and mouse events of the watched widgets before they do. Returning true keeps the
// event from the widget, so whatever is not meant for the form has to reach the base call at the
// end.
bool TFEditBill::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter in the number box loads the bill and is settled before the basket and the key map
        // can claim it.
        if (watched == Edit1 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            Edit1KeyDown(key->key());
            return true;
        }
        if (handleBasketKey(*key))
            return true;
        // The tax kind box answers keys as the goods search box does, on the search box's text.
        if ((watched == cxTextEdit2 || watched == Cx_VKind) &&
            (cxTextEdit2KeyDown(key->key()) || cxTextEdit2KeyPress(key->text())))
            return true;
        // The form previews its keys before the focused box.
        if (handleKey(key->keyCombination()))
            return true;
    }
    // Reacts to the release of the button, so the box has already had the press.
    if (event->type() == QEvent::MouseButtonRelease && watched == Cx_InvoiceID) {
        Cx_InvoiceIDClick();
        return true;
    }
    // A commission needs the invoice's goods first.
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == cxLoockUpVisitor || watched == Co_MarketMan) && TmpNumber != 0 &&
        !haveLinesForCommission(watched == Co_MarketMan))
        return true;
    // The voucher number, the receipt number and the party's name act as links on a double click.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == Label23) {
            Label23DblClick();
            return true;
        }
        if (watched == Label25) {
            Label25DblClick();
            return true;
        }
        if (watched == Label12) {
            Label12DblClick();
            return true;
        }
    }
    // Leaving either box runs its exit handler, but the event is passed on, because the box itself
    // needs the focus change to update its cursor and look.
    if (event->type() == QEvent::FocusOut) {
        if (watched == cx_RefDate)
            cx_RefDateExit();
        else if (watched == cx_MTasvie)
            cx_MTasvieExit();
    }
    return QWidget::eventFilter(watched, event);
}
