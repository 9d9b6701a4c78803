// The road of hand-entered warehouse notes in the running program (the full-accounting edition; the outlet
// edition only views them), on a company made from the seed chart alone with one good: a receipt of 6 and an
// issue of 2 written by the stock service (no form enters them); the main form's receipts entry opens the
// note editor, a typed number shows the receipt, it prints to a preview and is corrected to 9 through its
// line dialog; the issues entry opens the issue, which is voided. The stock follows every step.

#include "ProgramRoad.h"
#include "tests/support/GoodsThroughProcedures.h"

#include "base/SolarDate.h"
#include "core/data/OptionReaders.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/report/UReportPrint.h"
#include "core/ui/ListRows.h"
#include "server/stock/StockMovement.h"
#include "shell/UMain.h"
#include "stock/StockCommon.h"
#include "stock/UEditGhabzAnbar.h"
#include "stock/USelectKalaToGhabz.h"
#include "tests/support/Pictures.h"

#include <QAction>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kNoteRoadGoods = u"10-023-00000001"_s;

class WarehouseNoteRoad : public roadtest::ProgramRoad
{
protected:
    WarehouseNoteRoad() : ProgramRoad(u"warehouse-note-road"_s) {}

    engine::Connection& year() { return FDM1->MSConnection1->engineConnection(); }

    // A hand-entered note of one line written by the stock service; its number.
    qint64 note(server::stock::NoteType type, int kind, double qty)
    {
        const qint64 tmp = year().call(u"New_TmpHFactor;1"_s).returnValue;
        EXPECT_EQ(year()
                      .call(u"N_TmpBill_Record;1"_s, {{u"Tmp_Id"_s, tmp},
                                                      {u"A_Code"_s, warehouse},
                                                      {u"K_Code"_s, kNoteRoadGoods},
                                                      {u"K_Qty"_s, qty},
                                                      {u"Id_NIR"_s, 0.0}})
                      .returnValue,
                  1);
        server::stock::NoteRequest r;
        r.type = type;
        r.ghKind = kind;
        r.tmpId = tmp;
        r.date = DateToSolarStr(FDM0->BeginYearDate.date());
        r.tarafAcc = party;
        engine::Transaction t(year());
        const server::stock::NoteResult n = server::stock::writeNote(year(), r);
        EXPECT_TRUE(n.ok());
        t.commit();
        return n.number;
    }
    double stock()
    {
        return year()
            .scalar(uR"sql(SELECT Mojodi FROM Inventory WHERE A_Code = :A AND K_Code = :K)sql"_s,
                    {{u"A"_s, warehouse}, {u"K"_s, kNoteRoadGoods}})
            .toDouble();
    }
    stock::TFEditGhabzAnbar* open(TMainForm& main, const char* action, qint64 number)
    {
        main.action(QString::fromLatin1(action))->trigger();
        auto* editor = qobject_cast<stock::TFEditGhabzAnbar*>(main.FindMdiForm(u"FEditGhabzAnbar"_s));
        EXPECT_NE(editor, nullptr) << action;
        if (!editor)
            return nullptr;
        editor->setNoteNumberText(QString::number(number));
        editor->cxTextEdit4PropertiesChange();
        editor->EdGhabzNuKeyDown(Qt::Key_Return);
        return editor;
    }

    QString party, warehouse;
};

TEST_F(WarehouseNoteRoad, NotesOpenPrintCorrectAndVoidFromTheMainForm)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه انبار"_s, u"Anbar"_s, u"Anbar_1405"_s, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close(); // the getting-started guide
    QCoreApplication::processEvents();
    party = year().scalar(uR"sql(SELECT MIN(Acc_Code) FROM Guys_Acc WHERE G_Code = '1000')sql"_s).toString();
    ASSERT_FALSE(party.isEmpty());
    const auto catalogue = testsupport::addGoodsCatalogue(year(), u"لبنيات"_s, u"شير"_s);
    ASSERT_FALSE(catalogue) << catalogue.text();
    warehouse = year().scalar(uR"sql(SELECT MIN(A_Code) FROM AnbarId)sql"_s).toString();
    const auto good = testsupport::addGood(year(), warehouse, u"شير پرچرب"_s);
    ASSERT_FALSE(good) << good.text();
    const qint64 receipt = note(server::stock::NoteType::Receipt, server::stock::GhReceiptByHand, 6);
    const qint64 issue = note(server::stock::NoteType::Issue, server::stock::GhIssueByHand, 2);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(stock(), 4);

    // The outlet edition only views notes: the road goes on as the full-accounting edition.
    const QString edition = EditionName;
    EditionName = u"orvantis"_s;
    struct RestoreEdition {
        QString name;
        ~RestoreEdition() { EditionName = name; }
    } restore{edition};

    // ---- The receipts entry, the typed number, the print.
    runner->handler = [&messages](QDialog& d) -> int {
        if (auto* line = qobject_cast<stock::TFSelectKalaToGhabz*>(&d)) {
            line->CxQty->setValue(9);
            line->ValidateLineDetails();
            return line->result();
        }
        messages << roadtest::dialogMessage(d);
        return messages.last().contains(u"مطمئن"_s) ? MrYes : MrOk;
    };
    stock::TFEditGhabzAnbar* editor = open(*main, "mniViewResid", receipt);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    ASSERT_EQ(editor->Grid->shownCount(), 1);
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"receipt.png"_s)));
    CoOptions.PrintOutputKind = POK_Screen;
    if (FDM1->Reports->lastPreview)
        delete FDM1->Reports->lastPreview.data();
    editor->BtnPrint->click();
    EXPECT_TRUE(FDM1->Reports->lastPreview) << messages.join(u" | "_s).toStdString();
    if (FDM1->Reports->lastPreview)
        delete FDM1->Reports->lastPreview.data();

    // ---- Corrected to 9 through the line dialog, saved under its number.
    messages.clear();
    editor->BtnEslah->click();
    ASSERT_TRUE(editor->correcting()) << messages.join(u" | "_s).toStdString();
    editor->editCurrentLine();
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"receipt-correcting.png"_s)));
    // A saved correction closes the editor.
    editor->BtnSave->click();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const QString& m) {
        return m.startsWith(u"قبض انبار مورد نظر اصلاح شد"_s);
    })) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(stock(), 7);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->FindMdiForm(u"FEditGhabzAnbar"_s), nullptr);

    // ---- The issues entry: the issue voided, its quantity back in stock.
    messages.clear();
    editor = open(*main, "mniViewHavaleh", issue);
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->Grid->shownCount(), 1) << messages.join(u" | "_s).toStdString();
    editor->BtnEbtal->click();
    EXPECT_EQ(stock(), 9) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(year()
                  .scalar(uR"sql(SELECT COUNT(*) FROM H_Ghabz WHERE NuGhabz = :N AND GH_Kind = :K)sql"_s,
                          {{u"N"_s, issue}, {u"K"_s, int(server::stock::GhIssueByHand)}})
                  .toInt(),
              0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
