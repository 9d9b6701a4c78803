#include "UDefined_Value.h"

#include "base/ErrorLog.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "server/accounts/DefinedValues.h"
#include "server/engine/EngineError.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The kinds, by their number: the stored pair and the picker's texts.
constexpr std::array<DefinedValueKind, kDefinedValueTypeCount> kKinds = {{
    {DFT_Bank, 0, 0, "معرفي يا جستجوي بانک", "ايجاد بانک جديد", "اصلاح بانک جديد"},
    {DFT_City, 1, 0, "معرفي يا جستجوي شهر ها", "ايجاد شهرستان جديد", "اصلاح شهرستان جديد"},
    {DFT_Hazineh, 2, 0, "نمايش شرح هاي پيش فرض براي ثبت مستقيم هزينه ها در سند",
     "ايجاد شرح پيش فرض براي ثبت مستقيم هزينه ها در سند",
     "اصلاح شرح پيش فرض براي ثبت مستقيم هزينه ها در سند"},
    {DFT_Daramad, 3, 0, "نمايش شرح هاي پيش فرض براي ثبت مستقيم درآمدها در سند",
     "ايجاد شرح پيش فرض براي ثبت مستقيم درآمدها در سند", "اصلاح شرح پيش فرض براي ثبت مستقيم درآمدها در سند"},
    {DFT_GVajhBeSandogh, 4, 1, "نمايش شرح هاي پيش فرض براي ثبت مستقيم دريافت وجه به صندوق",
     "ايجاد شرح پيش فرض براي ثبت مستقيم دريافت وجه به صندوق",
     "اصلاح شرح پيش فرض براي ثبت مستقيم دريافت وجه به صندوق"},
    {DFT_PVajhAzSandogh, 4, 2, "نمايش شرح هاي پيش فرض براي ثبت مستقيم پرداخت وجه از صندوق",
     "ايجاد شرح پيش فرض براي ثبت مستقيم پرداخت وجه از صندوق",
     "اصلاح شرح پيش فرض براي ثبت مستقيم پرداخت وجه از صندوق"},
    {DFT_Kh_Khadamat, 5, 1, "نمايش شرح هاي پيش فرض كالاهاي خدماتي در فاكتور خريد خدمات",
     "ايجاد شرح پيش فرض كالاهاي خدماتي در فاكتور خريد خدمات",
     "اصلاح شرح پيش فرض كالاهاي خدماتي در فاكتور خريد خدمات"},
    {DFT_Fo_Khadamat, 5, 2, "نمايش شرح هاي پيش فرض كالاهاي خدماتي در فاكتور فروش خدمات",
     "ايجاد شرح پيش فرض كالاهاي خدماتي در فاكتور فروش خدمات",
     "اصلاح شرح پيش فرض كالاهاي خدماتي در فاكتور فروش خدمات"},
    {DFT_Kh_Factor, 6, 1, "نمايش شرح هاي پيش فرض براي فاكتور خريد", "ايجاد شرح پيش فرض براي فاكتور خريد",
     "اصلاح شرح پيش فرض براي فاكتور خريد"},
    {DFT_Fo_Factor, 6, 2, "نمايش شرح هاي پيش فرض براي فاكتور فروش", "ايجاد شرح پيش فرض براي فاكتور فروش",
     "اصلاح شرح پيش فرض براي فاكتور فروش"},
    {DFT_BFo_Factor, 6, 3, "نمايش شرح هاي پيش فرض براي فاكتور برگشت از فروش",
     "ايجاد شرح پيش فرض براي فاكتور برگشت از فروش", "اصلاح شرح پيش فرض براي فاكتور برگشت از فروش"},
    {DFT_BKh_Factor, 6, 4, "نمايش شرح هاي پيش فرض براي فاكتور برگشت از خريد",
     "ايجاد شرح پيش فرض براي فاكتور برگشت از خريد", "اصلاح شرح پيش فرض براي فاكتور برگشت از خريد"},
    {DFT_Reminder, 7, 0, "نمايش شرح هاي پيش فرض براي يادآوري ها", "ايجاد شرح پيش فرض براي يادآوري ها",
     "اصلاح شرح پيش فرض براي يادآوري ها"},
    {DFT_GVajhResid, 8, 1, "نمايش شرح هاي پيش فرض براي ثبت دريافت وجه رسيد",
     "ايجاد شرح پيش فرض براي ثبت دريافت وجه رسيد", "اصلاح شرح پيش فرض براي ثبت دريافت وجه رسيد"},
    {DFT_PVajhResid, 8, 2, "نمايش شرح هاي پيش فرض براي ثبت پرداخت وجه رسيد",
     "ايجاد شرح پيش فرض براي ثبت پرداخت وجه رسيد", "اصلاح شرح پيش فرض براي ثبت پرداخت وجه رسيد"},
    {DFT_R_Anbar, 9, 1, "نمايش شرح هاي پيش فرض براي رسيد كالا در اسناد انبار",
     "ايجاد شرح پيش فرض براي رسيد كالا در اسناد انبار", "اصلاح شرح پيش فرض براي رسيد كالا در اسناد انبار"},
    {DFT_H_Anbar, 9, 2, "نمايش شرح هاي پيش فرض براي حواله كالا در اسناد انبار",
     "ايجاد شرح پيش فرض براي حواله كالا در اسناد انبار", "اصلاح شرح پيش فرض براي حواله كالا در اسناد انبار"},
    {DFT_E_Anbar, 9, 3, "نمايش شرح هاي پيش فرض براي انتقال كالا در اسناد انبار",
     "ايجاد شرح پيش فرض براي انتقال كالا در اسناد انبار",
     "اصلاح شرح پيش فرض براي انتقال كالا در اسناد انبار"},
    {DFT_BankSanad, 10, 0, "نمايش شرح هاي پيش فرض براي سند بانك در رفع مغايرت گيري بانك ",
     "ايجاد شرح پيش فرض براي ثبت درآمد", "اصلاح شرح پيش فرض براي ثبت درآمد"},
    {DFT_M_Kala, 11, 1, "نمايش شرح هاي پيش فرض براي ثبت فاكتورهاي مصرف كالا",
     "ايجاد شرح پيش فرض براي ثبت فاكتورهاي مصرف كالا", "اصلاح شرح پيش فرض براي ثبت فاكتورهاي مصرف كالا"},
    {DFT_K_Kala, 11, 2, "نمايش شرح هاي پيش فرض براي ثبت فاكتورهاي كسورات كالا",
     "ايجاد شرح پيش فرض براي ثبت فاكتورهاي كسورات كالا", "اصلاح شرح پيش فرض براي ثبت فاكتورهاي كسورات كالا"},
    {DFT_Z_Kala, 11, 3, "نمايش شرح هاي پيش فرض براي ثبت فاكتورهاي ضايعات كالا",
     "ايجاد شرح پيش فرض براي ثبت فاكتورهاي ضايعات كالا", "اصلاح شرح پيش فرض براي ثبت فاكتورهاي ضايعات كالا"},
    {DFT_Article, 12, 0, "نمايش شرح هاي پيش فرض  آرتيكل هاي حسابداري ",
     "ايجاد شرح پيش فرض  آرتيكل هاي حسابداري ", "اصلاح شرح پيش فرض  آرتيكل هاي حسابداري "},
    {DFT_FKH_Khadamat, 13, 1, "نمايش شرح هاي پيش فرض براي فاكتور خريد خدمات  ",
     "ايجاد شرح پيش فرض براي فاكتور خريد خدمات", "اصلاح شرح پيش فرض براي فاكتور خريد خدمات"},
    {DFT_FFo_Khadamat, 13, 2, "نمايش شرح هاي پيش فرض براي فاكتور فروش خدمات  ",
     "ايجاد شرح پيش فرض براي فاكتور فروش خدمات", "اصلاح شرح پيش فرض براي فاكتور فروش خدمات"},
    {DFT_Guys_Asnaf, 14, 0, "معرفي و يا جستجوي گروه بندي اشخاص", "ايجاد گروه بندي جديد براي اشخاص",
     "اصلاح گروه بندي جديد براي اشخاص"},
    {DFT_FutureCommiment, 15, 0, "نمايش انواع تعهدات آتي", "ايجاد نوع تعهدات", "اصلاح نوع تعهدات آتي"},
    {DFT_ReasonOfReturn, 16, 0, "نمايش دلايل برگشت", "ايجاد دلايل برگشت", "اصلاح دلايل برگشت"},
}};

constexpr bool kindsInOrder()
{
    for (int i = 0; i < kDefinedValueTypeCount; ++i)
        if (int(kKinds[size_t(i)].type) != i)
            return false;
    return true;
}
static_assert(kindsInOrder(), "each kind sits at its own number");

const QString kDuplicate = u"نام نمي توان تکراري باشد"_s;
const QString kInsertFailed = DbInsertErrorText();
const QString kReadOnlyRow = u"بخاطر صحت عملکرد سيستم شما قادر به حذف يا تغيير خصوصيات اين کد نمي باشيد"_s;
const QString kYearClosed = u"کاربر محترم ، براي سال مالي جاري سند اختتاميه صادر شده است\r\n"
                            "شما قادر به اصلاح اطلاعات در اين سال مالي نمي باشيد"_s;

bool namesDuplicateIndex(const engine::EngineError& e)
{
    return ErrorNames(e, u"IX_Defined_Value"_s);
}

} // namespace

const DefinedValueKind& DefinedValueKindOf(TDefined_Value_Type type)
{
    const int i = int(type);
    return kKinds[size_t(i >= 0 && i < kDefinedValueTypeCount ? i : 0)];
}

TFDefined_Value::TFDefined_Value(TMSConnection* connection, QWidget* owner)
    : QDialog(owner), m_connection(connection)
{
    setObjectName(u"FDefined_Value"_s);
    setWindowTitle(u"انتخاب نام بانک"_s);
    setLayoutDirection(Qt::RightToLeft);
    YearIsEditable = FDM1 ? FDM1->YearIsEditable : true;
    m_query = new TMSQuery(*connection, this);
    m_query->setObjectName(u"MsDefValue"_s);
    m_query->setSqlText(uR"sql(
            SELECT ID, Num, Note, ReadOnly FROM Defined_Value WHERE Kind = :Kind
            AND Typ = :Typ ORDER BY Num)sql"_s);
    m_model = new gridkit::PickerRows({{u"نام"_s, u"Note"_s}, {u"شماره"_s, u"Num"_s}}, this);

    auto* root = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    cxTextEdit1 = new QLineEdit(this);
    search->addWidget(new QLabel(u"جستجوي نام :"_s, this));
    search->addWidget(cxTextEdit1);
    root->addLayout(search);
    Grid1 = new QTableView(this);
    Grid1->setModel(m_model);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->horizontalHeader()->setStretchLastSection(true);
    root->addWidget(Grid1);

    Panel3 = new QWidget(this);
    auto* panel = new QVBoxLayout(Panel3);
    Label2 = new QLabel(Panel3);
    panel->addWidget(Label2);
    auto* nameRow = new QHBoxLayout;
    cxTextEdit2 = new QLineEdit(Panel3);
    cxTextEdit2->setMaxLength(70);
    nameRow->addWidget(new QLabel(u"نام :"_s, Panel3));
    nameRow->addWidget(cxTextEdit2);
    panel->addLayout(nameRow);
    auto* panelButtons = new QHBoxLayout;
    dxButton3 = new QPushButton(u"تاييد"_s, Panel3);
    dxButton2 = new QPushButton(u"انصراف"_s, Panel3);
    panelButtons->addWidget(dxButton3);
    panelButtons->addWidget(dxButton2);
    panel->addLayout(panelButtons);
    Panel3->hide();
    root->addWidget(Panel3);

    auto* buttons = new QHBoxLayout;
    btnSet = new QPushButton(u"انتخاب  Ctrl+S"_s, this);
    btnAdd = new QPushButton(u"ايجاد  F2"_s, this);
    btnEdit = new QPushButton(u"اصلاح  F4"_s, this);
    BtnDel = new QPushButton(u"حذف  F3"_s, this);
    btnCancel = new QPushButton(u"بازگشت  Esc"_s, this);
    for (QPushButton* b : {btnSet, btnAdd, btnEdit, BtnDel, btnCancel})
        buttons->addWidget(b);
    root->addLayout(buttons);
    m_mainControls = {cxTextEdit1, Grid1, btnSet, btnAdd, btnEdit, BtnDel, btnCancel};

    connect(btnSet, &QPushButton::clicked, this, [this] { btnSetClick(); });
    connect(btnAdd, &QPushButton::clicked, this, &TFDefined_Value::btnAddClick);
    connect(btnEdit, &QPushButton::clicked, this, &TFDefined_Value::btnEditClick);
    connect(BtnDel, &QPushButton::clicked, this, &TFDefined_Value::BtnDelClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(dxButton3, &QPushButton::clicked, this, &TFDefined_Value::dxButton3Click);
    connect(dxButton2, &QPushButton::clicked, this, &TFDefined_Value::dxButton2Click);
    connect(Grid1, &QTableView::doubleClicked, this, [this] { btnSetClick(); });
    connect(cxTextEdit1, &QLineEdit::textChanged, this, [this] {
        if (m_showing)
            ApplySearch();
    });
    for (QWidget* w : {static_cast<QWidget*>(cxTextEdit1), static_cast<QWidget*>(cxTextEdit2),
                       static_cast<QWidget*>(Grid1)})
        w->installEventFilter(this);
    // The company's grid style sheet, when one is chosen.
    gridkit::applyCurrentGridStyle(*this);
}

TFDefined_Value::~TFDefined_Value() = default;

int TFDefined_Value::ShowModal()
{
    FormShow();
    return ModalRunner::exec(*this);
}

void TFDefined_Value::FormShow()
{
    const DefinedValueKind& kind = DefinedValueKindOf(Defined_Value_Type);
    m_actionType = NoneAction;
    m_selectedNum = -1;
    setWindowTitle(QString::fromUtf8(kind.caption));
    m_query->close();
    m_query->setParam(u"Kind"_s, kind.Kind);
    m_query->setParam(u"Typ"_s, kind.Typ);
    // A closed year offers the list for choosing only.
    for (QPushButton* b : {btnAdd, btnEdit, BtnDel})
        b->setEnabled(YearIsEditable);
    m_showing = true;
    ApplySearch();
    cxTextEdit1->setFocus();
    cxTextEdit1->setCursorPosition(int(cxTextEdit1->text().size()));
}

void TFDefined_Value::reread()
{
    const QVariant current = currentId();
    if (m_query->active())
        m_query->refresh();
    else
        m_query->open();
    m_model->setRows(m_query->rows());
    m_model->setContainsFilter(u"Note"_s, m_filterStr);
    selectId(current);
}

QVariant TFDefined_Value::currentId() const
{
    return m_model->value(Grid1->currentIndex().row(), u"ID"_s);
}

void TFDefined_Value::selectId(const QVariant& id)
{
    const int row = id.isNull() ? -1 : m_model->findRow(u"ID"_s, id);
    setCurrentRow(row >= 0 ? row : 0);
}

void TFDefined_Value::ApplySearch()
{
    m_filterStr = cxTextEdit1->text().trimmed();
    const QVariant current = currentId();
    if (!m_query->active()) {
        m_query->open();
        m_model->setRows(m_query->rows());
    }
    if (m_filterStr.isEmpty()) {
        if (!cxTextEdit1->text().isEmpty()) {
            const QSignalBlocker quiet(cxTextEdit1);
            cxTextEdit1->clear();
        }
        m_model->clearFilter();
    } else {
        m_model->setContainsFilter(u"Note"_s, m_filterStr);
    }
    selectId(current);
}

QString TFDefined_Value::GetSelectedNote() const
{
    return m_model->value(Grid1->currentIndex().row(), u"Note"_s).toString();
}

int TFDefined_Value::visibleRowCount() const
{
    return m_model->rowCount();
}

void TFDefined_Value::setCurrentRow(int row)
{
    if (row >= 0 && row < m_model->rowCount())
        Grid1->setCurrentIndex(m_model->index(row, 0));
}

bool TFDefined_Value::btnSetClick()
{
    if (m_model->rowCount() == 0 || Grid1->currentIndex().row() < 0) {
        ShowInfoMessage(u"هيچ داده اي انتخاب نشده است"_s);
        return false;
    }
    done(MrOk);
    return true;
}

bool TFDefined_Value::refuseWhenClosed()
{
    if (YearIsEditable)
        return false;
    ShowInfoMessage(kYearClosed);
    return true;
}

bool TFDefined_Value::currentIsReadOnly() const
{
    return m_model->value(Grid1->currentIndex().row(), u"ReadOnly"_s).toInt() != 0;
}

void TFDefined_Value::btnAddClick()
{
    if (refuseWhenClosed())
        return;
    cxTextEdit1->clear();
    m_actionType = NewValue;
    Label2->setText(QString::fromUtf8(DefinedValueKindOf(Defined_Value_Type).adding));
    cxTextEdit2->clear();
    showEditPanel(true);
}

void TFDefined_Value::btnEditClick()
{
    if (refuseWhenClosed())
        return;
    cxTextEdit1->clear();
    m_actionType = EditValue;
    const int row = Grid1->currentIndex().row();
    if (row < 0 || row >= m_model->rowCount())
        return;
    if (currentIsReadOnly()) {
        ShowInfoMessage(kReadOnlyRow);
        return;
    }
    Label2->setText(QString::fromUtf8(DefinedValueKindOf(Defined_Value_Type).renaming));
    cxTextEdit2->setText(m_model->value(row, u"Note"_s).toString().trimmed());
    m_selectedNum = m_model->value(row, u"ID"_s).toLongLong();
    showEditPanel(true);
}

void TFDefined_Value::dxButton3Click()
{
    const QString name = cxTextEdit2->text().trimmed();
    if (name.isEmpty()) {
        ShowInfoMessage(u"نام را وارد نماييد"_s);
        cxTextEdit2->setFocus();
        return;
    }
    showEditPanel(false);
    if (refuseWhenClosed())
        return;
    const DefinedValueKind& kind = DefinedValueKindOf(Defined_Value_Type);
    const bool rename = m_actionType == EditValue;
    ServerCall call{objectName(), {}, {}, {}, m_connection};
    if (rename) {
        // The row may have gone meanwhile: only a row still in the list is renamed.
        if (m_model->rows().isEmpty() || m_selectedNum < 0 || !containsId(m_selectedNum))
            return;
        call.procedure = u"VX_Rename_Defined_Value;1"_s;
        call.params = {{u"ID"_s, m_selectedNum}, {u"Note"_s, name}};
    } else if (m_actionType == NewValue) {
        call.procedure = u"New_Defined_Value;1"_s;
        call.params = {{u"Note"_s, name},      {u"GreaterThan"_s, 0},  {u"LessThan"_s, 0},  {u"Def"_s, 0},
                       {u"ReadOnly"_s, false}, {u"Kind"_s, kind.Kind}, {u"Typ"_s, kind.Typ}};
    } else {
        return;
    }
    call.errorText = [](const engine::EngineError& e) {
        return namesDuplicateIndex(e) ? kDuplicate : kInsertFailed;
    };
    // A rename to a text the list already holds is the same fault as adding it twice; any other failed
    // rename goes on to the application's handler, which logs it.
    const auto leftToApplication = [rename](const engine::EngineError& e) {
        return rename && !namesDuplicateIndex(e);
    };
    const CallOutcome outcome = RunServerCallWithLog(call, [&](const engine::EngineError& e) {
        if (!leftToApplication(e))
            LogFormError(objectName(), e);
    });
    if (outcome.failed()) {
        if (leftToApplication(*outcome.error))
            throw *outcome.error;
        ShowInfoMessage(outcome.text);
        return;
    }
    if (rename && outcome.returnValue() == server::accounts::DefinedValueReadOnly) {
        ShowInfoMessage(kReadOnlyRow);
        return;
    }
    reread();
    refreshSharedDataset();
}

void TFDefined_Value::dxButton2Click()
{
    showEditPanel(false);
}

void TFDefined_Value::BtnDelClick()
{
    if (refuseWhenClosed())
        return;
    reread();
    const int row = Grid1->currentIndex().row();
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_selectedNum = m_model->value(row, u"ID"_s).toLongLong();
    if (currentIsReadOnly()) {
        ShowInfoMessage(kReadOnlyRow);
        return;
    }
    if (AskMessage(u"آيا مطمئن هستيد؟"_s, 0, MbYesNo) != MrYes)
        return;
    // A server error goes on to the application's handler, which logs and shows it.
    const CallOutcome outcome = RunServerCallWithLog(
        {objectName(), u"VX_Del_Defined_Value;1"_s, {{u"ID"_s, m_selectedNum}}, {}, m_connection}, {});
    if (outcome.failed())
        throw *outcome.error;
    if (outcome.returnValue() == server::accounts::DefinedValueReadOnly)
        ShowInfoMessage(kReadOnlyRow);
    reread();
    refreshSharedDataset();
    Grid1->setFocus();
}

bool TFDefined_Value::containsId(qint64 id) const
{
    const int col = m_model->rows().columnIndex(u"ID"_s);
    for (const engine::Row& r : m_model->rows().rows)
        if (r[col].toLongLong() == id)
            return true;
    return false;
}

bool TFDefined_Value::editPanelShown() const
{
    return !Panel3->isHidden();
}

void TFDefined_Value::showEditPanel(bool shown)
{
    // While the panel is shown the rest of the form waits.
    Panel3->setVisible(shown);
    for (QWidget* w : m_mainControls)
        w->setEnabled(!shown);
    if (!YearIsEditable)
        for (QPushButton* b : {btnAdd, btnEdit, BtnDel})
            b->setEnabled(false);
    if (shown) {
        cxTextEdit2->setFocus();
    } else {
        Grid1->setFocus();
    }
}

void TFDefined_Value::refreshSharedDataset()
{
    if (FDM2 && FDM2->MsDefinedValue && FDM2->MsDefinedValue->active())
        FDM2->MsDefinedValue->refresh();
}

void TFDefined_Value::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (key == Qt::Key_Escape) {
        if (editPanelShown())
            dxButton2Click();
        else
            reject();
        return;
    }
    if (!editPanelShown()) {
        if (ctrl && key == Qt::Key_S)
            return void(btnSetClick());
        if (key == Qt::Key_F2)
            return btnAddClick();
        if (key == Qt::Key_F3)
            return BtnDelClick();
        if (key == Qt::Key_F4)
            return btnEditClick();
    }
    QDialog::keyPressEvent(event);
}

bool TFDefined_Value::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == cxTextEdit1) {
            if (key == Qt::Key_Delete) {
                cxTextEdit1->clear();
                ApplySearch();
                return true;
            }
            if (key == Qt::Key_F6) {
                ApplySearch();
                return true;
            }
            if (enter)
                return true; // acted on at release
        }
        if (watched == cxTextEdit2) {
            if (enter) {
                dxButton3Click();
                return true;
            }
            if (key == Qt::Key_Escape) {
                dxButton2Click();
                return true;
            }
        }
        if (watched == Grid1 && enter) {
            btnSetClick();
            return true;
        }
    }
    if (event->type() == QEvent::KeyRelease && watched == cxTextEdit1) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
            Grid1->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
