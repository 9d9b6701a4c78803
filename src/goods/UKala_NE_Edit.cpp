// The goods entry dialog filled for an edit, with the locks of an item in use.

#include "UKala_NE.h"

#include "base/Currency.h"
#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/InputBoxes.h"
#include "server/goods/GoodsUsage.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

// The statement must hold the parameter :KCode, which takes the code.
engine::ResultSet rowsOf(const QString& sql, const QString& code)
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(sql);
    q.setParam(u"KCode"_s, code);
    q.open();
    return q.rows();
}

double quantitySum(const QString& table, const QString& code)
{
    if (!yearHasTable(table))
        return 0;
    const engine::ResultSet sum =
        rowsOf(uR"sql(SELECT SUM(K_Qty1) FROM %1 WHERE K_Code = :KCode)sql"_s.arg(table), code);
    return sum.isEmpty() ? 0 : sum.rows[0][0].toDouble();
}

// The columns read through this hold the raw integer of Currency, not a decimal amount. NULL
// becomes 0.
Currency moneyOf(const QVariant& raw)
{
    return Currency::fromRaw(raw.toLongLong());
}

// The kind choice of a stored K_Type, in any letter case ("Go" and "GO"); -1 for another kind.
int kindChoice(const QString& type)
{
    // The position is the button id of R_Kind and must match the array in values(): " ma " is
    // trimmed and raised to MA and gives 2.
    static const QStringList kinds{u"GO"_s, u"PR"_s, u"MA"_s, u"SE"_s};
    return int(kinds.indexOf(type.trimmed().toUpper()));
}

} // namespace

// Stays empty unless the source is external, the agreement box is ticked, and both supplier and
// agreement are chosen; one missing piece means no contract at all.
KalaContract TFKala_NE::contract() const
{
    KalaContract c;
    if (!externalSource() || !RzCheckBox1->isChecked() || LookUp_BExh->currentIndex() < 0 ||
        extlBoothAgree->currentIndex() < 0)
        return c;
    c.exhCode = LookUp_BExh->currentData(Qt::UserRole + 1).toString();
    c.agreementId = extlBoothAgree->currentData().toInt();
    if (Cx_BoothKalaValueKind->currentIndex() >= 0)
        c.shareKind = Cx_BoothKalaValueKind->currentData().toString();
    c.share = Currency::fromDouble(Cx_BoothKalaPrice->value(), Rounding::HalfUp);
    return c;
}

// Returns false when the code has no item or its picture cannot be read. In the second case some
// boxes are already filled and no lock is set yet.
bool TFKala_NE::fillForEdit(const QString& code)
{
    const engine::ResultSet item = rowsOf(uR"sql(SELECT * FROM KalaId WHERE K_Code = :KCode)sql"_s, code);
    if (item.isEmpty())
        return false;
    auto v = [&item](const char* field) { return item.value(0, QString::fromLatin1(field)); };

    // Group and section come from the stored section; the code keeps the section it was made in.
    const QString section = v("K_GI").toString();
    // The first two characters of the section are its group: "0305" lies in "03". The group is
    // chosen before the section, and the stored code goes in after both, replacing anything the
    // choices may have put there.
    selectGroup(section.left(2));
    groupChosen();
    selectSection(section);
    cxKalaCode->setText(code);
    cxKalaName->setText(v("K_Name1").toString());
    CxKalaName2->setText(v("K_Name2").toString());
    cxBarCode->setText(v("Barcode").toString());
    OldBarCode = cxBarCode->text();
    selectUnit1(v("U_Code1").toInt());
    // A NULL second unit becomes 0, which checkInput takes as none.
    selectUnit2(v("U_Code2").isNull() ? 0 : v("U_Code2").toInt());
    cxCurrencyEdit1->setValue(v("K_NuInBox").toDouble());
    CxKalaCodeFani->setText(v("K_CodeFani").toString());
    CxKalaCodeUser->setText(v("K_CodeUser").toString());
    CxKalaPorsant->setValue(v("Karmozd_Per").toDouble());

    PointFlagGroup->setYes(v("Point_Flag").toBool());
    SerialGroup->setYes(v("Serial_flag").toBool());
    ExpGroup->setYes(v("Exp_Flag").toBool());
    CtrlMojodiGroup->setYes(v("CtrMojodi").toBool());
    ModelGroup->setYes(v("Model_Flag").toBool());
    KalaIsActiveGroup->button(v("Active").toBool() ? 1 : 0)->setChecked(true);

    selectMaker(v("M_Code").toString());
    const engine::ResultSet pic = rowsOf(uR"sql(
            SELECT WP.K_Pic, WP.K__PicImgType FROM Kala_WebProp WP
            WHERE K_Code = :KCode)sql"_s,
                                         code);
    try {
        Image1->setStored(pic.isEmpty() ? QByteArray() : pic.rows[0][0].toByteArray(),
                          pic.isEmpty() ? QString() : pic.rows[0][1].toString());
    } catch (const std::runtime_error& e) {
        ShowInfoMessage(QString::fromUtf8(e.what()));
        return false;
    }

    cxKalaCode->setEnabled(false);
    LookupGroup->setEnabled(false);
    LookupItem->setEnabled(false);
    S_GROUP->setVisible(false);
    S_ITEMS->setVisible(false);
    cxKalaDesc->setText(v("K_Desc").toString());
    Cx_Note->setPlainText(v("K_Note").toString());

    const bool external = v("K_ProviderKind").toString().trimmed().toUpper() == u"E";
    setExternalSource(external);
    if (external) {
        const int supplier = LookUp_BExh->findData(v("K_ProviderCode"), Qt::UserRole + 1);
        LookUp_BExh->setCurrentIndex(supplier);
        // An external item is set to the first kind whatever its K_Type says. For an own item an
        // unknown K_Type leaves the buttons as they were.
        R_Kind->button(0)->setChecked(true);
    } else if (const int kind = kindChoice(v("K_Type").toString()); kind >= 0) {
        R_Kind->button(kind)->setChecked(true);
    }

    K_PriceFo2->setValue(moneyOf(v("P_Fo2")));
    K_PriceFo3->setValue(moneyOf(v("P_Fo3")));
    K_PriceFo4->setValue(moneyOf(v("P_Fo4")));
    K_PriceFo5->setValue(moneyOf(v("P_Fo5")));
    for (int i = 0; i < 5; ++i) {
        // With i = 0 this reads K_PropID1. The pointer comes from a temporary byte array that
        // lives until the end of the statement, so it must not be kept for later use.
        const QVariant id = v(u"K_PropID%1"_s.arg(i + 1).toLatin1().constData());
        CoProp[size_t(i)]->setCurrentIndex(id.isNull() ? -1 : CoProp[size_t(i)]->findData(id.toInt()));
    }
    Rz_KalaClass->button(v("K_Class").toString() == u"P" ? 0 : 1)->setChecked(true);
    Cx_TaxCode->setText(v("K_TaxCode").toString());
    Cx_TaxName->setText(v("K_TaxName").toString());
    if (v("HasTax").toBool()) {
        Ch_KalaHasTax->setChecked(true);
        Ed_TaxRate->setValue(v("TaxRate").toDouble());
        Ed_DutyRate->setValue(v("DutyRate").toDouble());
    }
    CxThickness->setValue(v("K_Thickness").toDouble());
    CxHasDimension->setChecked(v("K_HasDimension").toInt() == 1);
    Cx_SalePeriod->setValue(v("K_SalePeriod").toInt());
    Ch_WebView->setChecked(v("K_WebView").toBool());
    Cx_KWeight->setValue(moneyOf(v("K_Weight")).toDouble());
    K_PriceKh->setValue(moneyOf(v("K_PrKH")));
    K_PriceFo->setValue(moneyOf(v("K_PrFo")));
    K_PriceTillery->setValue(moneyOf(v("K_PrRe")));

    // Locks. Movements: the warehouse notes when they exist, and every document that registered its
    // movements of goods.
    HasMovements = quantitySum(u"D_Havaleh"_s, code) != 0 || quantitySum(u"D_Resid"_s, code) != 0 ||
                   server::goods::inUse(ActiveYearConnection().engineConnection(),
                                        server::goods::Usage::KalaMovement, {{u"K_Code"_s, code}});
    // These choices are fixed once goods have moved. dxButton3Click takes the disabled maker box
    // as the sign of that.
    if (HasMovements) {
        SerialGroup->setEnabled(false);
        ExpGroup->setEnabled(false);
        ModelGroup->setEnabled(false);
        LookupSazandeh->setEnabled(false);
    }
    const engine::ResultSet stockRows =
        rowsOf(uR"sql(SELECT A_Code, Mojodi FROM Inventory WHERE K_Code = :KCode)sql"_s, code);
    // A stock row is enough here, even one with a quantity of 0, to fix the source of an own item.
    if (!external && !stockRows.isEmpty()) {
        for (QAbstractButton* b : Rz_PKind->buttons())
            b->setEnabled(false);
    }
    if (external && yearHasTable(u"BoKala"_s)) {
        const engine::ResultSet contractRow = rowsOf(uR"sql(
                SELECT ExhId, BoAg_Id, K_ShareKind, K_Share FROM BoKala WHERE K_Code = :KCode
                ORDER BY BoK_Id)sql"_s,
                                                     code);
        if (!contractRow.isEmpty()) {
            // The agreements of the contract's own supplier.
            LookUp_BExh->setCurrentIndex(LookUp_BExh->findData(contractRow.rows[0][0].toInt()));
            // Supplier, tick and agreement go in this order, because the agreements offered depend
            // on the supplier. The contract names the supplier by the id in the default data role,
            // the item record by the code in the role after it.
            RzCheckBox1->setChecked(true);
            agreementTicked(true);
            selectAgreement(contractRow.rows[0][1].toInt());
            const QString shareKind = contractRow.rows[0][2].toString();
            shareKindChosen(shareKind == u"P" ? 0 : 1);
            Cx_BoothKalaPrice->setValue(moneyOf(contractRow.rows[0][3]).toDouble());
            for (QAbstractButton* b : Rz_PKind->buttons())
                b->setEnabled(false);
            PConsignment->setEnabled(false);
        }
    }
    // Any quantity other than 0 counts, a negative one too. An inactive item keeps both buttons,
    // so it can be made active even with stock.
    bool hasStock = false;
    for (int r = 0; r < stockRows.rowCount(); ++r)
        hasStock = hasStock || stockRows.rows[r][1].toDouble() != 0;
    // An active item with stock cannot be made inactive.
    for (QAbstractButton* b : KalaIsActiveGroup->buttons())
        b->setEnabled(!hasStock || !v("Active").toBool());

    // The warehouses it is held in; the list cannot be changed here.
    QStringList held;
    for (int r = 0; r < stockRows.rowCount(); ++r)
        held << stockRows.rows[r][0].toString();
    for (int r = 0; r < Grid2->rowCount(); ++r) {
        QTableWidgetItem* tick = Grid2->item(r, 0);
        tick->setCheckState(held.contains(Grid2->item(r, 1)->text()) ? Qt::Checked : Qt::Unchecked);
        // Without this a click could still change the tick, as edit triggers do not govern check
        // boxes. Ticks set from code are not affected, and anbarList() still reads them.
        tick->setFlags(tick->flags() & ~Qt::ItemIsUserCheckable);
    }
    Grid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return true;
}

void applyKalaDialogWidth(TFKala_NE& dialog)
{
    if (FormWidthClass <= 0)
        return;
    // Up to 800 the width is taken as it is, above that 100 is taken off: 800 gives 800, 1024
    // gives 924. A value of 0 or less has already left the size alone.
    const int width = FormWidthClass <= 800 ? FormWidthClass : FormWidthClass - 100;
    dialog.setMinimumWidth(width);
    dialog.resize(width, dialog.height());
}

NewKalaValues kalaDialogValues(const TFKala_NE& dialog)
{
    NewKalaValues v = dialog.values();
    // Adds the class, which values() does not fill. fillForEdit reads the pair back: P is button
    // 0, anything else button 1. With no button checked, P goes out.
    v.kClass = dialog.Rz_KalaClass->checkedId() == 1 ? u"S"_s : u"P"_s;
    return v;
}

} // namespace goods
