// The road of the outlet's requests to its head office in the running program, on a company made from
// the seed chart with two goods in the outlet's warehouse: "ثبت درخواست خرید کالا" opens the request
// form, two goods are entered through the quantity dialog, Ctrl+P saves and prints; the request editor
// shows it by number, Insert opens the correction, a quantity changes and Ctrl+S saves; a return request
// saved the same way is cancelled from its editor with Delete.

#include "ProgramRoad.h"
#include "tests/support/GoodsThroughProcedures.h"

#include "core/data/OptionReaders.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM_Outlet.h"
#include "core/report/UReportPrint.h"
#include "core/ui/Dialogs.h"
#include "outlet/forms/UEditOzRequest.h"
#include "outlet/forms/UOzRequest.h"
#include "shell/UMain.h"
#include "stock/USelectKalaToGhabz.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

class OutletRequestRoad : public roadtest::ProgramRoad
{
protected:
    OutletRequestRoad() : ProgramRoad(u"outlet-request-road"_s) {}

    engine::Connection& year() { return FDM1->MSConnection1->engineConnection(); }
    static void key(QWidget* target, int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, k, m);
        QApplication::sendEvent(target, &e);
    }
    // Answers every message with OK (Yes to a question) and works the quantity dialog with `qty`.
    void answerWith(QStringList& messages, double qty)
    {
        runner->handler = [&messages, qty](QDialog& d) -> int {
            if (auto* line = qobject_cast<stock::TFSelectKalaToGhabz*>(&d)) {
                line->CxQty->setValue(qty);
                line->setResult(0);
                line->ValidateLineDetails();
                return line->result();
            }
            messages << roadtest::dialogMessage(d);
            return MrYes;
        };
    }
};

TEST_F(OutletRequestRoad, ARequestIsSavedPrintedCorrectedAndAReturnRequestCancelled)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"شعبه درخواست"_s, u"OzReq"_s, u"OzReq_1405"_s, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close(); // the getting-started guide
    QCoreApplication::processEvents();
    const auto catalogue = testsupport::addGoodsCatalogue(year(), u"لبنيات"_s, u"شير"_s);
    ASSERT_FALSE(catalogue) << catalogue.text();
    const QString warehouse = year().scalar(uR"sql(SELECT MIN(A_Code) FROM AnbarId)sql"_s).toString();
    for (const QString& name : {u"شير پرچرب"_s, u"شير کم چرب"_s}) {
        const auto good = testsupport::addGood(year(), warehouse, name);
        ASSERT_FALSE(good) << good.text();
    }
    const engine::ResultSet goods = year().query(u"SELECT K_Code FROM KalaId ORDER BY K_Code"_s);
    ASSERT_EQ(goods.rows.size(), 2u);
    if (year().scalar(u"SELECT COUNT(*) FROM Oz_Option"_s).toInt() == 0)
        year().exec(u"INSERT INTO Oz_Option (OzCode) VALUES ('1')"_s);
    year().exec(u"UPDATE Oz_Option SET Oz_AnbarID = :A"_s, {{u"A"_s, warehouse}});

    // ---- The action, two goods through the quantity dialog, Ctrl+P.
    answerWith(messages, 3);
    QAction* open = main->action(u"New_PishFactorKharid"_s);
    ASSERT_NE(open, nullptr);
    open->trigger();
    auto* request = qobject_cast<outlet::TFOzRequest*>(main->FindMdiForm(u"FOzRequest"_s));
    ASSERT_NE(request, nullptr) << messages.join(u" | "_s).toStdString();
    for (const engine::Row& g : goods.rows)
        ASSERT_TRUE(request->EnterItem(warehouse, g[0].toString())) << messages.join(u" | "_s).toStdString();
    ASSERT_EQ(request->LineRows().rows.size(), 2u);
    CoOptions.PrintOutputKind = POK_Screen;
    messages.clear();
    key(request, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(messages.contains(u"سفارش شما بدرستی ثبت شد"_s)) << messages.join(u" | "_s).toStdString();
    const qint64 number =
        year()
            .scalar(u"SELECT NuDraft FROM H_Draft WHERE D_Kind = '1' AND D_Type = '0' AND Exporter = 'APP'"_s)
            .toLongLong();
    ASSERT_GT(number, 0);
    EXPECT_TRUE(FDM1->Reports->lastPreview) << messages.join(u" | "_s).toStdString();
    delete FDM1->Reports->lastPreview.data();
    EXPECT_TRUE(request->LineRows().rows.empty());
    // Esc, as the user leaves the form.
    key(request, Qt::Key_Escape);
    ASSERT_TRUE(roadtest::eventsUntil([&] { return main->FindMdiForm(u"FOzRequest"_s) == nullptr; }));

    // ---- The editor: the number and Enter, Insert, a quantity changed, Ctrl+S.
    main->action(u"EditOzRequest"_s)->trigger();
    auto* editor = qobject_cast<outlet::TFEditOzRequest*>(main->FindMdiForm(u"FEditOzRequest"_s));
    ASSERT_NE(editor, nullptr) << messages.join(u" | "_s).toStdString();
    editor->EdGhabzNu->setText(QString::number(number));
    emit editor->EdGhabzNu->returnPressed();
    ASSERT_EQ(editor->LineRows().rows.size(), 2u) << messages.join(u" | "_s).toStdString();
    key(editor, Qt::Key_Insert);
    ASSERT_TRUE(editor->correcting()) << messages.join(u" | "_s).toStdString();
    editor->UpdateTempLine(editor->LineRows().rows[0][0].toDouble(), 7);
    messages.clear();
    key(editor, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(messages.contains(u"فاکتور مورد نظر اصلاح شد"_s)) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(year()
                  .scalar(uR"sql(SELECT MAX(D.K_Qty1) FROM D_Draft D JOIN H_Draft H ON H.Id = D.D_Id
        WHERE H.D_Kind = '1' AND H.D_Type = '0')sql"_s)
                  .toDouble(),
              7);
    roadtest::eventsUntil([&] { return main->FindMdiForm(u"FEditOzRequest"_s) == nullptr; });

    // ---- A return request saved, then cancelled from its editor.
    main->action(u"OZBKHRequest"_s)->trigger();
    auto* back = qobject_cast<outlet::TFOzRequest*>(main->FindMdiForm(u"FOzRequest"_s));
    ASSERT_NE(back, nullptr) << messages.join(u" | "_s).toStdString();
    ASSERT_EQ(back->kind().dType, 1) << (FDM_Outlet ? int(FDM_Outlet->Selected_OzDraft_Kind) : -1);
    // The tools button's whole stock: both goods in stock become its lines.
    year().exec(u"UPDATE Inventory SET Mojodi = 3 WHERE A_Code = :A"_s, {{u"A"_s, warehouse}});
    ASSERT_TRUE(back->BtnTools->isVisibleTo(back));
    ASSERT_EQ(back->BtnTools->menu()->actions().size(), 1);
    messages.clear();
    back->BtnTools->menu()->actions().first()->trigger();
    EXPECT_TRUE(messages.contains(u"تمامی کالا به درستی به فرم درخواست مرجوعی اضافه شدند"_s))
        << messages.join(u" | "_s).toStdString();
    ASSERT_EQ(back->LineRows().rows.size(), 2u);
    key(back, Qt::Key_S, Qt::ControlModifier);
    key(back, Qt::Key_Escape);
    ASSERT_TRUE(roadtest::eventsUntil([&] { return main->FindMdiForm(u"FOzRequest"_s) == nullptr; }));
    const qint64 backNumber =
        year().scalar(u"SELECT NuDraft FROM H_Draft WHERE D_Kind = '1' AND D_Type = '1'"_s).toLongLong();
    ASSERT_GT(backNumber, 0) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(year()
                  .scalar(uR"sql(SELECT SUM(D.K_Qty1) FROM D_Draft D JOIN H_Draft H ON H.Id = D.D_Id
        WHERE H.D_Kind = '1' AND H.D_Type = '1')sql"_s)
                  .toDouble(),
              6);
    main->action(u"EdOzBkhRequest"_s)->trigger();
    auto* backEditor = qobject_cast<outlet::TFEditOzRequest*>(main->FindMdiForm(u"FEditOzRequest"_s));
    ASSERT_NE(backEditor, nullptr) << messages.join(u" | "_s).toStdString();
    backEditor->EdGhabzNu->setText(QString::number(backNumber));
    emit backEditor->EdGhabzNu->returnPressed();
    messages.clear();
    key(backEditor, Qt::Key_Delete);
    EXPECT_TRUE(messages.contains(u"فاکتور مورد نظر به درستي حذف شد"_s))
        << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(year().scalar(u"SELECT COUNT(*) FROM H_Draft WHERE D_Kind = '1' AND D_Type = '1'"_s).toInt(),
              0);
    roadtest::eventsUntil([&] { return main->FindMdiForm(u"FEditOzRequest"_s) == nullptr; });
    for (QWidget* w : main->MdiForms())
        w->close();
    QCoreApplication::processEvents();
}

} // namespace
