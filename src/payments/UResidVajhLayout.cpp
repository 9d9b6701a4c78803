// The money voucher form's controls: the header, the counter-party panel, the five line levels with their
// sums, the footer, the kind panel, the reference panel and the two command pages.

#include "UResidVajh.h"
#include "core/ui/StatusPanel.h"

#include "base/SolarDate.h"
#include "core/ui/ListRows.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Gives the solar text for a date cell. The value is first converted directly, then read as text
// in the year-to-second pattern; if both fail, as for a null, the cell stays blank.
QString layoutSolarOf(const QVariant& v)
{
    QDateTime d = v.toDateTime();
    if (!d.isValid())
        d = QDateTime::fromString(v.toString(), u"yyyy-MM-dd HH:mm:ss"_s);
    return d.isValid() ? DateToSolarStr(d) : QString();
}

using Column = gridkit::ListRows::Column;
using Kind = gridkit::ListRows::Kind;

// Picks the columns for one level. The second item of each entry is the field read from the row,
// so it has to match a field name in the level's query; Money columns are formatted as amounts.
// The account caption is a parameter because it differs between receipts and payments.
std::vector<Column> columnsOf(TFResidVajh::Level level, const QString& accountCaption)
{
    switch (level) {
    case TFResidVajh::LNaghdi:
        return {{u"تاريخ"_s, u"V_Date"_s, Kind::Text, layoutSolarOf},
                {u"مبلغ"_s, u"V_Price"_s, Kind::Money},
                {u"شرح"_s, u"V_Desc"_s},
                {accountCaption, u"AccName"_s},
                {u"شماره فيش"_s, u"V_No"_s},
                {u"کارمزد"_s, u"Bank_Cost"_s, Kind::Money}};
    case TFResidVajh::LModati:
        return {{u"تاريخ سررسيد"_s, u"V_Date"_s, Kind::Text, layoutSolarOf},
                {u"جاري چک"_s, u"Ch_Jary"_s},
                {u"شناسه صیادی"_s, u"Ch_Sayad"_s},
                {u"شماره چک"_s, u"V_No"_s},
                {u"مبلغ"_s, u"V_Price"_s, Kind::Money},
                {u"شرح"_s, u"V_Desc"_s},
                {accountCaption, u"AccName"_s}};
    case TFResidVajh::LOdati:
        // This level has no account column, so accountCaption is not used for it.
        return {{u"تاريخ سررسيد"_s, u"V_Date"_s, Kind::Text, layoutSolarOf},
                {u"مبلغ چک"_s, u"V_Price"_s, Kind::Money},
                {u"شماره چک"_s, u"V_No"_s},
                {u"شرح"_s, u"V_Desc"_s}};
    case TFResidVajh::LVosoli:
        return {{u"محل چک"_s, u"Ch_Place"_s},
                {u"تاريخ"_s, u"V_Date"_s, Kind::Text, layoutSolarOf},
                {u"شماره چک"_s, u"V_No"_s},
                {u"مبلغ چک"_s, u"V_Price"_s, Kind::Money},
                {u"شرح چک"_s, u"V_Desc"_s}};
    case TFResidVajh::LCredit:
        return {{u"تاريخ"_s, u"V_Date"_s, Kind::Text, layoutSolarOf},
                {u"مبلغ"_s, u"V_Price"_s, Kind::Money},
                {u"شرح"_s, u"V_Desc"_s},
                {u"پرداخت کننده"_s, u"AccName"_s}};
    }
    // A level without a case gets no columns, so its tab would show an empty table.
    return {};
}

// Both caption arrays are indexed by the level's number, as the loops in buildLayout do. A new or
// moved level has to change here, in columnsOf and in those loops together.
const char* const kLayoutLevelCaptions[] = {"Ctrl+1  نقدي", "Ctrl+2  مدتي", "Ctrl+3  عودت", "Ctrl+4  واگذاري",
                                            "Ctrl+4 کسر از کارت "};
const char* const kLayoutSumCaptions[] = {"نقدي :", "مدتي :", "عودت :", "واگذاري :", "اعتبار:"};

// Makes a framed label for a value that is filled in later. The minimum width keeps the frame
// visible while it is empty, and the object name lets the label be found by name.
QLabel* layoutValueLabel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(90);
    return l;
}

} // namespace

// Creates the controls once, from top to bottom. The direction has to be known beforehand, because
// the account column's caption is read from it here. Widgets belong to their Qt parents, so
// nothing is deleted by hand.
void TFResidVajh::buildLayout()
{
    auto* root = new QVBoxLayout(this);

    // Header: date, number, kind, description.
    auto* header = new QHBoxLayout;
    EdTarikh = new QLineEdit(this);
    EdTarikh->setObjectName(u"EdTarikh"_s);
    // Each 9 takes one digit and the slashes are fixed, so a blank field reads as "//" and not as
    // an empty string. Code that tests for a missing date has to allow for that.
    EdTarikh->setInputMask(u"9999/99/99"_s);
    EdTarikh->setLayoutDirection(Qt::LeftToRight);
    EdNumber = new QLineEdit(this);
    EdNumber->setObjectName(u"EdNumber"_s);
    EdNumber->setLayoutDirection(Qt::LeftToRight);
    C_V_Kind = new QComboBox(this);
    C_V_Kind->setObjectName(u"C_V_Kind"_s);
    EdDesc = new QLineEdit(this);
    EdDesc->setObjectName(u"EdDesc"_s);
    LSerry = new QLabel(this);
    LSerry->setObjectName(u"LSerry"_s);
    header->addWidget(new QLabel(u"تاريخ :"_s, this));
    header->addWidget(EdTarikh);
    header->addWidget(new QLabel(u"شماره رسيد :"_s, this));
    header->addWidget(EdNumber);
    // Created without text, like the total, discount and net captions and the party and return
    // buttons; their wording is not set in this method.
    LKindCaption = new QLabel(this);
    header->addWidget(LKindCaption);
    header->addWidget(C_V_Kind);
    header->addWidget(new QLabel(u"سري رسيد وجه :"_s, this));
    header->addWidget(LSerry);
    root->addLayout(header);
    auto* descRow = new QHBoxLayout;
    descRow->addWidget(new QLabel(u"شرح رسيد(F6):"_s, this));
    descRow->addWidget(EdDesc, 1);
    root->addLayout(descRow);

    // Counter-party.
    PParty = new QFrame(this);
    PParty->setObjectName(u"PParty"_s);
    PParty->setFrameShape(QFrame::StyledPanel);
    auto* party = new QGridLayout(PParty);
    BtnTaraf = new QPushButton(PParty);
    BtnTaraf->setObjectName(u"BtnTaraf"_s);
    LGuyCode = layoutValueLabel(PParty, u"LGuyCode"_s);
    LGuyName = layoutValueLabel(PParty, u"LGuyName"_s);
    LGuyTel = layoutValueLabel(PParty, u"LGuyTel"_s);
    LGuyCredit = layoutValueLabel(PParty, u"LGuyCredit"_s);
    LAccCode = layoutValueLabel(PParty, u"LAccCode"_s);
    LMande = layoutValueLabel(PParty, u"LMande"_s);
    LTashkhis = layoutValueLabel(PParty, u"LTashkhis"_s);
    party->addWidget(BtnTaraf, 0, 0);
    party->addWidget(new QLabel(u"کد شرکت :"_s, PParty), 0, 1);
    party->addWidget(LGuyCode, 0, 2);
    party->addWidget(new QLabel(u"نــــام :"_s, PParty), 0, 3);
    // The name spans three columns, 4 to 6, as it is the longest value in the panel.
    party->addWidget(LGuyName, 0, 4, 1, 3);
    party->addWidget(new QLabel(u"تلفـن :"_s, PParty), 1, 1);
    party->addWidget(LGuyTel, 1, 2);
    party->addWidget(new QLabel(u"مقدار اعتبار :"_s, PParty), 1, 3);
    party->addWidget(LGuyCredit, 1, 4);
    party->addWidget(new QLabel(u"کد حسابداري :"_s, PParty), 2, 1);
    party->addWidget(LAccCode, 2, 2);
    party->addWidget(new QLabel(u"مانده حساب:"_s, PParty), 2, 3);
    party->addWidget(LMande, 2, 4);
    party->addWidget(LTashkhis, 2, 5);
    root->addWidget(PParty);

    // The kind panel, shown in front of the lines when F2 finds no kind chosen.
    PKinds = new QFrame(this);
    PKinds->setObjectName(u"PKinds"_s);
    PKinds->setFrameShape(QFrame::Box);
    auto* kinds = new QHBoxLayout(PKinds);
    BtnKindCash = new QPushButton(u"وجــــــه نقد"_s, PKinds);
    BtnKindCheque = new QPushButton(u"وجـــــه مدتي (چک)"_s, PKinds);
    BtnKindReturn = new QPushButton(PKinds);
    BtnKindAssign = new QPushButton(u"واگذاري اسناد دريافتي"_s, PKinds);
    BtnKindCard = new QPushButton(u"کسر از کارت اعتباري"_s, PKinds);
    // The buttons stand in the same order as the level tabs: cash, cheque, return, assignment,
    // card.
    for (QPushButton* b : {BtnKindCash, BtnKindCheque, BtnKindReturn, BtnKindAssign, BtnKindCard})
        kinds->addWidget(b);
    // Hidden explicitly, so that showing the form does not show the panel with it.
    PKinds->setVisible(false);
    root->addWidget(PKinds);

    // The reference document panel.
    PRef = new QFrame(this);
    PRef->setObjectName(u"PRef"_s);
    PRef->setFrameShape(QFrame::Box);
    auto* ref = new QFormLayout(PRef);
    EdRefNu = new QLineEdit(PRef);
    EdRefDate = new QLineEdit(PRef);
    // The century is typed in place (a mask of fixed characters would take no digits).
    EdRefDate->setInputMask(u"1499/99/99;_"_s);
    EdRefDate->setLayoutDirection(Qt::LeftToRight);
    EdRefNote = new QLineEdit(PRef);
    auto* refOk = new QPushButton(u"تائيد"_s, PRef);
    ref->addRow(u"شماره سند مرجع :"_s, EdRefNu);
    ref->addRow(u"تاريخ :"_s, EdRefDate);
    ref->addRow(u"توضيح :"_s, EdRefNote);
    ref->addRow(refOk);
    PRef->setVisible(false);
    // OK stores nothing: the three values stay in their fields until IssueVoucher copies them into
    // the header. The lines are enabled again for the case where they were disabled while the
    // panel was open. Grid is created further down, which is fine because the lambda reads the
    // member only when clicked.
    connect(refOk, &QPushButton::clicked, this, [this] {
        PRef->setVisible(false);
        Grid->setEnabled(true);
    });
    root->addWidget(PRef);

    // The line keys over the lines, as sections the mouse clicks too: F2 is how a line is added, and a
    // new user found it nowhere on screen.
    auto* lineKeys = new QHBoxLayout;
    BtnNewLine = new QPushButton(u"ثبت وجه جديد = F2"_s, this);
    BtnNewLine->setObjectName(u"BtnNewLine"_s);
    BtnEditLine = new QPushButton(u" اصلاح وجه = F4"_s, this);
    BtnEditLine->setObjectName(u"BtnEditLine"_s);
    for (QPushButton* b : {BtnNewLine, BtnEditLine}) {
        // Without this, Enter in a dialog could press the button instead of reaching the field
        // being edited.
        b->setAutoDefault(false);
        // A click leaves the keyboard focus where it was, so the user can go on working with the
        // keys in the lines.
        b->setFocusPolicy(Qt::NoFocus);
        lineKeys->addWidget(b);
    }
    lineKeys->addStretch();
    root->addLayout(lineKeys);
    // The button goes through the key handler, so a click and F2 follow one path and obey the same
    // conditions. F4 below works alike.
    connect(BtnNewLine, &QPushButton::clicked, this, [this] { handleKey(Qt::Key_F2, Qt::NoModifier); });
    connect(BtnEditLine, &QPushButton::clicked, this, [this] { handleKey(Qt::Key_F4, Qt::NoModifier); });

    // The five levels and their sums.
    Grid = new QTabWidget(this);
    Grid->setObjectName(u"Grid"_s);
    // The caption is built into the columns at this point, so a later change of direction would
    // not alter it.
    const QString accountCaption = QString::fromUtf8(direction().lineAccountCol);
    // Tab i, model i and view i all stand for Level(i), so a tab's index can be used directly as
    // its level.
    for (int i = 0; i < 5; ++i) {
        // The form is the model's parent because setModel does not take ownership. The view
        // belongs to the tab widget.
        m_lines[i] = new gridkit::ListRows(columnsOf(Level(i), accountCaption), {}, this);
        Views[i] = new QTableView(Grid);
        Views[i]->setObjectName(u"View%1"_s.arg(i));
        Views[i]->setModel(m_lines[i]);
        // Whole rows and one at a time, so there is at most one current line for the line commands
        // to work on.
        Views[i]->setSelectionBehavior(QAbstractItemView::SelectRows);
        Views[i]->setSelectionMode(QAbstractItemView::SingleSelection);
        Views[i]->horizontalHeader()->setStretchLastSection(true);
        Grid->addTab(Views[i], QString::fromUtf8(kLayoutLevelCaptions[i]));
    }
    // The only stretched item in the main column, so extra window height goes to the lines.
    root->addWidget(Grid, 1);
    auto* sums = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        SumCaptions[i] = new QLabel(QString::fromUtf8(kLayoutSumCaptions[i]), this);
        // The sums carry the same index as their level, with object names Sum0 to Sum4.
        Sums[i] = layoutValueLabel(this, u"Sum%1"_s.arg(i));
        sums->addWidget(SumCaptions[i]);
        sums->addWidget(Sums[i]);
    }
    root->addLayout(sums);

    // Footer.
    auto* footer = new QGridLayout;
    LItems = layoutValueLabel(this, u"LItems"_s);
    LTotalCaption = new QLabel(this);
    LTotal = layoutValueLabel(this, u"LTotal"_s);
    LDiscountCaption = new QLabel(this);
    cxTakhfif = new QLineEdit(this);
    cxTakhfif->setObjectName(u"cxTakhfif"_s);
    cxTakhfif->setLayoutDirection(Qt::LeftToRight);
    // Takes plain digits 0 to 9 only: "1500" or an empty field passes, while "1,500", "-5" and
    // Persian digits are refused. Readers of the field have to treat empty as a possible value.
    cxTakhfif->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), cxTakhfif));
    LNetCaption = new QLabel(this);
    Ed_VajhKhales = layoutValueLabel(this, u"Ed_VajhKhales"_s);
    Ed_LastMande = layoutValueLabel(this, u"Ed_LastMande"_s);
    LastTash = layoutValueLabel(this, u"LastTash"_s);
    LOpenerPrice = layoutValueLabel(this, u"LOpenerPrice"_s);
    LRemainder = layoutValueLabel(this, u"LRemainder"_s);
    footer->addWidget(new QLabel(u"تعداد اقلام :"_s, this), 0, 0);
    footer->addWidget(LItems, 0, 1);
    footer->addWidget(LTotalCaption, 0, 2);
    footer->addWidget(LTotal, 0, 3);
    footer->addWidget(LDiscountCaption, 1, 0);
    footer->addWidget(cxTakhfif, 1, 1);
    footer->addWidget(LNetCaption, 1, 2);
    footer->addWidget(Ed_VajhKhales, 1, 3);
    footer->addWidget(new QLabel(u"مانده نهايي :"_s, this), 2, 0);
    footer->addWidget(Ed_LastMande, 2, 1);
    footer->addWidget(LastTash, 2, 2);
    footer->addWidget(new QLabel(u"مبلغ فاکتور :"_s, this), 3, 0);
    footer->addWidget(LOpenerPrice, 3, 1);
    footer->addWidget(new QLabel(u"مبلغ مانده :"_s, this), 3, 2);
    footer->addWidget(LRemainder, 3, 3);
    root->addLayout(footer);

    // Has to run after the controls above exist, since it also connects the party and kind
    // buttons, and before the next line, since it creates Pages.
    buildCommands();
    root->addWidget(Pages);
}

// Builds the two command pages and makes their connections: one page issues the voucher here, the
// other only confirms or cancels for the form that opened this one.
void TFResidVajh::buildCommands()
{
    Pages = new QStackedWidget(this);
    Tab_FromMain = new QWidget(Pages);
    auto* main = new QHBoxLayout(Tab_FromMain);
    BtnIssue = new QPushButton(u"صدور Ctrl+S"_s, Tab_FromMain);
    BtnIssue->setObjectName(u"BtnIssue"_s);
    auto* issueMenu = new QMenu(BtnIssue);
    ActIssueIntoVoucher = issueMenu->addAction(u"صدور رسيد وجه در سند مورد نظر"_s);
    // The menu must not sit on this button: a push button with a menu opens it when pressed, and
    // the plain issue would be lost. The small arrow button beside it carries the menu instead,
    // and the print button is split in the same way.
    BtnIssue->setMenu(nullptr);
    BtnIssuePrint = new QPushButton(u"صدور و چاپ Ctrl+P"_s, Tab_FromMain);
    auto* printMenu = new QMenu(BtnIssuePrint);
    ActIssuePrintSettings = printMenu->addAction(u"صدور و چاپ با تنظيمات"_s);
    BtnOther = new QPushButton(u"سایر امکانات"_s, Tab_FromMain);
    OtherMenu = new QMenu(BtnOther);
    ActRef = OtherMenu->addAction(u"مشخصات سند مرجع"_s);
    ActInvoiceLinks = OtherMenu->addAction(u"تعيين فاکتورهاي مرتبط با وجه"_s);
    ActResume = OtherMenu->addAction(u"فراخواني اطلاعات از رسيدهاي وجوه ناتمام"_s);
    // A payment's own cheque, printed from its term-cheque line.
    ActPrintCheque = OtherMenu->addAction(u"چاپ چك"_s);
    // These three actions are kept in local variables because they are needed only for the
    // connections below; the menu owns them.
    QAction* statementSummary = OtherMenu->addAction(u"مشاهده خلاصه صورتحساب طرف رسيد وجه"_s);
    QAction* bankEstimate = OtherMenu->addAction(u"محاسبه موجودي تخميني بانک"_s);
    QAction* averaging = OtherMenu->addAction(u"راس گيري موارد موجود در رسيد وجه"_s);
    BtnBack = new QPushButton(u"بازگشت Esc"_s, Tab_FromMain);
    BtnBack->setObjectName(u"BtnBack"_s);
    auto* issueMore = new QPushButton(u"▼"_s, Tab_FromMain);
    // setMenu does not take ownership: the menu stays a child of the issue button and is only
    // opened from here.
    issueMore->setMenu(issueMenu);
    auto* printMore = new QPushButton(u"▼"_s, Tab_FromMain);
    printMore->setMenu(printMenu);
    main->addWidget(BtnIssue);
    main->addWidget(issueMore);
    main->addWidget(BtnIssuePrint);
    main->addWidget(printMore);
    main->addWidget(BtnOther);
    // The stretch pushes the back button to the far end, away from the issue buttons.
    main->addStretch(1);
    main->addWidget(BtnBack);
    // Added first, so this is page 0 and the one shown until another is selected; the confirmation
    // page is 1.
    Pages->addWidget(Tab_FromMain);

    Tab_FromFactor = new QWidget(Pages);
    auto* confirm = new QHBoxLayout(Tab_FromFactor);
    BtnConfirm = new QPushButton(u"تائيد"_s, Tab_FromFactor);
    BtnConfirm->setObjectName(u"BtnConfirm"_s);
    BtnCancel = new QPushButton(u"انصراف"_s, Tab_FromFactor);
    confirm->addWidget(BtnConfirm);
    confirm->addWidget(BtnCancel);
    confirm->addStretch(1);
    Pages->addWidget(Tab_FromFactor);

    connect(BtnIssue, &QPushButton::clicked, this, [this] { IssueCommand(); });
    connect(BtnIssuePrint, &QPushButton::clicked, this, [this] { IssuePrintCommand(); });
    connect(ActIssueIntoVoucher, &QAction::triggered, this, [this] { IssueIntoVoucher(); });
    connect(ActIssuePrintSettings, &QAction::triggered, this, [this] { IssuePrintSettings(); });
    // The menu opens at the button's lower corner: for a button 30 pixels high, the local point
    // (0, 30) is turned into screen coordinates. popup returns at once and does not wait for a
    // choice.
    connect(BtnOther, &QPushButton::clicked, this,
            [this] { OtherMenu->popup(BtnOther->mapToGlobal(QPoint(0, BtnOther->height()))); });
    // Sent as Shift+M, so the menu entry and the shortcut share one path. The statement summary
    // uses Ctrl+F10 and the averaging F5 in the same way.
    connect(ActRef, &QAction::triggered, this, [this] { handleKey(Qt::Key_M, Qt::ShiftModifier); });
    connect(ActInvoiceLinks, &QAction::triggered, this, [this] { InvoiceLinks(); });
    connect(ActResume, &QAction::triggered, this, [this] { ResumeUnfinished(); });
    connect(ActPrintCheque, &QAction::triggered, this, [this] { PrintChequeLine(); });
    connect(statementSummary, &QAction::triggered, this,
            [this] { handleKey(Qt::Key_F10, Qt::ControlModifier); });
    // The request names this form as owner and opens the panel on its bank page; nothing in the
    // voucher is changed.
    connect(bankEstimate, &QAction::triggered, this, [this] {
        StatusPanelRequest request;
        request.page = StatusPanelPage::Bank;
        request.owner = this;
        ShowStatusPanel(request);
    });
    connect(averaging, &QAction::triggered, this, [this] { handleKey(Qt::Key_F5, Qt::NoModifier); });
    // Only closes, so FormClose decides about the voucher. The cancel button of the other page
    // enables the opener first and then closes the same way.
    connect(BtnBack, &QPushButton::clicked, this, [this] { closeForm(); });
    connect(BtnConfirm, &QPushButton::clicked, this, [this] { ConfirmClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { CancelClick(); });
    connect(BtnTaraf, &QPushButton::clicked, this, [this] { SelectCounterParty(); });
    // The character is the kind's number, '0' for cash to '4' for card, and has to stay in step
    // with what AddLineOfKind expects, not with the button's place in the panel.
    connect(BtnKindCash, &QPushButton::clicked, this, [this] { AddLineOfKind(u'0'); });
    connect(BtnKindCheque, &QPushButton::clicked, this, [this] { AddLineOfKind(u'1'); });
    connect(BtnKindReturn, &QPushButton::clicked, this, [this] { AddLineOfKind(u'2'); });
    connect(BtnKindAssign, &QPushButton::clicked, this, [this] { AddLineOfKind(u'3'); });
    connect(BtnKindCard, &QPushButton::clicked, this, [this] { AddLineOfKind(u'4'); });
}
