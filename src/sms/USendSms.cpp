#include "USendSms.h"

#include "BulkSmsLists.h"

#include "base/ErrorLog.h"
#include "base/SmsPlaceholders.h"
#include "base/SolarDate.h"
#include "core/data/GeneralUnit.h"
#include "core/data/ItemLists.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"
#include "core/ui/PatternFilter.h"
#include "core/ui/PickerRows.h"
#include "core/ui/SmsMessagePanel.h"
#include "core/ui/SmsServices.h"
#include "core/ui/UShareForm.h"
#include "server/core/Visibility.h"
#include "server/parties/GuyGroupProcedures.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

#include <map>

using namespace Qt::Literals::StringLiterals;

namespace sms
{

namespace
{

const QString kForm = u"FSendSms"_s;
const QString kNoRecipients = u"موردي براي ارسال پيامک وجود ندارد!!"_s;
const QString kMessageWrong = u"پيام وارد شده صحيح نمي باشد . "_s;

QString solarToday(int monthsBack = 0)
{
    return DateToSolarStr(QDate::currentDate().addMonths(-monthsBack));
}

QVariant comboCode(const QComboBox* box)
{
    const QVariant v = box->currentData();
    return v.isValid() && !v.toString().isEmpty() ? v : QVariant();
}

void fillCombo(QComboBox* box, const engine::ResultSet& rows)
{
    const QSignalBlocker block(box);
    box->clear();
    box->addItem(QString());
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(u"00000000000000000000"_s));
    for (const engine::Row& r : rows.rows)
        box->addItem(r.value(1).toString(), r.value(0));
}

QLineEdit* numberBox(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(u"1"_s, parent);
    e->setObjectName(name);
    e->setValidator(new QIntValidator(-999999999, 999999999, e));
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(u"0000000000"_s) + 16);
    return e;
}

} // namespace

TFSendSms::TFSendSms(QWidget* parent) : QWidget(parent)
{
    setObjectName(kForm);
    setWindowTitle(u"ارسال پيامک به اشخاص"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    auto* outer = new QVBoxLayout(this);
    Tabs = new QTabBar(this);
    Tabs->addTab(u"خريداران"_s);
    Tabs->addTab(u"فروشندگان"_s);
    Tabs->addTab(u"همکاران"_s);
    outer->addWidget(Tabs);
    CriteriaBox = new QWidget(this);
    outer->addWidget(CriteriaBox);
    buildCriteria();

    auto* bar = new QHBoxLayout;
    BtnFilter = new QPushButton(u"فيلتر گذاري = F6"_s, this);
    BtnRemoveFilter = new QPushButton(u"حذف فيلتر = F5"_s, this);
    bar->addWidget(BtnFilter);
    bar->addWidget(BtnRemoveFilter);
    bar->addWidget(new QLabel(u"جستجو :"_s, this));
    EdSearch = new QLineEdit(this);
    EdSearch->setObjectName(u"EdSearch"_s);
    EdSearch->installEventFilter(this);
    bar->addWidget(EdSearch, 1);
    ChkAll = new QCheckBox(u"(All = F4)"_s, this);
    bar->addWidget(ChkAll);
    outer->addLayout(bar);

    Rows = new gridkit::ListRows({{u"شماره همراه"_s, u"mobile"_s},
                                  {u"نام چاپي"_s, u"Print_Title"_s},
                                  {u"نام شخص"_s, u"G_Name"_s},
                                  {u"کد شخص"_s, u"Guy_Code"_s}},
                                 u"انتخاب"_s, this);
    m_proxy = new gridkit::PatternFilter(this);
    m_proxy->setSourceModel(Rows);
    Grid = new QTableView(this);
    Grid->setObjectName(u"GridGuys"_s);
    Grid->setModel(m_proxy);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->horizontalHeader()->setStretchLastSection(true);
    gridkit::setColumnKeys(*Grid, {u"Tick"_s, u"mobile"_s, u"Print_Title"_s, u"G_Name"_s, u"Guy_Code"_s});
    Grid->setColumnHidden(4, true);
    gridkit::installGridMenu(
        *Grid, {kForm, u"GridGuys"_s, [] { return u" لیست اشخاص انتخاب شده جهت ارسال پیامک"_s; }});
    outer->addWidget(Grid, 1);

    auto* bottom = new QHBoxLayout;
    LbCountCaption = new QLabel(u"تعداد اشخاص انتخاب شده جهت ارسال پيامک : "_s, this);
    LbCount = new QLabel(u"0"_s, this);
    LbCount->setObjectName(u"LbCount"_s);
    bottom->addWidget(LbCountCaption);
    bottom->addWidget(LbCount);
    bottom->addStretch();
    BtnExport = new QPushButton(u"استخراج داده ها"_s, this);
    auto* exportMenu = new QMenu(BtnExport);
    for (const auto& [caption, kind] :
         {std::pair{u"Excel استخراج به فايل"_s, u"Excel"_s}, std::pair{u"Html استخراج به فايل"_s, u"Html"_s},
          std::pair{u"Text استخراج به فايل"_s, u"Text"_s}, std::pair{u"Xml استخراج به فايل"_s, u"Xml"_s}})
        connect(exportMenu->addAction(caption), &QAction::triggered, this,
                [this, kind = kind] { exportClick(kind); });
    BtnExport->setMenu(exportMenu);
    BtnStoreLayout = new QPushButton(u"ذخيره تنظيمات نمايش اطلاعات"_s, this);
    BtnMain = new QPushButton(u"ارسال پيامک    Ctrl+S  "_s, this);
    BtnMain->setObjectName(u"BtnMain"_s);
    bottom->addWidget(BtnExport);
    bottom->addWidget(BtnStoreLayout);
    bottom->addWidget(BtnMain);
    outer->addLayout(bottom);

    buildMessagePanel();
    buildItemPanel();

    connect(BtnFilter, &QPushButton::clicked, this, &TFSendSms::FilterClick);
    connect(BtnRemoveFilter, &QPushButton::clicked, this, &TFSendSms::RemoveFilterClick);
    connect(EdSearch, &QLineEdit::textChanged, this, &TFSendSms::SearchChanged);
    connect(ChkAll, &QCheckBox::clicked, this, &TFSendSms::TickAll);
    connect(Rows, &QAbstractItemModel::dataChanged, this, &TFSendSms::updateTickCount);
    connect(Rows, &QAbstractItemModel::modelReset, this, &TFSendSms::updateTickCount);
    connect(BtnMain, &QPushButton::clicked, this, &TFSendSms::MainButtonClick);
    connect(BtnStoreLayout, &QPushButton::clicked, this,
            [this] { gridkit::storeGridLayout(*Grid, kForm, u"GridGuys"_s); });

    addFormShortcut(this, Qt::Key_F6, [this] {
        if (!MessagePanel->isVisible())
            FilterClick();
    });
    addFormShortcut(this, Qt::Key_F5, [this] {
        if (!MessagePanel->isVisible())
            RemoveFilterClick();
    });
    addFormShortcut(this, Qt::Key_F4, [this] {
        if (!MessagePanel->isVisible())
            TickAll(true);
    });
    addFormShortcut(this, QKeySequence(Qt::ControlModifier | Qt::Key_S), [this] {
        if (MessagePanel->isVisible())
            SendClick();
        else if (BtnMain->isEnabled() && BtnMain->isVisible())
            MainButtonClick();
    });
    addFormShortcut(this, Qt::Key_Escape, [this] {
        if (MessagePanel->isVisible())
            CloseMessagePanel();
        else if (ItemPanel->isVisible())
            ItemPanel->hide();
        else
            close();
    });
    // Ctrl+1 to Ctrl+5, on the digit row or the keypad.
    for (int i = 0; i < 5; ++i)
        for (const Qt::KeyboardModifiers mods :
             {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::KeypadModifier})
            addFormShortcut(this, QKeySequence(mods | Qt::Key(Qt::Key_1 + i)), [this, i] {
                if (!MessagePanel->isVisible() && RbCriterion[i]->isVisibleTo(this) &&
                    RbCriterion[i]->isEnabled())
                    chooseCriterion(i + 1);
            });

    if (FDM1 && FDM1->MSConnection1 && FDM1->MSConnection1->connected()) {
        try {
            readLookups();
        } catch (const std::exception& e) {
            LogFormError(kForm, e);
        }
        gridkit::restoreGridLayout(*Grid, kForm, u"GridGuys"_s);
        gridkit::applyCurrentGridStyle(*this);
    }
    Forminit();
}

void TFSendSms::buildCriteria()
{
    // A line of inputs per row, each as wide as its own inputs.
    auto* v = new QVBoxLayout(CriteriaBox);
    v->setSpacing(4);
    std::map<int, QHBoxLayout*> lines;
    const auto at = [&lines, v](int r) {
        QHBoxLayout*& l = lines[r];
        if (!l) {
            l = new QHBoxLayout;
            v->addLayout(l);
        }
        return l;
    };
    Criteria = new QButtonGroup(this);
    const char* const captions[] = {
        "انتخاب خريداران هر يک از گروههاي زير : (Ctrl+1)",
        "انتخاب خريداران کالاهاي مربوط به : (Ctrl+2)",
        "انتخاب خريداراني که بيشترين مبلغ خريد را طي تاريخ زير داشته اند. (Ctrl+3)",
        "انتخاب خريداراني که در محدوده تاريخي زير خريد داشته اند .(Ctrl+4)",
        "انتخاب خريداراني که بيشترين خريد کالاي انتخابي را داشته اند. (Ctrl+5)",
    };
    for (int i = 0; i < 5; ++i) {
        RbCriterion[i] = new QRadioButton(QString::fromUtf8(captions[i]), CriteriaBox);
        RbCriterion[i]->setObjectName(u"RbCriterion%1"_s.arg(i + 1));
        Criteria->addButton(RbCriterion[i], i + 1);
    }
    auto date = [this](const QString& name, int monthsBack) {
        auto* e = new ShareDateEdit(CriteriaBox);
        e->setObjectName(name);
        e->setText(solarToday(monthsBack));
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(u"0000/00/00"_s) + 20);
        return e;
    };
    // One row of the criteria: each input after its caption (none for an input alone).
    const auto line = [this, &at](int r, std::initializer_list<std::pair<QString, QWidget*>> inputs) {
        for (const auto& [caption, input] : inputs) {
            if (!caption.isEmpty())
                at(r)->addWidget(new QLabel(caption, CriteriaBox));
            at(r)->addWidget(input);
        }
    };
    int row = 0;
    // 1: groups and region.
    at(row++)->addWidget(RbCriterion[0]);
    CoAdvGroup = new QComboBox(CriteriaBox);
    CoPriceGroup = new QComboBox(CriteriaBox);
    CoRegion = new QComboBox(CriteriaBox);
    RbAllGuys = new QRadioButton(u"همه اشخاص"_s, CriteriaBox);
    RbBuyers = new QRadioButton(u"اشخاصی که خرید داشته اند "_s, CriteriaBox);
    RbAllGuys->setChecked(true);
    auto* sub = new QButtonGroup(this);
    sub->addButton(RbAllGuys);
    sub->addButton(RbBuyers);
    line(row++, {{u"انتخاب از گروه تبليغاتي: "_s, CoAdvGroup},
                 {u"انتخاب از گروه قيمتي :"_s, CoPriceGroup},
                 {u"انتخاب از منطقه و ناحيه :"_s, CoRegion},
                 {QString(), RbAllGuys},
                 {QString(), RbBuyers}});
    const QList<QWidget*> ofGroups = CriteriaBox->findChildren<QWidget*>();
    // 2: goods.
    at(row++)->addWidget(RbCriterion[1]);
    CoMaker = new QComboBox(CriteriaBox);
    CoGoodsGroup = new QComboBox(CriteriaBox);
    CoGoodsSection = new QComboBox(CriteriaBox);
    EdFrom2 = date(u"EdFrom2"_s, 3);
    EdTo2 = date(u"EdTo2"_s, 0);
    line(row++, {{u"سازنده :"_s, CoMaker},
                 {u"گروه کالا :"_s, CoGoodsGroup},
                 {u"زير گروه :"_s, CoGoodsSection},
                 {u"از تاريخ :"_s, EdFrom2},
                 {u"تا تاريخ :"_s, EdTo2}});
    // 3: the largest buyers.
    at(row++)->addWidget(RbCriterion[2]);
    EdFrom3 = date(u"EdFrom3"_s, 3);
    EdTo3 = date(u"EdTo3"_s, 0);
    EdMinAmount = numberBox(CriteriaBox, u"EdMinAmount"_s);
    EdMaxAmount = numberBox(CriteriaBox, u"EdMaxAmount"_s);
    EdCount3 = numberBox(CriteriaBox, u"EdCount3"_s);
    line(row++, {{u"از تاريخ :"_s, EdFrom3},
                 {u"تا تاريخ :"_s, EdTo3},
                 {u"از مبلغ :"_s, EdMinAmount},
                 {u"تا مبلغ :"_s, EdMaxAmount},
                 {u"تعداد :"_s, EdCount3}});
    // 4: buyers of a period.
    at(row++)->addWidget(RbCriterion[3]);
    EdFrom4 = date(u"EdFrom4"_s, 3);
    EdTo4 = date(u"EdTo4"_s, 0);
    EdCount4 = numberBox(CriteriaBox, u"EdCount4"_s);
    line(row++, {{u"از تاريخ :"_s, EdFrom4}, {u"تا تاريخ :"_s, EdTo4}, {u"تعداد :"_s, EdCount4}});
    // 5: buyers of one item.
    at(row++)->addWidget(RbCriterion[4]);
    EdItem = new QLineEdit(CriteriaBox);
    EdItem->setObjectName(u"EdItem"_s);
    EdItem->setReadOnly(true);
    BtnItem = new QPushButton(u"..."_s, CriteriaBox);
    EdQty5 = numberBox(CriteriaBox, u"EdQty5"_s);
    EdFrom5 = date(u"EdFrom5"_s, 3);
    EdTo5 = date(u"EdTo5"_s, 0);
    line(row++, {{u"نام کالا:"_s, EdItem},
                 {QString(), BtnItem},
                 {u"حداقل تعداد خرید :"_s, EdQty5},
                 {u"از تاريخ :"_s, EdFrom5},
                 {u"تا تاريخ :"_s, EdTo5}});
    for (auto& [r, l] : lines)
        l->addStretch();
    RbCriterion[0]->setChecked(true);
    for (QWidget* w : CriteriaBox->findChildren<QWidget*>())
        if (!ofGroups.contains(w))
            m_purchaseWidgets << w;
    for (int i = 1; i < 5; ++i)
        m_purchaseWidgets << RbCriterion[i];

    connect(Criteria, &QButtonGroup::idClicked, this, &TFSendSms::chooseCriterion);
    connect(CoGoodsGroup, &QComboBox::currentIndexChanged, this, [this] {
        CoGoodsSection->setCurrentIndex(0);
        enableCriteria();
    });
    connect(BtnItem, &QPushButton::clicked, this, &TFSendSms::ShowItemPanel);
    connect(EdCount3, &QLineEdit::editingFinished, this, [this] { checkCount(3); });
    connect(EdCount4, &QLineEdit::editingFinished, this, [this] { checkCount(4); });
    connect(EdQty5, &QLineEdit::editingFinished, this, [this] { checkCount(5); });
    // Enter in a criterion's last input fills the list.
    for (QWidget* last : std::initializer_list<QWidget*>{EdTo2, EdCount3, EdCount4, EdTo5})
        last->installEventFilter(this);
    enableCriteria();
}

void TFSendSms::buildMessagePanel()
{
    m_sms =
        buildSmsMessagePanel(this, u"توجه : در هنگام استفاده از پارامتر نام شخص، تعداد کاراکتر هاي پيامک و "
                                   u"تعداد پيامک بر اساس طول نام شخص تغيير خواهد کرد"_s);
    MessagePanel = m_sms.panel;
    MemoSms = m_sms.memo;
    LbChars = m_sms.chars;
    LbMessages = m_sms.messages;
    connect(m_sms.send, &QPushButton::clicked, this, &TFSendSms::SendClick);
    connect(m_sms.back, &QPushButton::clicked, this, &TFSendSms::CloseMessagePanel);
}

void TFSendSms::buildItemPanel()
{
    ItemPanel = new QFrame(this);
    static_cast<QFrame*>(ItemPanel)->setFrameShape(QFrame::Box);
    ItemPanel->setObjectName(u"ItemPanel"_s);
    ItemPanel->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(ItemPanel);
    v->addWidget(new QLabel(u"انتخاب کالا"_s, ItemPanel));
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(u"نام کالا :"_s, ItemPanel));
    EdItemName = new QLineEdit(ItemPanel);
    search->addWidget(EdItemName);
    search->addWidget(new QLabel(u"کد کالا :"_s, ItemPanel));
    EdItemCode = new QLineEdit(ItemPanel);
    search->addWidget(EdItemCode);
    v->addLayout(search);
    m_items =
        new gridkit::ListRows({{u"کد کالا"_s, u"K_UserCode"_s}, {u"نام کالا"_s, u"K_Name1"_s}}, {}, this);
    m_itemProxy = new QSortFilterProxyModel(this);
    m_itemProxy->setSourceModel(m_items);
    m_itemProxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    ItemGrid = new QTableView(ItemPanel);
    ItemGrid->setObjectName(u"ItemGrid"_s);
    ItemGrid->setModel(m_itemProxy);
    ItemGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ItemGrid->horizontalHeader()->setStretchLastSection(true);
    ItemGrid->installEventFilter(this);
    v->addWidget(ItemGrid, 1);
    auto* bar = new QHBoxLayout;
    auto* take = new QPushButton(u"انتخاب"_s, ItemPanel);
    auto* back = new QPushButton(u"بازگشت"_s, ItemPanel);
    bar->addWidget(take);
    bar->addWidget(back);
    v->addLayout(bar);
    ItemPanel->hide();
    const auto narrow = [this](int column, const QString& text) {
        m_itemProxy->setFilterKeyColumn(column);
        m_itemProxy->setFilterWildcard(
            text.trimmed().isEmpty() ? QString() : u'*' + MakeFilterPattern(text.trimmed()) + u'*');
    };
    connect(EdItemName, &QLineEdit::textChanged, this, [narrow](const QString& t) { narrow(1, t); });
    connect(EdItemCode, &QLineEdit::textChanged, this, [narrow](const QString& t) { narrow(0, t); });
    connect(ItemGrid, &QTableView::doubleClicked, this, &TFSendSms::TakeItem);
    connect(take, &QPushButton::clicked, this, &TFSendSms::TakeItem);
    connect(back, &QPushButton::clicked, ItemPanel, &QWidget::hide);
}

void TFSendSms::readLookups()
{
    engine::Connection& db = ActiveYearConnection().engineConnection();
    fillCombo(CoAdvGroup,
              db.query(u"SELECT GG_Id, GG_Name FROM Guy_Group WHERE GG_IsPriceGroup = 0 ORDER BY GG_Name"_s));
    fillCombo(CoPriceGroup,
              db.query(u"SELECT GG_Id, GG_Name FROM Guy_Group WHERE GG_IsPriceGroup = 1 ORDER BY GG_Name"_s));
    fillCombo(CoRegion, db.query(u"SELECT GR_Id, GR_Name FROM Guy_Region ORDER BY GR_Name"_s));
    fillCombo(CoGoodsGroup,
              db.query(u"SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = 1 ORDER BY GI_Code"_s));
    fillCombo(CoGoodsSection,
              db.query(u"SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = 2 ORDER BY GI_Code"_s));
    fillCombo(CoMaker, db.query(u"SELECT M_Code, SZ_Name FROM Sazandeh ORDER BY SZ_Name"_s));
    const QString codeKind = FDM1 && FDM1->ItemLists ? FDM1->ItemLists->WhichKalaCode : u"AC"_s;
    m_items->setRows(db.query(uR"sql(
        SELECT K.K_Code, CASE :CodeKind WHEN 'UC' THEN K.K_CodeUser WHEN 'FC' THEN K.K_CodeFani
            WHEN 'BC' THEN K.Barcode ELSE K.K_Code END AS K_UserCode, K.K_Name1
        FROM KalaId K WHERE COALESCE(K.Active, 1) = 1 AND )sql"_s +
                                  server::core::visibleListCondition(u"Vi_Kala"_s, u"K.K_Code"_s) +
                                  u" ORDER BY K.K_Name1"_s,
                              server::core::visibilityParams(CurrentUserCode, {{u"CodeKind"_s, codeKind}})));
}

void TFSendSms::showEvent(QShowEvent* e)
{
    // The opener's properties are read before the form is first shown.
    if (!m_initialised) {
        m_initialised = true;
        if (ActKind == K_AssignGuy)
            Forminit();
    }
    QWidget::showEvent(e);
}

void TFSendSms::Forminit()
{
    if (ActKind == K_SendSms) {
        BtnMain->setText(u"ارسال پیامک"_s);
        LbCountCaption->setText(u"تعداد اشخاص انتخاب شده جهت ارسال پيامک : "_s);
        return;
    }
    setWindowTitle(u"انتخاب اشخاص جهت انتساب به گروه قیمت ها"_s);
    BtnMain->setText(u"انتساب اشخاص"_s);
    LbCountCaption->setText(u"تعداد اشخاص انتخاب شده جهت انتساب به گروه "_s);
    // Only the groups criterion, fixed; the parties without a price group.
    for (QWidget* w : m_purchaseWidgets)
        w->hide();
    chooseCriterion(1);
    RbCriterion[0]->setEnabled(false);
    if (FDM1 && FDM1->MSConnection1 && FDM1->MSConnection1->connected())
        RemoveFilterClick();
}

int TFSendSms::criterion() const
{
    return std::max(1, Criteria->checkedId());
}

void TFSendSms::chooseCriterion(int c)
{
    if (c < 1 || c > 5)
        return;
    RbCriterion[c - 1]->setChecked(true);
    enableCriteria();
}

void TFSendSms::enableCriteria()
{
    const int c = criterion();
    for (QWidget* w :
         {static_cast<QWidget*>(CoAdvGroup), static_cast<QWidget*>(CoPriceGroup),
          static_cast<QWidget*>(CoRegion), static_cast<QWidget*>(RbAllGuys), static_cast<QWidget*>(RbBuyers)})
        w->setEnabled(c == 1);
    for (QWidget* w : std::initializer_list<QWidget*>{CoMaker, CoGoodsGroup, EdFrom2, EdTo2})
        w->setEnabled(c == 2);
    CoGoodsSection->setEnabled(c == 2 && comboCode(CoGoodsGroup).isValid());
    for (QWidget* w : std::initializer_list<QWidget*>{EdFrom3, EdTo3, EdMinAmount, EdMaxAmount, EdCount3})
        w->setEnabled(c == 3);
    for (QWidget* w : std::initializer_list<QWidget*>{EdFrom4, EdTo4, EdCount4})
        w->setEnabled(c == 4);
    for (QWidget* w : std::initializer_list<QWidget*>{EdItem, BtnItem, EdQty5, EdFrom5, EdTo5})
        w->setEnabled(c == 5);
}

bool TFSendSms::checkCount(int c)
{
    QLineEdit* box = c == 3 ? EdCount3 : c == 4 ? EdCount4 : EdQty5;
    if (box->text().trimmed().isEmpty() || box->text().toLongLong() >= 1)
        return true;
    box->setText(u"1"_s);
    ShowInfoMessage(c == 4   ? u"جداقل ورودی باید 1 باشد"_s
                    : c == 3 ? u"تعداد ورودی حداقل باید 1 باشد"_s
                             : u"تعداد ورودی باید حداقل 1 باشد"_s);
    return false;
}

bool TFSendSms::datesOf(ShareDateEdit* from, ShareDateEdit* to)
{
    if (!IsValidSolarDate(from->dateText())) {
        ShowInfoMessage(u"تاريخ شروع گزارش را تعين نماييد"_s);
        from->setFocus();
        return false;
    }
    if (!IsValidSolarDate(to->dateText())) {
        ShowInfoMessage(u"تاريخ پايان گزارش را تعين نماييد"_s);
        to->setFocus();
        return false;
    }
    return true;
}

void TFSendSms::FilterClick()
{
    if (Tabs->currentIndex() != 0)
        return; // the sellers' and partners' tabs list nothing of their own
    BulkSmsQuery q;
    q.criterion = criterion();
    q.userCode = CurrentUserCode;
    q.noPriceGroup = ActKind == K_AssignGuy;
    const auto validOrEmpty = [](ShareDateEdit* e) {
        return IsValidSolarDate(e->dateText()) ? e->dateText() : QString();
    };
    switch (q.criterion) {
    case 1:
        q.onlyBuyers = RbBuyers->isChecked();
        q.advertisingGroup = comboCode(CoAdvGroup);
        q.priceGroup = comboCode(CoPriceGroup);
        q.region = comboCode(CoRegion);
        break;
    case 2:
        q.maker = comboCode(CoMaker);
        q.goodsGroup = comboCode(CoGoodsGroup);
        q.goodsSection = CoGoodsSection->isEnabled() ? comboCode(CoGoodsSection) : QVariant();
        q.from = validOrEmpty(EdFrom2);
        q.to = validOrEmpty(EdTo2);
        break;
    case 3:
        if (!datesOf(EdFrom3, EdTo3) || !checkCount(3))
            return;
        q.minAmount = EdMinAmount->text().toLongLong();
        q.maxAmount = EdMaxAmount->text().toLongLong();
        if (q.maxAmount <= q.minAmount) {
            ShowInfoMessage(u"مبالغ خود را اصلاح نمایید"_s);
            EdMinAmount->setFocus();
            return;
        }
        q.from = EdFrom3->dateText();
        q.to = EdTo3->dateText();
        q.count = EdCount3->text().trimmed().isEmpty() ? 1 : EdCount3->text().toInt();
        break;
    case 4:
        if (!datesOf(EdFrom4, EdTo4) || !checkCount(4))
            return;
        q.from = EdFrom4->dateText();
        q.to = EdTo4->dateText();
        q.count = EdCount4->text().trimmed().isEmpty() ? 1 : EdCount4->text().toInt();
        break;
    case 5:
        if (!datesOf(EdFrom5, EdTo5) || !checkCount(5))
            return;
        q.from = EdFrom5->dateText();
        q.to = EdTo5->dateText();
        q.item = KalaCode;
        q.leastQty = EdQty5->text().trimmed().isEmpty() ? 1 : EdQty5->text().toDouble();
        break;
    default:
        return;
    }
    try {
        fillList(bulkSmsRows(ActiveYearConnection().engineConnection(), q));
    } catch (const std::exception& e) {
        LogFormError(kForm, e);
        ShowInfoMessage(u"خطا در خواندن اطلاعات از بانک اطلاعاتي"_s);
    }
}

void TFSendSms::RemoveFilterClick()
{
    for (QComboBox* c : {CoMaker, CoGoodsGroup, CoGoodsSection, CoAdvGroup, CoPriceGroup, CoRegion})
        c->setCurrentIndex(0);
    for (QLineEdit* e : {EdCount3, EdCount4, EdQty5, EdMinAmount, EdMaxAmount})
        e->setText(u"1"_s);
    BulkSmsQuery q;
    q.userCode = CurrentUserCode;
    q.noPriceGroup = ActKind == K_AssignGuy;
    try {
        fillList(bulkSmsRows(ActiveYearConnection().engineConnection(), q));
    } catch (const std::exception& e) {
        LogFormError(kForm, e);
        ShowInfoMessage(u"خطا در خواندن اطلاعات از بانک اطلاعاتي"_s);
    }
}

void TFSendSms::fillList(const engine::ResultSet& rows)
{
    Rows->setRows(rows);
    ChkAll->setChecked(false);
    updateTickCount();
    if (m_proxy->rowCount() > 0)
        Grid->setCurrentIndex(m_proxy->index(0, 1));
}

void TFSendSms::SearchChanged(const QString& text)
{
    static_cast<gridkit::PatternFilter*>(m_proxy)->setPattern(3, text);
}

void TFSendSms::TickAll(bool ticked)
{
    Rows->setAllTicked(ticked);
    ChkAll->setChecked(ticked);
    updateTickCount();
}

int TFSendSms::tickedCount() const
{
    int n = 0;
    for (int r = 0; r < Rows->rowCount(); ++r)
        n += Rows->ticked(r) ? 1 : 0;
    return n;
}

void TFSendSms::updateTickCount()
{
    LbCount->setText(QString::number(tickedCount()));
}

int TFSendSms::shownCount() const
{
    return m_proxy->rowCount();
}

QVariant TFSendSms::shownValue(int row, const QString& field) const
{
    const QModelIndex source = m_proxy->mapToSource(m_proxy->index(row, 0));
    return source.isValid() ? Rows->value(source.row(), field) : QVariant();
}

void TFSendSms::setShownTicked(int row, bool ticked)
{
    const QModelIndex source = m_proxy->mapToSource(m_proxy->index(row, 0));
    if (source.isValid())
        Rows->setTicked(source.row(), ticked);
    updateTickCount();
}

void TFSendSms::setListEnabled(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Tabs, CriteriaBox, Grid, BtnFilter, BtnRemoveFilter,
                                                      EdSearch, ChkAll, BtnExport, BtnStoreLayout, BtnMain})
        w->setEnabled(on);
}

void TFSendSms::centre(QWidget* panel)
{
    const QSize size(std::min(width() - 20, 640), std::min(height() - 20, 360));
    panel->resize(size.expandedTo(panel->minimumSizeHint()));
    panel->move((width() - panel->width()) / 2, (height() - panel->height()) / 2);
    panel->raise();
    panel->show();
}

void TFSendSms::MainButtonClick()
{
    if (ActKind == K_AssignGuy)
        assignClick();
    else
        ShowMessagePanel();
}

void TFSendSms::ShowMessagePanel()
{
    setListEnabled(false);
    centre(MessagePanel);
    MemoSms->setFocus();
}

void TFSendSms::CloseMessagePanel()
{
    MessagePanel->hide();
    MemoSms->clear();
    setListEnabled(true);
    Grid->setFocus();
}

void TFSendSms::AddNameClick()
{
    m_sms.addName();
}

void TFSendSms::CheckMessageClick()
{
    m_sms.check();
}

void TFSendSms::UpdateMessageCounts()
{
    m_sms.updateCounts();
}

void TFSendSms::SendClick()
{
    const QString message = MemoSms->toPlainText();
    if (!CheckPhoneBookMessage(message)) {
        ShowInfoMessage(kMessageWrong);
        return;
    }
    if (Rows->rowCount() == 0) {
        ShowInfoMessage(kNoRecipients);
        return;
    }
    QList<BulkSmsRecipient> ticked;
    for (int r = 0; r < m_proxy->rowCount(); ++r) {
        const int source = m_proxy->mapToSource(m_proxy->index(r, 0)).row();
        if (Rows->ticked(source))
            ticked.push_back({Rows->value(source, u"mobile"_s),
                              Rows->value(source, u"Print_Title"_s).toString(),
                              Rows->value(source, u"G_Name"_s).toString()});
    }
    const BulkSmsMessages to = buildBulkSmsMessages(message, ticked, [](const QString& mobile) {
        return CallFormOperation(kCheckMobileNumberOperation, {mobile}).toBool();
    });
    if (to.mobiles.isEmpty()) {
        ShowInfoMessage(kNoRecipients);
        CloseMessagePanel();
        return;
    }
    bool ok = false;
    const QVariant sent = CallFormOperation(kSendAllToAllSmsOperation, {to.mobiles, to.texts}, &ok);
    if (ok && sent.toBool())
        ShowInfoMessage(u"پيامکهاي مورد نظر به درستي ارسال گرديد"_s);
    CloseMessagePanel();
}

void TFSendSms::assignClick()
{
    if (AskMessage(u"آیا مطمئن به ادامه کار هستید؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    engine::ResultSet chosen;
    chosen.columns << u"Guy_Code"_s;
    for (int r = 0; r < m_proxy->rowCount(); ++r) {
        const int source = m_proxy->mapToSource(m_proxy->index(r, 0)).row();
        if (Rows->ticked(source))
            chosen.rows << engine::Row{Rows->value(source, u"Guy_Code"_s).toString().trimmed()};
    }
    if (chosen.rows.isEmpty()) {
        ShowInfoMessage(u"هیچ انتخابی وجود ندارد"_s);
        return;
    }
    // The ticked parties join together: one given a price group meanwhile refuses them all.
    const auto outcome = CallServer(
        {kForm,
         u"VX_AssignGuyGroup;1"_s,
         {{u"GG_Id"_s, CodeGroup.toLongLong()}, {u"Guys"_s, QVariant::fromValue(chosen)}},
         [](const engine::EngineError&) { return DbDeleteErrorText(); }},
        Refusals<>{{{server::parties::AssignNoGroup, u"کد گروه مورد نظر وجود ندارد"_s},
                    {server::parties::AssignGuyTaken, u"اين شخص به گروه قيمتي ديگري منتسب شده است"_s}},
                   {},
                   [](int c) { return c == server::parties::GuyAssigned; }});
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        RemoveFilterClick();
        return;
    }
    ShowInfoMessage(u"انتساب بدرستی انجام شد"_s);
    close();
}

void TFSendSms::ShowItemPanel()
{
    if (m_items->rowCount() == 0) {
        ShowInfoMessage(u"هنوز هيچ کالايي براي سيستم تعريف نشده است. \rلطفا\" ابتدا انبارها و کالاهاي خود را "
                        u"تعريف نماييد"_s);
        return;
    }
    centre(ItemPanel);
    EdItemName->setFocus();
}

void TFSendSms::TakeItem()
{
    const QModelIndex current = ItemGrid->currentIndex();
    if (!current.isValid())
        return;
    const int row = m_itemProxy->mapToSource(current).row();
    KalaCode = m_items->value(row, u"K_Code"_s).toString();
    EdItem->setText(m_items->value(row, u"K_Name1"_s).toString());
    ItemPanel->hide();
    EdQty5->setFocus();
}

void TFSendSms::exportClick(const QString& kind)
{
    if (const auto format = gridkit::gridExportFormatOf(kind))
        gridkit::exportGridInteractive(*Grid, *format, u" لیست اشخاص انتخاب شده جهت ارسال پیامک"_s, kForm,
                                       this);
}

bool TFSendSms::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == EdSearch) {
        if (enter || key == Qt::Key_Down) {
            Grid->setFocus();
            return true;
        }
        if (key == Qt::Key_Delete) {
            EdSearch->clear();
            return true;
        }
    } else if (watched == ItemGrid) {
        if (enter) {
            TakeItem();
            return true;
        }
    } else if (enter) {
        FilterClick();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void registerSendSmsForm()
{
    RegisterFormClass(u"TFSendSms"_s, [](QWidget* owner) { return new TFSendSms(owner); });
}

} // namespace sms
