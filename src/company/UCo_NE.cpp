/*
 * Creates a company with its first year database, and edits an existing company's details, in one
 * dialog of two pages. On the creation page B_CreateClick validates the input, settles the
 * administrator's login, takes the year connection down, calls the creation procedure, rebuilds
 * the connection and writes default records. The edit page is driven from outside: the caller
 * selects it, calls LoadCompany, runs the dialog and calls SaveCompany on acceptance. Both pages
 * share the logo bytes and their changed flag. Queries on companies go through the shared
 * FDM0->MSQuery1, which is closed and cleared before use.
 */
#include "UCo_NE.h"

#include "UYearConnection.h"

#include "base/DataProtection.h"
#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/SettingsFile.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/platform/KeyboardLayout.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/ModalRunner.h"
#include "server/company/CompanyCreation.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/goods/GroupProcedures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kDbNameHelp = u"نام پايگاه داده را به دلخواه خود وارد نماييد\r\n"
                            "اين نام از حروف انگليسي تشكيل شده و حداكثر مي توان 10 كاراكتر باشد"_s;
const QString kDuplicateDbName =
    u"نام پايگاه داده اي را که شما وارد نموده ايد تکراري بوده و شرکت ديگري با اين نام پايگاه وجود دارد\r"
    "نام پايگاه داده ديگري وارد نماييد"_s;
const QString kArzeshP = u"این نوع ارزش گذاری ،بر اساس آخرین قیمت خرید صورت میگیرد.\r"
                         "که فقط برای فروشگاه های بزرگ که دارای حجم زیادی از کالاها هستند، مناسب می باشد."_s;

// Letterhead and footer items of the edit page: caption and Co_POptions column (none for a heading).
struct PrintItem {
    const char* caption;
    const char* column;
};
// The order matters to the letterhead designer's button, which reads rows 1 to 8 by position: row
// 0 is a heading, rows 1 to 8 are the letterhead items and row 9 is the footer heading. The column
// names also become SQL text in SaveCompany, so they must stay fixed identifiers of Co_POptions.
const PrintItem kPrintItems[] = {
    {"//تنظيم سربرگ", nullptr},
    {"چاپ کد اقتصادي در سربرگ", "Co_TaxV"},
    {"چاپ تلفن1 در سربرگ", "Co_Tel1V"},
    {"چاپ تلفن2 در سربرگ", "Co_Tel2V"},
    {"چاپ تلفن/فکس در سربرگ", "Co_TelFaxV"},
    {"چاپ آدرس در سربرگ", "Co_AddrV"},
    {"چاپ توضيحات در سربرگ", "Co_HDescV"},
    {"چاپ آدرس سايت در سربرگ", "Co_WebV"},
    {"چاپ آدرس پست الكترونيكي ", "Co_EmailV"},
    {"//تنظيم پاورقي", nullptr},
    {"چاپ متن شماره يک", "Co_DDesc1V"},
    {"چاپ متن شماره دو", "Co_DDesc2V"},
};

// Digits and hyphens, or nothing at all: 021-555 matches, while a plus sign, a space or a bracket
// does not.
const QString kPhoneChars = u"[0-9-]*"_s;
// Colon and slash are not among the characters, so a web address goes in without its scheme.
const QString kWebChars = u"[A-Za-z0-9*\\-._@]*"_s;

QVariant textOrNull(const QLineEdit* e)
{
    // An empty box is sent as null rather than as empty text. Blanks alone are not empty and go
    // through as typed.
    return e->text().isEmpty() ? QVariant() : QVariant(e->text());
}

QString solarToday()
{
    return DateToSolarStr(QDate::currentDate());
}

} // namespace

QString CreateOfficeAccDBMessage(int returnValue)
{
    // Tested first, as success is a range and not one code: any answer from kCompanyCreated
    // upwards counts. An answer that is neither success nor one of the listed codes gives an empty
    // string, which B_CreateClick takes as nothing to show.
    if (returnValue >= server::company::kCompanyCreated)
        return u"اطلاعات شرکت شما به درستی ایجاد شد\r\n"
               "لطفاً برای ثبت مقادیر اولیه مجدداً نرم افزار را راه اندازی نمایید"_s;
    switch (returnValue) {
    case server::company::kCreateNoSpace:
        return u"فضاي مورد نياز براي ساخت شرکت جديد وجود ندارد"_s;
    case server::company::kCreateBadTemplate:
        return u"در فايل بيس پايگاه داده مشکلي وجود دارد"_s;
    case server::company::kCreateBadDatabase:
        return u"فايلهاي پايگاه داده مشکل دارد"_s;
    case server::company::kCreateBadCompany:
        return u"خطا در ثبت شرکت جديد Comapny"_s;
    case server::company::kCreateBadMasterRows:
        return u"بروز خطا در هنگام بازيابي اطلاعات VXMDB"_s;
    default:
        return {};
    }
}

TFCo_NE::TFCo_NE(QWidget* owner) : QDialog(owner)
{
    setObjectName(u"FCo_NE"_s);
    setWindowTitle(u"ايجاد و اصلاح مشخصات شرکت"_s);
    setLayoutDirection(Qt::RightToLeft);
    // Both pages are built whichever is wanted, because ShowLogo sets the logo labels of both. The
    // creation page is in front until a caller selects the other.
    Pages = new QStackedWidget(this);
    BuildNewCompanyPage();
    BuildEditPage();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pages);
    SelectNewCompanyPage();
}

TFCo_NE::~TFCo_NE()
{
    if (FCo_NE == this)
        FCo_NE = nullptr;
}

void TFCo_NE::BuildNewCompanyPage()
{
    NewCo_DB = new QWidget(Pages);
    auto* grid = new QGridLayout(NewCo_DB);
    auto* form = new QFormLayout;
    grid->addLayout(form, 0, 0);

    E_CoName = NewLineBox(NewCo_DB, {}, 70);
    E_DbName = NewLineBox(NewCo_DB, {}, server::company::kMaxCompanyDbNameLength);
    GuardDatabaseNameBox(E_DbName); // a digit or a Persian letter is said, not dropped unsaid
    E_NCode = NewLineBox(NewCo_DB, {}, 20, kPhoneChars);
    E_Tax = NewLineBox(NewCo_DB, {}, 20, kPhoneChars);
    E_RegNo = NewLineBox(NewCo_DB, {}, 20, kPhoneChars);
    E_Province = NewLineBox(NewCo_DB, {}, 50);
    E_Region = NewLineBox(NewCo_DB, {}, 50);
    E_City = NewLineBox(NewCo_DB, {}, 50);
    E_Address = NewLineBox(NewCo_DB, {}, 250);
    E_Postal = NewLineBox(NewCo_DB, {}, 20, kPhoneChars);
    E_Tel1 = NewLineBox(NewCo_DB, {}, 30, kPhoneChars);
    E_Tel2 = NewLineBox(NewCo_DB, {}, 30, kPhoneChars);
    E_Fax = NewLineBox(NewCo_DB, {}, 30, kPhoneChars);
    E_Www = NewLineBox(NewCo_DB, {}, 100, kWebChars);
    E_Email = NewLineBox(NewCo_DB, {}, 100, kWebChars);
    for (QLineEdit* e : {E_DbName, E_Www, E_Email})
        e->setLayoutDirection(Qt::LeftToRight);
    E_CoName->installEventFilter(this); // Ctrl + click moves to the database name

    auto* dbRow = new QHBoxLayout;
    dbRow->addWidget(E_DbName);
    B_DbHelp = new QPushButton(u"?"_s, NewCo_DB);
    dbRow->addWidget(B_DbHelp);
    connect(B_DbHelp, &QPushButton::clicked, this, [] { ShowInfoMessage(kDbNameHelp); });

    form->addRow(u"نام شرکت :"_s, E_CoName);
    form->addRow(u"نام پايگاه داده ها:"_s, dbRow);
    form->addRow(u"شناسه ملی :"_s, E_NCode);
    form->addRow(u"شماره اقتصادي:"_s, E_Tax);
    form->addRow(u"شماره ثبت :"_s, E_RegNo);
    form->addRow(u" اســــتان :"_s, E_Province);
    form->addRow(u"شهرستان :"_s, E_Region);
    form->addRow(u"شـــهر :"_s, E_City);
    form->addRow(u"نشانـي :"_s, E_Address);
    form->addRow(u"کد پستي :"_s, E_Postal);
    form->addRow(u"تلفـــــن 1:"_s, E_Tel1);
    form->addRow(u"تلفـــــن 2:"_s, E_Tel2);
    form->addRow(u"تلفن / فاکس :"_s, E_Fax);
    form->addRow(u"وب سايت :"_s, E_Www);
    form->addRow(u"پست الکترونيک :"_s, E_Email);

    auto* side = new QFormLayout;
    grid->addLayout(side, 0, 1);
    B_ChooseLogo = new QPushButton(u"انتخاب لوگوي شرکت"_s, NewCo_DB);
    IM_Logo = new QLabel(NewCo_DB);
    IM_Logo->setFixedSize(120, 80);
    IM_Logo->setScaledContents(true);
    // Hidden while there is no logo; ShowLogo swaps this label and the choose button. The event
    // filter lets a double click choose another picture.
    IM_Logo->hide();
    IM_Logo->installEventFilter(this);
    connect(B_ChooseLogo, &QPushButton::clicked, this, &TFCo_NE::ChooseLogo);
    side->addRow(B_ChooseLogo);
    side->addRow(IM_Logo);

    RG_Arzesh = new QComboBox(NewCo_DB);
    // The position is what counts, not the text: CallCreation uses the index in kValuation, so
    // Fifo, Avg, Lifo and P go out as f, a, l and P. A new or moved entry must be matched there.
    RG_Arzesh->addItems({u"Fifo"_s, u"Avg"_s, u"Lifo"_s, u"P (ویژه هایپرمارکت )"_s});
    B_ArzeshInfo = new QPushButton(u"!"_s, NewCo_DB);
    auto* arzeshRow = new QHBoxLayout;
    arzeshRow->addWidget(RG_Arzesh);
    arzeshRow->addWidget(B_ArzeshInfo);
    side->addRow(u" نوع ارزش گذاري "_s, arzeshRow);
    P_ArzeshInfo = new QWidget(NewCo_DB);
    auto* infoLayout = new QVBoxLayout(P_ArzeshInfo);
    auto* infoText = new QLabel(kArzeshP, P_ArzeshInfo);
    infoText->setWordWrap(true);
    infoLayout->addWidget(infoText);
    auto* infoOk = new QPushButton(u"تاييد    Ctrl+S"_s, P_ArzeshInfo);
    infoLayout->addWidget(infoOk);
    P_ArzeshInfo->hide();
    side->addRow(P_ArzeshInfo);
    connect(B_ArzeshInfo, &QPushButton::clicked, P_ArzeshInfo, &QWidget::show);
    connect(infoOk, &QPushButton::clicked, P_ArzeshInfo, &QWidget::hide);

    RG_Coding = new QComboBox(NewCo_DB);
    RG_Coding->addItems({u"کدينگ استانــــدارد"_s, u"کدينگ فروشگاهي"_s});
    RG_Coding->setEnabled(false); // the standard coding is the one installed
    side->addRow(u"  نوع کدينگ حسابداري "_s, RG_Coding);

    CB_OwnPass = new QCheckBox(u"كلمه ورود عبور مدير نرم افزار "_s, NewCo_DB);
    E_Pass = NewLineBox(NewCo_DB, {});
    E_PassRepeat = NewLineBox(NewCo_DB, {});
    for (QLineEdit* e : {E_Pass, E_PassRepeat}) {
        e->setEchoMode(QLineEdit::Password);
        // Closed until CB_OwnPass is ticked; the toggled handler below opens both boxes together.
        // That handler has to be connected before RequireOwnPassword runs further down, since
        // ticking the box there is what opens them.
        e->setEnabled(false);
        GuardLoginBox(e); // the login takes what is set here
    }
    connect(CB_OwnPass, &QCheckBox::toggled, this, [this](bool on) {
        E_Pass->setEnabled(on);
        E_PassRepeat->setEnabled(on);
    });
    side->addRow(CB_OwnPass);
    side->addRow(u"رمز ورود :"_s, E_Pass);
    side->addRow(u"تكرار رمز ورود :"_s, E_PassRepeat);

    SE_Sal = new QSpinBox(NewCo_DB);
    SE_Sal->setRange(1380, 1500);
    E_SalName = NewLineBox(NewCo_DB, {}, 50);
    E_BDate = NewLineBox(NewCo_DB, {});
    E_EDate = NewLineBox(NewCo_DB, {});
    for (QLineEdit* e : {E_BDate, E_EDate}) {
        // The mask keeps the two slashes in place, so a full date reads like 1403/05/10 and its
        // month and day start at position 5, which the event filter relies on.
        e->setInputMask(u"9999/99/99;_"_s);
        e->setLayoutDirection(Qt::LeftToRight);
        e->installEventFilter(this); // entering selects the month and day
    }
    E_SalDesc = NewLineBox(NewCo_DB, {}, 250);
    side->addRow(u"سال مالي :"_s, SE_Sal);
    side->addRow(u"نام سال مالي :"_s, E_SalName);
    side->addRow(u"شروع سال مالي :"_s, E_BDate);
    side->addRow(u"پايان سال مالي :"_s, E_EDate);
    side->addRow(u"شــرح سال مالي :"_s, E_SalDesc);
    connect(SE_Sal, &QSpinBox::editingFinished, this, &TFCo_NE::SE_SalExit);

    for (QLineEdit* e : {E_DbName, E_Www, E_Email, E_Pass, E_PassRepeat})
        e->installEventFilter(this); // the English keyboard while inside

    B_Create = new QPushButton(u"تاييد    Ctrl+S"_s, NewCo_DB);
    B_FromBackup = new QPushButton(u"ایجاد پایگاه داده با استفاده از فایل پشتیبان"_s, NewCo_DB);
    connect(B_Create, &QPushButton::clicked, this, &TFCo_NE::B_CreateClick);
    connect(B_FromBackup, &QPushButton::clicked, this, [this] {
        // The restored installation has its companies: nothing is left to create here.
        if (CallFormOperation(u"CreateCompanyFromFullBackup"_s).toBool())
            accept();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(B_FromBackup);
    buttons->addStretch();
    buttons->addWidget(B_Create);
    grid->addLayout(buttons, 1, 0, 1, 2);

    {
        // Without a settings file, or with a blank administrator password in it, there is no
        // password to fall back on, so the page insists on one. The stored text is only tested for
        // presence here; ReadAdminSettings reads the real value when the company is created.
        const auto ini = OpenSettingsFile();
        if (!ini || ReadIniSetting(*ini, wini::Company, wini::AdminPassword).trimmed().isEmpty())
            RequireOwnPassword();
    }

    // Defaults: the current Solar year, from today to the year's last day, as the year closing makes
    // every later year; a changed start moves the end to the last day of the start's Solar year.
    const QString today = solarToday();
    // The first four characters of the Solar date are the year: 1403/05/10 gives 1403. SE_SalExit
    // is called by hand because setValue does not emit editingFinished.
    SE_Sal->setValue(today.left(4).toInt());
    SE_SalExit();
    E_BDate->setText(today);
    E_EDate->setText(EndOfSolarYear(today));
    // When EndOfSolarYear gives nothing for the typed start, the present end date is left alone.
    // setText does not emit editingFinished, so only the user's own editing of the start moves the
    // end.
    connect(E_BDate, &QLineEdit::editingFinished, this, [this] {
        const QString end = EndOfSolarYear(E_BDate->text());
        if (!end.isEmpty())
            E_EDate->setText(end);
    });

    // This order also serves Enter, which keyPressEvent turns into focusNextChild. The loop chains
    // each box to the one before it, so a new box has to go into the array at its place on the
    // page.
    setTabOrder(E_CoName, E_DbName);
    QWidget* order[] = {E_DbName,  E_NCode,   E_Tax,      E_RegNo,   E_Province,   E_Region,
                        E_City,    E_Address, E_Postal,   E_Tel1,    E_Tel2,       E_Fax,
                        E_Www,     E_Email,   CB_OwnPass, E_Pass,    E_PassRepeat, SE_Sal,
                        E_SalName, E_BDate,   E_EDate,    E_SalDesc, B_Create};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    Pages->addWidget(NewCo_DB);
}

void TFCo_NE::BuildEditPage()
{
    EditCo_Property = new QWidget(Pages);
    auto* grid = new QGridLayout(EditCo_Property);
    auto* form = new QFormLayout;
    grid->addLayout(form, 0, 0);
    E2_Name = NewLineBox(EditCo_Property, {}, 70);
    E2_Tax = NewLineBox(EditCo_Property, {}, 20, kPhoneChars);
    E2_NCode = NewLineBox(EditCo_Property, {}, 20, kPhoneChars);
    E2_Postal = NewLineBox(EditCo_Property, {}, 20, kPhoneChars);
    E2_Province = NewLineBox(EditCo_Property, {}, 50);
    E2_Region = NewLineBox(EditCo_Property, {}, 50);
    E2_City = NewLineBox(EditCo_Property, {}, 50);
    E2_Address = NewLineBox(EditCo_Property, {}, 250);
    E2_Tel1 = NewLineBox(EditCo_Property, {}, 30, kPhoneChars);
    E2_Tel2 = NewLineBox(EditCo_Property, {}, 30, kPhoneChars);
    E2_Fax = NewLineBox(EditCo_Property, {}, 30, kPhoneChars);
    E2_Desc = NewLineBox(EditCo_Property, {}, 250);
    E2_Www = NewLineBox(EditCo_Property, {}, 100, kWebChars);
    E2_Email = NewLineBox(EditCo_Property, {}, 100, kWebChars);
    for (QLineEdit* e : {E2_Www, E2_Email}) {
        e->setLayoutDirection(Qt::LeftToRight);
        e->installEventFilter(this);
    }
    form->addRow(u"نام شرکت : *"_s, E2_Name);
    form->addRow(u"شماره اقتصادي:"_s, E2_Tax);
    form->addRow(u"شناسه ملی :"_s, E2_NCode);
    form->addRow(u"کد پستي :"_s, E2_Postal);
    form->addRow(u" اســــتان :"_s, E2_Province);
    form->addRow(u"شهرستان :"_s, E2_Region);
    form->addRow(u"شـــهر :"_s, E2_City);
    form->addRow(u"نشانـي : *"_s, E2_Address);
    form->addRow(u"تلفـــــن 1:"_s, E2_Tel1);
    form->addRow(u"تلفـــــن 2:"_s, E2_Tel2);
    form->addRow(u"تلفن / فاکس :"_s, E2_Fax);
    form->addRow(u"توضيحات :"_s, E2_Desc);
    form->addRow(u"وب سايت :"_s, E2_Www);
    form->addRow(u"پست الکترونيک :"_s, E2_Email);

    auto* side = new QVBoxLayout;
    grid->addLayout(side, 0, 1);
    IM_Logo2 = new QLabel(EditCo_Property);
    IM_Logo2->setFixedSize(120, 80);
    IM_Logo2->setScaledContents(true);
    IM_Logo2->setFrameShape(QFrame::Box);
    IM_Logo2->installEventFilter(this);
    side->addWidget(IM_Logo2);
    side->addWidget(
        new QLabel(u"براي انتخاب آرم چاپ شده در سربرگ ها بر روي تصوير کليک کنيد"_s, EditCo_Property));
    auto* removeLogo = new QPushButton(u"حذف کوگوي انتخاب شده"_s, EditCo_Property);
    connect(removeLogo, &QPushButton::clicked, this, &TFCo_NE::RemoveLogo);
    side->addWidget(removeLogo);
    CL_Print = new QListWidget(EditCo_Property);
    for (const PrintItem& item : kPrintItems) {
        // The column name kept under UserRole ties a row to its Co_POptions column. A heading has
        // none, and the empty text that results is how LoadCompany and SaveCompany pass it over.
        auto* row = new QListWidgetItem(QString::fromUtf8(item.caption), CL_Print);
        if (item.column) {
            row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            row->setCheckState(Qt::Unchecked);
            row->setData(Qt::UserRole, QString::fromLatin1(item.column));
        } else {
            row->setFlags(Qt::ItemIsEnabled);
        }
    }
    side->addWidget(CL_Print);
    side->addWidget(new QLabel(u"پاورقي گزارشات :"_s, EditCo_Property));
    M_DDesc1 = new QPlainTextEdit(EditCo_Property);
    M_DDesc2 = new QPlainTextEdit(EditCo_Property);
    auto* memos = new QFormLayout;
    memos->addRow(u"متن1 :"_s, M_DDesc1);
    memos->addRow(u"متن 2:"_s, M_DDesc2);
    side->addLayout(memos);

    B_EditOk = new QPushButton(u"تاييد   Ctrl+S"_s, EditCo_Property);
    B_EditCancel = new QPushButton(u"انصراف    Esc"_s, EditCo_Property);
    B_DesignHeader = new QPushButton(u"طراحي سربرگ"_s, EditCo_Property);
    connect(B_EditOk, &QPushButton::clicked, this, &TFCo_NE::B_EditOkClick);
    connect(B_EditCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(B_DesignHeader, &QPushButton::clicked, this, [this] {
        // The form comes back as a plain QWidget, so the ticks are handed over by method name, and
        // it is run modally only if it proves to be a dialog. A null pointer means it could not be
        // made, and nothing follows. It is used once and deleted here.
        if (QWidget* designer = CreateFormOrSayUnavailable(u"TFCompanyHeader"_s, this)) {
            // The letterhead shows the items the print options tick.
            QVariantList ticked;
            // Rows 1 to 8 of kPrintItems are the letterhead items without their heading at row 0;
            // the footer rows are not passed. The designer gets eight booleans in that order,
            // taken from the list as ticked now, saved or not.
            for (int i = 1; i <= 8 && i < CL_Print->count(); ++i)
                ticked << (CL_Print->item(i)->checkState() == Qt::Checked);
            QMetaObject::invokeMethod(designer, "setVisibleItems", Q_ARG(QVariantList, ticked));
            if (auto* dialog = qobject_cast<QDialog*>(designer))
                ModalRunner::exec(*dialog);
            delete designer;
        }
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(B_DesignHeader);
    buttons->addStretch();
    buttons->addWidget(B_EditCancel);
    buttons->addWidget(B_EditOk);
    grid->addLayout(buttons, 1, 0, 1, 2);
    Pages->addWidget(EditCo_Property);
}

void TFCo_NE::SelectNewCompanyPage()
{
    Pages->setCurrentWidget(NewCo_DB);
}

void TFCo_NE::SelectEditCompanyPage()
{
    Pages->setCurrentWidget(EditCo_Property);
}

bool TFCo_NE::onNewCompanyPage() const
{
    return Pages->currentWidget() == NewCo_DB;
}

void TFCo_NE::SE_SalExit()
{
    // Replaces whatever is in the name box, so a name typed by hand lasts only until editing of
    // the year box finishes again. Year 1403 gives the caption followed by 1403.
    E_SalName->setText(u"سال مالي "_s + QString::number(SE_Sal->value()));
}

void TFCo_NE::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+S confirms the page in front through the same method as that page's button, so key and
    // button run the same checks.
    if (event->key() == Qt::Key_S && (event->modifiers() & Qt::ControlModifier)) {
        onNewCompanyPage() ? B_CreateClick() : B_EditOkClick();
        return;
    }
    // Enter moves on like Tab rather than pressing a button, except in the footer memos, where it
    // has to start a new line. Other keys keep QDialog's behaviour, so Esc rejects.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !qobject_cast<QPlainTextEdit*>(focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFCo_NE::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true swallows the click, so the name box does not handle it and take the focus
    // back from the database name.
    if (watched == E_CoName && event->type() == QEvent::MouseButtonPress &&
        (static_cast<QMouseEvent*>(event)->modifiers() & Qt::ControlModifier)) {
        E_DbName->setEnabled(true);
        E_DbName->setFocus();
        E_DbName->selectAll();
        return true;
    }
    if ((watched == IM_Logo || watched == IM_Logo2) && event->type() == QEvent::MouseButtonDblClick) {
        ChooseLogo();
        return true;
    }
    if (watched == IM_Logo2 && event->type() == QEvent::MouseButtonPress) {
        ChooseLogo();
        return true;
    }
    if (watched == E_BDate || watched == E_EDate) {
        if (event->type() == QEvent::FocusIn) {
            auto* e = static_cast<QLineEdit*>(watched);
            // Queued, because the filter runs before the box handles its own focus event, and that
            // handling could change the selection again. Five characters from position 5 are 05/10
            // in 1403/05/10, so typing replaces month and day and keeps the year.
            QMetaObject::invokeMethod(
                e, [e] { e->setSelection(5, 5); }, Qt::QueuedConnection);
        }
        return false;
    }
    if (event->type() == QEvent::FocusIn)
        SetEnglishInput();
    else if (event->type() == QEvent::FocusOut)
        SetPersianInput();
    return false;
}

bool TFCo_NE::Refuse(const QString& message, QWidget* focus)
{
    // The answer is false whatever the message, so a check can tell the user, move the focus and
    // leave its function in one `return Refuse(...)`. ReadAdminSettings passes a null focus when
    // no box is to blame.
    ShowInfoAndFocus(message, focus);
    return false;
}

bool TFCo_NE::SetLogoFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    // Decoding is only a test; the file's own bytes are kept and stored, not a re-encoded picture.
    // Nothing is changed before it passes, so a file that cannot be opened or decoded leaves the
    // previous logo in place.
    if (QImage::fromData(bytes).isNull())
        return false;
    LogoBytes = bytes;
    LogoChanged = true;
    ShowLogo();
    return true;
}

void TFCo_NE::RemoveLogo()
{
    // Empty bytes are what SaveCompany writes as null and what CallCreation sends as null, so the
    // removal reaches the database only when the dialog is confirmed.
    LogoBytes.clear();
    LogoChanged = true;
    ShowLogo();
}

void TFCo_NE::ShowLogo()
{
    // Empty bytes decode to a null picture, and both labels end up cleared. On the creation page
    // either the picture or the choose button is visible, not both. The edit page's framed label
    // stays visible, as clicking it is how a logo is chosen there.
    const QPixmap picture = QPixmap::fromImage(QImage::fromData(LogoBytes));
    for (QLabel* image : {IM_Logo, IM_Logo2}) {
        image->setPixmap(picture);
        if (LogoBytes.isEmpty())
            image->clear();
    }
    IM_Logo->setVisible(!LogoBytes.isEmpty());
    B_ChooseLogo->setVisible(LogoBytes.isEmpty());
}

void TFCo_NE::ChooseLogo()
{
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(onNewCompanyPage() ? u"Bitmaps (*.bmp)"_s : u"logo compuny (*.bmp *.ico)"_s);
    if (ModalRunner::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    SetLogoFile(dialog.selectedFiles().front());
}

bool TFCo_NE::ValidateNewCompany()
{
    // The checks go from the boxes to the databases and stop at the first refusal, so no query
    // runs until the input is well formed. An exception from the queries is caught by
    // B_CreateClick, which gives up before the year connection is touched.
    const QString name = E_CoName->text().trimmed();
    const QString dbName = E_DbName->text().trimmed();
    const bool own = CB_OwnPass->isChecked();
    if (name.isEmpty())
        return Refuse(u"نام شرکت جديد را وارد نماييد"_s, E_CoName);
    if (dbName.isEmpty())
        return Refuse(u"نام پايگاه داده شرکت جديد را وارد نماييد"_s, E_DbName);
    // The name becomes a file or schema name: only the letters the box admits pass, however it was typed.
    if (!server::company::isValidCompanyDbName(dbName))
        return Refuse(kDbNameHelp, E_DbName);
    // The password checks apply only when the own-password box is ticked; otherwise both boxes are
    // disabled and ReadAdminSettings takes the password of the settings file.
    if (own && E_Pass->text().isEmpty())
        return Refuse(u"رمز ورود را وارد كنيد."_s, E_Pass);
    if (own && E_PassRepeat->text().isEmpty())
        return Refuse(u"تكرار رمز ورود را وارد كنيد."_s, E_PassRepeat);
    if (own && E_Pass->text().size() > 30)
        return Refuse(u"طول رمز ورود حداكثر مي تواند 30 كاراكتر باشد."_s, E_Pass);
    if (own && E_Pass->text() != E_PassRepeat->text())
        return Refuse(u"رمز ورود و تكرار آن يكسان نيست . لطفا دوباره وارد كنيد."_s, E_PassRepeat);
    if (E_SalName->text().trimmed().isEmpty())
        return Refuse(u"نام سال مالي را وارد نماييد"_s, E_SalName);
    if (!IsValidSolarDate(E_BDate->text()))
        return Refuse(u"تاريح شروع سال مالي را بصورت صحيح وارد نماييد"_s, E_BDate);
    if (!IsValidSolarDate(E_EDate->text()))
        return Refuse(u"تاريح پايان سال مالي را بصورت صحيح وارد نماييد"_s, E_EDate);

    // Two names are looked up, the typed one and the one derived from it and the chosen year,
    // because either may be in the catalog already. Changing only the year can therefore change
    // the answer.
    if (FDM0->Is_DB_InDbCatalog(dbName) ||
        FDM0->Is_DB_InDbCatalog(server::company::yearDatabaseName(dbName, SE_Sal->value())))
        return Refuse(kDuplicateDbName, E_DbName);
    TMSQuery& q = *FDM0->MSQuery1;
    q.close();
    q.clearParams();
    q.setSqlText(uR"sql(SELECT COUNT(*) AS N FROM Company WHERE Co_Name = :Name)sql"_s);
    q.setParam(u"Name"_s, name);
    q.open();
    const bool nameUsed = q.fieldByName(u"N"_s).asInteger() > 0;
    q.close();
    if (nameUsed)
        return Refuse(u"نام شرکتي را که شما وارد نموده ايد تکراري بوده و شرکت ديگري با اين نام وجود دارد\r"
                      "نام شرکت را تغيير دهيد"_s,
                      E_CoName);
    q.clearParams();
    // Compared without regard to letter case: shop is refused when SHOP exists. This looks at the
    // registered companies, while the catalog test above looks at the databases.
    q.setSqlText(uR"sql(SELECT COUNT(*) AS N FROM Company WHERE LOWER(Co_DbName) = LOWER(:Name))sql"_s);
    q.setParam(u"Name"_s, dbName);
    q.open();
    const bool dbUsed = q.fieldByName(u"N"_s).asInteger() > 0;
    q.close();
    if (dbUsed)
        return Refuse(kDuplicateDbName, E_DbName);
    return true;
}

void TFCo_NE::RequireOwnPassword()
{
    // Ticking the box opens both password boxes through its toggled handler; disabling it then
    // keeps the user from taking the choice back. Nothing in this class enables it again, so the
    // rule holds for the life of the dialog.
    CB_OwnPass->setChecked(true);
    CB_OwnPass->setEnabled(false);
}

bool TFCo_NE::ReadAdminSettings(QString& name, QString& password)
{
    // Fills both outputs, or returns false after telling the user why, in which case the outputs
    // are not to be used. The name falls back to the default when the settings file cannot be
    // opened or holds only blanks.
    const auto ini = OpenSettingsFile();
    name = ini ? ReadIniSetting(*ini, wini::Company, wini::AdminUserName).trimmed() : QString();
    if (name.isEmpty())
        name = kDefaultAdminUserName;
    if (CB_OwnPass->isChecked()) {
        password = E_Pass->text();
    } else {
        // The stored password is protected, and reading it may throw. That is logged and refused
        // instead of being taken for an empty password, and there is no box to correct it in,
        // hence the null focus.
        try {
            password = ini ? ReadProtectedIniSetting(*ini, wini::Company, wini::AdminPassword) : QString();
        } catch (const platform::DataProtectionError& e) {
            LogFormError(objectName(), e);
            return Refuse(u"رمز ورود اوليه مدير نرم افزار در فايل تنظيمات قابل خواندن نيست\r\n"
                          "لطفاً با پشتيبان نرم افزار تماس بگيريد."_s,
                          nullptr);
        }
        if (password.trimmed().isEmpty()) {
            // The installation's password went away since the page opened: the page asks for one.
            RequireOwnPassword();
            return Refuse(u"رمز ورود را وارد كنيد."_s, E_Pass);
        }
    }
    // Stored trimmed, as the login compares it: a password of blanks would be none.
    if (password.trimmed().isEmpty())
        return Refuse(u"رمز ورود را وارد كنيد."_s, E_Pass);
    // A password the login box could not take would lock the administrator out at the first login;
    // the installation's own password from the settings file is held to the same rule.
    if (const QChar refused = FirstRefusedLoginCharacter(password.trimmed()); !refused.isNull())
        return Refuse(LoginCharacterRefusedText(refused), CB_OwnPass->isChecked() ? E_Pass : nullptr);
    return true;
}

int TFCo_NE::CallCreation(const QString& adminName, const QString& adminPass, bool& serverError)
{
    // In the order of RG_Arzesh's entries. The index is held to 0..3 below, so a combo without a
    // selection (-1) sends f.
    static const char* const kValuation[] = {"f", "a", "l", "P"};
    TMSStoredProc& sp = *FDM0->MsSp1;
    sp.setStoredProcName(u"_CreateOfficeAccDB;1"_s);
    sp.setParam(u"Co_Name"_s, E_CoName->text());
    sp.setParam(u"NewDb_Name"_s, E_DbName->text().trimmed());
    sp.setParam(u"Co_NCode"_s, textOrNull(E_NCode));
    sp.setParam(u"Co_PostalCode"_s, textOrNull(E_Postal));
    sp.setParam(u"Co_TAx"_s, textOrNull(E_Tax));
    sp.setParam(u"Co_Tel1"_s, textOrNull(E_Tel1));
    sp.setParam(u"Co_Tel2"_s, textOrNull(E_Tel2));
    sp.setParam(u"Co_Fax"_s, textOrNull(E_Fax));
    sp.setParam(u"Co_ProvinceName"_s, textOrNull(E_Province));
    sp.setParam(u"Co_RegionName"_s, textOrNull(E_Region));
    sp.setParam(u"Co_CityNAme"_s, textOrNull(E_City));
    sp.setParam(u"Co_Add1"_s, textOrNull(E_Address));
    sp.setParam(u"Co_www"_s, textOrNull(E_Www));
    sp.setParam(u"Co_Email"_s, textOrNull(E_Email));
    sp.setParam(u"Co_Logo"_s, LogoBytes.isEmpty() ? QVariant() : QVariant(LogoBytes));
    sp.setParam(u"Arzesh_Kind"_s, QString::fromLatin1(kValuation[qBound(0, RG_Arzesh->currentIndex(), 3)]));
    sp.setParam(u"AccountingKind"_s, RG_Coding->currentIndex() == 1);
    sp.setParam(u"AdminUName"_s, adminName);
    sp.setParam(u"AdminUPass"_s, adminPass);
    sp.setParam(u"Co_Sal"_s, SE_Sal->value());
    sp.setParam(u"Sal_Name"_s, textOrNull(E_SalName));
    // The procedure gets calendar dates, not the Solar text; ValidateNewCompany has accepted both
    // texts by now.
    sp.setParam(u"Sal_BDate"_s, SolarStrToDate(E_BDate->text()));
    sp.setParam(u"Sal_EDate"_s, SolarStrToDate(E_EDate->text()));
    sp.setParam(u"Base_Db_Path"_s, QVariant());
    sp.setParam(u"NewDb_Ver"_s, kProgramVersion);
    sp.setParam(u"LastVXPatch"_s, ProgramPatchNumber());
    sp.setParam(u"lastDBPatch"_s, YearDbPatchNumber());
    for (const char* flag : {"IsModelInApp", "IsExpInApp", "IsSerialInApp", "IsOutletInApp"})
        sp.setParam(QLatin1String(flag), true);
    // A caught error returns 0, which alone could not be told from a number the procedure
    // answered; serverError carries that difference. B_CreateClick looks at it before it uses the
    // number.
    serverError = false;
    try {
        sp.execProc();
    } catch (const engine::EngineError& e) {
        serverError = true;
        LogError(objectName(), e.serverMessage());
        ShowInfoMessage(e.serverMessage());
        return 0;
    }
    return sp.returnValue();
}

void TFCo_NE::B_CreateClick()
{
    QString adminName;
    QString adminPass;
    try {
        if (!ValidateNewCompany() || !ReadAdminSettings(adminName, adminPass))
            return;
    } catch (const std::exception& e) {
        LogFormError(objectName(), e);
        ShowInfoMessage(DbOperationErrorText());
        return;
    }
    // The year schema is compiled into the program (every subsystem registers its part), so there is
    // no template file to look for.

    TakeDownFDM1();
    bool serverError = false;
    const int answer = CallCreation(adminName, adminPass, serverError);
    if (!serverError) {
        const QString message = CreateOfficeAccDBMessage(answer);
        if (!message.isEmpty())
            ShowInfoMessage(message);
    }
    PrepareReportFolder(E_DbName->text().trimmed());

    if (serverError) {
        ShowInfoMessage(u"خطا در ايجاد بانک اطلاعاتي شرکت جديد\r"
                        "احتمالاً اين مشکل بخاطر نصب ناصحيح برنامه مي باشد\r"
                        "لطفاً با شرکت Vexaloom تماس حاصل نماييد"_s);
        FDM0->MsSp1->close();
    }
    try {
        // A failed creation leaves the master as it was, so this also brings the program back onto the
        // year it had before the dialog took the connection down.
        FDM0->ReadActiveCoProp(-1, -1);
        // The active company has been read again just before, the connection is built after it,
        // and the main form is refreshed last to show the result.
        BuildYearConnection();
        RefreshMainForm();
        // After a server error the dialog stays open with its input, so the user can try again or
        // cancel.
        if (serverError)
            return;
        // Default records need a company that was created and a year connection that came up,
        // since WriteDefaultRecords works directly through FDM1.
        if (answer >= server::company::kCompanyCreated && YearConnectionUp() && !WriteDefaultRecords()) {
            ShowInfoMessage(DbOperationErrorText());
            return;
        }
    } catch (const std::exception& e) {
        LogFormError(objectName(), e);
        ShowInfoMessage(DbOperationErrorText());
        return;
    }
    accept();
}

void TFCo_NE::PrepareReportFolder(const QString& dbName)
{
    const QDir app(AppFolder.isEmpty() ? QDir::currentPath() : AppFolder);
    const QString source = app.filePath(u"RepSource"_s);
    if (!QFileInfo(source).isDir()) {
        ShowInfoMessage(u"مسير مبدا براي فايلهاي گزارشات ناصحيح است."_s);
        return;
    }
    // The tree below RepSource is rebuilt under Report and the database name: with the name shop,
    // RepSource/a/b.fr3 goes to Report/shop/a/b.fr3.
    const QString target = app.filePath(u"Report/"_s + dbName);
    bool ok = QDir().mkpath(target);
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (ok && it.hasNext()) {
        const QString file = it.next();
        const QString to = QDir(target).filePath(QDir(source).relativeFilePath(file));
        // Each step runs only while the ones before it succeeded, and the first failure ends the
        // copying with one message. An existing target is removed first, because QFile::copy does
        // not overwrite.
        ok = QDir().mkpath(QFileInfo(to).path());
        if (ok && QFile::exists(to))
            ok = QFile::remove(to);
        ok = ok && QFile::copy(file, to);
    }
    if (!ok)
        ShowInfoMessage(
            u"خطا در ايجاد گزارشات جهت شركت جديد\r\nلطفاً با پشتيبان نرم افزار خود تماس بگيريد."_s);
}

bool TFCo_NE::WriteDefaultRecords()
{
    TMSQuery& q = *FDM1->TmpQuery;
    engine::Engine* server = FDM1->MSConnection1->engine();
    // Listed once for the whole method; hasTable asks this copy without regard to letter case.
    const QStringList tables = server->tableNames(FDM1->MSConnection1->database());
    const auto hasTable = [&](const QString& name) { return tables.contains(name, Qt::CaseInsensitive); };
    // The answers are not examined; a procedure or table of a subsystem this program does not hold yet
    // is passed over. A failed call (logged) ends the writing.
    bool failed = false;
    const auto call = [&](const QString& name, const engine::Params& params) {
        // `failed` is a latch: after the first failed call the later ones do nothing, so the calls
        // can stand in a row with one test at the end. The procedure is looked up by its bare name
        // and called with ;1 added.
        if (!failed && engine::procedures().procedure(name))
            failed = RunServerCall({objectName(), name + u";1"_s, params}).failed();
    };
    // Only a missing table is passed over. An exception from the statement itself is not caught
    // here and reaches B_CreateClick's handler.
    const auto exec = [&](const QString& table, const QString& sql, const engine::Params& params = {}) {
        if (!hasTable(table))
            return;
        q.close();
        q.clearParams();
        q.setSqlText(sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            q.setParam(it.key(), it.value());
        q.execSql();
    };

    // Store 100 is also the default store written to Options_Tillery below, so the two codes must
    // change together.
    call(u"Create_Anbar"_s, {{u"A_Name"_s, u"انبار شعبه"_s},
                             {u"A_Code"_s, u"100"_s},
                             {u"Ctrl"_s, true},
                             {u"PCode_IM"_s, QVariant()}});
    // An outlet working with a head office makes goods only in its own groups (the goods dialog lists no
    // other): its general group takes the first of them, or the first good would have no group to go in.
    const QString generalGroup =
        EditionIs(u"OUTLET"_s) ? QString::number(server::goods::kOutletFirstGroupCode) : u"01"_s;
    call(u"New_Kala_Group"_s,
         {{u"GI_Name"_s, u"گروه كالاهاي عمومي"_s}, {u"Readonly"_s, false}, {u"NewCode"_s, generalGroup}});
    // The item goes into the group made by the call before, hence the order and the shared code.
    call(u"New_Kala_Item"_s,
         {{u"KG_Code"_s, generalGroup}, {u"KI_Name"_s, u"بخش كالاهاي عمومي"_s}, {u"NewCode"_s, QVariant()}});
    call(u"New_Sazandeh"_s,
         {{u"SZ_Name"_s, u"توليد کننده کالا"_s}, {u"SZ_B_Name"_s, QVariant()}, {u"M_Code"_s, u"35227862"_s}});
    if (failed)
        return false;
    // The head-office party goes through the parties' creation routine, which lays out its accounts.
    if (IsFormOperationRegistered(u"CreateParty"_s))
        CallFormOperation(u"CreateParty"_s, {QVariantMap{{u"G_Code"_s, u"1000"_s},
                                                         {u"G_Name"_s, u"حساب مرکز "_s},
                                                         {u"G_Kind"_s, 1},
                                                         {u"Tax_GKind"_s, 2},
                                                         {u"Tax_Skind"_s, 0},
                                                         {u"BYKind"_s, 0}},
                                             u"CompanyCreation"_s, objectName()});
    exec(u"Unit2"_s, uR"sql(DELETE FROM Unit2)sql"_s);
    exec(u"Unit1"_s, uR"sql(DELETE FROM Unit1)sql"_s);
    exec(u"Sazandeh"_s, uR"sql(DELETE FROM Sazandeh)sql"_s);
    exec(u"CashierGroup"_s, uR"sql(
             UPDATE CashierGroup SET ChrG_Capability = :Cap WHERE ChrG_Id = 2
             AND ChrG_Kind = 'P')sql"_s,
         {{u"Cap"_s, u"110111111111111111110000000000"_s}});

    // Stays null when AutoHesab, its row or its value is missing, and CH_DefCode is then written
    // as null.
    QVariant chequeAccount;
    if (hasTable(u"AutoHesab"_s)) {
        q.close();
        q.clearParams();
        q.setSqlText(uR"sql(SELECT Acc_Cheqe_Daryafty FROM AutoHesab)sql"_s);
        q.open();
        const QString account = q.isEmpty() ? QString() : q.fieldByName(u"Acc_Cheqe_Daryafty"_s).asString();
        q.close();
        if (!account.isEmpty())
            chequeAccount = account;
    }
    if (hasTable(u"Options_Tillery"_s)) {
        q.close();
        q.clearParams();
        q.setSqlText(uR"sql(SELECT COUNT(*) AS N FROM Options_Tillery)sql"_s);
        q.open();
        const bool exists = q.fieldByName(u"N"_s).asInteger() > 0;
        q.close();
        // One set of values serves both statements, which use the same five parameters. The UPDATE
        // has no WHERE and so sets each row there is; the INSERT runs only when the table is
        // empty, so a table that already holds a row gets no second one.
        const engine::Params values{{u"A"_s, u"100"_s},
                                    {u"SC"_s, u"1001"_s},
                                    {u"S"_s, u"1001000100001"_s},
                                    {u"CH"_s, chequeAccount},
                                    {u"Motto"_s, u"از خريد شما متشکريم"_s}};
        exec(u"Options_Tillery"_s,
             exists ? uR"sql(
                 UPDATE Options_Tillery SET A_DefCode = :A, SC_DefCode = :SC, S_DefCode = :S,
                 CH_DefCode = :CH, Top_Motto = :Motto, PrinterOutput = 'P',
                 Fp1_FileName = 'P_Fo_Tillery.fr3', Fp1_NuOfPrint = 1)sql"_s
                    : uR"sql(
                        INSERT INTO Options_Tillery (A_DefCode, SC_DefCode, S_DefCode, CH_DefCode,
                        Top_Motto, PrinterOutput, Fp1_FileName, Fp1_NuOfPrint) VALUES (:A, :SC, :S,
                        :CH, :Motto, 'P', 'P_Fo_Tillery.fr3', 1))sql"_s,
             values);
    }
    return true;
}

void TFCo_NE::B_EditOkClick()
{
    if (E2_Name->text().isEmpty()) {
        Refuse(u"لطفا نام  شرکت را وارد کنيد "_s, E2_Name);
        return;
    }
    if (E2_Address->text().isEmpty()) {
        Refuse(u"لطفاآدرس شرکت را وارد کنيد"_s, E2_Address);
        return;
    }
    // Only closes the dialog as accepted; the writing is left to the caller, which runs
    // SaveCompany when exec returns Accepted.
    accept();
}

void TFCo_NE::LoadCompany(int coId)
{
    TMSQuery& q = *FDM0->MSQuery1;
    q.close();
    q.clearParams();
    // The left join keeps the company when it has no Co_POptions row; the columns of P are then
    // null. The logo bytes and flag set at the end are what SaveCompany decides on, so loading has
    // to come before saving.
    q.setSqlText(uR"sql(
        SELECT C.*, P.* FROM Company C LEFT JOIN Co_POptions P ON P.Co_Id = C.Co_Id
        WHERE C.Co_Id = :Co_Id)sql"_s);
    q.setParam(u"Co_Id"_s, coId);
    q.open();
    const auto text = [&](const char* column) { return q.fieldByName(QLatin1String(column)).asString(); };
    const std::pair<QLineEdit*, const char*> fields[] = {{E2_Name, "Co_Name"},
                                                         {E2_Tax, "Co_TaxCode"},
                                                         {E2_NCode, "Co_NCode"},
                                                         {E2_Postal, "Co_PostalCode"},
                                                         {E2_Province, "Co_ProvinceName"},
                                                         {E2_Region, "Co_RegionName"},
                                                         {E2_City, "Co_CityNAme"},
                                                         {E2_Address, "Co_Add1"},
                                                         {E2_Tel1, "Co_Tel1"},
                                                         {E2_Tel2, "Co_Tel2"},
                                                         {E2_Fax, "Co_Fax"},
                                                         {E2_Desc, "Co_Desc"},
                                                         {E2_Www, "Co_www"},
                                                         {E2_Email, "Co_Email"}};
    for (const auto& [edit, column] : fields)
        edit->setText(text(column));
    M_DDesc1->setPlainText(text("Co_DDesc1"));
    M_DDesc2->setPlainText(text("Co_DDesc2"));
    // The list rows supply the column names, so a new print item needs its column in Co_POptions
    // and no change here.
    for (int i = 0; i < CL_Print->count(); ++i) {
        QListWidgetItem* item = CL_Print->item(i);
        const QString column = item->data(Qt::UserRole).toString();
        if (!column.isEmpty())
            item->setCheckState(q.fieldByName(column).asBoolean() ? Qt::Checked : Qt::Unchecked);
    }
    const FieldValue logo = q.fieldByName(u"Co_Logo"_s);
    LogoBytes = logo.isNull() ? QByteArray() : logo.value().toByteArray();
    // From here on the flag means that a picture was chosen or removed in this dialog.
    LogoChanged = false;
    ShowLogo();
    q.close();
}

void TFCo_NE::SaveCompany(int coId)
{
    TMSQuery& q = *FDM0->MSQuery1;
    q.close();
    q.clearParams();
    QString sql = uR"sql(
            UPDATE Company SET Co_Name = :Co_Name, Co_TaxCode = :Co_TaxCode, Co_Tel1 = :Co_Tel1, Co_Tel2 =
            :Co_Tel2,
            Co_Fax = :Co_Fax, Co_Add1 = :Co_Add1, Co_www = :Co_www, Co_DDesc1 = :Co_DDesc1, Co_DDesc2 =
            :Co_DDesc2,
            Co_Email = :Co_Email, Co_Desc = :Co_Desc, Co_NCode = :Co_NCode, Co_PostalCode = :Co_PostalCode,
            Co_ProvinceName = :Co_ProvinceName, Co_RegionName = :Co_RegionName, Co_CityNAme = :Co_CityNAme)sql"_s;
    // The logo is written only when it was chosen here or the picture is empty.
    const bool writeLogo = LogoChanged || LogoBytes.isEmpty();
    if (writeLogo)
        sql += u", Co_Logo = :Co_Logo"_s;
    sql += u" WHERE Co_Id = :Co_Id"_s;
    q.setSqlText(sql);
    const std::pair<const char*, QLineEdit*> fields[] = {
        {"Co_Name", E2_Name},         {"Co_TaxCode", E2_Tax},       {"Co_Tel1", E2_Tel1},
        {"Co_Tel2", E2_Tel2},         {"Co_Fax", E2_Fax},           {"Co_Add1", E2_Address},
        {"Co_www", E2_Www},           {"Co_Email", E2_Email},       {"Co_Desc", E2_Desc},
        {"Co_NCode", E2_NCode},       {"Co_PostalCode", E2_Postal}, {"Co_ProvinceName", E2_Province},
        {"Co_RegionName", E2_Region}, {"Co_CityNAme", E2_City}};
    for (const auto& [column, edit] : fields)
        q.setParam(QLatin1String(column), edit->text().trimmed());
    q.setParam(u"Co_DDesc1"_s, M_DDesc1->toPlainText());
    q.setParam(u"Co_DDesc2"_s, M_DDesc2->toPlainText());
    if (writeLogo)
        q.setParam(u"Co_Logo"_s, LogoBytes.isEmpty() ? QVariant() : QVariant(LogoBytes));
    q.setParam(u"Co_Id"_s, coId);
    q.execSql();

    // The active company's properties and the main form follow the new row before the print
    // options are written.
    FDM0->ReadActiveCoProp(-1, -1);
    RefreshMainForm();

    QStringList sets;
    // Drops the company statement's parameters, so that only the ticks and Co_Id are bound for the
    // print options.
    q.close();
    q.clearParams();
    for (int i = 0; i < CL_Print->count(); ++i) {
        const QListWidgetItem* item = CL_Print->item(i);
        const QString column = item->data(Qt::UserRole).toString();
        if (column.isEmpty())
            continue;
        // Gives text such as Co_TaxV = :Co_TaxV. The blank after the column name is what the
        // INSERT branch below splits on to get the name back.
        sets << column + u" = :"_s + column; // program-made: the fixed column names above
        q.setParam(column, item->checkState() == Qt::Checked ? 1 : 0);
    }
    q.setSqlText(uR"sql(UPDATE Co_POptions SET )sql"_s + sets.join(u", "_s) + u" WHERE Co_Id = :Co_Id"_s);
    q.setParam(u"Co_Id"_s, coId);
    q.execSql();
    // An affected row means the options were there and are now updated; zero falls through to the
    // INSERT.
    if (q.rowsAffected() > 0)
        return;
    // A company made before its print options existed gets its row now.
    QStringList columns;
    QStringList values;
    for (const QString& set : sets) {
        const QString column = set.section(u' ', 0, 0);
        columns << column;
        values << u':' + column;
    }
    // No parameter is set again: the ticks and Co_Id bound for the UPDATE are still on the query
    // and carry the names used here, as in (Co_Id, Co_TaxV) VALUES (:Co_Id, :Co_TaxV). Clearing
    // the parameters in between would break this.
    q.setSqlText(u"INSERT INTO Co_POptions (Co_Id, "_s + columns.join(u", "_s) + u") VALUES (:Co_Id, "_s +
                 values.join(u", "_s) + u')');
    q.execSql();
}
