/*
 * Shows one issued warehouse note, a receipt or an issue, and lets the user correct, void or print
 * it. Looking up a number fills the header and grid from the issued tables and records that number
 * in FID, which the later actions use as their key. A correction first has the server copy the
 * note to temporary tables under TmpGhabzID. Line edits then go to that copy, and saving asks a
 * server procedure to apply it to the issued note. m_correcting tells the methods which of the two
 * sets of tables they are working on, and m_receipt picks the receipt or issue variant of queries,
 * procedures and texts.
 */
#include "UEditGhabzAnbar.h"

#include "StockCommon.h"
#include "USelectKalaToGhabz.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/GeneralUnit.h"
#include "core/data/ItemLists.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GoodsPicker.h"
#include "core/ui/LineDetailsViewer.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/ShortageList.h"
#include "server/stock/WarehouseNoteProcedures.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace stock
{

namespace
{

const QString kFormName = u"FEditGhabzAnbar"_s;

// The returned word is pasted into SQL as part of table and column names, so it has to stay one of
// these two fixed words and must not come from typed text.
QString noteTable(bool receipt)
{
    return receipt ? u"Resid"_s : u"Havaleh"_s;
}

// The first string of a pair is the field name that both queries in readLines deliver, the second
// is the caption. The constructor hides columns by position, for example 12 for K_Qty2 and 13 for
// CtrMojodi, so inserting or moving an entry here means changing those indexes too.
QList<StockColumn> lineColumns()
{
    return {
        {u"KalaRowId"_s, u"KalaRowId"_s},   {u"A_Code"_s, u"A_Code"_s},      {u"A_Name"_s, u"نام انبار"_s},
        {u"AP_Name"_s, u"نام قفسه"_s},      {u"K_Code"_s, u"کد کالا"_s},     {u"K_Name1"_s, u"نام کالا"_s},
        {u"K_Thickness"_s, u"ضخامت"_s},     {u"K_Width"_s, u"طول"_s},        {u"K_Height"_s, u"عرض"_s},
        {u"K_Num"_s, u"تعداد"_s},           {u"K_Qty1"_s, u"مقدار"_s},       {u"U_Name"_s, u"واحد"_s},
        {u"K_Qty2"_s, u"تعداد در کارتن"_s}, {u"CtrMojodi"_s, u"CtrMojodi"_s}};
}

// The fourteen characters the search box drops.
bool droppedCharacter(QChar c)
{
    static const QString dropped = u"!#$%()*+/@\\^|~"_s;
    return dropped.contains(c);
}

} // namespace

// Builds the widgets in code, wires them, then fills the warehouse list. The signals are connected
// before the list is filled, so the slots already run during construction and the widgets they
// touch have to exist by then.
TFEditGhabzAnbar::TFEditGhabzAnbar(QWidget* parent) : QWidget(parent)
{
    setObjectName(kFormName);
    setLayoutDirection(Qt::RightToLeft);
    // The form's mode is settled here: without FDM1, or with any selection other than
    // ED_Havaleh_Kala, it handles receipts. Captions, table names, procedure names and access
    // rights below follow this flag.
    m_receipt = !FDM1 || FDM1->Selected_EditGhabzKala != ED_Havaleh_Kala;
    setWindowTitle(m_receipt ? u"ويرايش و ابطال رسيد کالا به انبار"_s
                             : u"ويرايش و ابطال حواله کالا از انبار"_s);

    auto* layout = new QVBoxLayout(this);
    auto* header = new QFormLayout;
    EdNumber = new QLineEdit(this);
    LbTarikh = new QLabel(this);
    LbItems = new QLabel(this);
    LbTmpId = new QLabel(this);
    EdSender = new QLineEdit(this);
    EdReciver = new QLineEdit(this);
    Label27 = new QLabel(this);
    Label12 = new QLabel(this);
    dxButton6 = new QPushButton(m_receipt ? u"ارسال شده از طرفِ"_s : u"ارسال شده جهتِ"_s, this);
    EdNote = new QLineEdit(this);
    SpeedButton4 = new QPushButton(u"..."_s, this);
    cxCheckBox1 = new QCheckBox(u"ارسال کامل"_s, this);
    cxLookupAnbar = new QComboBox(this);
    EdSearchKala = new QLineEdit(this);
    header->addRow(u"شماره قبض :"_s, EdNumber);
    header->addRow(u"تاريخ قبض انبار :"_s, LbTarikh);
    header->addRow(u"تعداد اقلام :"_s, LbItems);
    header->addRow(u"سري فاکتور :"_s, LbTmpId);
    header->addRow(u"نام تحويل دهنده :"_s, EdSender);
    header->addRow(u"نام تحويل گيرنده :"_s, EdReciver);
    header->addRow(dxButton6, Label12);
    header->addRow(QString(), Label27);
    header->addRow(m_receipt ? u"شرح رسيد  به انبار :"_s : u"شرح حواله از انبار :"_s, EdNote);
    header->addRow(QString(), SpeedButton4);
    header->addRow(QString(), cxCheckBox1);
    header->addRow(u"انتخاب انبار :"_s, cxLookupAnbar);
    header->addRow(u"جستجوي کالا :"_s, EdSearchKala);
    layout->addLayout(header);
    // The flag behind this box is offered for issues alone, so a receipt form keeps the widget but
    // hides it.
    cxCheckBox1->setVisible(!m_receipt);

    auto* nav = new QHBoxLayout;
    BtnFirst = new QPushButton(u"اولين"_s, this);
    BtnPrevious = new QPushButton(u"قبلي"_s, this);
    BtnNext = new QPushButton(u"بعدي"_s, this);
    BtnLast = new QPushButton(u"آخرين"_s, this);
    for (QPushButton* b : {BtnFirst, BtnPrevious, BtnNext, BtnLast})
        nav->addWidget(b);
    layout->addLayout(nav);

    auto* sections = new QHBoxLayout;
    // Position carries meaning. Buttons 0 to 2 open the variant viewers with kinds 2, 1 and 0, in
    // reverse, while 3 to 5 change lines and are the ones resetForm and enterEditing switch on and
    // off.
    const char* const captions[] = {"Shift+F8 = سريال کالا", "Shift+F7 = سري ساخت کالا",
                                    "Shift+F6 = طرح کالا",   "F4 = اصلاح مقادير ",
                                    "F3 = حذف کالا ",        "F2 = جستجوي کالا"};
    for (int i = 0; i < 6; ++i) {
        Sections[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
        sections->addWidget(Sections[i]);
    }
    layout->addLayout(sections);

    Grid = new StockGrid(lineColumns(), this);
    layout->addWidget(Grid);
    // Row id, warehouse code and CtrMojodi are hidden but stay loaded, because the editing methods
    // read the row id and warehouse code of the current line by field name.
    Grid->setColumnHidden(0, true);
    Grid->setColumnHidden(1, true);
    Grid->setColumnHidden(13, true);
    Grid->setColumnHidden(12, !CoOptions.P_WithR2);
    // Columns 6 to 9 are thickness, width, height and count. They appear just for business kinds 4
    // and 5.
    for (int c = 6; c <= 9; ++c)
        Grid->setColumnHidden(c, !(BusinessKind == 4 || BusinessKind == 5));

    auto* buttons = new QHBoxLayout;
    BtnBack = new QPushButton(u"بازگشت   Esc"_s, this);
    BtnEslah = new QPushButton(u"اصلاح   Insert"_s, this);
    BtnEbtal = new QPushButton(u"ابطال    Del"_s, this);
    BtnSave = new QPushButton(u"ذخيره  Ctrl+S"_s, this);
    BtnPrint = new QPushButton(u"چاپ  Ctrl+P"_s, this);
    for (QPushButton* b : {BtnBack, BtnEslah, BtnEbtal, BtnSave, BtnPrint})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(BtnFirst, &QPushButton::clicked, this, [this] { navigate(NoteStep::First); });
    connect(BtnPrevious, &QPushButton::clicked, this, [this] { navigate(NoteStep::Previous); });
    connect(BtnNext, &QPushButton::clicked, this, [this] { navigate(NoteStep::Next); });
    connect(BtnLast, &QPushButton::clicked, this, [this] { navigate(NoteStep::Last); });
    connect(Sections[0], &QPushButton::clicked, this, [this] { showVariants(2); });
    connect(Sections[1], &QPushButton::clicked, this, [this] { showVariants(1); });
    connect(Sections[2], &QPushButton::clicked, this, [this] { showVariants(0); });
    connect(Sections[3], &QPushButton::clicked, this, &TFEditGhabzAnbar::editCurrentLine);
    connect(Sections[4], &QPushButton::clicked, this, &TFEditGhabzAnbar::deleteCurrentLine);
    connect(Sections[5], &QPushButton::clicked, this, [this] { openGoodsPicker(); });
    connect(BtnBack, &QPushButton::clicked, this, &TFEditGhabzAnbar::back);
    connect(BtnEslah, &QPushButton::clicked, this, &TFEditGhabzAnbar::startCorrection);
    connect(BtnEbtal, &QPushButton::clicked, this, &TFEditGhabzAnbar::voidNote);
    connect(BtnSave, &QPushButton::clicked, this, [this] { SaveGhabzCorrection(); });
    // One button, two jobs: with unsaved changes it saves and then prints, otherwise it prints the
    // issued note as it stands.
    connect(BtnPrint, &QPushButton::clicked, this, [this] {
        if (BtnSave->isEnabled())
            SaveGhabzCorrection(true);
        else
            PrintGhabz();
    });
    connect(dxButton6, &QPushButton::clicked, this, &TFEditGhabzAnbar::pickCounterParty);
    connect(SpeedButton4, &QPushButton::clicked, this, &TFEditGhabzAnbar::saveDescription);
    // Uses clicked, not toggled, so that setChecked in showIssuedGhabz and clearHeader does not
    // write the flag back to the database while a note is being loaded or wiped.
    connect(cxCheckBox1, &QCheckBox::clicked, this, &TFEditGhabzAnbar::fullDispatchClicked);
    // textEdited fires for the user's typing but not for setText, which is why navigate has to
    // call resetForm itself after putting a number in the box.
    connect(EdNumber, &QLineEdit::textEdited, this, [this] { cxTextEdit4PropertiesChange(); });
    // The first addItem below moves the index from -1 to 0, so warehouseChanged runs once before
    // the constructor ends.
    connect(cxLookupAnbar, &QComboBox::currentIndexChanged, this, [this] { warehouseChanged(); });
    EdNumber->installEventFilter(this);
    EdSearchKala->installEventFilter(this);

    // Entry 0 is blank with an empty code and stands for "no warehouse chosen". Other methods test
    // for that empty code, and enterEditing relies on real warehouses starting at index 1.
    cxLookupAnbar->addItem(QString(), QString());
    // The name is what the user sees, the trimmed code is the item's data. Callers of findData
    // trim their code as well, since padded text would not match.
    for (const engine::Row& w :
         yearRows(uR"sql(SELECT A_Code, A_Name FROM AnbarId ORDER BY A_Code)sql"_s).rows)
        cxLookupAnbar->addItem(w[1].toString(), w[0].toString().trimmed());
    resetForm();
    EdNumber->setFocus();
}

QString TFEditGhabzAnbar::noteNumberText() const
{
    return EdNumber->text();
}

void TFEditGhabzAnbar::setNoteNumberText(const QString& text)
{
    EdNumber->setText(text);
}

// A newly typed number no longer matches the note on screen, while correcting, voiding and
// printing act on FID rather than on the text. Their buttons are therefore switched off until the
// number has been looked up. During a correction the number is fixed and there is nothing to
// reset.
void TFEditGhabzAnbar::cxTextEdit4PropertiesChange()
{
    if (m_correcting)
        return;
    resetForm();
}

// Puts the controls into the state where no note may be acted on; showIssuedGhabz or enterEditing
// then switches on what its state allows. It touches enablement, not the displayed values, which
// are clearHeader's job.
void TFEditGhabzAnbar::resetForm()
{
    ChangedTmpGhabz = false;
    // The three line-changing buttons follow m_correcting. The variant viewers at 0 to 2 are left
    // alone because they also work on an issued note.
    for (int i = 3; i < 6; ++i)
        Sections[i]->setEnabled(m_correcting);
    BtnEbtal->setEnabled(false);
    BtnEslah->setEnabled(false);
    BtnSave->setEnabled(false);
    BtnPrint->setEnabled(false);
    cxLookupAnbar->setEnabled(false);
    EdSearchKala->setEnabled(false);
    EdNote->setEnabled(false);
    SpeedButton4->setText(u"..."_s);
    dxButton6->setEnabled(false);
}

// Wipes what a lookup had filled in. The number box and FID keep their values, so the user can
// correct the number just typed.
void TFEditGhabzAnbar::clearHeader()
{
    LbTarikh->clear();
    LbItems->clear();
    EdSender->clear();
    EdReciver->clear();
    Label27->clear();
    Label12->clear();
    EdNote->clear();
    cxCheckBox1->setChecked(false);
    Grid->load({});
}

// Enter starts a lookup unless the box is blank or read-only. It is read-only during a correction,
// when loading another note would part FID from the temporary copy.
void TFEditGhabzAnbar::EdGhabzNuKeyDown(int key)
{
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || EdNumber->isReadOnly())
        return;
    if (EdNumber->text().trimmed().isEmpty())
        return;
    loadNote();
}

// Three kinds of failure are handled apart. Text that gives no number stays selected for retyping,
// a number the user's rights do not allow is erased, and a number with no note wipes the header so
// that the previous note's data does not stand beside it.
void TFEditGhabzAnbar::loadNote()
{
    const std::optional<qint64> number = typedNoteNumber(EdNumber->text());
    if (!number) {
        ShowInfoMessage(u"در ورود داده دقت نمایید"_s);
        EdNumber->setFocus();
        EdNumber->selectAll();
        return;
    }
    if (!noteNumberAllowed(*number, CurrentAccess.DeSodereSanad)) {
        ShowInfoMessage(
            u"قبض انبار نمي تونسته باشه با شماره کوچکتر از صفر ذخيره بشه. لطفا شماره ديگه اي وارد کنيد"_s);
        EdNumber->clear();
        EdNumber->setFocus();
        return;
    }
    if (!showIssuedGhabz(*number)) {
        ShowInfoMessage((m_receipt ? u"رسيد کالايي "_s : u"حواله کالايي "_s) +
                        u" با اين شماره ثبت نگرديده است. لطفا\" شماره ديگري وارد نماييد"_s);
        clearHeader();
        EdNumber->setFocus();
        EdNumber->selectAll();
    }
}

// Reads the issued header by number and type, then the party's name and the lines. Returns false
// when there is no such note, and in that case leaves FID and the display untouched, so the caller
// has to do the clearing.
bool TFEditGhabzAnbar::showIssuedGhabz(qint64 number)
{
    const engine::ResultSet h = yearRows(uR"sql(
        SELECT Items, SenderName, ReceiverName, Note, GH_Date, Taraf_AccCode, ErsalKamel FROM H_Ghabz
        WHERE Type_ghabz = :T AND NuGhabz = :N)sql"_s,
                                         {{u"T"_s, m_receipt ? 0 : 1}, {u"N"_s, number}});
    if (h.isEmpty())
        return false;
    const engine::Row& r = h.rows[0];
    // Has to be set before readLines, which selects the issued lines by FID.
    FID = number;
    LbItems->setText(r[0].toString());
    EdSender->setText(r[1].toString().trimmed());
    EdReciver->setText(r[2].toString().trimmed());
    EdNote->setText(r[3].toString().trimmed());
    LbTarikh->setText(r[4].toString().trimmed());
    const QString acc = r[5].toString().trimmed();
    Label27->setText(acc);
    cxCheckBox1->setChecked(r[6].toString() == u"Y");
    QString name;
    if (!acc.isEmpty()) {
        const engine::ResultSet g = yearRows(uR"sql(
            SELECT G.G_Name FROM Guys_Acc A JOIN Guys G ON G.Guy_Code = A.G_Code WHERE A.Acc_Code = :A)sql"_s,
                                             {{u"A"_s, acc}});
        // The account is first looked up among the persons linked to it. If none is linked, the
        // account's own name is shown; a note without an account gets an empty name.
        name = g.isEmpty() ? GetAccName(acc) : g.rows[0][0].toString().trimmed();
    }
    Label12->setText(name);
    readLines();
    Grid->setFocus();
    // In the OUTLET edition an issued note can be viewed and printed, but its correct and void
    // buttons stay off.
    const bool outlet = EditionIs(u"OUTLET"_s);
    BtnEslah->setEnabled(!outlet);
    BtnEbtal->setEnabled(!outlet);
    BtnSave->setEnabled(false);
    BtnPrint->setEnabled(true);
    // The description can be opened for editing just when a party name was found.
    SpeedButton4->setEnabled(!name.isEmpty());
    return true;
}

// Fills the grid from the temporary copy during a correction and from the issued tables otherwise.
// Both queries must return the same aliases, because the grid's columns and the currentValue calls
// find fields by those names. RowID order keeps lines in a stable sequence across reloads.
void TFEditGhabzAnbar::readLines()
{
    if (m_correcting) {
        Grid->load(yearRows(uR"sql(
            SELECT D.RowID AS KalaRowId, D.A_Code, D.K_Code, D.K_Qty1, D.K_Qty2, D.CtrMojodi, K.K_Name1, U.Name AS U_Name,
                A.A_Name, P.AP_Name, D.K_Height, D.K_Width, D.K_Num, K.K_Thickness
            FROM TmpDFactor D JOIN KalaId K ON K.K_Code = D.K_Code
            LEFT JOIN Unit1 U ON U.U_Code1 = K.U_Code1 JOIN AnbarId A ON A.A_Code = D.A_Code
            LEFT JOIN Inventory I ON I.A_Code = D.A_Code AND I.K_Code = D.K_Code
            LEFT JOIN AnbarPart P ON P.AP_ID = I.AP_ID
            WHERE D.Id = :T ORDER BY D.RowID)sql"_s,
                            {{u"T"_s, TmpGhabzID}}));
        return;
    }
    const QString s = noteTable(m_receipt);
    // The marker %1 occurs several times and arg replaces them together: a receipt joins D_Resid
    // on Id_Resid, an issue joins D_Havaleh on Id_Havaleh.
    Grid->load(yearRows(uR"sql(
        SELECT D.RowID AS KalaRowId, D.A_Code, D.K_Code, D.K_Qty1, D.K_Qty2, K.CtrMojodi, K.K_Name1, U.Name AS U_Name,
            A.A_Name, P.AP_Name, D.K_Height, D.K_Width, D.K_Num, K.K_Thickness
        FROM H_Ghabz H JOIN D_%1 D ON D.Id_%1 = H.Id_Ghabz JOIN KalaId K ON K.K_Code = D.K_Code
        LEFT JOIN Unit1 U ON U.U_Code1 = K.U_Code1 JOIN AnbarId A ON A.A_Code = D.A_Code
        LEFT JOIN Inventory I ON I.A_Code = D.A_Code AND I.K_Code = D.K_Code
        LEFT JOIN AnbarPart P ON P.AP_ID = I.AP_ID
        WHERE H.Type_ghabz = :T AND H.NuGhabz = :N ORDER BY D.RowID)sql"_s.arg(s),
                        {{u"T"_s, m_receipt ? 0 : 1}, {u"N"_s, FID}}));
}

// Refreshes item count, date and description from the temporary header, after the copy is made and
// after a line changes. If the header row is not found, the labels keep their former values.
void TFEditGhabzAnbar::readTmpHeader()
{
    const engine::ResultSet h =
        yearRows(uR"sql(SELECT Items, Tarikh_faktor, Note FROM TmpHFactor WHERE Id = :T)sql"_s,
                 {{u"T"_s, TmpGhabzID}});
    if (h.isEmpty())
        return;
    LbItems->setText(h.rows[0][0].toString());
    LbTarikh->setText(h.rows[0][1].toString().trimmed());
    EdNote->setText(h.rows[0][2].toString().trimmed());
}

// Collects the numbers of this note type in ascending order and lets stepNote choose the target
// relative to the number in the box. Notes numbered zero or below are left out of the walk. When
// there is no target the current note stays on screen.
void TFEditGhabzAnbar::navigate(NoteStep step)
{
    if (m_correcting)
        return;
    QVector<qint64> numbers;
    for (const engine::Row& r :
         yearRows(
             uR"sql(SELECT NuGhabz FROM H_Ghabz WHERE Type_ghabz = :T AND NuGhabz > 0 ORDER BY NuGhabz)sql"_s,
             {{u"T"_s, m_receipt ? 0 : 1}})
             .rows)
        numbers << r[0].toLongLong();
    const std::optional<qint64> found = stepNote(numbers, typedNoteNumber(EdNumber->text()), step);
    if (!found)
        return;
    EdNumber->setText(QString::number(*found));
    // setText above did not trigger the reset that typing would, so it is done here before the
    // lookup switches buttons back on.
    resetForm();
    loadNote();
}

// Shared gate for correcting (edit true) and voiding (edit false). It shows the reason itself, so
// callers just return on false. The year is tested first and blocks even a user who holds the
// right; without FDM0 that test is skipped.
bool TFEditGhabzAnbar::checkYearAndRight(bool edit)
{
    if (FDM0 && !FDM0->ThisYearIsActive) {
        ShowInfoMessage(
            u"کاربر محترم ، براي سال مالي جاري سند اختتاميه صادر شده است\r\nشما قادر به اصلاح اطلاعات در اين سال مالي نمي باشيد"_s);
        return false;
    }
    const AccessToAmaliat& right = m_receipt ? CurrentAccess.F_ResidAnbar : CurrentAccess.F_HavalehAnbar;
    if (!right.contains(edit ? TypeAmaliat::FA_Edit : TypeAmaliat::FA_Del)) {
        ShowInfoMessage(
            u"کاربر محترم ، شما اختيار انجام اين عمل را نداريد\r\nلطفاً براي بررسي اختيارات خود با مدير برنامه تماس بگيريد"_s);
        return false;
    }
    return true;
}

// Lets through notes whose stored kind is one of the two by-hand kinds. Others were produced
// automatically by another operation, and the user is told they can be neither corrected nor
// voided here.
bool TFEditGhabzAnbar::noteIsManual()
{
    const int kind =
        yearScalar(uR"sql(SELECT GH_Kind FROM H_Ghabz WHERE Type_ghabz = :T AND NuGhabz = :N)sql"_s,
                   {{u"T"_s, m_receipt ? 0 : 1}, {u"N"_s, FID}})
            .toInt();
    if (kind == server::stock::GhIssueByHand || kind == server::stock::GhReceiptByHand)
        return true;
    ShowInfoMessage(
        m_receipt
            ? u"رسيد کالاي مورد نظر بطور خودکار صادر گرديده است\r\rشما نميتوانيد اين رسيد کالا را ابطال يا اصلاح نماييد"_s
            : u"حواله کالاي مورد نظر بطور خودکار صادر گرديده است\r\rشما نميتوانيد اين حواله کالا را ابطال يا اصلاح نماييد"_s);
    return false;
}

// Asks the server to copy the issued note into temporary tables, then switches the form to that
// copy. The button state is tested again because the Insert key calls this method directly.
void TFEditGhabzAnbar::startCorrection()
{
    if (!BtnEslah->isEnabled() || EditionIs(u"OUTLET"_s))
        return;
    if (!checkYearAndRight(true) || !noteIsManual())
        return;
    const CallOutcome out =
        RunServerCall({kFormName,
                       m_receipt ? u"Create_View_Resid_Kala;1"_s : u"Create_View_Havaleh_Kala;1"_s,
                       {{m_receipt ? u"NuResid"_s : u"NuHavaleh"_s, FID}}});
    if (!out.succeeded()) {
        if (!out.text.isEmpty())
            ShowInfoMessage(out.text);
        return;
    }
    // The return value has two uses: a status code or the id of the temporary copy. The named
    // status codes are compared first and anything else at or below zero counts as a missing note,
    // so that what remains can be taken as the id.
    const int code = out.returnValue();
    QString refusal;
    if (code == server::stock::ViewNoteFailed)
        refusal = u"خطا در هنگام ايجاد نمايش قبض"_s;
    else if (code == server::stock::ViewNoteEmpty)
        refusal = u"قبض مورد نظر فاقد اطلاعات است"_s;
    else if (code == server::stock::ViewNoteMissing || code <= 0)
        refusal = m_receipt ? u"شماره رسيد کالا به انبار اشتباه است و رسيدي با اين شماره وجود ندارد"_s
                            : u"شماره حواله کالا از انبار  اشتباه است و حواله اي با اين شماره وجود ندارد"_s;
    if (!refusal.isEmpty()) {
        ShowInfoMessage(refusal);
        EdNumber->setFocus();
        clearHeader();
        return;
    }
    TmpGhabzID = code;
    LbTmpId->setText(QString::number(code));
    // Must be set before readLines and enterEditing: the first chooses its tables by this flag,
    // and the second calls resetForm, which uses it for the line buttons.
    m_correcting = true;
    BtnPrint->setText(u"ذخيره و چاپ"_s);
    readTmpHeader();
    readLines();
    enterEditing();
}

// Switches the controls from viewing to correcting. resetForm comes first because it turns off
// several controls that are turned on again below.
void TFEditGhabzAnbar::enterEditing()
{
    resetForm();
    const QString def = CoOptions.Def_A_Code.trimmed();
    const int defIndex = def.isEmpty() ? -1 : cxLookupAnbar->findData(def);
    // Index 0 is the blank entry, so a default code must be found above it. Failing that, a count
    // of 2 means the blank plus a single warehouse, and that one is preselected. With more
    // warehouses and no default, the selection stays as it was.
    if (defIndex > 0)
        cxLookupAnbar->setCurrentIndex(defIndex);
    else if (cxLookupAnbar->count() == 2)
        cxLookupAnbar->setCurrentIndex(1);
    cxLookupAnbar->setEnabled(true);
    EdSearchKala->setEnabled(true);
    // Printing stays off until a line changes. markChanged then enables it together with saving,
    // and the button does both.
    BtnPrint->setEnabled(false);
    ShowInfoMessage(
        u"هماکنون شما ميتوانيد محتويات قبض انبار را تغيير دهيد\rفراموش نکنيد که بعد از اتمام، تغييرات را ذخيره نماييد وگرنه تغييرات لحاظ نميگردد"_s);
    // Navigation and the number box are locked so that FID and TmpGhabzID keep referring to the
    // same note until the correction ends.
    for (QPushButton* b : {BtnFirst, BtnPrevious, BtnNext, BtnLast})
        b->setEnabled(false);
    EdNumber->setReadOnly(true);
    for (int i = 3; i < 6; ++i)
        Sections[i]->setEnabled(true);
    BtnEslah->setEnabled(false);
    BtnEbtal->setEnabled(true);
    dxButton6->setEnabled(true);
    Grid->setFocus();
}

// Lets the user choose the note's other party. Receipts search among sellers under Acc_Bestan,
// issues among buyers under Acc_Bedeh. The choice is held in the two labels and reaches the server
// when SaveGhabzCorrection sends the account code.
void TFEditGhabzAnbar::pickCounterParty()
{
    if (!m_correcting)
        return;
    CounterPartyPickRequest r;
    r.TH_ViewKind = THVK_Guys;
    r.Demand_Code_On = FDM2 ? (m_receipt ? FDM2->Acc_Bestan : FDM2->Acc_Bedeh) : QString();
    r.PartyKindFilter = m_receipt ? PKF_Sellers : PKF_Buyers;
    r.owner = this;
    const CounterPartyPickAnswer a = PickCounterParty(r);
    if (!a.available || a.modalResult != CPR_OK)
        return;
    // The picker was confirmed without a party. Clearing both labels makes the check in
    // SaveGhabzCorrection ask for one again.
    if (a.Selected_TH.TH_SelectedKind == SK_NonSelected) {
        ShowInfoMessage(u"لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"_s);
        Label27->clear();
        Label12->clear();
        return;
    }
    Label27->setText(a.Selected_TH.TH_Dem_AccCode);
    Label12->setText(a.Selected_TH.TH_Name);
}

// Checks the form, stores the description in the temporary header, has the server apply the copy
// to the issued note, and closes the form on success. A false result means the form stays open,
// still correcting if it was, so the user can fix the cause and save again.
bool TFEditGhabzAnbar::SaveGhabzCorrection(bool thenPrint)
{
    if (!m_correcting)
        return false;
    // An empty note is not saved as a correction. The user is pointed to voiding, and the focus
    // moves to that button.
    if (Grid->shownCount() == 0) {
        ShowInfoMessage(
            u"هيچ مقداري براي صدور وجود ندارد\r در صورت تمايل به حذف تمام اقلام فاکتور لطفا\" از کليد ابطال استفاده نماييد"_s);
        BtnEbtal->setFocus();
        return false;
    }
    if (EdNumber->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"لطفا\" شماره قبض انتقال کالا را وارد نماييد"_s);
        return false;
    }
    if (Label12->text().trimmed().isEmpty() || Label27->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"لطفا\" طرف حساب قبض انبار را انتخاب نماييد"_s);
        // The picker is opened as a help, but the save still ends here, so the user has to start
        // it again after choosing a party.
        pickCounterParty();
        return false;
    }
    const QString note = savedNoteDescription(EdNote->text());
    // The correction call below has no parameter for the description, so the text is put into the
    // temporary header beforehand. An empty description is stored as NULL.
    yearExec(uR"sql(UPDATE TmpHFactor SET Note = :Note WHERE Id = :T)sql"_s,
             {{u"Note"_s, note.isEmpty() ? QVariant() : QVariant(note)}, {u"T"_s, TmpGhabzID}});
    const CallOutcome out =
        RunServerCall({kFormName,
                       m_receipt ? u"Correction_ResidAnbar;1"_s : u"Correction_HavalehAnbar;1"_s,
                       {{u"TmpId"_s, TmpGhabzID},
                        {m_receipt ? u"NuResid"_s : u"NuHavaleh"_s, FID},
                        {u"Taraf_Acc"_s, Label27->text().trimmed()},
                        {u"Sender"_s, EdSender->text().trimmed()},
                        {u"Reciver"_s, EdReciver->text().trimmed()}}});
    // This covers a call that did not go through. A call that ran but refused the correction is
    // told apart below by its return value.
    if (!out.succeeded()) {
        if (!out.text.isEmpty())
            ShowInfoMessage(out.text);
        return false;
    }
    const NoteAnswer a = correctionAnswer(out.returnValue(), m_receipt, FID);
    ShowInfoMessage(a.text);
    // Insufficient stock gets its own branch: the user may look at the shortage list, and the
    // correction stays open with its lines unchanged.
    if (a.action == NoteAnswerAction::ShortageOffer) {
        offerShortage(a, false);
        return false;
    }
    if (a.action != NoteAnswerAction::Success) {
        if (a.focusNumber)
            EdNumber->setFocus();
        else if (a.focusGrid)
            Grid->setFocus();
        else if (a.focusBack)
            BtnBack->setFocus();
        return false;
    }
    if (FDM1)
        FDM1->SabteUserActivity(CurrentUserCode.toInt(), 2,
                                m_receipt ? u"رسید  به انبار"_s : u"حواله از انبار"_s, QString::number(FID));
    ChangedTmpGhabz = false;
    BtnSave->setEnabled(false);
    // The correcting state ends before printing, and printing comes after the server call because
    // PrintGhabz reads the issued tables. Run earlier, it would print the note as it was before
    // the correction.
    m_correcting = false;
    if (thenPrint)
        PrintGhabz();
    close();
    return true;
}

// Offers the list of items that would fall short, after a refused correction or a refused void. A
// correction is described by its temporary copy plus the note number, a void by the number alone,
// with 0 in place of the temporary id.
void TFEditGhabzAnbar::offerShortage(const NoteAnswer& a, bool deletion)
{
    Grid->setFocus();
    const QString question = deletion ? u"آيا مايل به مشاهده کسري موجودي بعد از حذف رسيد کالا هستيد؟"_s
                                      : u"آيا مايل به مشاهده کسري موجودي هستيد؟"_s;
    if (AskMessage(question, MsgConfirmation, MbYesNo) != MrYes)
        return;
    ShortageListRequest r;
    r.owner = this;
    if (deletion) {
        // The level from the server's answer is added to the base value of the enum: level 1 gives
        // the enumerator one above LK_OnDel. The enumerators for the levels must therefore stay
        // consecutive after their base.
        r.Less_Type = LessType(int(LessType::LK_OnDel) + a.level);
        r.MsLessOnDel = ShortageStatement{ShortageFamily::OD_ResidAnbar, 0, FID};
    } else {
        r.Less_Type = LessType(int(LessType::LK_OnCorrection) + a.level);
        r.MsLessOnCorrection =
            ShortageStatement{m_receipt ? ShortageFamily::OC_R : ShortageFamily::OC_H, TmpGhabzID, FID};
    }
    ShowShortageList(r);
    Grid->setFocus();
}

// Voids the issued note under FID, also when called in the middle of a correction. The button's
// state is the gate here, since the Delete key arrives without a click. Right and year are checked
// before the question, the note's kind after it.
void TFEditGhabzAnbar::voidNote()
{
    if (!BtnEbtal->isEnabled())
        return;
    if (!checkYearAndRight(false))
        return;
    if (AskMessage(u"آيا مطمئن به ابطال قبض انبارهستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    if (!noteIsManual())
        return;
    const CallOutcome out =
        m_receipt
            ? RunServerCall({kFormName, u"Del_ResidAnbar;1"_s, {{u"NuResid"_s, FID}, {u"CHK_Ctrl"_s, true}}})
            : RunServerCall({kFormName, u"Del_HavalehAnbar;1"_s, {{u"NuHavaleh"_s, FID}}});
    if (!out.succeeded()) {
        if (!out.text.isEmpty())
            ShowInfoMessage(out.text);
        return;
    }
    // The answer decides whether the form goes away. Silent ends without a message, Success is
    // logged and closes the form, CloseForm closes it without logging, and the rest leave it open.
    const NoteAnswer a = voidAnswer(out.returnValue(), m_receipt);
    if (a.action == NoteAnswerAction::Silent)
        return;
    ShowInfoMessage(a.text);
    switch (a.action) {
    case NoteAnswerAction::Success:
        if (FDM1)
            FDM1->SabteUserActivity(CurrentUserCode.toInt(), 3,
                                    m_receipt ? u"رسید  به انبار"_s : u"حواله از انبار"_s,
                                    QString::number(FID));
        m_correcting = false;
        close();
        return;
    case NoteAnswerAction::CloseForm:
        m_correcting = false;
        close();
        return;
    case NoteAnswerAction::ShortageOffer:
        // Only a receipt's void can leave a shortage; its list reads the receipt void family.
        offerShortage(a, true);
        return;
    default:
        if (a.focusNumber)
            EdNumber->setFocus();
        return;
    }
}

// Prints the note stored under FID from the issued tables, not from what the grid shows. The grid
// is consulted just to refuse an empty note.
void TFEditGhabzAnbar::PrintGhabz()
{
    if (Grid->shownCount() == 0) {
        ShowInfoMessage(report::NothingToPrintText());
        return;
    }
    if (EdNumber->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"لطفا\" شماره قبض انتقال کالا را وارد نماييد"_s);
        EdNumber->setFocus();
        return;
    }
    // Both data sets share these parameters, so header and lines come from the same note.
    const engine::Params p{{u"T"_s, m_receipt ? 0 : 1}, {u"Nu"_s, FID}};
    report::TemplatePrintJob job;
    job.baseReport = m_receipt ? u"Resid_Kala_S"_s : u"Havaleh_Kala_S"_s;
    job.dataSets.push_back({u"Header"_s,
                            yearRows(uR"sql(
        SELECT H.NuGhabz, H.GH_Date, H.SenderName, H.ReceiverName, H.Note, H.Items, H.Taraf_AccCode, H.ErsalKamel,
            A.Acc_Name AS Taraf_Name
        FROM H_Ghabz H LEFT JOIN Accounting_Code A ON A.Acc_Code = H.Taraf_AccCode
        WHERE H.Type_ghabz = :T AND H.NuGhabz = :Nu)sql"_s,
                                     p),
                            {}});
    job.dataSets.push_back({u"Lines"_s,
                            yearRows(uR"sql(
        SELECT K.K_Code, K.K_Name1, U.Name AS U_Name, W.A_Name, L.K_Qty1, L.K_Qty2, L.K_Width, L.K_Height, L.K_Num
        FROM H_Ghabz H JOIN D_%1 L ON L.Id_%1 = H.Id_Ghabz JOIN KalaId K ON K.K_Code = L.K_Code
        LEFT JOIN Unit1 U ON U.U_Code1 = K.U_Code1 LEFT JOIN AnbarId W ON W.A_Code = L.A_Code
        WHERE H.Type_ghabz = :T AND H.NuGhabz = :Nu ORDER BY L.RowID)sql"_s.arg(noteTable(m_receipt)),
                                     p),
                            {}});
    job.variables.insert(u"NuGhabz"_s, QString::number(FID));
    job.variables.insert(u"Basic"_s, 1);
    report::PrintWithTemplate(job);
}

// One button with two phases. The first press opens the box and turns the caption into a check
// mark; the second writes the text and locks the box again.
void TFEditGhabzAnbar::saveDescription()
{
    if (!EdNote->isEnabled()) {
        EdNote->setEnabled(true);
        SpeedButton4->setText(u"✓"_s);
        return;
    }
    // Writes straight to the issued header, without the correction procedure, and keeps the first
    // 150 characters. During a correction the text also stays in the box, from where
    // SaveGhabzCorrection stores it in the temporary header.
    yearExec(uR"sql(UPDATE H_Ghabz SET Note = :Note WHERE Type_ghabz = :T AND NuGhabz = :N)sql"_s,
             {{u"Note"_s, EdNote->text().left(150)}, {u"T"_s, m_receipt ? 0 : 1}, {u"N"_s, FID}});
    EdNote->setEnabled(false);
    SpeedButton4->setText(u"..."_s);
}

// Stores the box as Y or N on the issued header at once, with no separate save. showIssuedGhabz
// reads the same letter back and treats anything but Y as unchecked.
void TFEditGhabzAnbar::fullDispatchClicked(bool checked)
{
    if (FID == 0 && EdNumber->text().trimmed().isEmpty())
        return;
    yearExec(uR"sql(UPDATE H_Ghabz SET ErsalKamel = :E WHERE Type_ghabz = :T AND NuGhabz = :N)sql"_s,
             {{u"E"_s, checked ? u"Y"_s : u"N"_s}, {u"T"_s, m_receipt ? 0 : 1}, {u"N"_s, FID}});
}

// With unsaved changes the user is asked first. On yes, SaveGhabzCorrection closes the form itself
// if it succeeds, and a failed save keeps it open; on no, the form closes without applying the
// changes.
void TFEditGhabzAnbar::back()
{
    if (BtnSave->isEnabled() &&
        AskMessage(u"اصلاحات شما ذخيره نشده است. آيا مايل به ذخيره اطلاعات اصلاح شده هستيد ؟"_s,
                   MsgConfirmation, MbYesNo) == MrYes) {
        SaveGhabzCorrection();
        return;
    }
    close();
}

// Shows the variant details of the current line: kind 0 is model, 1 is expiry, 2 is serial. The
// number also indexes the three tables below, so their order must match. Nothing opens when the
// item does not have that kind of variant.
void TFEditGhabzAnbar::showVariants(int kind)
{
    if (!Grid->hasCurrent())
        return;
    const QString kCode = Grid->currentValue(u"K_Code"_s).toString();
    const bool has = kind == 0   ? KalaHasModel(kCode, true)
                     : kind == 1 ? KalaHasExpDate(kCode, true)
                                 : KalaHasSerial(kCode, true);
    if (!has)
        return;
    LineDetailsRequest r;
    static const LineDetailsKind tmp[] = {LineDetailsKind::TmpModel, LineDetailsKind::TmpExp,
                                          LineDetailsKind::TmpSerial};
    static const LineDetailsKind resid[] = {LineDetailsKind::PerModel_Resid, LineDetailsKind::PerExp_Resid,
                                            LineDetailsKind::PerSerial_Resid};
    static const LineDetailsKind havaleh[] = {LineDetailsKind::PerModel_Havaleh,
                                              LineDetailsKind::PerExp_Havaleh,
                                              LineDetailsKind::PerSerial_Havaleh};
    if (m_correcting) {
        r.kind = tmp[kind];
        r.header = TmpGhabzID;
    } else {
        r.kind = m_receipt ? resid[kind] : havaleh[kind];
        // Issued lines hang on the header's internal Id_Ghabz, not on the note number, so the id
        // is fetched first. A temporary copy is addressed by TmpGhabzID directly.
        r.header =
            yearScalar(uR"sql(SELECT Id_Ghabz FROM H_Ghabz WHERE Type_ghabz = :T AND NuGhabz = :N)sql"_s,
                       {{u"T"_s, m_receipt ? 0 : 1}, {u"N"_s, FID}})
                .toLongLong();
    }
    r.lineRowId = Grid->currentValue(u"KalaRowId"_s).toDouble();
    r.kalaName = Grid->currentValue(u"K_Name1"_s).toString();
    r.anbarName = Grid->currentValue(u"A_Name"_s).toString();
    r.quantity = Grid->currentValue(u"K_Qty1"_s).toDouble();
    r.owner = this;
    ShowLineDetails(r);
}

// --- line editing -------------------------------------------------------------------------------------

void TFEditGhabzAnbar::warehouseChanged()
{
    EdSearchKala->clear();
    if (FDM1 && FDM1->ItemLists && FDM1->ItemLists->MsKalaExistsForEditGhabz) {
        TMSQuery* list = FDM1->ItemLists->MsKalaExistsForEditGhabz;
        FDM1->ItemLists->chooseWarehouse(list, cxLookupAnbar->currentData().toString());
    }
}

// Called after the temporary lines change. The enabled save button doubles as the sign of unsaved
// work: back, the print button and Ctrl+P look at it.
void TFEditGhabzAnbar::markChanged()
{
    ChangedTmpGhabz = true;
    BtnSave->setEnabled(true);
    BtnPrint->setEnabled(true);
}

// Tries the typed text as an item of the chosen warehouse and goes straight to the quantity dialog
// when it is found. Otherwise the goods picker opens. A warehouse is required first because the
// lookup is made within it.
void TFEditGhabzAnbar::searchEnter()
{
    if (!m_correcting)
        return;
    const QString aCode = cxLookupAnbar->currentData().toString();
    if (aCode.isEmpty()) {
        ShowInfoMessage(u"لطفا\" انبار را انتخاب نماييد."_s);
        cxLookupAnbar->setFocus();
        cxLookupAnbar->showPopup();
        return;
    }
    QString kCode;
    if (LookUpKalaCode(aCode, EdSearchKala->text().trimmed(), kCode))
        addItem(aCode, kCode);
    else
        openGoodsPicker();
}

// True means the key is used up and must not reach the box. A "%" is swallowed, a letter opens the
// picker with that letter as its first input, and a digit returns false and is typed normally.
// Keys without exactly one character of text, such as arrows, pass through.
bool TFEditGhabzAnbar::searchTyped(const QString& text)
{
    if (text.size() != 1)
        return false;
    const QChar c = text.at(0);
    if (droppedCharacter(c))
        return true;
    if (c.isLetter()) {
        openGoodsPicker(text);
        return true;
    }
    return false;
}

void TFEditGhabzAnbar::openGoodsPicker(const QString& firstTyped)
{
    if (!m_correcting)
        return;
    const QString aCode = cxLookupAnbar->currentData().toString();
    if (aCode.isEmpty()) {
        ShowInfoMessage(u"لطفا\" انبار را انتخاب نماييد."_s);
        cxLookupAnbar->setFocus();
        cxLookupAnbar->showPopup();
        return;
    }
    // Cancelling the picker yields no value and adds nothing. The search box is emptied either
    // way, ready for the next item.
    if (const auto chosen = PickWarehouseGoods(aCode, firstTyped, this))
        addItem(chosen->aCode, chosen->kCode);
    EdSearchKala->clear();
    EdSearchKala->setFocus();
}

// Loads the item's settings into the quantity dialog for both adding and editing. It returns false
// when the item is not listed in that warehouse's inventory, and the caller must then not show the
// dialog.
bool TFEditGhabzAnbar::prepareLineDialog(TFSelectKalaToGhabz& d, const QString& aCode, const QString& kCode,
                                         bool forEdit)
{
    const engine::ResultSet item = yearRows(uR"sql(
        SELECT K.K_Name1, K.K_NuInBox, K.Point_Flag, K.Serial_flag, K.Exp_Flag, K.Model_Flag, K.K_HasDimension,
            K.K_Thickness
        FROM Inventory I JOIN KalaId K ON K.K_Code = I.K_Code WHERE I.A_Code = :A AND I.K_Code = :K)sql"_s,
                                            {{u"A"_s, aCode}, {u"K"_s, kCode}});
    if (item.isEmpty())
        return false;
    // The indexes follow the SELECT order above: k[2] is Point_Flag and k[7] is K_Thickness. A
    // column added in the middle would shift the assignments below.
    const engine::Row& k = item.rows[0];
    d.SelectedGhabzKind_ = m_receipt ? SelectedGhabzKind::ToResid : SelectedGhabzKind::ToHavaleh;
    d.documentKind = m_receipt ? SF_KH : SF_FO;
    if (FDM1)
        FDM1->S_F_K = *d.documentKind;
    d.OwnQtyCountsAsStock = true;
    d.TmpGhabzId = TmpGhabzID;
    // Zero stands for a new line. editCurrentLine replaces it afterwards for items that have
    // variants.
    d.RecordId = 0;
    d.Anbar_Code = aCode;
    d.SelectedKalaCode = kCode;
    d.SelectedKalaName = k[0].toString();
    d.K_NuInBox = k[1].toDouble();
    // A Point_Flag of 1 allows three decimals in the quantity, any other value allows whole
    // numbers.
    d.setQuantityDecimals(k[2].toInt() == 1 ? 3 : 0);
    d.cxHeader2->setEnabled(k[3].toInt() == 1);
    d.cxHeader3->setEnabled(k[4].toInt() == 1);
    d.cxHeader4->setEnabled(k[5].toInt() == 1);
    d.KalaHasDimension = k[6].toInt() == 1;
    d.setThickness(k[7].toDouble());
    d.SourceAnbarName = cxLookupAnbar->currentText();
    d.DestAnbarName = cxLookupAnbar->currentText();
    (void)forEdit;
    return true;
}

// Adds an item through the dialog, or changes the line that already holds it, depending on the
// company's setting for repeated items. With setting 0 the existing lines are not even looked up.
void TFEditGhabzAnbar::addItem(const QString& aCode, const QString& kCode)
{
    TFSelectKalaToGhabz d(this);
    if (!prepareLineDialog(d, aCode, kCode, false))
        return;
    const quint8 action = CoOptions.RepeatedItemAction; // A 0, N 1, Q 2
    double existingRow = 0;
    std::optional<TFSelectKalaToGhabz::ExistingLine> existing;
    if (action != 0) {
        const engine::ResultSet line = yearRows(uR"sql(
            SELECT RowID, K_Qty1, K_Height, K_Width, K_Num FROM TmpDFactor
            WHERE Id = :T AND A_Code = :A AND K_Code = :K ORDER BY RowID LIMIT 1)sql"_s,
                                                {{u"T"_s, TmpGhabzID}, {u"A"_s, aCode}, {u"K"_s, kCode}});
        if (!line.isEmpty()) {
            const engine::Row& l = line.rows[0];
            existingRow = l[0].toDouble();
            existing = TFSelectKalaToGhabz::ExistingLine{existingRow, l[1].toDouble(), l[2].toDouble(),
                                                         l[3].toDouble(), l[4].toDouble()};
        }
    }
    // This answer is needed before the dialog runs and decides what accepting it does. Say the
    // setting is 1 and the item already sits in row 57: a true result inserts a second line, a
    // false one overwrites row 57.
    RepeatKala = d.offerExistingLine(action, existing);
    if (ModalRunner::exec(d) == 1) {
        if (action == 0 || RepeatKala)
            addGhabzLine(d);
        else
            updateGhabzLine(d, existingRow);
        markChanged();
    }
    EdSearchKala->clear();
    EdSearchKala->setFocus();
}

// Inserts the line through the server procedure and then ties the chosen variants to it. The money
// parameters are sent as zero, since a warehouse note here carries quantities without prices.
void TFEditGhabzAnbar::addGhabzLine(TFSelectKalaToGhabz& d)
{
    const double qty = d.CxQty->value();
    const CallOutcome out = RunServerCall({kFormName,
                                           u"N_TmpBill_Record;1"_s,
                                           {{u"Tmp_Id"_s, TmpGhabzID},
                                            {u"A_Code"_s, d.Anbar_Code},
                                            {u"K_Code"_s, d.SelectedKalaCode},
                                            {u"K_Desc"_s, QVariant()},
                                            {u"K_Qty"_s, qty},
                                            {u"K_Qty2"_s, cartonCount(qty, d.K_NuInBox)},
                                            {u"Price"_s, 0},
                                            {u"Takhfif"_s, 0},
                                            {u"K_Profit"_s, 0},
                                            {u"K_Tax"_s, 0},
                                            {u"K_Duty"_s, 0},
                                            {u"Hazineh"_s, 0},
                                            {u"Id_NIR"_s, 0.0},
                                            {u"K_Width"_s, d.CxWidth->value()},
                                            {u"K_Height"_s, d.CxHeight->value()},
                                            {u"K_Num"_s, d.CxNum->value()},
                                            {u"K_Weight"_s, 0},
                                            {u"KAward_PId"_s, QVariant()}}});
    if (!out.succeeded() || out.returnValue() != 1) {
        ShowInfoMessage(u"Error In Insert Record To Temp Factor"_s);
        return;
    }
    // Id_NIR was passed in as 0.0 and comes back holding the new line's row id. The attach calls
    // need that id as parent, so they cannot run before the insert.
    const double rowId = out.output(u"Id_NIR"_s).toDouble();
    for (const char* attach :
         {"Set_TmpModelRowId_ToParent;1", "Set_TmpExpRowId_ToParent;1", "Set_TmpSerialRowId_ToParent;1"})
        RunServerCall({kFormName,
                       QString::fromLatin1(attach),
                       {{u"TmpHeader_id"_s, TmpGhabzID},
                        {u"A_Code"_s, d.Anbar_Code},
                        {u"K_Code"_s, d.SelectedKalaCode},
                        {u"Parent_RowId"_s, rowId}}});
    // Reloading replaces the grid's rows, so the new line is located after it and not before.
    readLines();
    Grid->locate(u"KalaRowId"_s, qint64(rowId));
    readTmpHeader();
}

// Overwrites quantity and dimensions of one temporary line. K_Qty2 is computed again from the new
// quantity so that the two stay in step. Warehouse and item of the line are not changed here.
void TFEditGhabzAnbar::updateGhabzLine(TFSelectKalaToGhabz& d, double rowId)
{
    const double qty = d.CxQty->value();
    yearExec(uR"sql(UPDATE TmpDFactor SET K_Qty1 = :Q, K_Qty2 = :Q2, K_Width = :W, K_Height = :H, K_Num = :N
        WHERE Id = :T AND RowID = :R)sql"_s,
             {{u"Q"_s, qty},
              {u"Q2"_s, cartonCount(qty, d.K_NuInBox)},
              {u"W"_s, d.CxWidth->value()},
              {u"H"_s, d.CxHeight->value()},
              {u"N"_s, d.CxNum->value()},
              {u"T"_s, TmpGhabzID},
              {u"R"_s, rowId}});
    readLines();
    Grid->locate(u"KalaRowId"_s, qint64(rowId));
    readTmpHeader();
}

// Opens the dialog with the current line's values and writes them back to the same row. The row id
// and codes are read up front, and the id is later used for the update.
void TFEditGhabzAnbar::editCurrentLine()
{
    if (!m_correcting || !Grid->hasCurrent())
        return;
    const double rowId = Grid->currentValue(u"KalaRowId"_s).toDouble();
    const QString aCode = Grid->currentValue(u"A_Code"_s).toString().trimmed();
    const QString kCode = Grid->currentValue(u"K_Code"_s).toString().trimmed();
    // The dialog takes its warehouse name from the combo box, so the box is moved to the line's
    // own warehouse before the dialog is prepared. An unknown code gives -1 and leaves the box
    // where it is.
    const int index = cxLookupAnbar->findData(aCode);
    if (index >= 0 && index != cxLookupAnbar->currentIndex())
        cxLookupAnbar->setCurrentIndex(index);
    TFSelectKalaToGhabz d(this);
    if (!prepareLineDialog(d, aCode, kCode, true))
        return; // the item is no longer in the warehouse's list
    const bool variants = d.cxHeader2->isEnabled() || d.cxHeader3->isEnabled() || d.cxHeader4->isEnabled();
    // Items with serial, expiry or model variants pass their row id to the dialog; for plain items
    // RecordId keeps the 0 set by prepareLineDialog.
    if (variants)
        d.RecordId = rowId;
    d.CxQty->setValue(Grid->currentValue(u"K_Qty1"_s).toDouble());
    // The dialog also gets the line's present quantity separately, because the user can change the
    // value in the quantity box.
    d.SelectedKalaEditQty = Grid->currentValue(u"K_Qty1"_s).toDouble();
    d.CxWidth->setValue(Grid->currentValue(u"K_Width"_s).toDouble());
    d.CxHeight->setValue(Grid->currentValue(u"K_Height"_s).toDouble());
    d.CxNum->setValue(Grid->currentValue(u"K_Num"_s).toDouble());
    d.Correct_Selected_Model = d.Correct_Selected_Exp = d.Correct_Selected_Serial = true;
    if (ModalRunner::exec(d) != 1)
        return;
    updateGhabzLine(d, rowId);
    markChanged();
}

// Removes the line from the temporary copy after a confirmation. The issued note keeps it until
// the correction is saved.
void TFEditGhabzAnbar::deleteCurrentLine()
{
    if (!m_correcting || !Grid->hasCurrent())
        return;
    if (AskMessage(u"آيا مطمئن به حذف اين کالا هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    // The store's delete takes the line's temporary variant rows with it.
    yearExec(uR"sql(DELETE FROM TmpDFactor WHERE Id = :T AND RowID = :R)sql"_s,
             {{u"T"_s, TmpGhabzID}, {u"R"_s, Grid->currentValue(u"KalaRowId"_s)}});
    readLines();
    readTmpHeader();
    markChanged();
}

// --- keys ---------------------------------------------------------------------------------------------

bool TFEditGhabzAnbar::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (watched == EdNumber && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            EdGhabzNuKeyDown(k->key());
            return true;
        }
        if (watched == EdSearchKala) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                searchEnter();
                return true;
            }
            // Up leaves the search box for the grid, so lines can be reached without the mouse.
            if (k->key() == Qt::Key_Up) {
                Grid->setFocus();
                return true;
            }
            if (searchTyped(k->text()))
                return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

// Form-wide shortcuts. A key arrives here when the focused child did not use it, so Home, End or
// Delete inside a text box keep their editing meaning. The cases return without calling the base
// class, which counts the key as handled.
void TFEditGhabzAnbar::keyPressEvent(QKeyEvent* e)
{
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_F2:
        // Ctrl+F2 opens the warehouse list and F2 alone the goods picker. If the warehouse box is
        // disabled, Ctrl+F2 falls to the second test.
        if (ctrl && cxLookupAnbar->isEnabled()) {
            cxLookupAnbar->setFocus();
            cxLookupAnbar->showPopup();
        } else if (Sections[5]->isEnabled()) {
            openGoodsPicker();
        }
        return;
    case Qt::Key_F3:
        if (Sections[4]->isEnabled())
            deleteCurrentLine();
        return;
    case Qt::Key_F4:
        if (Sections[3]->isEnabled())
            editCurrentLine();
        return;
    case Qt::Key_F6:
    case Qt::Key_F7:
    case Qt::Key_F8:
        if (shift)
            showVariants(e->key() == Qt::Key_F6 ? 0 : e->key() == Qt::Key_F7 ? 1 : 2);
        return;
    case Qt::Key_S:
        // Shortcuts do not go through a click, so the button's enabled state has to be tested here
        // to give them the same limits.
        if (ctrl && BtnSave->isEnabled())
            SaveGhabzCorrection();
        return;
    case Qt::Key_P:
        // Ctrl+P prints when nothing waits to be saved. Saving and printing in one step is left to
        // the button.
        if (ctrl && BtnPrint->isEnabled() && !BtnSave->isEnabled())
            PrintGhabz();
        return;
    case Qt::Key_Insert:
        // No button test is needed here: startCorrection and voidNote test their own buttons, and
        // navigate returns at once during a correction.
        startCorrection();
        return;
    case Qt::Key_Delete:
        voidNote();
        return;
    case Qt::Key_Home:
        navigate(NoteStep::First);
        return;
    case Qt::Key_PageDown:
        navigate(NoteStep::Previous);
        return;
    case Qt::Key_PageUp:
        navigate(NoteStep::Next);
        return;
    case Qt::Key_End:
        navigate(NoteStep::Last);
        return;
    case Qt::Key_Escape:
        back();
        return;
    default:
        QWidget::keyPressEvent(e);
    }
}

} // namespace stock
