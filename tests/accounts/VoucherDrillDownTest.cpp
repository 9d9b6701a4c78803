// From a voucher line of the editor to its document: the kind by the first filled link column, the view right
// and the account check in their order, one correction form of a class at a time, the counter-sale view,
// the automatic postings list and the cheque list, each reached by its class name.
#include "USanadTestFixture.h"

#include "accounts/AccountsForms.h"
#include "accounts/UView_DirectInsanad.h"
#include "accounts/VoucherDrillDown.h"
#include "core/data/DocumentKinds.h"
#include "core/data/GeneralUnit.h"
#include "core/ui/MdiHost.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace drilldown_test
{

using accounts::LineDocument;
using sanadtest::SanadFixture;
using sanadtest::units;

const QString kNoAccess = u"کاربر محترم ، شما به اين قسمت از برنامه دسترسي نداريد"_s;

// The main form's MDI children as the editor reaches them, over an area of the test's own.
class TestMdiHost : public MdiHost
{
public:
    QWidget* mainForm() override { return &area; }
    // A form is found by its object name, not its class. Hidden windows are passed over, so one
    // that was closed and still waits for its deletion does not count as open. isHidden() is asked
    // because the area itself is not on screen, which would make isVisible() false for an open
    // child as well.
    QWidget* find(const QString& instanceName) override
    {
        for (QMdiSubWindow* sub : area.subWindowList())
            if (sub->widget() && !sub->isHidden() && sub->widget()->objectName() == instanceName)
                return sub->widget();
        return nullptr;
    }
    void bringForward(QWidget* form) override
    {
        broughtForward << form->objectName();
        // Once added to the area, a form has its sub-window as parent, and that is what the area
        // activates. A form that was not added first would give a null pointer here.
        area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form->parentWidget()));
    }
    // Adding and showing are separate steps, so the opener can set a form up between them. Both
    // the form and its frame are set to be deleted on closing, so that neither outlives the other.
    void add(QWidget* form) override
    {
        form->setAttribute(Qt::WA_DeleteOnClose);
        area.addSubWindow(form)->setAttribute(Qt::WA_DeleteOnClose);
        added << form->objectName();
    }
    void show(QWidget* form) override
    {
        shown << form->objectName();
        qobject_cast<QMdiSubWindow*>(form->parentWidget())->show();
    }
    // Counts by the same rule as find(), leaving out windows that were closed and are not yet
    // deleted.
    int openCount()
    {
        int n = 0;
        for (QMdiSubWindow* sub : area.subWindowList())
            n += sub->isHidden() ? 0 : 1;
        return n;
    }

    QMdiArea area;
    // Object names in the order of the calls. A test clears the list it is about to compare when
    // earlier steps have filled it.
    QStringList broughtForward, added, shown;
};

// A document form of a subsystem not built here: records each setting of its opening contract as it comes,
// with the properties the opener had set by then and whether it was showing.
class FakeDocumentForm : public QWidget
{
    Q_OBJECT
public:
    // The log belongs to the fixture and is shared by all fakes of a test, so the order of calls
    // is kept across forms.
    FakeDocumentForm(QWidget* owner, QStringList& log) : QWidget(owner), m_log(log) {}
    // The class is local to this file, so the opener can reach these methods only by name through
    // the meta-object. Names and argument types must therefore stay as the opener uses them, and
    // Q_INVOKABLE is what makes them callable.
    Q_INVOKABLE void UnVisibleTakhfif() { m_log << u"UnVisibleTakhfif"_s; }
    Q_INVOKABLE void Edit1Change() { m_log << u"Edit1Change"_s; }
    // One entry holds the key and the state at that moment, parted by bars: kind, label, number,
    // title and visibility. The properties are dynamic ones, so one that was not set reads as
    // empty. A money payment gives "Edit1KeyDown Enter |  | 21 | ...", with no kind and no label.
    Q_INVOKABLE void Edit1KeyDown(int key)
    {
        m_log << u"Edit1KeyDown %1 | %2 | %3 | %4 | %5 | %6"_s.arg(
            key == Qt::Key_Return ? u"Enter"_s : QString::number(key), property("Ed_Bill_Kind").toString(),
            property("Label13").toString(), property("Edit1").toString(), windowTitle(),
            isVisible() ? u"shown"_s : u"hidden"_s);
    }
    Q_INVOKABLE void SetFactorAccess() { m_log << u"SetFactorAccess"_s; }
    // The argument must be a 64-bit integer, as in the real list, for a call by name to match.
    Q_INVOKABLE void FilterSabt(qint64 dsId)
    {
        m_log << u"FilterSabt %1 %2"_s.arg(dsId).arg(isVisible() ? u"shown"_s : u"hidden"_s);
    }
    Q_INVOKABLE void InitFromAnotherForm(const QString& nuCheqe, QChar vType, int kind)
    {
        m_log << u"InitFromAnotherForm %1 %2 %3"_s.arg(nuCheqe, QString(vType)).arg(kind);
    }

private:
    QStringList& m_log;
};

// A dialog and not a plain widget, because the counter-sale view is run modally. That way the
// scripted dialogs meet it and can close it.
class FakeCounterSaleView : public QDialog
{
    Q_OBJECT
public:
    FakeCounterSaleView(QWidget* owner, QStringList& log) : QDialog(owner), m_log(log) {}
    Q_INVOKABLE void OpenInvoice(int rNu) { m_log << u"OpenInvoice %1"_s.arg(rNu); }

private:
    QStringList& m_log;
};

// The view right alone, which is enough to open a document from a voucher line.
const AccessToAmaliat kView{TypeAmaliat::FA_View};

// Gives each test a voucher of two lines and a host with fake forms behind the real registry. A
// test links a line to a document with link(), opens the editor on it with editorOnLine() and
// double-clicks. `created` then tells which form was made and for whom, `log` how it was set up,
// and `host` how it was placed.
class VoucherDrillDownTest : public SanadFixture
{
protected:
    void SetUp() override
    {
        SanadFixture::SetUp();
        // The hook hands out the fixture's own host. The cast gives the lambda the base pointer as
        // its return type.
        MdiHostHook.publish([this] { return static_cast<MdiHost*>(&host); });
        for (AccessToAmaliat TAccess::*right :
             {&TAccess::F_FO_Access, &TAccess::F_KH_Access, &TAccess::F_BFO_Access, &TAccess::F_BKH_Access,
              &TAccess::F_FO_Services, &TAccess::F_KH_Services, &TAccess::F_ResidVajh_D,
              &TAccess::F_ResidVajh_P, &TAccess::F_ViewCheqe})
            CurrentAccess.*right = kView;
        // With all heading accounts set, the account checks pass, and a test that wants them to
        // fail clears them.
        setRoleAccounts(true);
        for (const char* name :
             {"TFEditBill", "TFEditBill_S", "TFEditResidVajh", "TFViewCheqe", "TFView_DirectInsanad"})
            registerFake(QLatin1String(name));
        // Registered apart from the others because it must be a dialog. The entry records its
        // owner, which is the editor and not the main form.
        RegisterFormClass(u"TFReviewTillery"_s, [this](QWidget* owner) -> QWidget* {
            created << u"TFReviewTillery owner %1"_s.arg(ownerName(owner));
            return new FakeCounterSaleView(owner, log);
        });
        // A money payment and a receipt in the year's own H_Vajh; two cheque changes in the year's own H_Csc.
        db().exec(uR"sql(
            INSERT INTO H_Vajh (Nu_Vajh, Type_Vajh, Acc_TarafHesab) VALUES (21, 1, '10020001'), (22, 0, '10020001'))sql"_s);
        // Keys and numbers differ on purpose, 31 against 301, so a lookup by the wrong column
        // finds nothing.
        db().exec(
            uR"sql(INSERT INTO H_Csc (Id_Csc, CscKind, Nu_Csc) VALUES (31, 5, 301), (32, 3, 302), (33, 6, 303))sql"_s);
        db().exec(uR"sql(
            INSERT INTO D_Csc (CscId, Ch_OldAutoId, Ch_NewAutoId, New_Status)
            VALUES (31, 0, 0, 8), (32, 0, 0, 6), (33, 0, 0, 9))sql"_s);
        mNum = voucher(
            {{sanadtest::kCash, 0, units(100), u"نقد"_s}, {sanadtest::kSales, 1, units(100), u"فروش"_s}});
        // lastLineId is the line written last, the credit one. The line before it has the id one
        // lower and is the one that gets linked.
        manualLine = lastLineId;
        linkedLine = lastLineId - 1;
        // Both globals start at a known value, so an entry with the other kind shows that the
        // opener changed it, and an unchanged value can be checked as well.
        FDM1->Ed_Bill_S_Kind = EBS_FO;
        FDM1->Selected_Edit_ResidVajh = E_R_DV;
    }
    void TearDown() override
    {
        // The hook refers to the fixture's host and the registered creators capture the fixture,
        // so all of them are taken back before it is destroyed.
        MdiHostHook.withdraw();
        for (const char* name : {"TFEditBill", "TFEditBill_S", "TFEditResidVajh", "TFViewCheqe",
                                 "TFView_DirectInsanad", "TFReviewTillery"})
            UnregisterForm(QLatin1String(name));
        SanadFixture::TearDown();
    }

    QString ownerName(QWidget* owner) const
    {
        return owner == &host.area ? u"main"_s : owner ? owner->objectName() : u"none"_s;
    }
    void registerFake(const QString& name)
    {
        RegisterFormClass(name, [this, name](QWidget* owner) -> QWidget* {
            QString entry = u"%1 owner %2"_s.arg(name, ownerName(owner));
            // The kind is read at the moment of creation. These two classes take it from the
            // global data module, so the opener has to set it before it asks the registry for the
            // form.
            if (name == u"TFEditBill_S")
                entry += FDM1->Ed_Bill_S_Kind == EBS_KH ? u" EBS_KH"_s : u" EBS_FO"_s;
            if (name == u"TFEditResidVajh")
                entry += FDM1->Selected_Edit_ResidVajh == E_R_PV ? u" E_R_PV"_s : u" E_R_DV"_s;
            created << entry;
            return new FakeDocumentForm(owner, log);
        });
    }
    // The heading accounts the documents need, all of them set or all cleared.
    void setRoleAccounts(bool set)
    {
        QStringList columns;
        for (const char* c :
             {"Acc_KH", "Acc_FO", "Acc_BKH", "Acc_BFO", "Acc_Mojodi_begin_year", "Acc_FO_Takhfif",
              "Acc_KH_Tkhafif", "Acc_KH_Hazine", "Acc_Sandogh", "Acc_Bank_Jary", "Acc_AsnadDaryafty",
              "Acc_AsnadPardakhty", "Acc_Bedeh", "Acc_Bestan", "Acc_FO_S_Kala", "Acc_KH_S_Kala"})
            columns << QLatin1String(c) + u" = :V"_s;
        // UPDATE would change nothing in an empty table, so a row is made first.
        if (scalar(uR"sql(SELECT COUNT(*) FROM AutoCode)sql"_s) == 0)
            db().exec(uR"sql(INSERT INTO AutoCode (Acc_Bedeh) VALUES (NULL))sql"_s);
        db().exec(uR"sql(UPDATE AutoCode SET )sql"_s + columns.join(u", "_s),
                  {{u"V"_s, set ? QVariant(sanadtest::kCash) : QVariant()}});
    }
    // Links the first line of the voucher to a document by the columns given.
    void link(const QVector<std::pair<QString, QVariant>>& columns, qint64 line = 0)
    {
        QStringList names, marks;
        engine::Params values;
        for (const auto& [column, value] : columns) {
            names << column;
            marks << u":"_s + column;
            values.insert(column, value);
        }
        const qint64 linkId = db().scalar(uR"sql(INSERT INTO LinkNumber ()sql"_s + names.join(u", "_s) +
                                              u") VALUES ("_s + marks.join(u", "_s) + u") RETURNING LinkId"_s,
                                          values)
                                  .toLongLong();
        // The line holds the link's key in Act_Code, and Auto_Create marks it as made from a
        // document and not by hand.
        db().exec(uR"sql(UPDATE Sanad SET Act_Code = :L, Auto_Create = 1 WHERE ID = :ID)sql"_s,
                  {{u"L"_s, linkId}, {u"ID"_s, line ? line : linkedLine}});
    }
    // The editor on the voucher, its current line the linked one.
    std::unique_ptr<TFSanad> editorOnLine(qint64 line = 0)
    {
        // The editor reads the lines as it opens, so link() has to come before this call.
        // Otherwise RefreshLines() is needed.
        auto editor = openOnNumber(mNum);
        EXPECT_TRUE(editor->setCurrentLineId(line ? line : linkedLine));
        return editor;
    }

    TestMdiHost host;
    // One entry for each form made through the registry, with its class, its owner and, for two
    // classes, the kind in force at that moment.
    QStringList created;
    // The calls the fakes received, in order and with their arguments.
    QStringList log;
    qint64 mNum = 0;
    qint64 linkedLine = 0;
    qint64 manualLine = 0;
};

TEST_P(VoucherDrillDownTest, EachLinkColumnOpensItsDocumentWithTheContractsSettings)
{
    const QString enter = u"Edit1KeyDown Enter | "_s;
    struct Case {
        const char* what;
        QVector<std::pair<QString, QVariant>> link;
        QStringList created;
        QStringList calls;
        QStringList shown; // forms shown through the host
        // The form is run as a dialog, so it needs a queued answer and does not appear among the
        // forms shown through the host.
        bool modal = false;
    };
    // For cheque changes the last argument is a position in the list, counted from 0: kind 5 gives
    // 0, kind 3 gives 2 and kind 6 gives 4. The number 31 is the key of change 301 and nobody's
    // number, so it opens nothing. Where two columns are filled, the value in the expected call
    // tells which one won: 41 for NuBFO over NuKH, and 42 for NuFO over NuMoney.
    const Case cases[] = {
        {"a sales-return invoice",
         {{u"NuBFO"_s, 7}},
         {u"TFEditBill owner main"_s},
         {u"UnVisibleTakhfif"_s, u"Edit1Change"_s,
          enter + u"TEB_BFO | مشخصات خريدار: | 7 | اصلاح فاکتور برگشت از فروش | hidden"_s,
          u"SetFactorAccess"_s},
         {u"FEditBill"_s}},
        {"a purchase-return invoice",
         {{u"NuBKH"_s, 8}},
         {u"TFEditBill owner main"_s},
         {u"UnVisibleTakhfif"_s, u"Edit1Change"_s,
          enter + u"TEB_BKH | مشخصات فروشنده: | 8 | اصلاح فاکتور برگشت از خريد | hidden"_s,
          u"SetFactorAccess"_s},
         {u"FEditBill"_s}},
        {"a sales invoice",
         {{u"NuFO"_s, 9}},
         {u"TFEditBill owner main"_s},
         {u"Edit1Change"_s, enter + u"TEB_FO | مشخصات خريدار: | 9 | اصلاح فاکتور فروش | hidden"_s,
          u"SetFactorAccess"_s},
         {u"FEditBill"_s}},
        {"a purchase invoice",
         {{u"NuKH"_s, 10}},
         {u"TFEditBill owner main"_s},
         {u"Edit1Change"_s, enter + u"TEB_KH | مشخصات فروشنده: | 10 | اصلاح فاکتور خريد | hidden"_s,
          u"SetFactorAccess"_s},
         {u"FEditBill"_s}},
        {"a service purchase invoice",
         {{u"NuKH_S"_s, 11}},
         {u"TFEditBill_S owner main EBS_KH"_s},
         {u"Edit1Change"_s, enter + u" | مشخصات فروشنده: | 11 | اصلاح فاکتور خريد خدمات | hidden"_s},
         {u"FEditBill_S"_s}},
        {"a service sales invoice",
         {{u"NuFO_S"_s, 12}},
         {u"TFEditBill_S owner main EBS_FO"_s},
         {u"Edit1Change"_s, enter + u" | مشخصات خريدار: | 12 | اصلاح فاکتور فروش خدمات | hidden"_s},
         {u"FEditBill_S"_s}},
        {"a counter-sale invoice",
         {{u"NuTillery"_s, 13}},
         {u"TFReviewTillery owner FSanad"_s},
         {u"OpenInvoice 13"_s},
         {},
         true},
        {"an automatic posting",
         {{u"DS_ID"_s, 14}},
         {u"TFView_DirectInsanad owner main"_s},
         {u"FilterSabt 14 hidden"_s},
         {u"FView_DirectInsanad"_s}},
        {"a money payment",
         {{u"NuMoney"_s, 21}},
         {u"TFEditResidVajh owner main E_R_PV"_s},
         {u"Edit1Change"_s, enter + u" |  | 21 | اصلاح رسيد پرداخت وجه | hidden"_s},
         {u"FEditResidVajh"_s}},
        {"a money receipt",
         {{u"NuMoney"_s, 22}},
         {u"TFEditResidVajh owner main E_R_DV"_s},
         {u"Edit1Change"_s, enter + u" |  | 22 | اصلاح رسيد دريافت وجه | hidden"_s},
         {u"FEditResidVajh"_s}},
        // The link is the document's number, not its key.
        {"a change of issued cheques (kind 5)",
         {{u"NuCsc"_s, 301}},
         {u"TFViewCheqe owner FSanad"_s},
         {u"InitFromAnotherForm 301 P 0"_s},
         {u"FViewCheqe"_s}},
        {"a change of received cheques",
         {{u"NuCsc"_s, 302}},
         {u"TFViewCheqe owner FSanad"_s},
         {u"InitFromAnotherForm 302 D 2"_s},
         {u"FViewCheqe"_s}},
        {"a change of kind 6 is the list's fifth item",
         {{u"NuCsc"_s, 303}},
         {u"TFViewCheqe owner FSanad"_s},
         {u"InitFromAnotherForm 303 D 4"_s},
         {u"FViewCheqe"_s}},
        {"a key is not a number", {{u"NuCsc"_s, 31}}, {}, {}, {}},
        {"a change without its header opens nothing", {{u"NuCsc"_s, 39}}, {}, {}, {}},
        {"two columns: the sales return comes before the purchase",
         {{u"NuKH"_s, 40}, {u"NuBFO"_s, 41}},
         {u"TFEditBill owner main"_s},
         {u"UnVisibleTakhfif"_s, u"Edit1Change"_s,
          enter + u"TEB_BFO | مشخصات خريدار: | 41 | اصلاح فاکتور برگشت از فروش | hidden"_s,
          u"SetFactorAccess"_s},
         {u"FEditBill"_s}},
        {"two columns: an invoice comes before its money voucher",
         {{u"NuMoney"_s, 21}, {u"NuFO"_s, 42}},
         {u"TFEditBill owner main"_s},
         {u"Edit1Change"_s, enter + u"TEB_FO | مشخصات خريدار: | 42 | اصلاح فاکتور فروش | hidden"_s,
          u"SetFactorAccess"_s},
         {u"FEditBill"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes the link of the case before off every line. The old LinkNumber rows stay, but no
        // line points at them.
        db().exec(uR"sql(UPDATE Sanad SET Act_Code = NULL, Auto_Create = 0)sql"_s);
        link(c.link);
        created.clear();
        log.clear();
        host.shown.clear();
        auto editor = editorOnLine();
        testsupport::ScriptedDialogs dialogs;
        if (c.modal)
            dialogs.answer(QDialog::Rejected);
        editor->DBGrid1DblClick();
        EXPECT_EQ(created, c.created);
        EXPECT_EQ(log, c.calls);
        EXPECT_EQ(host.shown, c.shown);
        // The counter-sale dialog adds no message text, so this holds for the modal case too. That
        // dialog is checked below through shown().
        EXPECT_TRUE(texts(dialogs).isEmpty());
        if (c.modal) {
            ASSERT_EQ(dialogs.shown().size(), 1u);
            EXPECT_EQ(dialogs.shown()[0].className, u"drilldown_test::FakeCounterSaleView"_s);
        }
        // An invoice form left open would make the next invoice bring it forward with a message
        // instead of opening its own. subWindowList() returns a copy, so deleting while walking it
        // is allowed.
        for (QMdiSubWindow* sub : host.area.subWindowList())
            delete sub;
    }
}

TEST_P(VoucherDrillDownTest, TheKindsOwnViewRightIsTestedAndItsAbsenceOpensNothing)
{
    struct Case {
        const char* what;
        QString column;
        int value;
        AccessToAmaliat TAccess::*right;
    };
    // The invoice numbers are free, but 21 and 22 must exist in H_Vajh, since their type decides
    // which of the two money rights is tested.
    const Case cases[] = {
        {"a sales return needs the sales-return right", u"NuBFO"_s, 7, &TAccess::F_BFO_Access},
        {"a purchase return needs the purchase-return right", u"NuBKH"_s, 8, &TAccess::F_BKH_Access},
        {"a sale", u"NuFO"_s, 9, &TAccess::F_FO_Access},
        {"a purchase", u"NuKH"_s, 10, &TAccess::F_KH_Access},
        {"a service purchase", u"NuKH_S"_s, 11, &TAccess::F_KH_Services},
        {"a service sale", u"NuFO_S"_s, 12, &TAccess::F_FO_Services},
        {"a payment", u"NuMoney"_s, 21, &TAccess::F_ResidVajh_P},
        {"a receipt", u"NuMoney"_s, 22, &TAccess::F_ResidVajh_D},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec(uR"sql(UPDATE Sanad SET Act_Code = NULL, Auto_Create = 0)sql"_s);
        link({{c.column, c.value}});
        created.clear();
        const AccessToAmaliat kept = CurrentAccess.*c.right;
        // Everything but the view right is granted, so the refusal shows that new, edit and delete
        // do not stand in for it.
        CurrentAccess.*c.right =
            AccessToAmaliat{TypeAmaliat::FA_New, TypeAmaliat::FA_Edit, TypeAmaliat::FA_Del};
        auto editor = editorOnLine();
        {
            testsupport::ScriptedDialogs dialogs;
            dialogs.answer(MrOk);
            editor->DBGrid1DblClick();
            EXPECT_EQ(texts(dialogs), QStringList{kNoAccess});
            EXPECT_TRUE(created.isEmpty());
        }
        // The same editor and line are tried again with the right put back, so nothing else
        // differs between the refusal and the opening.
        CurrentAccess.*c.right = kept;
        testsupport::ScriptedDialogs dialogs;
        editor->DBGrid1DblClick();
        EXPECT_EQ(created.size(), 1) << "the right alone made the difference";
        for (QMdiSubWindow* sub : host.area.subWindowList())
            delete sub;
    }
}

TEST_P(VoucherDrillDownTest, AFailingAccountCheckStopsBeforeTheFormAndTheMoneyCheckComesBeforeTheRight)
{
    // One editor serves all the cases. It is opened while the accounts are still set, and its
    // lines are read again for each link.
    auto editor = editorOnLine();
    struct Case {
        const char* what;
        QString column;
        int value;
        bool right;
        QString message; // the only message
    };
    const QString factorAccounts = u"براي استفاده از فاکتورها ابتدا بايد صرفصلهاي مربوط به فاکتورها"_s;
    const QString moneyAccounts = u"براي دريافت يا پرداخت وجه ابتدا بايد صرفصلهاي مربوط به وجوه"_s;
    const QString serviceAccounts = u"براي استفاده از فاکتور خدمات بايد حساب  مربوط به فاکتور خدمات"_s;
    // The order of the checks differs by document. Invoices test the right first and then the
    // accounts, while money vouchers test the accounts first. With both failing, the one message
    // shown tells which check came first.
    const Case cases[] = {
        {"an invoice with its right: the invoice accounts", u"NuFO"_s, 9, true, factorAccounts},
        {"an invoice without its right: the right first", u"NuFO"_s, 9, false, kNoAccess},
        {"a service invoice with its right: the service accounts", u"NuFO_S"_s, 12, true, serviceAccounts},
        {"a money voucher with its right: the money accounts", u"NuMoney"_s, 22, true, moneyAccounts},
        {"a money voucher without its right: still the money accounts first", u"NuMoney"_s, 22, false,
         moneyAccounts},
    };
    setRoleAccounts(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec(uR"sql(UPDATE Sanad SET Act_Code = NULL, Auto_Create = 0)sql"_s);
        link({{c.column, c.value}});
        created.clear();
        // The right is set or cleared for all three documents, and the case's column decides which
        // of them counts. The clearing of the accounts above stays in force for the whole loop.
        CurrentAccess.F_FO_Access = c.right ? kView : AccessToAmaliat{};
        CurrentAccess.F_FO_Services = c.right ? kView : AccessToAmaliat{};
        CurrentAccess.F_ResidVajh_D = c.right ? kView : AccessToAmaliat{};
        // The link was changed in the table behind the open editor. Reading the lines again brings
        // it in and keeps the linked line current.
        editor->RefreshLines(linkedLine);
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        editor->DBGrid1DblClick();
        ASSERT_EQ(texts(dialogs).size(), 1);
        // Just the beginning of the text is compared; the message may go on after it.
        EXPECT_TRUE(texts(dialogs)[0].startsWith(c.message)) << texts(dialogs)[0].toStdString();
        EXPECT_TRUE(created.isEmpty());
    }
}

TEST_P(VoucherDrillDownTest, AnOpenFormOfTheClassComesForwardWithItsMessageAndNoSecondForm)
{
    struct Case {
        const char* what;
        QString column;
        int value;
        QString openClass; // the class already open
        QString message;
    };
    const Case cases[] = {
        {"an invoice over an open correction of another kind", u"NuFO"_s, 9, u"TFEditBill"_s,
         accounts::TwoInvoicesText()},
        {"a service invoice over an open service correction", u"NuKH_S"_s, 11, u"TFEditBill_S"_s,
         accounts::TwoInvoicesText()},
        {"a payment over an open money correction", u"NuMoney"_s, 21, u"TFEditResidVajh"_s,
         accounts::TwoMoneyVouchersText()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec(uR"sql(UPDATE Sanad SET Act_Code = NULL, Auto_Create = 0)sql"_s);
        link({{c.column, c.value}});
        QWidget* open = CreateRegisteredForm(c.openClass, &host.area);
        // An instance is named after its class without the leading T, so TFEditBill becomes
        // FEditBill. The host finds an open form by that name.
        open->setObjectName(c.openClass.mid(1));
        host.add(open);
        host.show(open);
        // A second form is put on top, so that the active window changes when the first one is
        // brought forward.
        auto* other = new QWidget;
        other->setObjectName(u"FOther"_s);
        host.add(other);
        host.show(other);
        host.area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(other->parentWidget()));
        // Creating the open form has filled these lists too, so they are emptied before the action
        // under test.
        created.clear();
        log.clear();
        host.broughtForward.clear();
        auto editor = editorOnLine();
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        editor->DBGrid1DblClick();
        EXPECT_EQ(texts(dialogs), QStringList{c.message});
        EXPECT_TRUE(created.isEmpty());
        EXPECT_TRUE(log.isEmpty()) << "the open form is not loaded with the other document";
        EXPECT_EQ(host.broughtForward, QStringList{c.openClass.mid(1)});
        EXPECT_EQ(host.area.activeSubWindow()->widget(), open);
        // The service purchase would need EBS_KH and the payment E_R_PV. The opener must therefore
        // look for an open form before it changes the kind, or that form would go on with the
        // wrong one.
        EXPECT_EQ(FDM1->Ed_Bill_S_Kind, EBS_FO) << "the kind of the open form stays";
        EXPECT_EQ(FDM1->Selected_Edit_ResidVajh, E_R_DV);
        for (QMdiSubWindow* sub : host.area.subWindowList())
            delete sub;
    }
}

TEST_P(VoucherDrillDownTest, AChequeLineClosesAnOpenListFirstAndWithoutItsRightDoesNothing)
{
    link({{u"NuCsc"_s, 302}});
    auto editor = editorOnLine();
    // The list may be deleted when it is closed, and a QPointer then turns null instead of
    // dangling.
    QPointer<QWidget> first;
    {
        testsupport::ScriptedDialogs dialogs;
        editor->DBGrid1DblClick();
        first = host.find(u"FViewCheqe"_s);
        ASSERT_FALSE(first.isNull());
    }
    log.clear();
    {
        testsupport::ScriptedDialogs dialogs;
        editor->DBGrid1DblClick();
    }
    // A closed list that is still waiting for deletion is hidden, so find() passes over it and
    // returns the new one.
    QWidget* second = host.find(u"FViewCheqe"_s);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.data()) << "a fresh list";
    EXPECT_EQ(host.openCount(), 1) << "the open list was closed first";
    EXPECT_EQ(log, QStringList{u"InitFromAnotherForm 302 D 2"_s});

    // Without the view right the click ends silently, unlike for the other documents. The right is
    // tested before the open list is closed, so that list must survive the click.
    CurrentAccess.F_ViewCheqe = AccessToAmaliat{TypeAmaliat::FA_New, TypeAmaliat::FA_Del};
    created.clear();
    testsupport::ScriptedDialogs dialogs;
    editor->DBGrid1DblClick();
    EXPECT_TRUE(dialogs.shown().empty()) << "no message";
    EXPECT_TRUE(created.isEmpty());
    EXPECT_EQ(host.find(u"FViewCheqe"_s), second) << "the open list stays without the right";

    // The editor owns the list it opened: it goes with the editor.
    QPointer<QWidget> owned(second);
    editor.reset();
    // Deferred deletions wait for an event loop, and none is running here, so they are carried out
    // by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(owned.isNull());
}

TEST_P(VoucherDrillDownTest, AManualLineAndAVoucherWithoutLinesDoNothing)
{
    link({{u"NuFO"_s, 9}});
    {
        // The voucher does have a linked line, but the current one is the manual line. The link
        // must be taken from the current line, both for the double click and for the keypad '+'.
        auto editor = editorOnLine(manualLine);
        testsupport::ScriptedDialogs dialogs;
        editor->DBGrid1DblClick();
        SanadFixture::press(editor->DBGrid1, Qt::Key_Plus, Qt::KeypadModifier, u"+"_s);
        EXPECT_TRUE(dialogs.shown().empty());
    }
    // A voucher with a header and no lines leaves the grid without a current line to read a link
    // from.
    const qint64 empty = voucher();
    auto editor = openOnNumber(empty);
    ASSERT_EQ(editor->lineCount(), 0);
    testsupport::ScriptedDialogs dialogs;
    editor->DBGrid1DblClick();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(created.isEmpty());
    EXPECT_EQ(host.openCount(), 0);
}

TEST_P(VoucherDrillDownTest, AFormOrATableThisBuildLacksSaysNotAvailable)
{
    struct Case {
        const char* what;
        QString column;
        int value;
        std::function<void()> lacking;
    };
    // What a case takes away is not given back for the next one. This works because each case goes
    // to its document through a different column, and because the withdrawn host, which would
    // affect the others, comes last.
    const Case cases[] = {
        {"no invoice correction form", u"NuFO"_s, 9, [] { UnregisterForm(u"TFEditBill"_s); }},
        {"no counter-sale view", u"NuTillery"_s, 13, [] { UnregisterForm(u"TFReviewTillery"_s); }},
        {"no automatic postings list", u"DS_ID"_s, 14, [] { UnregisterForm(u"TFView_DirectInsanad"_s); }},
        {"no money voucher table", u"NuMoney"_s, 21,
         [this] {
             db().exec(uR"sql(DROP TABLE D_Vajh)sql"_s); // its lines name the header table
             db().exec(uR"sql(DROP TABLE H_Vajh)sql"_s);
         }},
        {"no cheque change table", u"NuCsc"_s, 31, [this] { db().exec(uR"sql(DROP TABLE D_Csc)sql"_s); }},
        {"no main form to place it", u"NuKH_S"_s, 11, [] { MdiHostHook.withdraw(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec(uR"sql(UPDATE Sanad SET Act_Code = NULL, Auto_Create = 0)sql"_s);
        link({{c.column, c.value}});
        c.lacking();
        created.clear();
        // The editor is opened after the form or table has been taken away, so it also has to open
        // without them.
        auto editor = editorOnLine();
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        editor->DBGrid1DblClick();
        EXPECT_EQ(texts(dialogs), QStringList{FunctionNotAvailableText()});
        EXPECT_TRUE(created.isEmpty());
        // Nothing may be left half placed: a form that cannot be shown is not added to the area
        // either.
        EXPECT_EQ(host.openCount(), 0);
    }
}

// The real list of automatic postings, reached by a double click and by the keypad '+'.
TEST_P(VoucherDrillDownTest, APostingLineOpensTheListOnThatPostingAndAnOpenListOnlyComesForward)
{
    // The fake gives way to the real class, which registerAccountsForms() then registers under the
    // same name.
    UnregisterForm(u"TFView_DirectInsanad"_s);
    accounts::registerAccountsForms();
    // The real list tests the right of the posting's own kind when it is asked to show it, here
    // that of expenses.
    CurrentAccess.FR_Direct_Hazineh = kView;
    const auto posted = db().call(u"Sabte_DirectInSanad;1"_s,
                                  {{u"Sg_Nu_Sanad"_s, 0},
                                   {u"D_Nu_Sg"_s, 0},
                                   {u"D_Kind"_s, u"TH"_s},
                                   {u"AccCode_Bedehkar"_s, u"60010001"_s},
                                   {u"AccCode_Bestankar"_s, sanadtest::kCash},
                                   {u"Price_Sanad"_s, QVariant::fromValue(Currency::fromRaw(units(50)))},
                                   {u"D_NuBarge"_s, u"1"_s},
                                   {u"D_Date"_s, QDateTime(QDate(2025, 3, 21), QTime(0, 0))},
                                   {u"Note_Sanad"_s, u"هزينه"_s},
                                   {u"Bank_Cost"_s, QVariant()}});
    ASSERT_GT(posted.returnValue, 0);
    const qint64 dsId = posted.output(u"DS_ID"_s).toLongLong();
    // The procedure returns the number of the voucher it wrote to, and the editor is opened on
    // that number.
    const qint64 postingVoucher = posted.output(u"Sg_Nu_Sanad"_s).toLongLong();
    // Another posting of the same kind, so that the row made current is a choice.
    db().call(u"Sabte_DirectInSanad;1"_s,
              {{u"Sg_Nu_Sanad"_s, 0},
               {u"D_Nu_Sg"_s, 0},
               {u"D_Kind"_s, u"TH"_s},
               {u"AccCode_Bedehkar"_s, u"60010001"_s},
               {u"AccCode_Bestankar"_s, sanadtest::kCash},
               {u"Price_Sanad"_s, QVariant::fromValue(Currency::fromRaw(units(70)))},
               {u"D_NuBarge"_s, u"2"_s},
               {u"D_Date"_s, QDateTime(QDate(2025, 3, 21), QTime(0, 0))},
               {u"Note_Sanad"_s, u"هزينه ديگر"_s},
               {u"Bank_Cost"_s, QVariant()}});
    auto editor = openOnNumber(postingVoucher);
    ASSERT_GT(editor->lineCount(), 0);
    // Any valid cell of the row would do, since it is the row that decides the current line. The
    // next check makes sure that it carries the posting.
    editor->DBGrid1->setCurrentIndex(editor->DBGrid1->model()->index(0, 1));
    ASSERT_EQ(editor->currentLine(u"DS_ID"_s).toLongLong(), dsId);
    {
        testsupport::ScriptedDialogs dialogs;
        // The signal is emitted and not the handler called, so the connection between the grid and
        // the handler is covered as well.
        emit editor->DBGrid1->doubleClicked(editor->DBGrid1->currentIndex());
        EXPECT_TRUE(dialogs.shown().empty());
    }
    auto* list = qobject_cast<TFView_DirectInsanad*>(host.find(u"FView_DirectInsanad"_s));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->FormKind, TFView_DirectInsanad::Fs_Hazineh);
    EXPECT_EQ(list->rowCount(), 2);
    // The list holds two expenses, so the right row is current because it was looked up and not
    // because it is the only one.
    EXPECT_EQ(list->currentDsId(), dsId);

    // The other row is selected so that a second filtering by the line's posting would show as a
    // moved selection.
    list->cxGrid1DBTableView1->setCurrentIndex(list->cxGrid1DBTableView1->model()->index(1, 0));
    const qint64 chosen = list->currentDsId();
    host.added.clear();
    testsupport::ScriptedDialogs dialogs;
    SanadFixture::press(editor->DBGrid1, Qt::Key_Plus, Qt::KeypadModifier, u"+"_s);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(host.added.isEmpty()) << "no second list";
    // This list was not cleared after the double click, so the single entry also shows that the
    // first opening brought nothing forward.
    EXPECT_EQ(host.broughtForward, QStringList{u"FView_DirectInsanad"_s});
    EXPECT_EQ(list->currentDsId(), chosen) << "the open list is only brought forward";
}

OUTLET_ON_FORM_ENGINES(VoucherDrillDownTest);

} // namespace drilldown_test

#include "VoucherDrillDownTest.moc"
