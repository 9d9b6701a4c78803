/*
 * Supplies the parts that expense-invoice forms share: the columns of the goods lines, the grid
 * over them, and the row of section buttons with its wiring. The grid addresses columns by number
 * and the wiring addresses buttons by number, so the functions depend on each other's order.
 */
#include "ExpenseInvoiceLines.h"

#include "core/data/OptionReaders.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace documents
{

// newExpenseLinesGrid relies on these positions: 1 is K_Qty2, 5 to 8 are the count and the
// dimensions, and 9 is the goods name. That is why the optional column goes last, as 14, where it
// shifts nothing.
std::vector<gridkit::ListRows::Column> expenseLineColumns(const QString& sumCaption,
                                                          const QString& priceCaption, bool stockCheckColumn)
{
    using C = gridkit::ListRows::Column;
    using K = gridkit::ListRows::Kind;
    std::vector<C> columns{C{sumCaption, u"Sum_Price"_s, K::Money},
                           C{u"تعداد در کارتن"_s, u"K_Qty2"_s},
                           C{u"واحد"_s, u"Name"_s},
                           C{priceCaption, u"Price"_s, K::Money},
                           C{u"مقدار"_s, u"K_Qty1"_s},
                           C{u"تعداد"_s, u"K_Num"_s},
                           C{u"عرض"_s, u"K_Height"_s},
                           C{u"طول"_s, u"K_Width"_s},
                           C{u"ضخامت"_s, u"K_Thickness"_s},
                           C{u"نام کالا"_s, u"K_Name1"_s},
                           C{u"K_Code"_s, u"K_Code"_s},
                           C{u"نام انبار"_s, u"A_Name"_s},
                           C{u"RowId"_s, u"RowId"_s},
                           C{u"A_Code"_s, u"A_Code"_s}};
    if (stockCheckColumn)
        columns.push_back(C{u"CtrMojodi"_s, u"CtrMojodi"_s});
    return columns;
}

QTableView* newExpenseLinesGrid(QWidget* owner, gridkit::ListRows* lines, std::initializer_list<int> keys)
{
    auto* grid = new QTableView(owner);
    grid->setModel(lines);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Comes after the general mode, which would overwrite it, and after setModel, because section
    // 9 must already exist.
    grid->horizontalHeader()->setSectionResizeMode(9, QHeaderView::Stretch);
    for (int c : keys)
        grid->setColumnHidden(c, true);
    // The option and the business kind have the last word on columns 1 and 5 to 8, whatever `keys`
    // says about them.
    grid->setColumnHidden(1, !CoOptions.P_WithR2);
    for (int c = 5; c <= 8; ++c)
        grid->setColumnHidden(c, !(BusinessKind == 4 || BusinessKind == 5));
    return grid;
}

// Fills `sections` from S+F8 at 0 to F2 at 5. The captions only name the shortcuts; no keys are
// bound here. Without takeFocus, a click leaves the focus where it was.
QHBoxLayout* newExpenseSections(QWidget* owner, QPushButton* (&sections)[6], bool takeFocus)
{
    auto* row = new QHBoxLayout;
    const char* const captions[] = {"S+F8= سريال کالا", "S+F7 = سري ساخت کالا", "S+F6 = طرح کالا",
                                    "F4 = اصلاح مقدار", "F3 = حذف کالا",        "F2 = اضافه کردن کالا"};
    for (int i = 0; i < 6; ++i) {
        sections[i] = new QPushButton(QString::fromUtf8(captions[i]), owner);
        if (!takeFocus)
            sections[i]->setFocusPolicy(Qt::NoFocus);
        row->addWidget(sections[i]);
    }
    return row;
}

void connectExpenseSections(QPushButton* const (&sections)[6], QObject* context,
                            const std::function<void(int)>& variants, const std::function<void()>& change,
                            const std::function<void()>& remove, const std::function<void()>& add)
{
    // The first three buttons run backwards: 0, 1 and 2 report kinds 2, 1 and 0. The handlers are
    // copied into the connections, which end when `context` is destroyed.
    for (int i = 0; i < 3; ++i)
        QObject::connect(sections[i], &QPushButton::clicked, context,
                         [variants, kind = 2 - i] { variants(kind); });
    QObject::connect(sections[3], &QPushButton::clicked, context, change);
    QObject::connect(sections[4], &QPushButton::clicked, context, remove);
    QObject::connect(sections[5], &QPushButton::clicked, context, add);
}

} // namespace documents
