#include "USazandeh_NE.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace goods
{

TFSazandeh_NE::TFSazandeh_NE(QWidget* parent) : EntryDialog(parent)
{
    setObjectName(QStringLiteral("FSazandeh_NE"));
    setWindowTitle(QStringLiteral("ايجاد و اصلاح اسامي توليد کنندگان کالا"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    EdName = new QLineEdit(this);
    EdName->setObjectName(QStringLiteral("EdName"));
    EdName->setMaxLength(50);
    EdBName = new QLineEdit(this);
    EdBName->setObjectName(QStringLiteral("EdBName"));
    EdBName->setMaxLength(80);
    EdMCode = new QLineEdit(this);
    EdMCode->setObjectName(QStringLiteral("EdMCode"));
    EdMCode->setLayoutDirection(Qt::LeftToRight);
    // Digits only; the length is checked on confirm so that the message can say why.
    EdMCode->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), EdMCode));
    fields->addRow(new QLabel(QStringLiteral("نام توليد کننده :"), this), EdName);
    fields->addRow(new QLabel(QStringLiteral("نام تـــــــجاري :"), this), EdBName);
    fields->addRow(new QLabel(QStringLiteral("کد توليد کننده :"), this), EdMCode);
    layout->addLayout(fields);
    for (const char* note :
         {"توجه نماييد که کد توليد کننده کـــالا در ايجاد بارکد ",
          " براي کــالا نقش مهمي ايفا مي کنـد بنابراین در", " صحت اين کد دقت فرمائيد.",
          "کد توليد کننده : = کد سازنده + کد کشور", "کد توليد کننده نمي تواند با صفر آغاز شود."})
        layout->addWidget(new QLabel(QString::fromUtf8(note), this));
    Image1 = new PictureBox(this);
    layout->addWidget(Image1);
    auto* buttons = new QHBoxLayout;
    BtnOk = new QPushButton(QStringLiteral("تاييد  Ctrl+S"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel = new QPushButton(QStringLiteral("انصراف  Esc"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);
    connect(BtnOk, &QPushButton::clicked, this, &TFSazandeh_NE::confirmClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFSazandeh_NE::cancelClick);
    connect(EdName, &QLineEdit::returnPressed, EdBName, qOverload<>(&QWidget::setFocus));
    connect(EdBName, &QLineEdit::returnPressed, EdMCode, qOverload<>(&QWidget::setFocus));
    connect(EdMCode, &QLineEdit::returnPressed, BtnOk, qOverload<>(&QWidget::setFocus));
}

void TFSazandeh_NE::confirmClick()
{
    if (EdName->text().trimmed().isEmpty()) {
        refuse(QStringLiteral("نام توليد کننده کالا را وارد نماييد"), EdName);
        return;
    }
    const QString code = EdMCode->text().trimmed();
    if (code.isEmpty()) {
        refuse(QStringLiteral("کد توليد کننده کالا را وارد نماييد"), EdMCode);
        return;
    }
    if (code.size() != 8) {
        refuse(QStringLiteral("کد توليد کننده بايد 8 رقمي باشد"), EdMCode);
        return;
    }
    done(1);
}

QString TFSazandeh_NE::closeCheckText() const
{
    return EdName->text();
}

} // namespace goods
