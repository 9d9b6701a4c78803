/*
 * Runs the invoice entry form on top of a temporary invoice kept in the database. NewTmpFactor
 * resets the form and obtains a temporary header, whose id in TmpFaktorID ties together the goods
 * lines, the award lines and the totals. The grids are copies: code that changes the stored rows
 * calls RefreshLines afterwards, which also reads the totals again through AssighHeadTemp. The
 * invoice kind lives in the data module, and nearly everything that differs by kind is looked up
 * in the kind table, so the kind must be set before SetUpKind or ProposeNumber runs. Closing goes
 * through FormClose, which deletes the temporary rows, keeps them as a draft or leaves the form
 * open.
 */
#include "UFactor.h"

#include "FactorKeys.h"
#include "FactorSideCommands.h"

#include "AwardLines.h"
#include "FactorKinds.h"

#include "LineEntryKeys.h"
#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/ItemLists.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/AccountPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"
#include "core/ui/WarehouseBox.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The active year is asked for on each call and not stored, so a statement runs on whichever year
// is active at that moment.
engine::Connection& factorYear()
{
    return ActiveYearConnection().engineConnection();
}

// A Delphi colour value (0x00BBGGRR); 0 and negative values are no setting.
std::optional<QColor> settingColour(int value)
{
    if (value <= 0)
        return std::nullopt;
    // Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255. Pure black is 0 and
    // therefore cannot be chosen as a setting.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Accepts a null widget, so callers can pass the result of findChild directly. Without a colour it
// goes back to the window colour of a fresh widget, so the colour of the previous kind does not
// stay behind.
void paintBackground(QWidget* w, const std::optional<QColor>& colour)
{
    if (!w)
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour.value_or(QWidget().palette().color(QPalette::Window)));
    w->setPalette(p);
}

// The defined-value list type of the invoice description: kind 6, type by invoice kind.
int invoiceDescriptionType(Type_Factors kind)
{
    static const int kTypes[] = {2, 1, 3, 4};
    // Indexed by the numeric value of the kind, so the entries have to stay in the order of
    // Type_Factors; kPickerKinds in descriptionInsert depends on the same order.
    return kTypes[int(kind)];
}

bool hasDetailsButton()
{
    // Used both for the section's visibility and for the button text in every row, so that the two
    // agree.
    return (BusinessKind >= 2 && BusinessKind <= 6) || BusinessKind == 12;
}

} // namespace

QString TFFactor::TwoInvoicesText()
{
    return u"در آن واحد شما نميتوانيد از 2 نوع فاکتور بطور همزمان استفاده نماييد\r\n"
           "ابتدا فاکتور جاري را صادر نموده و يا از آن خارج گرديد"_s;
}

QString TFFactor::ReturnDiscountsText()
{
    return u"کاربر گرامي ، توجه داشته باشيد که در فاکتورهاي برگشتي تخفيف بر روي کالا وجود ندارد. "
           "پس در قيمت کالاها دقت نمائيد"_s;
}

QString TFFactor::KindChangedText(bool sale)
{
    QString text =
        u"کاربر گرامي ، با توجه به تغيير ماهيت فاکتور ، از صحيح بودن قيمت کالاها اطمينان حاصل کنيد.\r\n"_s;
    if (sale)
        text +=
            u"همجنين لازم به ذکر است که ، به دليل تغيير ماهيت فاکتور، سود ذيل فاکتور محاسبه نگرديده است"_s;
    return text;
}

QString TFFactor::KeepInvoiceText()
{
    return u"فاکتور شما ذخيره نشده. ميخواهيد براي استفاده در آينده مقاديرش نگهداري بشه؟"_s;
}

QString TFFactor::BadDateText()
{
    return u"تاريخ را بصورت صحيح وارد نمائيد"_s;
}

// The order matters: buildLayout makes the widgets that the later steps use, and FormCreate fills
// them and creates the first temporary invoice. FFactor is set last, so it does not point to a
// form whose set-up threw.
TFFactor::TFFactor(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(kFormName));
    setLayoutDirection(Qt::RightToLeft);
    buildLayout();
    invoices::InstallLineEntry(*this);
    invoices::InstallFactorKeys(*this);
    invoices::InstallSideCommands(*this);
    FormCreate();
    FFactor = this;
}

TFFactor::~TFFactor()
{
    // Cleared only while it still points here, so destroying one form does not drop the pointer to
    // another.
    if (FFactor == this)
        FFactor = nullptr;
}

// The kind is read from the data module every time and not cached in the form; without a data
// module it counts as F_Fo.
Type_Factors TFFactor::kind() const
{
    return FDM1 ? FDM1->Selected_Factor_Kind : F_Fo;
}

void TFFactor::FormCreate()
{
    // 1-2: the grid layout and the style sheet.
    gridkit::restoreGridLayout(*TvKala, QString::fromLatin1(kFormName), u"cxGrid1"_s);
    gridkit::applyCurrentGridStyle(*this);
    // 3: the edition as the executable is named, case kept.
    AppName = EditionName;
    NotFoundBarcodeCount = 0;
    Chr_Code.clear();
    // 4: the pages start on their first page.
    PageLines->setCurrentIndex(0);
    PageSide->setCurrentIndex(0);
    // 5-7, 10: the columns this installation shows.
    gridkit::setColumnShown(*TvKala, u"K_Qty2"_s, CoOptions.P_WithR2);
    gridkit::setColumnShown(*TvKala, u"vKala_KalaDetail"_s, true);
    // The details section refuses clicks for the other business kinds, and takes no room.
    SecDetails->setEnabled(hasDetailsButton());
    SecDetailsAction->setVisible(hasDetailsButton());
    const bool dimensions = BusinessKind == 4 || BusinessKind == 5;
    for (const QString& key : {u"K_Height"_s, u"K_Width"_s, u"K_Num"_s, u"K_Thickness"_s})
        gridkit::setColumnShown(*TvKala, key, dimensions);
    // 8: the driver group, the transport agents, award lines on.
    Tb_Driver->setVisible(true);
    loadTransportAgents();
    ShowLAward = true;
    // 9: the single goods picker, whatever the desktop setting says.
    TypSelectKalaForm = TF_SearchKala;
    // 11: line tax for sales and their returns while the invoices are reported to the tax system.
    if ((kind() == F_Fo || kind() == F_BFO) && IsFormOperationRegistered(u"TaxSystemActive"_s) &&
        CallFormOperation(u"TaxSystemActive"_s).toBool()) {
        CalcTaxEnable = true;
        // Has to be set before NewTmpFactor at the end, because ClearHeader takes CalcTaxEnable
        // from this option again and would undo the line above.
        CoOptions.TaxIsActive = true;
    }
    // The lists are filled before the signal is connected, so filling them does not run
    // WarehouseChanged.
    loadWarehouses();
    loadExpenseCentres();
    connect(cxLookupAnbar, &QComboBox::currentIndexChanged, this, [this] { WarehouseChanged(); });
    // textEdited reports the user's typing but not setText, so clearing or filling the field from
    // code starts no lookup.
    connect(cxTextEdit2, &QLineEdit::textEdited, this, [this](const QString& t) { descriptionEdited(t); });
    for (QWidget* w :
         {static_cast<QWidget*>(EdTarikh), static_cast<QWidget*>(cxTextEdit2),
          static_cast<QWidget*>(CX_Ranande), static_cast<QWidget*>(CX_Anbar), static_cast<QWidget*>(Edit1),
          static_cast<QWidget*>(cxDesc), static_cast<QWidget*>(EdCode), static_cast<QWidget*>(Label12)})
        w->installEventFilter(this);
    // 12: today and a new invoice.
    EdTarikh->setText(DateToSolarStr(QDate::currentDate()));
    // Comes last because it relies on the filled lists. The date is set here and not by
    // NewTmpFactor, which leaves the date field as it is.
    NewTmpFactor();
}

void TFFactor::loadWarehouses()
{
    LoadWarehouseBox(cxLookupAnbar);
}

void TFFactor::loadTransportAgents()
{
    // The blank first entry stands for no agent and becomes the current one when the list is
    // refilled. The id travels as item data, the name is only shown.
    cxLookupDrivery->clear();
    cxLookupDrivery->addItem(QString(), QVariant());
    const engine::ResultSet agents = factorYear().query(uR"sql(
        SELECT VA_ID, VA_Name, VA_NCode FROM VisitAgent WHERE VAGK_ID = 1001 ORDER BY VA_Name)sql"_s);
    for (const engine::Row& r : agents.rows)
        cxLookupDrivery->addItem(r.value(1).toString(), r.value(0));
}

void TFFactor::loadExpenseCentres()
{
    LookupMH->clear();
    LookupMH->addItem(QString(), QVariant());
    const engine::ResultSet centres =
        factorYear().query(uR"sql(SELECT ExC_Code, ExC_Name FROM ExpenseCenter ORDER BY ExC_Code)sql"_s);
    for (const engine::Row& r : centres.rows)
        LookupMH->addItem(r.value(1).toString(), r.value(0));
}

// Brings all state back to that of an empty invoice and then creates a new temporary header. It
// does not delete the previous temporary rows, it only replaces their ids, so the caller must be
// done with them first. A failed server call throws, after the fields of the old invoice have
// already been reset.
void TFFactor::NewTmpFactor()
{
    // 1-2: the form's state and the printing choice.
    NotFoundBarcodeCount = 0;
    Label14->hide();
    SendFax = false;
    NoteVajh.clear();
    TmpFactorVajhID = 0;
    Profit = FProfit = Mandeh = Currency();
    last_Tashkhis.clear();
    PaymentError = false;
    PrintOption = TFactorPrintOption{};
    PrintOption.letterhead = CoOptions.Co_HeaderV;
    // 3: the lists of the previous invoice.
    m_lines->clear();
    m_awards->clear();
    // 4: no counter-party, no source.
    CodeTarafHesabType = Ct_NonSelected;
    GuyCodeTarafHesab.clear();
    AccCodeTarafHesab.clear();
    NameTarafHesab.clear();
    Label21.clear();
    Label27.clear();
    Source_Kind = SK_GeneralFactor;
    Source_NU = 0;
    Source_Date = DateToSolarStr(QDate::currentDate());
    Del_SourceAfterSave = false;
    GroupId = 0;
    HazineAccCode.clear();
    Hazine = Currency();
    SodoreWithMultipleFactor = false;
    LessMojodiKala.clear();
    CheckItemColor = false;
    // 5-6: the kind and its proposed number.
    SetUpKind(true);
    ProposeNumber();
    // 7: the temporary header.
    const CallOutcome created =
        RunServerCallOrThrow({QString::fromLatin1(kFormName), u"New_TmpHFactor;1"_s, {}});
    TmpFaktorID = created.returnValue();
    // 8-9.
    ClearHeader();
    // Set after ClearHeader, which empties this label.
    LSerry->setText(QString::number(TmpFaktorID));
    RefreshLines();
    // 10: the one warehouse the user sees.
    if (cxLookupAnbar->count() == 2)
        cxLookupAnbar->setCurrentIndex(1);
    // The combo box signals only a changed index. The direct call makes sure that the goods code
    // is emptied and the data module told even when the warehouse is the same as before.
    WarehouseChanged();
}

// Uses the statement of the current kind, so ChangeKind stores the new kind before it calls this.
void TFFactor::ProposeNumber()
{
    // A proposal only: the issuing procedure refuses a number already taken.
    const QVariant next =
        factorYear().scalar(QString::fromUtf8(invoices::factorKind(kind()).numberStatement));
    const qint64 proposed = invoices::ProposedNumber(next);
    if (proposed == 0) {
        // Largest + 1 would be refused by every issue: nothing is proposed, and the user is told why.
        Edit1->clear();
        ShowInfoMessage(invoices::NumbersRunOutText());
        return;
    }
    Edit1->setText(QString::number(proposed));
}

// Applies the kind table to captions, menu items, rights, tabs and columns. The parameter affects
// only the caption of dxButton6: the plain one for a new invoice, the one with its shortcut after
// a change of kind.
void TFFactor::SetUpKind(bool forNewInvoice)
{
    const invoices::FactorKindInfo& k = invoices::factorKind(kind());
    setWindowTitle(QString::fromUtf8(k.caption));
    dxButton6->setText(forNewInvoice ? QString::fromUtf8(k.partyButton)
                                     : invoices::partyButtonWithShortcut(kind()));
    PCode_Tarafe_Hesab = headingOf(k.headingRole);
    setProperty("HelpContext", k.helpContext);
    applyKindColours();
    ShowKindLabel();
    // The menu items of the kind.
    ActLoadFromNote->setText(QString::fromUtf8(k.loadFromNoteCaption));
    for (QAction* a : {ActSaveProforma, ActIssueProforma, ActIssuePrintProforma})
        a->setVisible(k.proformaItems);
    ActSaveOrder->setVisible(k.salesOrderItems);
    ActLoadOrder->setVisible(k.salesOrderItems);
    if (k.dueDateAveraging)
        ActDueDate->setVisible(true);
    ActSettlementIssue->setVisible(k.settlementIssue);
    // The drop-down holds the issue into a chosen voucher and the issue with printing for every kind.
    BtnIssueMenu->setVisible(true);
    PageLines->setTabVisible(PageLines->indexOf(TbAward), k.awardTab);
    if (kind() == F_Fo && ActProformaStock->isChecked())
        ActProformaStock->setChecked(false);
    // The table stores pointers to members of the access record, so each kind is tested against
    // its own right without a switch.
    GNote->setVisible(CurrentAccess.*(k.noteRight));
    GAgents->setVisible(CurrentAccess.*(k.agentRight));
    cxLookupDrivery->setVisible(k.transportAgent);
    // Visibility here also steers the keyboard: eventFilter sends Enter from cxDesc to
    // cxLookupDrivery only while this group is visible.
    Tb_Driver->setVisible(k.transportAgent);
    gridkit::setColumnShown(*TvKala, u"Takhfif"_s, k.lineDiscounts);
    gridkit::setColumnShown(*TvKala, u"TakhfifPercent"_s, k.lineDiscounts);
}

void TFFactor::ShowKindLabel()
{
    const invoices::FactorKindInfo& k = invoices::factorKind(kind());
    LabelKind->setText(QString::fromUtf8(k.kindLabel));
    // KindActions is indexed by kind value, like the other per-kind arrays. The current kind is
    // hidden, so the menu offers just the kinds one can change to.
    for (int i = 0; i < 4; ++i) {
        const invoices::FactorKindInfo& other = invoices::factorKind(Type_Factors(i));
        KindActions[i]->setText(QString::fromUtf8(other.menuItem));
        KindActions[i]->setVisible(i != int(kind()));
    }
}

void TFFactor::applyKindColours()
{
    const invoices::FactorKindInfo& k = invoices::factorKind(kind());
    const auto header = settingColour(CoOptions.*(k.color));
    const auto grid = settingColour(CoOptions.*(k.gridColor));
    // These panels are found by object name; renaming one in the layout would leave it uncoloured
    // without an error.
    for (const char* name : {"PHeader", "PParty"})
        paintBackground(findChild<QWidget*>(QLatin1String(name)), header);
    paintBackground(PageLines, grid);
    paintBackground(findChild<QWidget*>(u"PBottom"_s), grid);
}

// The role only selects between two complete statements and is never put into the SQL text. A role
// other than Acc_Bedeh reads Acc_Bestan.
QString TFFactor::headingOf(const char* role) const
{
    const QString column = QString::fromLatin1(role);
    // The heading column is one of two fixed names of the kind table.
    const QString sql = column == u"Acc_Bedeh" ? uR"sql(SELECT Acc_Bedeh FROM AutoCode WHERE R_ID = 1)sql"_s
                                               : uR"sql(SELECT Acc_Bestan FROM AutoCode WHERE R_ID = 1)sql"_s;
    return factorYear().scalar(sql).toString().trimmed();
}

void TFFactor::ClearHeader()
{
    SendFax = false;
    // Starts each invoice from the installation's option, so a change made for the previous
    // invoice is not carried over.
    CalcTaxEnable = CoOptions.TaxIsActive;
    // Once loaded, the list holds at least its blank entry, so this reloads it and sets the choice
    // back to blank.
    if (cxLookupDrivery->count() > 0)
        loadTransportAgents();
    Label12->clear();
    Label19->clear();
    cxTextEdit3->clear();
    SetWalkInFields(false);
    Label23->setText(u"0"_s);
    LItems->clear();
    showBalance(QString(), Currency());
    cxTextEdit2->clear();
    EdCode->clear();
    Label27.clear();
    LSerry->clear();
    for (QLabel* l : {cxSumPrice, cxTotTakhfif, cxTotPrice})
        l->setText(u"0"_s);
    cxDesc->clear();
    CX_Ranande->clear();
    CX_Anbar->clear();
    Mandeh = Currency();
    last_Tashkhis.clear();
    takeReminder(QString());
    const QString def = CoOptions.Def_A_Code.trimmed();
    // findData gives -1 for a default warehouse that is not in the list; that case and an empty
    // default both end at index 0.
    const int at = def.isEmpty() ? 0 : cxLookupAnbar->findData(def);
    cxLookupAnbar->setCurrentIndex(at < 0 ? 0 : at);
}

// Shows the totals stored in the temporary header; nothing is added up from the grid rows. A
// missing header row shows as empty and zero instead of failing.
void TFFactor::AssighHeadTemp()
{
    const engine::ResultSet h = factorYear().query(uR"sql(
        SELECT Items, Sum_Price, Tot_Takhfif, Tot_Price, Sum_Tax, Sum_Profit FROM TmpHFactor WHERE Id = :Id)sql"_s,
                                                   {{u"Id"_s, TmpFaktorID}});
    const auto money = [&](const char* c) {
        return h.isEmpty() ? Currency() : gridkit::moneyValueOf(h.value(0, QLatin1String(c)));
    };
    LItems->setText(h.isEmpty() ? QString() : h.value(0, u"Items"_s).toString());
    cxSumPrice->setText(money("Sum_Price").formatGrouped());
    cxTotTakhfif->setText(money("Tot_Takhfif").formatGrouped());
    // Kept as a value, so payableTotal need not parse the grouped text of the label. It is set
    // before the balance is calculated at the end.
    m_payable = money("Tot_Price");
    cxTotPrice->setText(m_payable.formatGrouped());
    CxTax->setText(money("Sum_Tax").formatGrouped());
    FProfit = money("Sum_Profit");
    CalcBalanceAfterInvoice();
}

Currency TFFactor::payableTotal() const
{
    return m_payable;
}

void TFFactor::RefreshLines()
{
    // One statement serves goods lines (F) and award lines (A); a row without a kind counts as F.
    // The left join keeps lines whose item is not in KalaId. The CASE avoids dividing by zero and
    // gives null instead; a discount of 50 on a line sum of 400 shows as 12.5.
    const QString lineSql = uR"sql(
        SELECT D.RowID, D.K_Code, K.K_Name1, D.A_Code, D.K_Qty1, D.K_Qty2, D.Price,
               CASE WHEN D.Sum_Price <> 0 THEN D.Takhfif * 100.0 / D.Sum_Price END AS TakhfifPercent,
               D.Takhfif, D.Sum_Price, D.K_Tax, D.K_Duty, D.K_Height, D.K_Width, D.K_Num, K.K_Thickness,
               K.Model_Flag, K.Exp_Flag, K.Serial_flag
        FROM TmpDFactor D LEFT JOIN KalaId K ON K.K_Code = D.K_Code
        WHERE D.Id = :Id AND COALESCE(D.K_Kind, 'F') = :Kind ORDER BY D.RowID)sql"_s;
    engine::ResultSet lines = factorYear().query(lineSql, {{u"Id"_s, TmpFaktorID}, {u"Kind"_s, u"F"_s}});
    // The variant column names the pickers the item has.
    lines.columns << u"vKala_KalaDetail"_s;
    const int model = lines.columnIndex(u"Model_Flag"_s), exp = lines.columnIndex(u"Exp_Flag"_s),
              serial = lines.columnIndex(u"Serial_flag"_s);
    // Each row gets exactly one extra value, an empty string when no button applies, to match the
    // column name added above. Skipping a row would leave it one value short.
    for (engine::Row& r : lines.rows) {
        QStringList buttons;
        if (hasDetailsButton())
            buttons << u"جزئيات"_s;
        if (r.value(model).toInt() == 1)
            buttons << u"طرح"_s;
        if (r.value(exp).toInt() == 1)
            buttons << u"انقضا"_s;
        if (r.value(serial).toInt() == 1)
            buttons << u"سريال"_s;
        r.append(buttons.join(u" | "_s));
    }
    m_lines->setRows(std::move(lines));
    invoices::ShowVariantButtons(*this);
    // Award lines come from the same statement but get no button column.
    m_awards->setRows(factorYear().query(lineSql, {{u"Id"_s, TmpFaktorID}, {u"Kind"_s, u"A"_s}}));
    invoices::ShowAwardCommands(*this);
    // Last, so that the totals shown are read together with the rows, whatever changed them.
    AssighHeadTemp();
}

void TFFactor::TvAwardColumn1PropertiesButtonClick(int row, int buttonIndex)
{
    if (row < 0 || row >= m_awards->rowCount())
        return;
    // The award commands receive only the form and no row number, so the clicked row is made
    // current first.
    TvAward->setCurrentIndex(m_awards->index(row, 0));
    if (buttonIndex == 0)
        invoices::DeleteAwardLine(*this);
    else
        invoices::EditAwardLine(*this);
}

// Counts the rows held by the grid model, not those in the database: it is 0 after releaseLists
// although the invoice still has its lines.
int TFFactor::lineCount() const
{
    return m_lines->rowCount();
}

int TFFactor::awardCount() const
{
    return m_awards->rowCount();
}

void TFFactor::WarehouseChanged()
{
    EdCode->clear();
    // Only the list's warehouse is set; it is read when a goods picker needs it, so choosing a warehouse
    // costs nothing however many goods it holds.
    if (FDM1 && FDM1->ItemLists)
        FDM1->ItemLists->chooseWarehouse(FDM1->ItemLists->MsKalaExits,
                                         cxLookupAnbar->currentData().toString());
}

void TFFactor::ApplyRoutesaleDiscount()
{
    // The edition is compared upper-cased, as every other edition test, so the build's "routesale" gets it.
    if (BusinessKind != 9 || AppName.toUpper() != u"ROUTESALE")
        return;
    RunServerCallOrThrow({QString::fromLatin1(kFormName),
                          u"CalcRoutesaleDiscount;1"_s,
                          {{u"TmpHID"_s, TmpFaktorID}, {u"GAccCode"_s, AccCodeTarafHesab}}});
    // The procedure works on the stored invoice, so lines and totals are read again to show its
    // result.
    RefreshLines();
}

// Changes the kind of the invoice being entered and keeps its goods lines. The right to create the
// target kind is tested first, so a refusal returns false with nothing changed. The stored rows
// are adapted before RefreshLines, so the grid shows the final values once.
bool TFFactor::ChangeKind(Type_Factors target)
{
    const invoices::FactorKindInfo& k = invoices::factorKind(target);
    if (!(CurrentAccess.*(k.right)).contains(TypeAmaliat::FA_New)) {
        ShowInfoMessage(NoAccessText());
        return false;
    }
    // From here on kind() gives the target, which SetUpKind and ProposeNumber below rely on.
    FDM1->Selected_Factor_Kind = target;
    GBarcodeSearch->setVisible(false);
    if (ActProformaStock->isChecked())
        ActProformaStock->setChecked(false);
    // The walk-in fields belong to sales to the walk-in party.
    SetWalkInFields(target == F_Fo && !walkInCode().isEmpty() && GuyCodeTarafHesab == walkInCode());
    // Only award lines are deleted; goods lines, marked F or not marked at all, stay.
    factorYear().exec(uR"sql(DELETE FROM TmpDFactor WHERE Id = :Id AND K_Kind = 'A')sql"_s,
                      {{u"Id"_s, TmpFaktorID}});
    SetUpKind(false);
    if (invoices::IsReturnKind(target)) {
        // Returns carry no line discounts; they are not given back when the kind changes again.
        factorYear().exec(uR"sql(UPDATE TmpDFactor SET Takhfif = 0 WHERE Id = :Id)sql"_s,
                          {{u"Id"_s, TmpFaktorID}});
        RefreshLines();
        ShowInfoMessage(ReturnDiscountsText());
    } else {
        RefreshLines();
    }
    ProposeNumber();
    // The price warning makes sense only with goods lines, and the count is current because
    // RefreshLines has run in both branches.
    if (lineCount() > 0)
        ShowInfoMessage(KindChangedText(target == F_Fo));
    return true;
}

void TFFactor::FormShow()
{
    // The expense tab appears once the user holds at least one right on expense centres.
    PageSide->setTabVisible(PageSide->indexOf(TbExpense), !CurrentAccess.F_ExpenseCenter.empty());
    // Opened without prepared data, the form asks for the counter-party at once. Otherwise it is
    // filled from the call, which also decides whether the party may still be changed.
    if (FactorCall.Factor_CFAF == A_No) {
        SelectCounterParty();
    } else {
        FillFromPropertyFactor();
        dxButton6->setEnabled(FactorCall.CanChangeGuy);
    }
    const QString def = CoOptions.Def_A_Code.trimmed();
    if (!def.isEmpty()) {
        // A default warehouse missing from the list leaves the current choice alone, unlike
        // ClearHeader, which then goes to the first entry.
        const int at = cxLookupAnbar->findData(def);
        if (at >= 0)
            cxLookupAnbar->setCurrentIndex(at);
    }
    focusEntry();
}

// With a warehouse chosen the user can enter goods straight away; without one the warehouse comes
// first.
void TFFactor::focusEntry()
{
    if (!cxLookupAnbar->currentData().toString().isEmpty())
        EdCode->setFocus();
    else
        cxLookupAnbar->setFocus();
}

void TFFactor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // After the frame is on the screen, so that the picker opens over the invoice.
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

void TFFactor::deleteTemporaryInvoice()
{
    if (TmpFaktorID <= 0)
        return;
    RunServerCallOrThrow({QString::fromLatin1(kFormName), u"Del_TmpHFactor;1"_s, {{u"Id"_s, TmpFaktorID}}});
    // Reset only after the call succeeded. A second call then does nothing, while a failed one
    // keeps the id for another attempt.
    TmpFaktorID = 0;
}

void TFFactor::deleteTemporaryMoneyVoucher()
{
    // The payment step makes this voucher; until it exists the id stays 0 and nothing is deleted.
    if (TmpFactorVajhID <= 0 || !ActiveYearConnection()
                                     .engine()
                                     ->tableNames(ActiveYearConnection().database())
                                     .contains(u"TmpHVajh"_s, Qt::CaseInsensitive))
        return;
    // Lines are deleted before their header, so no line is left pointing to a voucher that is
    // gone.
    factorYear().exec(uR"sql(DELETE FROM TmpDVajh WHERE V_Id = :Id)sql"_s, {{u"Id"_s, TmpFactorVajhID}});
    factorYear().exec(uR"sql(DELETE FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s, {{u"Id"_s, TmpFactorVajhID}});
    TmpFactorVajhID = 0;
}

// Empties only the grid models. The database rows stay, and RefreshLines brings them back.
void TFFactor::releaseLists()
{
    m_lines->clear();
    m_awards->clear();
}

// Decides whether the form may close and returns true if so. An empty invoice is removed without
// asking. Otherwise Yes keeps it as a draft, No deletes it, and any other answer keeps the form
// open.
bool TFFactor::FormClose()
{
    invoices::FreeAssistant(*this);
    AssighHeadTemp();
    // Tested before releaseLists can run below; afterwards the count would be 0 and a filled
    // invoice would be taken for an empty one and deleted.
    if (lineCount() == 0) {
        deleteTemporaryInvoice();
        deleteTemporaryMoneyVoucher();
        if (FDM1 && FDM1->ItemLists)
            FDM1->ItemLists->MsKalaExits->close();
        return true;
    }
    // With AutoLock on, the grids are emptied before the question appears, so the branches that
    // keep the form open have to fill them again.
    if (FDM2 && FDM2->AutoLock)
        releaseLists();
    const int answer = AskMessage(KeepInvoiceText(), MsgWarning, MbYesNoCancel);
    if (answer == MrYes) {
        // Kept as a temporary invoice; a refused save keeps the form open with nothing lost.
        if (SaveFactorAsDraft(u"0"_s, draftTypeOfKind(), false, false)) {
            // The draft keeps the temporary invoice rows, so only the money voucher is deleted
            // here.
            deleteTemporaryMoneyVoucher();
            return true;
        }
        if (FDM2)
            FDM2->CanBeLock = false;
        // The rows are still stored, so a grid emptied before the question is read back.
        if (!m_lines->rowCount())
            RefreshLines();
        return false;
    }
    if (answer == MrNo) {
        // The grids are emptied before the rows they show are deleted.
        releaseLists();
        deleteTemporaryInvoice();
        deleteTemporaryMoneyVoucher();
        return true;
    }
    // Reached by Cancel or by closing the question: the invoice stays as it was and the form open.
    if (FDM2)
        FDM2->CanBeLock = false;
    if (!m_lines->rowCount())
        RefreshLines();
    return false;
}

void TFFactor::closeEvent(QCloseEvent* event)
{
    bool mayClose = false;
    // FormClose makes server calls that can throw, and an exception must not leave a Qt event
    // handler.
    try {
        mayClose = FormClose();
    } catch (const std::exception& e) {
        LogFormError(QString::fromLatin1(kFormName), e);
        ShowInfoMessage(QString::fromUtf8(e.what()));
        mayClose = true; // a failing store must not trap the user in the form
    }
    if (mayClose)
        event->accept();
    else
        event->ignore();
}

void TFFactor::SaveGridLayout()
{
    // The form and grid names must equal those given to restoreGridLayout in FormCreate, or the
    // stored layout is not found again.
    gridkit::storeGridLayout(*TvKala, QString::fromLatin1(kFormName), u"cxGrid1"_s);
}

// Feeds the goods lines, without award lines, to the credit period split, counted from the invoice
// date in the form. An item without a sale period, or one not in KalaId, counts as 0 days.
CreditPeriodSplit TFFactor::DueDateLines() const
{
    const engine::ResultSet lines = factorYear().query(uR"sql(
        SELECT D.Sum_Price, K.K_Name1, K.K_SalePeriod
        FROM TmpDFactor D LEFT JOIN KalaId K ON K.K_Code = D.K_Code
        WHERE D.Id = :Id AND COALESCE(D.K_Kind, 'F') = 'F' ORDER BY D.RowID)sql"_s,
                                                       {{u"Id"_s, TmpFaktorID}});
    QVector<CreditPeriodLine> in;
    for (int r = 0; r < int(lines.rows.size()); ++r)
        in.append({gridkit::moneyValueOf(lines.value(r, u"Sum_Price"_s)), lines.value(r, u"K_SalePeriod"_s).toInt(),
                   lines.value(r, u"K_Name1"_s).toString()});
    return SplitByCreditPeriod(in, EdTarikh->text().trimmed());
}

void TFFactor::ShowDueDateAveraging()
{
    const CreditPeriodSplit split = DueDateLines();
    QVariantList rows;
    // Amounts cross the operation call as raw integers in ten-thousandths, and each row is date,
    // amount, name in that order; the receiver has to read them the same way.
    for (const DatedAmount& a : split.rows)
        rows << QVariant(QVariantList{a.date, a.amount.raw(), a.name});
    CallFormOperation(u"InvoiceDueDateAverage"_s, {rows, split.cash.raw(), split.credit.raw(),
                                                   QVariant::fromValue(static_cast<QObject*>(this))});
}

// Despite its name it first tries to run the operation, handing over this form. The message
// appears only when nothing is registered under that name.
void TFFactor::notAvailable(const QString& operation)
{
    if (IsFormOperationRegistered(operation))
        CallFormOperation(operation, {QVariant::fromValue(static_cast<QObject*>(this))});
    else
        SayFunctionNotAvailable();
}

void TFFactor::descriptionEdited(const QString& text)
{
    // A set flag lets one edit pass without a lookup and is used up by it.
    if (m_programEdit) {
        m_programEdit = false;
        return;
    }
    if (!FDM2 || text.isEmpty())
        return;
    const QString found = FDM2->Search(text, 6, invoiceDescriptionType(kind()), u"Name"_s);
    // Only a longer match is filled in, and the added part is selected so that further typing
    // replaces it. With 3 characters typed and a match of 10, the selection starts at 3 and covers
    // 7.
    if (found.size() > text.size()) {
        m_programEdit = true;
        cxTextEdit2->setText(found);
        cxTextEdit2->setSelection(text.size(), found.size() - text.size());
    }
}

// Insert has two meanings. A whole number is looked up as the number of a defined text and
// replaced by it; an unknown number stays as typed. Other text, the empty field included, opens
// the picker, and leaving that without a choice changes nothing.
void TFFactor::descriptionInsert()
{
    const QString text = cxTextEdit2->text();
    bool numeric = false;
    text.trimmed().toLongLong(&numeric);
    if (numeric) {
        if (FDM2) {
            const QString found = FDM2->Search(text.trimmed(), 6, invoiceDescriptionType(kind()), u"Num"_s);
            if (!found.isEmpty())
                cxTextEdit2->setText(found);
        }
        cxTextEdit2->end(false);
        return;
    }
    static const int kPickerKinds[] = {9, 8, 10, 11};
    const QVariant chosen =
        CallFormOperation(kPickDefinedValueOperation, {kPickerKinds[int(kind())], text,
                                                       QVariant::fromValue(static_cast<QObject*>(this))});
    if (!chosen.isNull()) {
        cxTextEdit2->setText(chosen.toString());
        cxTextEdit2->end(false);
    }
}

bool TFFactor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == EdTarikh) {
        const QString date = EdTarikh->text();
        if (!IsValidSolarDate(date)) {
            ShowInfoMessage(BadDateText());
            // Focus is still moving while this event is handled, so it is taken back only after
            // the event loop has finished the change.
            QTimer::singleShot(0, EdTarikh, [this] { EdTarikh->setFocus(); });
        }
        return false;
    }
    if (event->type() == QEvent::FocusIn && watched == EdTarikh) {
        // Selects month and day: in 1402/05/17 the five characters from position 5 are 05/17. The
        // filter runs before the field handles the event itself, and that could replace a
        // selection made at once.
        QTimer::singleShot(0, EdTarikh, [this] { EdTarikh->setSelection(5, 5); });
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == EdCode && key->key() == Qt::Key_Space && key->modifiers() & Qt::ControlModifier) {
        SelectCounterParty();
        return true;
    }
    if ((watched == CX_Ranande || watched == CX_Anbar) && key->key() == Qt::Key_F2) {
        // The cast is valid because only the two name fields, both line edits, reach this line.
        PickKeeperName(static_cast<QLineEdit*>(watched));
        return true;
    }
    if (watched == cxTextEdit2) {
        if (key->key() == Qt::Key_Insert) {
            descriptionInsert();
            return true;
        }
        // Without the flag, the edit made by a deletion would be completed again and put back what
        // the user has just removed.
        if ((key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) &&
            !cxTextEdit2->text().isEmpty())
            m_programEdit = true;
    }
    if (!enter)
        return false;
    // Enter walks a fixed path: date, number, warehouse; separately driver and keeper names, then
    // cxDesc, then the transport agent or the goods code. Fields outside it, EdCode among them,
    // return false and keep their own handling of Enter.
    if (watched == EdTarikh)
        Edit1->setFocus();
    else if (watched == Edit1)
        cxLookupAnbar->setFocus();
    else if (watched == cxTextEdit2)
        EdCode->setFocus();
    else if (watched == CX_Ranande)
        CX_Anbar->setFocus();
    else if (watched == CX_Anbar)
        cxDesc->setFocus();
    else if (watched == cxDesc)
        (Tb_Driver->isVisible() ? static_cast<QWidget*>(cxLookupDrivery) : EdCode)->setFocus();
    else
        return false;
    return true;
}
