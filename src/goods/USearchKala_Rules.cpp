#include "USearchKala_Rules.h"

#include "core/access/UAccess.h"

using namespace Qt::Literals::StringLiterals;

namespace goods
{

std::optional<PickerPage> pageOfKind(F_kind kind)
{
    switch (kind) {
    case F_kind::FK_FO:
    case F_kind::FK_KH:
    case F_kind::FK_BFO:
    case F_kind::FK_BKH:
    case F_kind::FK_Tillery:
        return PickerPage::tb_Factor;
    case F_kind::FK_GhabzAnbar:
        return PickerPage::tb_Ghabz;
    case F_kind::FK_TransKala:
        return PickerPage::tb_Trans;
    case F_kind::FK_Trans_MC:
        return PickerPage::tb_Trans_MC;
    case F_kind::Rep_KalaList:
        return PickerPage::tb_Rep;
    case F_kind::FK_ManuFact:
        return PickerPage::tb_ManuFact;
    case F_kind::FK_OzFactor:
        return PickerPage::tb_OzFActor;
    case F_kind::FK_Award:
        break;
    }
    return std::nullopt;
}

QString pageName(PickerPage page)
{
    static const char* names[] = {"tb_Factor", "tb_Ghabz",    "tb_Trans",   "tb_Trans_MC",
                                  "tb_Rep",    "tb_ManuFact", "tb_OzFActor"};
    return QLatin1String(names[int(page)]);
}

QString gridName(PickerPage page)
{
    static const char* names[] = {"G_Factor", "G_GhabzAnbar", "G_TransKala", "G_Trans_MC",
                                  "G_Rep",    "G_ManuFact",   "G_OzFactor"};
    return QLatin1String(names[int(page)]);
}

QString viewName(PickerPage page)
{
    static const char* names[] = {"Tv_Factor", "Tv_GhabzAnbar", "TV_TransKala", "Tv_Trans_MC",
                                  "TV_Rep",    "Tv_ManuFact",   "TV_OzFactor"};
    return QLatin1String(names[int(page)]);
}

namespace
{

PickerColumn col(const char* key, const char* field, const QString& caption, bool hidden = false)
{
    return {QLatin1String(key), QLatin1String(field), caption, hidden, 0};
}

// Properties 5 to 1, hidden until the business kind shows them.
void addProperties(QVector<PickerColumn>& cols)
{
    for (int n = 5; n >= 1; --n)
        cols.push_back({u"KPr_Name%1"_s.arg(n), u"KPr_Name%1"_s.arg(n), QString(), true, n});
}

QVector<PickerColumn> buildPage(PickerPage page)
{
    QVector<PickerColumn> c;
    const QString name2 = u"Ctrl+2    نام کالا"_s;
    switch (page) {
    case PickerPage::tb_Factor:
        c << col("Ctrl", "Ctrl", u"کنترل"_s, true) << col("L_P_Omdeh", "L_P_Omdeh", u"آخرين في خرده"_s, true)
          << col("L_P_Forosh", "L_P_Forosh", u"آخرين في فروش"_s)
          << col("L_P_Kharid", "L_P_Kharid", u"آخرين في خريد"_s) << col("Mojodi", "Mojodi", u"موجودي انبار"_s)
          << col("All_Inventory", "All_Inventory", u"موجودي تمام انبارها"_s);
        addProperties(c);
        c << col("K_Name1", "K_Name1", name2) << col("K_UserCode", "K_UserCode", u"Ctrl+1    كد كالا"_s)
          << col("K_Code", "K_Code", u"کد کالا"_s, true) << col("A_Code", "A_Code", u"کد انبار"_s, true)
          << col("K_ProviderKind", "K_ProviderKind", u"K_ProviderKind"_s, true);
        break;
    case PickerPage::tb_Ghabz:
        c << col("Mojodi", "Mojodi", u"موجودي"_s);
        addProperties(c);
        c << col("K_Name1", "K_Name1", name2) << col("Barcode", "Barcode", u"بارکد"_s, true)
          << col("K_UserCode_2", "K_UserCode", u"کد کالا"_s, true)
          << col("K_UserCode", "K_UserCode", u"Ctrl+1    كد كالا"_s) << col("A_Code", "A_Code", u"كد انبار"_s)
          << col("K_ProviderKind", "K_ProviderKind", u"K_ProviderKind"_s, true);
        break;
    case PickerPage::tb_Trans:
        c << col("D_Mojodi", "D_Mojodi", u"موجودي در انبار مقصد"_s)
          << col("S_Mojodi", "S_Mojodi", u"موجودي در انبار مبدا"_s);
        addProperties(c);
        c << col("K_Name1", "K_Name1", name2) << col("K_UserCode", "K_UserCode", u"Ctrl+1    کد کالا"_s)
          << col("K_ProviderKind", "K_ProviderKind", u"K_ProviderKind"_s, true);
        break;
    case PickerPage::tb_Trans_MC:
        c << col("Mojodi", "Mojodi", u"موجودي کالا"_s);
        addProperties(c);
        c << col("K_Name1", "K_Name1", name2) << col("K_UserCode", "K_UserCode", u"Ctrl+1 کد کالا"_s)
          << col("Barcode", "Barcode", u"بارکد کالا"_s, true) << col("A_Name", "A_Name", u"نام انبار"_s);
        break;
    case PickerPage::tb_Rep:
        c << col("All_Inventory", "All_Inventory", u"موجودي در تمام انبارها"_s)
          << col("Barcode", "Barcode", u"باركد"_s);
        addProperties(c);
        c << col("K_Name1", "K_Name1", u"Ctrl+2    نام كالا"_s)
          << col("K_UserCode", "K_UserCode", u"Ctrl+1    كد كالا  "_s);
        break;
    case PickerPage::tb_ManuFact:
        c << col("Mojodi", "Mojodi", u"موجودي در انبار"_s)
          << col("All_Inventory", "All_Inventory", u"موجودي در تمام انبارها"_s);
        addProperties(c);
        c << col("K_Name1", "K_Name1", u"Ctrl+2    نام كالا"_s)
          << col("K_UserCode", "K_UserCode", u"Ctrl+1    كد كالا  "_s);
        break;
    case PickerPage::tb_OzFActor:
        c << col("Mojodi", "Mojodi", u"موجودي در انبار فروشگاه"_s)
          << col("Stock", "Stock", u"موجودي در انبار شعبه"_s)
          << col("All_Inventory", "All_Inventory", u"موجودي تمام انبارها"_s, true)
          << col("Mojodi_2", "Mojodi", u"موجودي انبار"_s, true)
          << col("Stock_2", "Stock", u"موجودی شعبه"_s, true) << col("K_Name1", "K_Name1", u"نام کالا"_s)
          << col("K_UserCode", "K_UserCode", u"Ctrl+1    کد کالا"_s);
        break;
    }
    return c;
}

} // namespace

const QVector<PickerColumn>& pageColumns(PickerPage page)
{
    static const std::array<QVector<PickerColumn>, kPickerPageCount> pages = [] {
        std::array<QVector<PickerColumn>, kPickerPageCount> p;
        for (int i = 0; i < kPickerPageCount; ++i)
            p[size_t(i)] = buildPage(PickerPage(i));
        return p;
    }();
    return pages[size_t(page)];
}

QSet<QString> columnsHiddenByRights(F_kind kind, const TAccess& a, int visibleWarehouses)
{
    QSet<QString> hidden;
    const QString kh = u"L_P_Kharid"_s, fo = u"L_P_Forosh"_s, stock = u"Mojodi"_s, all = u"All_Inventory"_s;
    auto hideUnless = [&](bool right, const QString& key) {
        if (!right)
            hidden.insert(key);
    };
    switch (kind) {
    case F_kind::FK_FO:
        hideUnless(a.User_CanSeePriceKH_InFo, kh);
        hideUnless(a.User_CanSeeKalaMojodi_InFo, stock);
        hideUnless(a.User_CanSeeMojodiInAllAnbar_InFo, all);
        break;
    case F_kind::FK_KH:
        hideUnless(a.User_CanSeePriceFo_InKH, fo);
        hideUnless(a.User_CanSeeKalaMojodi_InKH, stock);
        hideUnless(a.User_CanSeeMojodiInAllAnbar_InKh, all);
        break;
    case F_kind::FK_BFO:
        hideUnless(a.User_CanSeePriceKH_InBFO, kh);
        hideUnless(a.User_CanSeePriceFo_InBFO, fo);
        hideUnless(a.User_CanSeeKalaMojodi_InBFO, stock);
        hideUnless(a.User_CanSeeMojodiInAllAnbar_InBFo, all);
        break;
    case F_kind::FK_BKH:
        hideUnless(a.User_CanSeePriceKH_InBKH, kh);
        hideUnless(a.User_CanSeePriceFo_InBKH, fo);
        hideUnless(a.User_CanSeeKalaMojodi_InBKH, stock);
        hideUnless(a.User_CanSeeMojodiInAllAnbar_InBKh, all);
        break;
    case F_kind::FK_Tillery:
        // No form fills the counter-sale user's rights yet, so they count as refused.
        hidden << stock << all << kh;
        break;
    default:
        break;
    }
    const bool invoiceKind = kind <= F_kind::FK_BKH || kind == F_kind::FK_Tillery;
    if (invoiceKind && visibleWarehouses < 2)
        hidden.insert(all);
    return hidden;
}

int propertyColumnsShown(PickerPage page, int businessKind)
{
    switch (businessKind) {
    case 2:
    case 6:
        return 5;
    case 7:
    case 12:
        return page == PickerPage::tb_Factor ? 5 : 0;
    case 3:
        return 2;
    case 4:
    case 5:
        return 1;
    default:
        return 0;
    }
}

int propertyFiltersShown(int businessKind)
{
    switch (businessKind) {
    case 2:
    case 6:
        return 5;
    case 3:
        return 2;
    case 4:
    case 5:
        return 1;
    default:
        return 0;
    }
}

ChooseVerdict chooseVerdict(const ChooseContext& c)
{
    if (c.listEmpty)
        return ChooseVerdict::EmptyList;
    if (c.businessKind == 8 && c.providerKind.compare(QLatin1String("E"), Qt::CaseInsensitive) == 0) {
        const bool purchase = c.kind == F_kind::FK_KH || c.kind == F_kind::FK_BKH;
        const bool receipt = c.kind == F_kind::FK_GhabzAnbar && c.receiptNote;
        if (purchase || receipt)
            return ChooseVerdict::ExternalSupplyRefused;
    }
    return ChooseVerdict::Choose;
}

std::optional<ItemListColumn> compareColumnOf(F_kind kind, int basis)
{
    switch (kind) {
    case F_kind::FK_FO:
    case F_kind::FK_KH:
    case F_kind::FK_BFO:
    case F_kind::FK_BKH:
    case F_kind::FK_GhabzAnbar:
    case F_kind::FK_Tillery:
        return basis == 1   ? ItemListColumn::PurchasePrice
               : basis == 2 ? ItemListColumn::SalePrice
                            : ItemListColumn::Stock;
    case F_kind::FK_TransKala:
        return ItemListColumn::SourceStock;
    case F_kind::Rep_KalaList:
    case F_kind::FK_ManuFact:
        return ItemListColumn::AllInventory;
    case F_kind::FK_OzFactor:
        return ItemListColumn::OutletStock;
    case F_kind::FK_Trans_MC:
    case F_kind::FK_Award:
        break;
    }
    return std::nullopt;
}

bool basisAllowed(F_kind kind, int basis)
{
    return basis == 0 || quint8(kind) <= quint8(F_kind::FK_BKH);
}

FirstFocus firstFocusOf(quint8 itemSearchKind)
{
    switch (itemSearchKind) {
    case 0:
        return FirstFocus::Group;
    case 2:
        return FirstFocus::Code;
    case 3:
        return FirstFocus::Filter;
    default:
        return FirstFocus::Name;
    }
}

} // namespace goods
