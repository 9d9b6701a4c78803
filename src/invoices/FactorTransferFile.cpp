#include "FactorTransferFile.h"

#include "LineEntry.h"
#include "core/data/TmpInvoiceStore.h"
#include "UFactor.h"

#include "core/data/PersistedRecordset.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"
#include "core/ui/ModalRunner.h"
#include "server/core/Visibility.h"
#include "server/engine/EngineError.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace invoices
{

namespace
{

// A field of the row by name (any case: the editor writes K_Width, older files K_width); null when the
// file has no such field.
QVariant transferField(const persisted::Recordset& file, const QVector<QVariant>& row, const QString& name)
{
    const int i = file.fieldIndex(name);
    return i < 0 ? QVariant() : row.value(i);
}

// Currency fields are read as ten-thousandths; a file that typed them as numbers gives rials.
Currency transferMoney(const persisted::Recordset& file, const QVector<QVariant>& row, const QString& name)
{
    const int i = file.fieldIndex(name);
    if (i < 0 || row.value(i).isNull())
        return {};
    if (file.fields[i].type == persisted::FieldType::Currency)
        return Currency::fromRaw(row.value(i).toLongLong());
    return gridkit::moneyValueOf(row.value(i));
}

bool itemVisible(engine::Connection& db, const QString& kCode)
{
    // A NULL list is every item; a user without a row sees none.
    return !db.query(u"SELECT K.K_Code FROM KalaId K WHERE K.K_Code = :K AND "_s +
                         server::core::visibleListCondition(u"Vi_Kala"_s, u"K.K_Code"_s, true),
                     server::core::visibilityParams(CurrentUserCode, {{u"K"_s, kCode}}))
                .isEmpty();
}

} // namespace

QString TransferFileFilter(Type_Factors kind)
{
    switch (kind) {
    case F_Fo:
        return u"Transfer File (*.FFO)"_s;
    case F_KH:
        return u"Transfer File (*.FKH)"_s;
    case F_BFO:
        return u"Transfer File (*.FBFO)"_s;
    case F_BKH:
        break;
    }
    return u"Transfer File (*.FBKH)"_s;
}

QString TransferFileNotEmptyText()
{
    return u"فاکتور شما داراي مقاديري مي باشد. براي استفاده از اين گزينه فاکتور شما بايد خالي باشد"_s;
}

QString TransferFileUnreadableText()
{
    return u"فايل انتخاب شده فايل انتقال فاکتور نيست و خوانده نشد"_s;
}

QString TransferRowRefusedText(int row, bool warehouse, const QString& code)
{
    return (warehouse ? u"انبار "_s : u"کالاي "_s) + code + u" در رديف "_s + QString::number(row) +
           u" فايل وجود ندارد يا شما به آن دسترسي نداريد. اين رديف به فاکتور اضافه نشد"_s;
}

} // namespace invoices

bool TFFactor::N26Click()
{
    if (!EnsureFactorEmpty()) {
        ShowInfoMessage(invoices::TransferFileNotEmptyText());
        return false;
    }
    const QString folder =
        TransferFileFolder.isEmpty() ? QDir::currentPath() + u"/TransferFile"_s : TransferFileFolder;
    QFileDialog dialog(this, QString(), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(invoices::TransferFileFilter(kind()));
    if (ModalRunner::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    QFile file(dialog.selectedFiles().constFirst());
    std::optional<persisted::Recordset> rows;
    if (file.open(QIODevice::ReadOnly))
        rows = persisted::readRecordset(file.readAll());
    if (!rows) {
        ShowInfoMessage(invoices::TransferFileUnreadableText());
        return false;
    }
    return LoadFactorFromTransferFile(*rows) > 0;
}

int TFFactor::LoadFactorFromTransferFile(const persisted::Recordset& file)
{
    engine::Connection& db = ActiveYearConnection().engineConnection();
    const QString formName = QString::fromLatin1(kFormName);
    int added = 0;
    for (int r = 0; r < file.rows.size(); ++r) {
        const QVector<QVariant>& row = file.rows[r];
        // The file comes from outside: a warehouse is one of the form's (the user's), an item one the user
        // may see; any other row is refused on its own.
        const QString aCode = invoices::transferField(file, row, u"A_Code"_s).toString().trimmed();
        const QString kCode = invoices::transferField(file, row, u"K_Code"_s).toString().trimmed();
        if (aCode.isEmpty() || cxLookupAnbar->findData(aCode) < 1) {
            ShowInfoMessage(invoices::TransferRowRefusedText(r + 1, true, aCode));
            continue;
        }
        if (kCode.isEmpty() || !invoices::itemVisible(db, kCode)) {
            ShowInfoMessage(invoices::TransferRowRefusedText(r + 1, false, kCode));
            continue;
        }
        invoices::TmpBillLine l;
        l.tmpId = TmpFaktorID;
        l.aCode = aCode;
        l.kCode = kCode;
        l.kDesc = invoices::transferField(file, row, u"K_Desc"_s).toString();
        l.qty = invoices::transferField(file, row, u"K_Qty1"_s).toDouble();
        l.qty2 = invoices::transferField(file, row, u"K_Qty2"_s).toDouble();
        l.price = invoices::transferMoney(file, row, u"Price"_s);
        l.takhfif = invoices::transferMoney(file, row, u"Takhfif"_s);
        if (CalcTaxEnable) {
            l.tax = invoices::transferMoney(file, row, u"K_Tax"_s);
            l.duty = invoices::transferMoney(file, row, u"K_Duty"_s);
        }
        l.kind = u"F"_s;
        l.width = invoices::transferField(file, row, u"K_width"_s).toDouble();
        l.height = invoices::transferField(file, row, u"K_Height"_s).toDouble();
        l.num = invoices::transferField(file, row, u"K_Num"_s).toDouble();
        try {
            if (invoices::AddTmpBillRecord(l, false, formName).added)
                ++added;
        } catch (const engine::EngineError& e) {
            // One row's failure is told and the others still go in.
            ShowInfoMessage(ServerErrorText(DbOperationErrorText(), e));
        }
    }
    // The file's tax, duty and profit are not taken as they stand: they are recomputed as for every load.
    if (added > 0)
        afterLoadRecalculation();
    RefreshLines();
    AssighHeadTemp();
    if (lineRows()->rowCount() > 0)
        TvKala->setCurrentIndex(lineRows()->index(lineRows()->rowCount() - 1, 0));
    return added;
}
