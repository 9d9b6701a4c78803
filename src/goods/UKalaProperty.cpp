#include "UKalaProperty.h"

#include "GoodsRights.h"

#include "base/ErrorLog.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/ModalRunner.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

const QString kKalaPropertyForm = u"FKalaProperty"_s;

} // namespace

TFKalaProperty::TFKalaProperty(QWidget* parent) : QDialog(parent)
{
    setObjectName(kKalaPropertyForm);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    EdSearch = new QLineEdit(this);
    EdSearch->setObjectName(u"EdSearch"_s);
    search->addWidget(new QLabel(u"جستجوي نام :"_s, this));
    search->addWidget(EdSearch);
    Grid = new GoodsGrid(this);
    Grid->setObjectName(u"Grid"_s);
    Grid->setColumns({{u"ID"_s, u"شماره"_s}, {u"KPr_Name"_s, u"نام"_s}});
    Panel = new QGroupBox(this);
    Panel->setObjectName(u"Panel"_s);
    auto* panelLayout = new QHBoxLayout(Panel);
    EdName = new QLineEdit(Panel);
    EdName->setObjectName(u"EdName"_s);
    EdName->setMaxLength(50);
    auto* ok = new QPushButton(u"تاييد"_s, Panel);
    auto* cancel = new QPushButton(u"انصراف"_s, Panel);
    panelLayout->addWidget(EdName);
    panelLayout->addWidget(ok);
    panelLayout->addWidget(cancel);
    Panel->hide();
    auto* buttons = new QHBoxLayout;
    const std::pair<const char*, void (TFKalaProperty::*)()> defs[] = {
        {"انتخاب  Ctrl+S", &TFKalaProperty::ChooseClick},
        {"ايجاد  F2", &TFKalaProperty::NewClick},
        {"اصلاح  F4", &TFKalaProperty::EditClick},
        {"حذف  F3", &TFKalaProperty::DeleteClick},
    };
    for (const auto& [caption, handler] : defs) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        connect(b, &QPushButton::clicked, this, [this, h = handler] { (this->*h)(); });
        buttons->addWidget(b);
    }
    auto* back = new QPushButton(u"بازگشت  Esc"_s, this);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(back);
    layout->addLayout(search);
    layout->addWidget(Grid, 1);
    layout->addWidget(Panel);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &TFKalaProperty::PanelOkClick);
    connect(cancel, &QPushButton::clicked, this, &TFKalaProperty::PanelCancelClick);
    connect(EdName, &QLineEdit::returnPressed, this, &TFKalaProperty::PanelOkClick);
    connect(EdSearch, &QLineEdit::textChanged, this, &TFKalaProperty::searchChanged);
    connect(EdSearch, &QLineEdit::returnPressed, Grid, qOverload<>(&QWidget::setFocus));
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { ChooseClick(); });
    EdSearch->installEventFilter(this);
    Grid->installEventFilter(this);
    addFormShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_S), [this] { ChooseClick(); });
    addFormShortcut(this, QKeySequence(Qt::Key_F2), [this] { NewClick(); });
    addFormShortcut(this, QKeySequence(Qt::Key_Insert), [this] { NewClick(); });
    addFormShortcut(this, QKeySequence(Qt::Key_F4), [this] { EditClick(); });
    addFormShortcut(this, QKeySequence(Qt::Key_F3), [this] { DeleteClick(); });
    addFormShortcut(this, QKeySequence(Qt::Key_F6), [this] { searchChanged(EdSearch->text()); });
}

QString TFKalaProperty::tableName() const
{
    return u"Kala_Prop%1"_s.arg(int(KalaProperty_Type));
}

QString TFKalaProperty::keyField() const
{
    return u"KPr%1_ID"_s.arg(int(KalaProperty_Type));
}

QString TFKalaProperty::propertyCaption() const
{
    const int i = int(KalaProperty_Type) - 1;
    return FDM0 ? FDM0->KalaPropertyCaptions[i] : u"ویژگی %1"_s.arg(i + 1);
}

void TFKalaProperty::FormShow()
{
    setWindowTitle(propertyCaption());
    refreshList();
}

int TFKalaProperty::showModal()
{
    FormShow();
    return ModalRunner::exec(*this);
}

void TFKalaProperty::refreshList()
{
    // The table and key names are the program's own, chosen by the property number.
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(SELECT %1 AS ID, KPr_Name FROM %2 ORDER BY %1)sql"_s.arg(keyField(), tableName()));
    q.open();
    const QVariant current = Grid->currentValue(u"ID"_s);
    Grid->load(q.rows());
    if (!current.isNull())
        Grid->locate(u"ID"_s, current);
}

void TFKalaProperty::searchChanged(const QString& text)
{
    Grid->setFilter(u"KPr_Name"_s, text);
}

void TFKalaProperty::ChooseClick()
{
    if (!Grid->hasCurrent()) {
        ShowInfoMessage(u"هيچ داده اي انتخاب نشده است"_s);
        return;
    }
    SelectedKey = Grid->currentValue(u"ID"_s);
    done(1);
}

void TFKalaProperty::NewClick()
{
    if (!checkGoodsRight(GoodsOperation::PropertyCreate))
        return;
    m_renaming = false;
    Panel->setTitle(u"ايجاد "_s + propertyCaption());
    EdName->clear();
    Panel->show();
    Grid->setEnabled(false);
    EdName->setFocus();
}

void TFKalaProperty::EditClick()
{
    if (!Grid->hasCurrent())
        return;
    if (!checkGoodsRight(GoodsOperation::PropertyEdit))
        return;
    m_renaming = true;
    m_editKey = Grid->currentValue(u"ID"_s);
    Panel->setTitle(u"اصلاح "_s + propertyCaption());
    EdName->setText(Grid->currentValue(u"KPr_Name"_s).toString().trimmed());
    Panel->show();
    Grid->setEnabled(false);
    EdName->setFocus();
}

void TFKalaProperty::PanelOkClick()
{
    if (EdName->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"نام را وارد نماييد"_s);
        EdName->setFocus();
        return;
    }
    Panel->hide();
    Grid->setEnabled(true);
    TMSQuery q(ActiveYearConnection());
    if (m_renaming) {
        q.setSqlText(
            uR"sql(UPDATE %1 SET KPr_Name = :Name WHERE %2 = :Key)sql"_s.arg(tableName(), keyField()));
        q.setParam(u"Name"_s, EdName->text().trimmed());
        q.setParam(u"Key"_s, m_editKey);
    } else {
        // A new value is stored as typed.
        q.setSqlText(uR"sql(INSERT INTO %1 (KPr_Name) VALUES (:Name))sql"_s.arg(tableName()));
        q.setParam(u"Name"_s, EdName->text());
    }
    q.execSql();
    refreshList();
    if (m_renaming)
        Grid->locate(u"ID"_s, m_editKey);
}

void TFKalaProperty::reject()
{
    if (Panel->isVisible()) {
        PanelCancelClick();
        return;
    }
    QDialog::reject();
}

bool TFKalaProperty::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == EdSearch && key == Qt::Key_Down) {
            Grid->setFocus();
            return true;
        }
        if (watched == EdSearch && key == Qt::Key_Delete) {
            EdSearch->clear();
            return true;
        }
        if (watched == Grid && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            ChooseClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFKalaProperty::PanelCancelClick()
{
    Panel->hide();
    Grid->setEnabled(true);
}

void TFKalaProperty::DeleteClick()
{
    if (!Grid->hasCurrent())
        return;
    if (!checkGoodsRight(GoodsOperation::PropertyDelete))
        return;
    refreshList();
    const QVariant key = Grid->currentValue(u"ID"_s);
    if (AskMessage(u"آيا مطمئن هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    const QString inUse = u"مشخصه مورد نظر در تعريف کالا بکار رفته است و نمي توان آن را حذف نمود"_s;
    try {
        // An item that names the value keeps it, whether or not the database declares the reference.
        TMSQuery used(ActiveYearConnection());
        used.setSqlText(uR"sql(SELECT COUNT(*) AS N FROM KalaId WHERE K_PropID%1 = :Key)sql"_s.arg(
            int(KalaProperty_Type)));
        used.setParam(u"Key"_s, key);
        used.open();
        if (used.fieldByName(u"N"_s).asInteger() > 0) {
            LogFormError(kKalaPropertyForm,
                         u"COLUMN REFERENCE: %1 %2 is used by goods"_s.arg(tableName(), key.toString()));
            ShowInfoMessage(inUse);
            return;
        }
        TMSQuery q(ActiveYearConnection());
        q.setSqlText(uR"sql(DELETE FROM %1 WHERE %2 = :Key)sql"_s.arg(tableName(), keyField()));
        q.setParam(u"Key"_s, key);
        q.execSql();
    } catch (const engine::EngineError& e) {
        LogFormError(kKalaPropertyForm, e);
        if (e.serverMessage().contains(u"COLUMN REFERENCE"_s, Qt::CaseInsensitive) ||
            e.serverMessage().contains(u"FOREIGN KEY"_s, Qt::CaseInsensitive))
            ShowInfoMessage(inUse);
        else
            ShowInfoMessage(ServerErrorText(DbDeleteErrorText(), e));
        return;
    }
    refreshList();
}

} // namespace goods
