#pragma once

// The goods picker's tables: the page and grid of each kind, the columns of each page, the columns the
// rights hide, the property columns by business kind, the choosing rule and the first focus.

#include "core/data/ItemListFilter.h"
#include "core/ui/GoodsPicker.h"

#include <QSet>
#include <QString>
#include <QVector>
#include <optional>

struct TAccess;

namespace goods
{

enum class PickerPage : quint8 {
    tb_Factor,
    tb_Ghabz,
    tb_Trans,
    tb_Trans_MC,
    tb_Rep,
    tb_ManuFact,
    tb_OzFActor
};
inline constexpr int kPickerPageCount = 7;

// None for FK_Award, which has no grid.
std::optional<PickerPage> pageOfKind(F_kind kind);
QString pageName(PickerPage page); // "tb_Factor"
QString gridName(PickerPage page); // "G_Factor"
QString viewName(PickerPage page); // "Tv_Factor"

struct PickerColumn {
    QString key;   // stable key of the column: the field, with a suffix where a page shows it twice
    QString field; // column of the bound list
    QString caption;
    bool hidden;  // hidden in the design layout
    int property; // 1..5 for a property column, else 0
};
// The page's columns in column order (right to left on screen).
const QVector<PickerColumn>& pageColumns(PickerPage page);

// Keys of the columns the user's rights hide for the kind (and the single-warehouse rule of the invoice
// kinds); they stay hidden whatever layout is restored.
QSet<QString> columnsHiddenByRights(F_kind kind, const TAccess& access, int visibleWarehouses);

// The property columns shown (1..n) on the page for the business kind.
int propertyColumnsShown(PickerPage page, int businessKind);
// The property filters of the filter panel for the business kind.
int propertyFiltersShown(int businessKind);

enum class ChooseVerdict { Choose, EmptyList, ExternalSupplyRefused };
struct ChooseContext {
    F_kind kind = F_kind::FK_FO;
    int businessKind = 0;
    bool listEmpty = false;
    QString providerKind;     // of the current row
    bool receiptNote = false; // a receipt note is being entered or edited
};
ChooseVerdict chooseVerdict(const ChooseContext& c);

inline const QString kEmptyListText = QStringLiteral("هيچ کالايي براي انتخاب وجود ندارد");
inline const QString kExternalSupplyText =
    QStringLiteral("کالایی که انتخاب کرده اید دارای تامین کننده خارجی است");

// The comparison column of the filter panel for the kind and basis (0 stock, 1 purchase, 2 sale price);
// none for kinds whose panel does nothing.
std::optional<ItemListColumn> compareColumnOf(F_kind kind, int basis);
// The price bases are refused above the return kinds.
bool basisAllowed(F_kind kind, int basis);

enum class FirstFocus { Group, Name, Code, Filter };
FirstFocus firstFocusOf(quint8 itemSearchKind);

} // namespace goods
