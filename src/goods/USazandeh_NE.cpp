#include "USazandeh_NE.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

TFSazandeh_NE::TFSazandeh_NE(QWidget* parent) : EntryDialog(parent)
{
    setObjectName(u"FSazandeh_NE"_s);
    setWindowTitle(u"ايجاد و اصلاح اسامي توليد کنندگان کالا"_s);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    EdName = new QLineEdit(this);
    EdName->setObjectName(u"EdName"_s);
    EdName->setMaxLength(50);
    EdBName = new QLineEdit(this);
    EdBName->setObjectName(u"EdBName"_s);
    EdBName->setMaxLength(80);
    EdMCode = new QLineEdit(this);
    EdMCode->setObjectName(u"EdMCode"_s);
    EdMCode->setLayoutDirection(Qt::LeftToRight);
    // Digits only; the length is checked on confirm so that the message can say why.
    EdMCode->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d*"_s), EdMCode));
    fields->addRow(new QLabel(u"نام توليد کننده :"_s, this), EdName);
    fields->addRow(new QLabel(u"نام تـــــــجاري :"_s, this), EdBName);
    fields->addRow(new QLabel(u"کد توليد کننده :"_s, this), EdMCode);
    layout->addLayout(fields);
    for (const char* note :
         {"توجه نماييد که کد توليد کننده کـــالا در ايجاد بارکد ",
          " براي کــالا نقش مهمي ايفا مي کنـد بنابراین در", " صحت اين کد دقت فرمائيد.",
          "کد توليد کننده : = کد سازنده + کد کشور", "کد توليد کننده نمي تواند با صفر آغاز شود."})
        layout->addWidget(new QLabel(QString::fromUtf8(note), this));
    Image1 = new PictureBox(this);
    layout->addWidget(Image1);
    auto* buttons = new QHBoxLayout;
    BtnOk = new QPushButton(u"تاييد  Ctrl+S"_s, this);
    BtnOk->setObjectName(u"BtnOk"_s);
    BtnCancel = new QPushButton(u"انصراف  Esc"_s, this);
    BtnCancel->setObjectName(u"BtnCancel"_s);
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
        refuse(u"نام توليد کننده کالا را وارد نماييد"_s, EdName);
        return;
    }
    const QString code = EdMCode->text().trimmed();
    if (code.isEmpty()) {
        refuse(u"کد توليد کننده کالا را وارد نماييد"_s, EdMCode);
        return;
    }
    if (code.size() != 8) {
        refuse(u"کد توليد کننده بايد 8 رقمي باشد"_s, EdMCode);
        return;
    }
    done(1);
}

QString TFSazandeh_NE::closeCheckText() const
{
    return EdName->text();
}

} // namespace goods
