#include "UPGS_Code.h"

#include "base/Currency.h"
#include "core/data/FieldValue.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ModalRunner.h"
#include "server/core/Visibility.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace parties
{

namespace
{

struct SharedLevel {
    QString caption, kind, codeField, nameField, emptyText;
    QStringList fields, headers;
};

const SharedLevel& sharedLevel(TFPGS_Code::Level level)
{
    static const SharedLevel levels[] = {
        {u"سهامدار"_s,
         u"SAHAM"_s,
         u"Sh_Code"_s,
         u"Sh_Name"_s,
         u"سهامداري وجود ندارد"_s,
         {u"Sh_Code"_s, u"Sh_Name"_s, u"Sh_NCode"_s, u"Sh_Desc"_s},
         {u"کد"_s, u"نام سهامدار"_s, u"کد ملي"_s, u"شرح"_s}},
        {u"اشخاص"_s,
         u"GUYS"_s,
         u"Guy_Code"_s,
         u"G_Name"_s,
         u"اشخاصي وجود ندارد"_s,
         {u"Guy_Code"_s, u"G_Name"_s, u"National_Code"_s, u"Tel"_s, u"mobile"_s},
         {u"کد شخص"_s, u"نام شخص"_s, u"کد ملي"_s, u"تلفن"_s, u"موبايل"_s}},
        {u"پرسنل"_s,
         u"PERSONNEL"_s,
         u"P_Code"_s,
         u"P_Name"_s,
         u"پرسنلي وجود ندارد"_s,
         {u"P_Code"_s, u"P_Name"_s, u"P_FName"_s, u"P_NCode"_s},
         {u"کد پرسنل"_s, u"نام پرسنل"_s, u"نام پدر"_s, u"کد ملي"_s}},
    };
    return levels[level];
}

engine::ResultSet readRows(const QString& sql, const engine::Params& params = {})
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    return q.rows();
}

} // namespace

TFPGS_Code::TFPGS_Code(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FPGS_Code"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    LabelExplain = new QLabel(this);
    LabelExplain->setObjectName(u"LabelExplain"_s);
    LabelExplain->setWordWrap(true);
    layout->addWidget(LabelExplain);
    auto* note = new QLabel(u"در صورتي که تمايل داريد بـراي هر يک ، در  سرفصل هاي حسابداري مشترک کد حسابداري "
                            "مجزا ايجاد شود، از اين امکان استفاده ننماييد. لازم به تذکر است که اگر کدهاي "
                            "حسابداري بصورت مشترک ايجاد گردند گزارش صورتحساب در قسمتهاي مختلف بصورت يکسان "
                            "خواهد بود"_s,
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* search = new QHBoxLayout;
    EdSearch = new QLineEdit(this);
    EdSearch->setObjectName(u"EdSearch"_s);
    search->addWidget(new QLabel(u"جستجوي نام:"_s, this));
    search->addWidget(EdSearch);
    layout->addLayout(search);
    Levels = new QTabWidget(this);
    Levels->setObjectName(u"Levels"_s);
    for (Level level : {Saham, Guys, Personnel}) {
        auto* g = new QTableWidget(0, int(sharedLevel(level).fields.size()), Levels);
        g->setObjectName(level == Saham  ? u"G1L_Saham"_s
                         : level == Guys ? u"G1L_Guys"_s
                                         : u"G1L_Personnel"_s);
        g->setHorizontalHeaderLabels(sharedLevel(level).headers);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        connect(g, &QTableWidget::cellDoubleClicked, this, [this] { choose(); });
        Levels->addTab(g, sharedLevel(level).caption);
        (level == Saham ? G1L_Saham : level == Guys ? G1L_Guys : G1L_Personnel) = g;
    }
    layout->addWidget(Levels, 1);
    auto* buttons = new QHBoxLayout;
    dxButton2 = new QPushButton(u"تاييد"_s, this);
    dxButton2->setObjectName(u"dxButton2"_s);
    dxButton1 = new QPushButton(u"انصراف"_s, this);
    dxButton1->setObjectName(u"dxButton1"_s);
    buttons->addWidget(dxButton2);
    buttons->addWidget(dxButton1);
    layout->addLayout(buttons);
    connect(dxButton2, &QPushButton::clicked, this, &TFPGS_Code::choose);
    connect(dxButton1, &QPushButton::clicked, this, [this] { done(2); });
    connect(EdSearch, &QLineEdit::textEdited, this, &TFPGS_Code::searchName);
    connect(EdSearch, &QLineEdit::returnPressed, this, [this] { grid(currentLevel())->setFocus(); });
}

QTableWidget* TFPGS_Code::grid(Level level) const
{
    return level == Saham ? G1L_Saham : level == Guys ? G1L_Guys : G1L_Personnel;
}

const engine::ResultSet& TFPGS_Code::rowsOf(Level level) const
{
    return level == Saham ? Ms_Saham : level == Guys ? Ms_Guys : Ms_Personnel;
}

TFPGS_Code::Level TFPGS_Code::currentLevel() const
{
    const QWidget* w = Levels->currentWidget();
    return w == G1L_Saham ? Saham : w == G1L_Guys ? Guys : Personnel;
}

void TFPGS_Code::setLevelVisible(Level level, bool visible)
{
    Levels->setTabVisible(Levels->indexOf(grid(level)), visible);
}

void TFPGS_Code::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_prepared)
        prepare();
}

void TFPGS_Code::prepare()
{
    m_prepared = true;
    const auto visible = [this](Level level) { return Levels->isTabVisible(Levels->indexOf(grid(level))); };
    if (visible(Saham))
        Ms_Saham = readRows(uR"sql(SELECT * FROM SahamDaran ORDER BY Sh_Code)sql"_s);
    if (visible(Guys))
        // Dormant parties too: a person who stopped trading may still become an employee.
        Ms_Guys = readRows(uR"sql(SELECT G.* FROM Guys G WHERE )sql"_s +
                               server::core::visibleListCondition(u"Vi_Guys"_s, u"G.Guy_Code"_s) +
                               uR"sql( ORDER BY G.Guy_Code)sql"_s,
                           server::core::visibilityParams(CurrentUserCode));
    if (visible(Personnel))
        Ms_Personnel = readRows(uR"sql(SELECT * FROM Personnel ORDER BY P_Code)sql"_s);
    for (Level level : {Saham, Guys, Personnel}) {
        QTableWidget* g = grid(level);
        const engine::ResultSet& rows = rowsOf(level);
        const QStringList& fields = sharedLevel(level).fields;
        g->setRowCount(rows.rowCount());
        for (int r = 0; r < rows.rowCount(); ++r)
            for (int c = 0; c < fields.size(); ++c) {
                const int col = rows.columnIndex(fields[c]);
                g->setItem(r, c, new QTableWidgetItem(col < 0 ? QString() : rows.rows[r][col].toString()));
            }
        if (rows.rowCount() > 0)
            g->setCurrentCell(0, 0);
    }
    // The texts name the kind being made (the hidden level) and the kinds it may come from.
    QString made, from;
    if (!visible(Guys)) {
        made = u"شخص"_s;
        from = u"سهامدار يا پرسنل"_s;
    } else if (!visible(Saham)) {
        made = u"سهامدار"_s;
        from = u"شخص يا پرسنل"_s;
    } else if (!visible(Personnel)) {
        made = u"پرسنل"_s;
        from = u"شخص يا سهامدار"_s;
    }
    LabelExplain->setText(
        u"اگر اطلاعات مورد نياز براي ايجاد %1 جديد را از اين قسمت (%2) انتخاب نماييد براي "
        "ايجاد اين %1 ، کدهاي حسابداري  مشترک في مابين %1 و %2 بصورت يکسان ايجاد ميگردد "_s.arg(made, from));
    setWindowTitle(u"برداشت اطلاعات براي ايجاد %1 جديد"_s.arg(made));
    for (Level level : {Saham, Guys, Personnel})
        if (visible(level)) {
            Levels->setCurrentWidget(grid(level));
            break;
        }
    PGS_Kind.clear();
    PGS_Code.clear();
}

void TFPGS_Code::searchName(const QString& text)
{
    const Level level = currentLevel();
    const engine::ResultSet& rows = rowsOf(level);
    const int col = rows.columnIndex(sharedLevel(level).nameField);
    if (col < 0 || text.isEmpty())
        return;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rows.rows[r][col].toString().startsWith(text, Qt::CaseSensitive)) {
            grid(level)->setCurrentCell(r, 0);
            return;
        }
}

void TFPGS_Code::choose()
{
    const Level level = currentLevel();
    const engine::ResultSet& rows = rowsOf(level);
    const int row = grid(level)->currentRow();
    if (rows.isEmpty() || row < 0) {
        ShowInfoMessage(sharedLevel(level).emptyText);
        return;
    }
    m_pickedRow = row;
    PGS_Kind = sharedLevel(level).kind;
    PGS_Code = rows.value(row, sharedLevel(level).codeField).toString().trimmed();
    done(1);
}

QVariantMap TFPGS_Code::pickedRow() const
{
    if (PGS_Kind.isEmpty() || m_pickedRow < 0)
        return {};
    const Level level = PGS_Kind == u"SAHAM" ? Saham : PGS_Kind == u"GUYS" ? Guys : Personnel;
    const engine::ResultSet& rows = rowsOf(level);
    const auto text = [&](const QString& field) {
        const int col = rows.columnIndex(field);
        return col < 0 ? QString() : rows.rows[m_pickedRow][col].toString();
    };
    struct Names {
        QString name, mobile, tel, addr, ncode;
    };
    const Names names =
        level == Saham       ? Names{u"Sh_Name"_s, u"SH_MOBILE"_s, u"SH_TEL"_s, u"SH_ADD"_s, u"Sh_NCode"_s}
        : level == Personnel ? Names{u"P_Name"_s, u"P_Mobile"_s, u"P_Tel"_s, u"P_Add"_s, u"P_NCode"_s}
                             : Names{u"G_Name"_s, u"mobile"_s, u"Tel"_s, u"Addr"_s, u"National_Code"_s};
    QVariantMap out{{u"Kind"_s, PGS_Kind},          {u"Code"_s, PGS_Code},
                    {u"Name"_s, text(names.name)},  {u"Mobile"_s, text(names.mobile)},
                    {u"Tel"_s, text(names.tel)},    {u"Addr"_s, text(names.addr)},
                    {u"NCode"_s, text(names.ncode)}};
    const int salary = rows.columnIndex(u"P_SalaryRate"_s);
    out.insert(
        u"SalaryRate"_s,
        QVariant::fromValue(level == Personnel && salary >= 0
                                ? FieldValue(u"P_SalaryRate"_s, rows.rows[m_pickedRow][salary]).asCurrency()
                                : Currency()));
    return out;
}

void registerSharedCodePicker()
{
    RegisterFormOperation(kPickSharedPersonOperation, [](const QVariantList& args) -> QVariant {
        const QStringList kinds = args.value(0).toString().split(u',', Qt::SkipEmptyParts);
        TFPGS_Code dialog;
        dialog.setLevelVisible(TFPGS_Code::Saham, kinds.contains(u"SAHAM"_s));
        dialog.setLevelVisible(TFPGS_Code::Guys, kinds.contains(u"GUYS"_s));
        dialog.setLevelVisible(TFPGS_Code::Personnel, kinds.contains(u"PERSONNEL"_s));
        dialog.prepare();
        if (ModalRunner::exec(dialog) != 1)
            return {};
        return dialog.pickedRow();
    });
}

} // namespace parties
