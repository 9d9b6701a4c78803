/*
 * Builds a modal window for a quarterly tax declaration and keeps its derived boxes in step with
 * what is typed or fetched. The widgets are the only state: every step reads boxes and writes
 * others, so order matters, with taxes first, then totals, then balances. A typed amount enters
 * that chain through salesChanged or purchasesChanged, while Compute fills the main amounts from
 * one server call and then runs the same steps. The year and season fix the dates Compute uses.
 * Print copies the boxes into a template job, so it shows whatever the last step left there.
 */
#include "UDeclaration.h"

#include "DeclarationRules.h"

#include "base/SolarDate.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/InputBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Serves both as the window's object name and as the form name passed with the server call in
// Compute, so a change here reaches both.
const QString kDeclarationFormName = u"FDeclaration"_s;

// Makes one amount box holding a default Currency, so the sums can read it before anything is
// computed. With `typed` false the box is read-only and leaves the Tab order, yet a click still
// focuses it, so its figure can be selected and copied.
AmountEdit* declarationAmount(QWidget* parent, const QString& name, bool typed)
{
    auto* box = new AmountEdit(parent);
    box->setObjectName(name);
    box->setValue(Currency());
    box->setReadOnly(!typed);
    if (!typed)
        box->setFocusPolicy(Qt::ClickFocus);
    return box;
}

// The plain number text of a box for the template: "1234567", "-90000".
QString declarationNumberText(const AmountEdit* box)
{
    return box->value().toString();
}

} // namespace

// Creates every widget, wires the recomputation and sets the default rates, but reads nothing from
// the database; FormShow does that at the first showing.
TFDeclaration::TFDeclaration(TMSConnection* connection, QWidget* owner)
    : QDialog(owner), m_connection(connection)
{
    setObjectName(kDeclarationFormName);
    setWindowTitle(u"اظهارنامه"_s);
    setLayoutDirection(Qt::RightToLeft);

    auto* root = new QVBoxLayout(this);
    auto* heading = new QLabel(u"اظهارنامه ماليات بر ارزش افزوده"_s, this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    heading->setFont(headingFont);
    heading->setAlignment(Qt::AlignCenter);
    root->addWidget(heading);

    auto* period = new QHBoxLayout;
    EdYear = new QLineEdit(this);
    EdYear->setMaxLength(4);
    EdYear->setLayoutDirection(Qt::LeftToRight);
    EdYear->setFixedWidth(70);
    cxComboBox1 = new QComboBox(this);
    // The position of a season is what RecomputePeriod passes on, 0 for the first and 3 for the
    // last, so the order of these items is part of the calculation. They are added before
    // currentIndexChanged is connected; otherwise selecting the first item would run
    // RecomputePeriod before the date boxes exist.
    cxComboBox1->addItems({u"بهار"_s, u"تابستان"_s, u"پائيز"_s, u"زمستان"_s});
    E_Azdate = new QLineEdit(this);
    E_TaDate = new QLineEdit(this);
    // Both date boxes are disabled because RecomputePeriod derives them from the year and season.
    // With the mask an unfilled box reads as "//" and not as an empty string, so a test for
    // emptiness would not detect it.
    for (QLineEdit* box : {E_Azdate, E_TaDate}) {
        box->setInputMask(u"9999/99/99;_"_s);
        box->setLayoutDirection(Qt::LeftToRight);
        box->setEnabled(false);
        box->setFixedWidth(100);
    }
    period->addWidget(new QLabel(u"سال عملکرد :"_s, this));
    period->addWidget(EdYear);
    period->addWidget(new QLabel(u"طول دوره مالياتي :"_s, this));
    period->addWidget(cxComboBox1);
    period->addWidget(new QLabel(u"از تاريخ :"_s, this));
    period->addWidget(E_Azdate);
    period->addWidget(new QLabel(u"تا تاريخ :"_s, this));
    period->addWidget(E_TaDate);
    period->addStretch();
    root->addLayout(period);

    auto* payer = new QGridLayout;
    // Each row holds the address of a member pointer, so the loop below both creates the box and
    // stores it in the member. The order of the rows decides the place in the grid.
    const struct {
        QLineEdit** box;
        const char* name;
        const char* caption;
    } payerBoxes[] = {
        {&Edcn, "Edcn", "شماره اقتصادي :"},
        {&cxTextEdit1, "cxTextEdit1", "شماره فرعي ماليات برارزش افزوده:"},
        {&cxTextEdit2, "cxTextEdit2", "شماره شعبه/نمايندگي:"},
        {&EDname, "EDname", "نام بنگاه/موسسه :"},
        {&EdNCode, "EdNCode", "شماره ثبت:"},
        {&EdFName, "EdFName", "نام :"},
        {&EdLName, "EdLName", "نام خانوادگي :"},
        {&EdMeliCode, "EdMeliCode", "شماره ملي:"},
        {&EdProvinceName, "EdProvinceName", "استان:"},
        {&EdRegionName, "EdRegionName", "شهرستان:"},
        {&EdCity, "EdCity", "شهر:"},
        {&EdPostalCode, "EdPostalCode", "کد پستي:"},
        {&EDtel1, "EDtel1", "تلفن:"},
        {&EDfox, "EDfox", "نمابر :"},
        {&Edaddres, "Edaddres", "نشاني :"},
    };
    int at = 0;
    for (const auto& b : payerBoxes) {
        *b.box = new QLineEdit(this);
        (*b.box)->setObjectName(QString::fromLatin1(b.name));
        // The address takes a row of its own.
        const bool address = *b.box == Edaddres;
        // Three boxes stand in a row, each taking a caption column and a box column. EdPostalCode
        // has at = 11, so it goes to row 3 with its caption in column 4 and its box in column 5.
        // The fourteen boxes before the address fill rows 0 to 4, hence the fixed row 5; one more
        // row of boxes would collide with it.
        const int row = address ? 5 : at / 3, column = address ? 0 : (at % 3) * 2;
        payer->addWidget(new QLabel(QString::fromUtf8(b.caption), this), row, column);
        payer->addWidget(*b.box, row, column + 1, 1, address ? 5 : 1);
        ++at;
    }
    root->addLayout(payer);

    auto* rates = new QHBoxLayout;
    Ed_TaxRate = new QDoubleSpinBox(this);
    Ed_DutyRate = new QDoubleSpinBox(this);
    // The spin box clamps and rounds what it is given, and the taxes are computed from that shown
    // value: a rate of 120 becomes 100, and 6.04 becomes 6.0.
    for (QDoubleSpinBox* box : {Ed_TaxRate, Ed_DutyRate}) {
        box->setRange(0, 100);
        box->setDecimals(1);
        box->setSingleStep(0.5);
        box->setLayoutDirection(Qt::LeftToRight);
    }
    Ed_TaxRate->setObjectName(u"Ed_TaxRate"_s);
    Ed_DutyRate->setObjectName(u"Ed_DutyRate"_s);
    Ch_Data = new QCheckBox(u"محاسبه بر اساس اطلاعات نرم افزار"_s, this);
    rates->addWidget(new QLabel(u"درصد ماليات  :"_s, this));
    rates->addWidget(Ed_TaxRate);
    rates->addWidget(new QLabel(u"درصد عوارض :"_s, this));
    rates->addWidget(Ed_DutyRate);
    rates->addWidget(Ch_Data);
    rates->addStretch();
    root->addLayout(rates);

    Pages = new QTabWidget(this);
    // One page: a caption and its value, tax and duty boxes per row (a null box leaves its cell empty).
    struct AmountRow {
        const char* caption;
        AmountEdit* value;
        AmountEdit* tax;
        AmountEdit* duty;
    };
    // Builds a tab from rows of existing boxes. It copies the pointers at the call, so the boxes
    // must be created before it runs: one still null would leave its cell empty for good.
    auto page = [this](const QString& title, bool withValue, const QVector<AmountRow>& rows) {
        auto* w = new QWidget(Pages);
        auto* g = new QGridLayout(w);
        int column = 1;
        if (withValue)
            g->addWidget(new QLabel(u"مبلغ"_s, w), 0, column++, Qt::AlignCenter);
        g->addWidget(new QLabel(u"ماليات"_s, w), 0, column++, Qt::AlignCenter);
        g->addWidget(new QLabel(u"عوارض"_s, w), 0, column++, Qt::AlignCenter);
        int r = 1;
        for (const AmountRow& row : rows) {
            auto* caption = new QLabel(QString::fromUtf8(row.caption), w);
            caption->setWordWrap(true);
            g->addWidget(caption, r, 0);
            int c = 1;
            for (AmountEdit* box : {row.value, row.tax, row.duty}) {
                // Without a value column the null `value` is skipped and `c` does not advance, so
                // tax lands in column 1 and duty in column 2, under their headings. The test
                // compares pointers, so a null tax box would be skipped the same way and the duty
                // would slide into the tax column.
                if (!withValue && box == row.value)
                    continue;
                if (box) {
                    box->setParent(w);
                    g->addWidget(box, r, c);
                }
                // Advances for a null box too, so that on a page with a value column the boxes
                // after a gap stay under their own headings.
                ++c;
            }
            ++r;
        }
        g->setColumnStretch(0, 3);
        g->setRowStretch(r, 1);
        Pages->addTab(w, title);
    };

    // Only the three base amounts on this page accept typing; their taxes, duties and the totals
    // are read-only.
    CXFO = declarationAmount(this, u"CXFO"_s, true);
    CxFOT = declarationAmount(this, u"CxFOT"_s, false);
    CxFOA = declarationAmount(this, u"CxFOA"_s, false);
    CXFO1 = declarationAmount(this, u"CXFO1"_s, true);
    CXFO1T = declarationAmount(this, u"CXFO1T"_s, false);
    CXFO1A = declarationAmount(this, u"CXFO1A"_s, false);
    CxFO2 = declarationAmount(this, u"CxFO2"_s, true);
    CxFo2T = declarationAmount(this, u"CxFo2T"_s, false);
    CxFO2A = declarationAmount(this, u"CxFO2A"_s, false);
    SumFO = declarationAmount(this, u"SumFO"_s, false);
    SumFOT = declarationAmount(this, u"SumFOT"_s, false);
    SumFOA = declarationAmount(this, u"SumFOA"_s, false);
    // The sales page has to be added first and the purchases page second, because
    // dataChoiceToggled finds them by the indexes 0 and 1.
    page(u"فروش و صادرات کالاها و خدمات"_s, true,
         {{"فروش کالاها و خدمات مشمول", CXFO, CxFOT, CxFOA},
          {"فروش کالاها و خدمات معاف", CXFO1, CXFO1T, CXFO1A},
          {"صادرات کالاها و خدمات معاف(مشمول و معاف)", CxFO2, CxFo2T, CxFO2A},
          {"جمع فروش و صادرات و ماليات و عوارض اين دوره", SumFO, SumFOT, SumFOA}});

    CXKH = declarationAmount(this, u"CXKH"_s, true);
    CxKHT = declarationAmount(this, u"CxKHT"_s, false);
    CxKHA = declarationAmount(this, u"CxKHA"_s, false);
    CxKH1 = declarationAmount(this, u"CxKH1"_s, true);
    CxKH1T = declarationAmount(this, u"CxKH1T"_s, false);
    CxKH1A = declarationAmount(this, u"CxKH1A"_s, false);
    CxKh2 = declarationAmount(this, u"CxKh2"_s, true);
    CxKH2T = declarationAmount(this, u"CxKH2T"_s, false);
    CxKh2A = declarationAmount(this, u"CxKh2A"_s, false);
    CxKh3 = declarationAmount(this, u"CxKh3"_s, true);
    CxKh3T = declarationAmount(this, u"CxKh3T"_s, false);
    CxKh3A = declarationAmount(this, u"CxKh3A"_s, false);
    SumKH = declarationAmount(this, u"SumKH"_s, false);
    SumKhT = declarationAmount(this, u"SumKhT"_s, false);
    SumKHA = declarationAmount(this, u"SumKHA"_s, false);
    page(u"خريد و واردات کالاها و خدمات"_s, true,
         {{"خريد کالاها و خدمات مشمول با پرداخت ماليات و عوارض", CXKH, CxKHT, CxKHA},
          {"خريد کالاها و خدمات معاف و کالاها و خدمات مشمول بدون پرداخت ماليات و عوارض", CxKH1, CxKH1T,
           CxKH1A},
          {"واردات کالاها و خدمات مشمول", CxKh2, CxKH2T, CxKh2A},
          {"واردات کالاها و خدمات معاف", CxKh3, CxKh3T, CxKh3A},
          {"جمع خريد و واردات و ماليات و عوارض اين دوره", SumKH, SumKhT, SumKHA}});

    // KT and KA are the only typed boxes here. No calculation writes them, so what is typed
    // survives Compute and is subtracted again in purchaseTotals.
    PT = declarationAmount(this, u"PT"_s, false);
    PA = declarationAmount(this, u"PA"_s, false);
    KT = declarationAmount(this, u"KT"_s, true);
    KA = declarationAmount(this, u"KA"_s, true);
    MT = declarationAmount(this, u"MT"_s, false);
    MA = declarationAmount(this, u"MA"_s, false);
    page(u"مانده ماليات و عوارض پرداختني قابل کسر يا استرداد"_s, false,
         {{"جمع کل ماليات ها و عوارض پرداختي", nullptr, PT, PA},
          {"(کسر مي شود)ماليات ها و عوارض پرداختي که قابل کسر از ماليات هاي فروش يا استرداد نمي باشد.",
           nullptr, KT, KA},
          {"مانده ماليات ها و عوارض پرداختي که قابل کسر از ماليات هاي فروش يا استرداد مي باشد", nullptr, MT,
           MA}});

    // No box on this page is typed. P_SumT and P_SumA come from salesTotals, K_SumT and K_SumA
    // from purchaseTotals, and SumT and SumA from balances.
    P_SumT = declarationAmount(this, u"P_SumT"_s, false);
    P_SumA = declarationAmount(this, u"P_SumA"_s, false);
    K_SumT = declarationAmount(this, u"K_SumT"_s, false);
    K_SumA = declarationAmount(this, u"K_SumA"_s, false);
    K_SumT1 = declarationAmount(this, u"K_SumT1"_s, false);
    KSumA1 = declarationAmount(this, u"KSumA1"_s, false);
    SumT = declarationAmount(this, u"SumT"_s, false);
    SumA = declarationAmount(this, u"SumA"_s, false);
    page(u" مانده ماليات و عوارض"_s, false,
         {{"جمع ماليات و عوارض متعلقه بابت فروش کالا و ارائه خدمات", nullptr, P_SumT, P_SumA},
          {"(کسر مي شود) جمع ماليات و عوارض پرداختي قابل محاسبه به عنوان اعتبار مالياتي ", nullptr, K_SumT,
           K_SumA},
          {"(کسر مي شود) اضافه پرداختي ماليات و عوارض انتقالي از دوره قبل", nullptr, K_SumT1, KSumA1},
          {"مانده بدهي/ بستانکاري ماليات و عوارض", nullptr, SumT, SumA}});
    root->addWidget(Pages, 1);

    auto* buttons = new QHBoxLayout;
    dxButton1 = new QPushButton(u"محاسبه مقادير   F5"_s, this);
    dBok = new QPushButton(u"چاپ         Ctrl+P"_s, this);
    dxButton2 = new QPushButton(u"بازگشت       ESc"_s, this);
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in a box whose
    // key press reaches the dialog, for instance KT or KA, which have no event filter, could press
    // one of these.
    for (QPushButton* b : {dxButton1, dBok, dxButton2}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    root->addLayout(buttons);

    connect(dxButton1, &QPushButton::clicked, this, [this] { Compute(); });
    connect(dBok, &QPushButton::clicked, this, [this] { Print(); });
    connect(dxButton2, &QPushButton::clicked, this, &QDialog::reject);
    addFormShortcut(this, Qt::Key_F5, [this] { Compute(); });
    addFormShortcut(this, QKeySequence(u"Ctrl+P"_s), [this] { Print(); });

    // Typing a year recomputes the period quietly; Enter and the season say when the year is no number.
    connect(EdYear, &QLineEdit::textEdited, this, [this] { RecomputePeriod(false); });
    // The lambda drops the index the signal carries. Connected directly, that index would arrive
    // as `tell`, and the first season, index 0, would silence the message.
    connect(cxComboBox1, &QComboBox::currentIndexChanged, this, [this] { RecomputePeriod(); });
    // textEdited reports only the user's own edits, not text set by code. This keeps the
    // recomputation from feeding itself, but it also means that code which fills an amount has to
    // call the tax and total steps itself, as Compute does.
    for (AmountEdit* box : {CXFO, CXFO1, CxFO2})
        connect(box, &QLineEdit::textEdited, this, [this] { salesChanged(); });
    for (AmountEdit* box : {CXKH, CxKH1, CxKh2, CxKh3})
        connect(box, &QLineEdit::textEdited, this, [this] { purchasesChanged(); });
    // These two change no tax, only what remains after subtraction, so they go straight to
    // purchaseTotals. The tax boxes stay as they are, including taxes taken from the invoices.
    for (AmountEdit* box : {KT, KA})
        connect(box, &QLineEdit::textEdited, this, [this] { purchaseTotals(); });
    connect(Ch_Data, &QCheckBox::toggled, this, [this](bool on) { dataChoiceToggled(on); });

    // Enter is handled only for the boxes listed here. A box added to one of the orders in
    // eventFilter must be added here as well, or Enter in it will not move the focus.
    for (QWidget* w : std::initializer_list<QWidget*>{
             EdYear,  Edcn,       cxTextEdit1,    cxTextEdit2,  EDname, EdNCode,      EdFName,
             EdLName, EdMeliCode, EdProvinceName, EdRegionName, EdCity, EdPostalCode, EDtel1,
             EDfox,   Edaddres,   Ed_TaxRate,     Ed_DutyRate,  CXFO,   CXFO1,        CxFO2,
             CXKH,    CxKH1,      CxKh2,          CxKh3})
        w->installEventFilter(this);

    // The default rates are read once, at construction, so a later change of the options does not
    // reach a window that already exists. Changing a rate by hand recomputes nothing at once; it
    // takes effect at the next typed amount or at Compute.
    Ed_TaxRate->setValue(CoOptions.VDefTax);
    Ed_DutyRate->setValue(CoOptions.VDefAvarez);
    resize(900, 640);
}

// Turns Enter into a move to the next box, except in the year box, where it recomputes the period,
// and in the duty rate box, the last of the heading, where it starts Compute. Returning true
// consumes the key, so neither the box nor the dialog handles it; all other events go on to
// QDialog.
bool TFDeclaration::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    if (watched == EdYear) {
        RecomputePeriod();
        return true;
    }
    if (watched == Ed_DutyRate) {
        Compute();
        return true;
    }
    // The Enter orders: the taxpayer's boxes then the rates; each amount page cycles through its typed boxes.
    const QList<QWidget*> orders[] = {
        {Edcn, cxTextEdit1, cxTextEdit2, EDname, EdNCode, EdFName, EdLName, EdMeliCode, EdProvinceName,
         EdRegionName, EdCity, EdPostalCode, EDtel1, EDfox, Edaddres, Ed_TaxRate, Ed_DutyRate},
        {CXFO, CXFO1, CxFO2, CXFO},
        {CXKH, CxKH1, CxKh2, CxKh3, CXKH},
    };
    for (const QList<QWidget*>& order : orders) {
        // indexOf finds the first occurrence, which is why the amount orders repeat their first
        // box at the end. From CxFO2, index 2, the focus goes to index 3, CXFO again; from CXFO,
        // found at index 0, it goes to CXFO1. The last entry of an order is never the starting
        // point of a move.
        const qsizetype at = order.indexOf(static_cast<QWidget*>(watched));
        if (at >= 0 && at + 1 < order.size()) {
            order[at + 1]->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A window can receive several show events, for example when it is hidden and shown again. The
// flag limits the filling to the first one, so later ones do not overwrite what the user has
// typed.
void TFDeclaration::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

// Reads the year and company through FDM0's own connection, not the one given to the constructor,
// which serves Compute. When that connection is absent or closed the boxes keep their contents and
// the window still opens. A second call would replace edits in the boxes it fills.
void TFDeclaration::FormShow()
{
    if (FDM0 && FDM0->MDB_Connection && FDM0->MDB_Connection->connected()) {
        engine::Connection& master = FDM0->MDB_Connection->engineConnection();
        EdYear->setText(
            master
                .scalar(uR"sql(SELECT Year_Sall FROM Years WHERE Co_Id = :Co AND Year_Id = :Year)sql"_s,
                        {{u"Co"_s, FDM0->Active_Co_Id}, {u"Year"_s, FDM0->Active_Year_Id}})
                .toString()
                .trimmed());
        const engine::ResultSet company = master.query(uR"sql(
            SELECT Co_TaxCode, Co_Name, Co_NCode, Co_ProvinceName, Co_RegionName, Co_CityNAme, Co_PostalCode,
                Co_Tel1, Co_Fax, Co_Add1
            FROM Company WHERE Co_Id = :Co)sql"_s,
                                                       {{u"Co"_s, FDM0->Active_Co_Id}});
        if (!company.isEmpty()) {
            const engine::Row& c = company.rows[0];
            // Column i of the SELECT goes into box i, so both lists must change together: column
            // 0, Co_TaxCode, fills Edcn, and column 9, Co_Add1, fills Edaddres. The boxes that are
            // not listed, such as EdMeliCode and the two name boxes, are left for typing.
            const QList<QLineEdit*> boxes{Edcn,   EDname,       EdNCode, EdProvinceName, EdRegionName,
                                          EdCity, EdPostalCode, EDtel1,  EDfox,          Edaddres};
            for (int i = 0; i < boxes.size(); ++i)
                boxes[i]->setText(c[i].toString());
        }
    }
    // Setting the year from code does not emit textEdited, so the dates have to be worked out
    // here. It is done quietly, because the year may still be empty when nothing could be read.
    RecomputePeriod(false);
    EdYear->setFocus();
}

// Returns false without touching the date boxes when no period can be derived, so they go on
// showing the last good one. Callers that need dates matching the year must check the result, as
// Compute does.
bool TFDeclaration::RecomputePeriod(bool tell)
{
    const auto period = finreports::declarationPeriod(EdYear->text(), cxComboBox1->currentIndex());
    if (!period) {
        if (tell)
            ShowInfoAndFocus(finreports::DeclarationYearText(), EdYear);
        return false;
    }
    E_Azdate->setText(period->from);
    E_TaDate->setText(period->to);
    return true;
}

// Returns false with the amounts unchanged when the year or a date is refused, or when the call
// reports no success; boxes are written only after all of these checks.
bool TFDeclaration::Compute()
{
    if (!RecomputePeriod())
        return false;
    const QString from = E_Azdate->text().trimmed();
    const QString to = E_TaDate->text().trimmed();
    // Both texts are checked before they are converted by SolarStrToDate for the call's
    // parameters.
    if (!IsValidSolarDate(from)) {
        ShowInfoMessage(u"تاريخ شروع درست نمي باشد"_s);
        return false;
    }
    if (!IsValidSolarDate(to)) {
        ShowInfoMessage(u"تاريخ پايان درست نمي باشد"_s);
        return false;
    }
    const CallOutcome outcome = RunServerCallOrThrow(
        {kDeclarationFormName,
         u"Rep_CalcVAT;1"_s,
         {{u"RepKind"_s, 0}, {u"AzDate"_s, SolarStrToDate(from)}, {u"TaDate"_s, SolarStrToDate(to)}},
         OperationErrorText,
         m_connection});
    if (!outcome.succeeded())
        return false;
    auto money = [&](const char* name) {
        return outcome.output(QString::fromLatin1(name)).value<Currency>();
    };
    // These four replace whatever was typed. CxFO2, CxKh2 and CxKh3 are not among the call's
    // results, so their typed amounts stay and still count in the totals below.
    CXFO->setValue(money("PriceFO_BaVat"));
    CXFO1->setValue(money("PriceFO_BiVat"));
    CXKH->setValue(money("PriceKh_BaVat"));
    CxKH1->setValue(money("PriceKh_BiVat"));
    if (Ch_Data->isChecked()) {
        // The invoices' own tax stands in for the rates, whatever rates they were issued at.
        CxKHT->setValue(money("Tax_TKH"));
        CxKHA->setValue(money("Tax_AKH"));
        CxFOT->setValue(money("Tax_TFO"));
        CxFOA->setValue(money("Tax_AFO"));
    } else {
        // Both rate steps read the base amounts, so they have to come after the four amounts above
        // are set.
        purchaseTaxesAtRates();
        salesTaxesAtRates();
    }
    // The totals read the tax boxes, so they come last. Each also refreshes the balances; the
    // first refresh still uses the previous purchase totals, and the one inside purchaseTotals
    // settles the final figures.
    salesTotals();
    purchaseTotals();
    return true;
}

// Taxes CXFO alone; CXFO1 and CxFO2 enter only the sales total. It overwrites CxFOT and CxFOA
// whatever their source, so Compute skips it when the invoices' own taxes are wanted.
void TFDeclaration::salesTaxesAtRates()
{
    // A rate of 0 gives no tax on either side (the purchase side's rule, kept for sales too, so that no
    // box keeps a tax of a rate no longer shown).
    CxFOT->setValue(finreports::declarationTax(CXFO->value(), Ed_TaxRate->value()));
    CxFOA->setValue(finreports::declarationTax(CXFO->value(), Ed_DutyRate->value()));
}

// Taxes CXKH and CxKh2, each at both rates; CxKH1 and CxKh3 add to the purchase total but carry no
// computed tax. The totals are not refreshed here, so a caller must run purchaseTotals afterwards.
void TFDeclaration::purchaseTaxesAtRates()
{
    CxKHT->setValue(finreports::declarationTax(CXKH->value(), Ed_TaxRate->value()));
    CxKH2T->setValue(finreports::declarationTax(CxKh2->value(), Ed_TaxRate->value()));
    CxKHA->setValue(finreports::declarationTax(CXKH->value(), Ed_DutyRate->value()));
    CxKh2A->setValue(finreports::declarationTax(CxKh2->value(), Ed_DutyRate->value()));
}

void TFDeclaration::salesChanged()
{
    salesTaxesAtRates();
    salesTotals();
}

void TFDeclaration::purchasesChanged()
{
    purchaseTaxesAtRates();
    purchaseTotals();
}

// Reads the tax boxes as they stand, whether computed at the rates or taken from the invoices.
// P_SumT and P_SumA must be set before balances, which reads them back from their boxes.
void TFDeclaration::salesTotals()
{
    SumFO->setValue(CXFO->value() + CXFO1->value() + CxFO2->value());
    P_SumT->setValue(CxFOT->value() + CxFo2T->value());
    P_SumA->setValue(CxFOA->value() + CxFO2A->value());
    SumFOT->setValue(CxFOT->value());
    SumFOA->setValue(CxFOA->value());
    balances();
}

// Later lines read boxes written by earlier ones, so the order is fixed: K_SumT, then PT, then MT,
// and the same for duty. With CxKHT 90, CxKH2T 27 and KT 17, the boxes K_SumT, PT and SumKhT show
// 117 and MT shows 100. The amounts add up separately: 1000, 200, 300 and 500 give a SumKH of
// 2000.
void TFDeclaration::purchaseTotals()
{
    SumKH->setValue(CXKH->value() + CxKH1->value() + CxKh2->value() + CxKh3->value());
    K_SumT->setValue(CxKHT->value() + CxKH2T->value());
    K_SumA->setValue(CxKHA->value() + CxKh2A->value());
    PT->setValue(K_SumT->value());
    PA->setValue(K_SumA->value());
    SumKhT->setValue(CxKHT->value() + CxKH2T->value());
    SumKHA->setValue(CxKHA->value() + CxKh2A->value());
    MT->setValue(PT->value() - KT->value());
    MA->setValue(PA->value() - KA->value());
    balances();
}

// Works from the total boxes alone, so it is right only after salesTotals and purchaseTotals have
// both seen the current amounts. With P_SumT 500, K_SumT 700 and K_SumT1 0, SumT becomes -200.
void TFDeclaration::balances()
{
    // A negative balance is a credit carried to the authority's account.
    SumT->setValue(P_SumT->value() - K_SumT->value() - K_SumT1->value());
    SumA->setValue(P_SumA->value() - K_SumA->value() - KSumA1->value());
}

// Locks the sales and purchases pages and both rates while the invoices' figures are in use, since
// typing an amount there would replace the invoice taxes with taxes at the rates. The other two
// pages stay enabled, so KT and KA can still be typed. The toggle recomputes nothing: the figures
// on show change at the next Compute.
void TFDeclaration::dataChoiceToggled(bool fromData)
{
    for (int page = 0; page < 2; ++page)
        Pages->widget(page)->setEnabled(!fromData);
    Ed_TaxRate->setEnabled(!fromData);
    Ed_DutyRate->setEnabled(!fromData);
}

bool TFDeclaration::Print()
{
    report::TemplatePrintJob job;
    job.baseReport = u"ezharname"_s;
    // Each text is stored under the name of a template object, so the names in the tables below
    // have to match the template exactly, including their uneven capitals, as in "SumKH_T" and
    // "SumKh_A".
    auto text = [&job](const char* memo, const QString& value) {
        job.objectTexts.insert(QString::fromLatin1(memo), value);
    };
    text("MYear", EdYear->text());
    text("AzDate", E_Azdate->text());
    text("TaDate", E_TaDate->text());
    const std::pair<const char*, QLineEdit*> payer[] = {
        {"ShEghtesadi", Edcn},     {"ShFarei", cxTextEdit1},
        {"ShShoebe", cxTextEdit2}, {"Bongah", EDname},
        {"ShSabt", EdNCode},       {"Name", EdFName},
        {"Family", EdLName},       {"ShMelli", EdMeliCode},
        {"Ostan", EdProvinceName}, {"Shahrestan", EdRegionName},
        {"Shahr", EdCity},         {"CodePosti", EdPostalCode},
        {"Tel", EDtel1},           {"Nemabar", EDfox},
        {"Add", Edaddres}};
    for (const auto& [memo, box] : payer)
        text(memo, box->text());
    const std::pair<const char*, AmountEdit*> amounts[] = {{"Tax_P", P_SumT},
                                                           {"Avarez_P", P_SumA},
                                                           {"Tax_Kasr", K_SumT},
                                                           {"avarez_Kasr", K_SumA},
                                                           {"Tax_Kasr1", K_SumT1},
                                                           {"avarez_Kasr1", KSumA1},
                                                           {"tax_bedehi", SumT},
                                                           {"avarez_bedehi", SumA},
                                                           {"fo_mashmul_baha", CXFO},
                                                           {"fo_tax", CxFOT},
                                                           {"fo_avarez", CxFOA},
                                                           {"fo_moaaf_baha", CXFO1},
                                                           {"saderat", CxFO2},
                                                           {"sum_fo", SumFO},
                                                           {"SumFO_A", SumFOA},
                                                           {"SumFO_T", SumFOT},
                                                           {"kh_mashmul_baha", CXKH},
                                                           {"kh_mashmul_tax", CxKHT},
                                                           {"kh_mashmul_avarez", CxKHA},
                                                           {"kh_moaaf_baha", CxKH1},
                                                           {"varedat_mashmul", CxKh2},
                                                           {"varedat_mashmul_tax", CxKH2T},
                                                           {"varedat_mashmul_avarez", CxKh2A},
                                                           {"varedat_moaaf", CxKh3},
                                                           {"sum_kh", SumKH},
                                                           {"SumKH_T", SumKhT},
                                                           {"SumKh_A", SumKHA},
                                                           {"PSumTax", PT},
                                                           {"PSum_Avarez", PA},
                                                           {"KSum_Tax", KT},
                                                           {"KSum_Avarez", KA},
                                                           {"MTax", MT},
                                                           {"MAvarez", MA}};
    // Amounts go through declarationNumberText, which takes the stored value and not the text
    // displayed in the box.
    for (const auto& [memo, box] : amounts)
        text(memo, declarationNumberText(box));
    return report::PrintWithTemplate(job);
}
