#include "UKalaProperty.h"

#include "GoodsRights.h"

#include "core/base/ErrorLog.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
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

namespace goods
{

namespace
{

const QString kKalaPropertyForm = QStringLiteral("FKalaProperty");

} // namespace

TFKalaProperty::TFKalaProperty(QWidget* parent) : QDialog(parent)
{
    setObjectName(kKalaPropertyForm);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    EdSearch = new QLineEdit(this);
    EdSearch->setObjectName(QStringLiteral("EdSearch"));
    search->addWidget(new QLabel(QStringLiteral("جستجوي نام :"), this));
    search->addWidget(EdSearch);
    Grid = new GoodsGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setColumns({{QStringLiteral("ID"), QStringLiteral("شماره")},
                      {QStringLiteral("KPr_Name"), QStringLiteral("نام")}});
    Panel = new QGroupBox(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    auto* panelLayout = new QHBoxLayout(Panel);
    EdName = new QLineEdit(Panel);
    EdName->setObjectName(QStringLiteral("EdName"));
    EdName->setMaxLength(50);
    auto* ok = new QPushButton(QStringLiteral("تاييد"), Panel);
    auto* cancel = new QPushButton(QStringLiteral("انصراف"), Panel);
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
    auto* back = new QPushButton(QStringLiteral("بازگشت  Esc"), this);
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
    return QStringLiteral("Kala_Prop%1").arg(int(KalaProperty_Type));
}

QString TFKalaProperty::keyField() const
{
    return QStringLiteral("KPr%1_ID").arg(int(KalaProperty_Type));
}

QString TFKalaProperty::propertyCaption() const
{
    const int i = int(KalaProperty_Type) - 1;
    return FDM0 ? FDM0->KalaPropertyCaptions[i] : QStringLiteral("ویژگی %1").arg(i + 1);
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
    TMSQuery q(yearConnection());
    q.setSqlText(
        QStringLiteral("SELECT %1 AS ID, KPr_Name FROM %2 ORDER BY %1").arg(keyField(), tableName()));
    q.open();
    const QVariant current = Grid->currentValue(QStringLiteral("ID"));
    Grid->load(q.rows());
    if (!current.isNull())
        Grid->locate(QStringLiteral("ID"), current);
}

void TFKalaProperty::searchChanged(const QString& text)
{
    Grid->setFilter(QStringLiteral("KPr_Name"), text);
}

void TFKalaProperty::ChooseClick()
{
    if (!Grid->hasCurrent()) {
        ShowInfoMessage(QStringLiteral("هيچ داده اي انتخاب نشده است"));
        return;
    }
    SelectedKey = Grid->currentValue(QStringLiteral("ID"));
    done(1);
}

void TFKalaProperty::NewClick()
{
    if (!checkGoodsRight(GoodsOperation::PropertyCreate))
        return;
    m_renaming = false;
    Panel->setTitle(QStringLiteral("ايجاد ") + propertyCaption());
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
    m_editKey = Grid->currentValue(QStringLiteral("ID"));
    Panel->setTitle(QStringLiteral("اصلاح ") + propertyCaption());
    EdName->setText(Grid->currentValue(QStringLiteral("KPr_Name")).toString().trimmed());
    Panel->show();
    Grid->setEnabled(false);
    EdName->setFocus();
}

void TFKalaProperty::PanelOkClick()
{
    if (EdName->text().trimmed().isEmpty()) {
        ShowInfoMessage(QStringLiteral("نام را وارد نماييد"));
        EdName->setFocus();
        return;
    }
    Panel->hide();
    Grid->setEnabled(true);
    TMSQuery q(yearConnection());
    if (m_renaming) {
        q.setSqlText(
            QStringLiteral("UPDATE %1 SET KPr_Name = :Name WHERE %2 = :Key").arg(tableName(), keyField()));
        q.setParam(QStringLiteral("Name"), EdName->text().trimmed());
        q.setParam(QStringLiteral("Key"), m_editKey);
    } else {
        // A new value is stored as typed.
        q.setSqlText(QStringLiteral("INSERT INTO %1 (KPr_Name) VALUES (:Name)").arg(tableName()));
        q.setParam(QStringLiteral("Name"), EdName->text());
    }
    q.execSql();
    refreshList();
    if (m_renaming)
        Grid->locate(QStringLiteral("ID"), m_editKey);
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
    const QVariant key = Grid->currentValue(QStringLiteral("ID"));
    if (AskMessage(QStringLiteral("آيا مطمئن هستيد؟"), MsgConfirmation, MbYesNo) != MrYes)
        return;
    const QString inUse =
        QStringLiteral("مشخصه مورد نظر در تعريف کالا بکار رفته است و نمي توان آن را حذف نمود");
    try {
        // An item that names the value keeps it, whether or not the database declares the reference.
        TMSQuery used(yearConnection());
        used.setSqlText(QStringLiteral("SELECT COUNT(*) AS N FROM KalaId WHERE K_PropID%1 = :Key")
                            .arg(int(KalaProperty_Type)));
        used.setParam(QStringLiteral("Key"), key);
        used.open();
        if (used.fieldByName(QStringLiteral("N")).asInteger() > 0) {
            LogFormError(
                kKalaPropertyForm,
                QStringLiteral("COLUMN REFERENCE: %1 %2 is used by goods").arg(tableName(), key.toString()));
            ShowInfoMessage(inUse);
            return;
        }
        TMSQuery q(yearConnection());
        q.setSqlText(QStringLiteral("DELETE FROM %1 WHERE %2 = :Key").arg(tableName(), keyField()));
        q.setParam(QStringLiteral("Key"), key);
        q.execSql();
    } catch (const engine::EngineError& e) {
        LogFormError(kKalaPropertyForm, e);
        if (e.serverMessage().contains(QStringLiteral("COLUMN REFERENCE"), Qt::CaseInsensitive) ||
            e.serverMessage().contains(QStringLiteral("FOREIGN KEY"), Qt::CaseInsensitive))
            ShowInfoMessage(inUse);
        else
            ShowInfoMessage(ServerErrorText(DbDeleteErrorText(), e));
        return;
    }
    refreshList();
}

} // namespace goods
