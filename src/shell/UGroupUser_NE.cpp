#include "UGroupUser_NE.h"

#include "base/SolarDate.h"
#include "core/ui/Dialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

// A date box nobody filled: only blanks or zeros between the separators.
bool dateLeftEmpty(const QString& text)
{
    for (const QChar ch : text)
        if (ch != u'0' && ch != u'/' && ch != u' ')
            return false;
    return true;
}

QLineEdit* maskedBox(QWidget* parent, const QString& mask, const QString& text)
{
    auto* box = new QLineEdit(parent);
    box->setInputMask(mask);
    box->setText(text);
    box->setLayoutDirection(Qt::LeftToRight);
    return box;
}

} // namespace

QString shell::IsoOfSolar(const QString& solar)
{
    if (!IsValidSolarDate(solar))
        return {};
    return SolarStrToDate(solar).toString(u"yyyy-MM-dd hh:mm:ss"_s);
}

QString shell::SolarOfIso(const QVariant& value)
{
    if (value.isNull() || value.toString().isEmpty())
        return {};
    return DateToSolarStr(QDateTime::fromString(value.toString().left(19), u"yyyy-MM-dd hh:mm:ss"_s));
}

const std::array<const char*, 9>& TFGroupUser_NE::flagColumns()
{
    static const std::array<const char*, 9> columns = {
        "GW_SeeAccReport",         "GW_SeeOptionMenu",         "GW_CanExporteport",
        "GW_SeeExportData",        "GW_SeeChangeYear",         "GW_SeeUserOption",
        "GW_CanChangeTarafFactor", "GW_CanEditDefalutPriceFo", "GW_SortFactor"};
    return columns;
}

TFGroupUser_NE::TFGroupUser_NE(QWidget* owner) : QDialog(owner)
{
    setObjectName(u"FGroupUser_NE"_s);
    setLayoutDirection(Qt::RightToLeft);
    E_Code = new QLineEdit(this);
    E_Code->setReadOnly(true);
    E_Name = new QLineEdit(this);
    E_Name->setMaxLength(50);
    Tree = new QTreeWidget(this);
    Tree->setHeaderHidden(true);
    E_StartTime = maskedBox(this, u"99:99:99"_s, u"00:00:00"_s);
    E_EndTime = maskedBox(this, u"99:99:99"_s, u"23:59:59"_s);
    E_StartDate = maskedBox(this, u"9999/99/99"_s, {});
    E_EndDate = maskedBox(this, u"9999/99/99"_s, {});
    E_Note = new QLineEdit(this);
    E_Note->setMaxLength(254);

    static const char* const captions[9] = {"مشاهده صورتهاي مالي و اساسي",
                                            "مشاهده منوي تنظيمات",
                                            "استخراج گزارشات به اکسل",
                                            "استخراج داده ها",
                                            "تغيير سال مالي",
                                            "تنظيمات کاربران",
                                            "اصلاح طرف حساب فاکتور",
                                            "اصلاح قیمت پیش فرض فروش",
                                            "مرتب سازی فاکتورها بر اساس تاریخ"};
    auto* flags = new QGroupBox(u" دسترسي هاي مديريتي "_s, this);
    auto* flagGrid = new QGridLayout(flags);
    for (int i = 0; i < 9; ++i) {
        CB_Flags[i] = new QCheckBox(QString::fromUtf8(captions[i]), flags);
        CB_Flags[i]->setObjectName(QLatin1String(flagColumns()[i]));
        flagGrid->addWidget(CB_Flags[i], i / 3, i % 3);
    }

    auto* head = new QFormLayout;
    head->addRow(u"کد گروه :"_s, E_Code);
    head->addRow(u"نام گروه :"_s, E_Name);

    auto* page = new QGroupBox(u"تنظيمات دسترسي به برنامه"_s, this);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(new QLabel(u"محدوديتهاي دسترسي :"_s, page));
    pageLayout->addWidget(Tree, 1);
    auto* hours = new QHBoxLayout;
    hours->addWidget(new QLabel(u"زمان دسترسي : "_s, page));
    hours->addWidget(E_StartTime);
    hours->addWidget(E_EndTime);
    pageLayout->addLayout(hours);
    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(u"تاريخ دسترسي : "_s, page));
    dates->addWidget(E_StartDate);
    dates->addWidget(E_EndDate);
    pageLayout->addLayout(dates);
    auto* note = new QFormLayout;
    note->addRow(u"توضيحات :"_s, E_Note);
    pageLayout->addLayout(note);
    pageLayout->addWidget(flags);

    auto* ok = new QPushButton(u"تأييد    Ctrl+S"_s, this);
    auto* cancel = new QPushButton(u"انصراف    Esc"_s, this);
    ok->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(ok, &QPushButton::clicked, this, &TFGroupUser_NE::B_OkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(page, 1);
    layout->addLayout(buttons);
    resize(620, 640);

    // Enter walks the boxes; it must not press a button on the way.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    const std::pair<QLineEdit*, QWidget*> next[] = {{E_Name, E_StartTime},    {E_StartTime, E_EndTime},
                                                    {E_EndTime, E_StartDate}, {E_StartDate, E_EndDate},
                                                    {E_EndDate, Tree},        {E_Note, ok}};
    for (const auto& [from, to] : next)
        connect(from, &QLineEdit::returnPressed, to, [to] { to->setFocus(); });
}

void TFGroupUser_NE::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Tree->collapseAll();
    E_Name->setFocus();
}

void TFGroupUser_NE::B_OkClick()
{
    if (E_Name->text().trimmed().isEmpty())
        return ShowInfoAndFocus(u"نام گروه کاربران جديد را وارد کنيد؟"_s, E_Name);
    if (dateLeftEmpty(E_StartDate->text()))
        return ShowInfoAndFocus(u"تاريخ شروع دسترسي اين گروه کاربران وارد کنيد"_s, E_StartDate);
    if (dateLeftEmpty(E_EndDate->text()))
        return ShowInfoAndFocus(u"تاريخ پايان دسترسي اين گروه کاربران وارد کنيد"_s, E_EndDate);
    if (!IsValidSolarDate(E_StartDate->text()))
        return ShowInfoAndFocus(u"يک تاريخ منطقي وارد کنيد؟"_s, E_StartDate);
    if (!IsValidSolarDate(E_EndDate->text()))
        return ShowInfoAndFocus(u"يک تاريخ منطقي وارد کنيد؟"_s, E_EndDate);
    // Both texts are "hh:mm:ss" and both dates "yyyy/mm/dd": text order is time and date order.
    if (E_StartTime->text() > E_EndTime->text()) {
        ShowInfoAndFocus(u"ساعت ابتدا از ساعت پايان نبايد عقبتر باشد"_s, E_StartTime);
        E_StartTime->setText(u"00:00:00"_s);
        return;
    }
    if (E_StartDate->text() > E_EndDate->text())
        return ShowInfoAndFocus(u"تاريخ ابتدا از تاريخ پايان نبايد عقبتر باشد"_s, E_StartDate);
    accept();
}
