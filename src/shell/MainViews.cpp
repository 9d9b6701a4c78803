#include "MainViews.h"

#include "MainActions.h"
#include "UMain.h"
#include "UVoucherActions.h"

#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ModalRunner.h"

#include <QAction>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace shell
{

std::function<QDateTime()> ViewsServerClock = [] {
    if (FDM2) {
        FDM2->ReadServerDateTime();
        const QTime time = QTime::fromString(FDM2->ServerTime, u"hh:mm:ss"_s);
        if (FDM2->ServerDate.isValid())
            return QDateTime(FDM2->ServerDate.date(), time.isValid() ? time : FDM2->ServerDate.time());
    }
    return QDateTime::currentDateTime();
};

namespace
{

const QString kMainViewsForm = u"TMainForm"_s;

QString solar(const QDate& d)
{
    return DateToSolarStr(d);
}

QDate today()
{
    return ViewsServerClock().date();
}

QString yearStart()
{
    if (FDM0 && FDM0->BeginYearDate.isValid())
        return solar(FDM0->BeginYearDate.date());
    return solar(QDate(today().year(), 1, 1));
}

bool refused(bool allowed, const QString& text)
{
    if (!allowed)
        ShowInfoMessage(text);
    return !allowed;
}

// One instance under the one-open-form rule, prepared with the steps when it is new.
QWidget* openOne(TMainForm& main, const char* className, std::vector<PrepareStep> steps,
                 const QString& alreadyOpenMessage = {})
{
    FormOpenRequest request;
    request.className = QString::fromLatin1(className);
    request.alreadyOpenMessage = alreadyOpenMessage;
    request.prepare = [steps = std::move(steps)](QWidget* form) { ApplyPrepareSteps(form, steps); };
    return main.OpenForm(request);
}

// A new MDI copy whatever is open: these lists are opened on fresh dates every time.
QWidget* openNew(TMainForm& main, const char* className, const std::vector<PrepareStep>& steps,
                 bool keepOwnSize = false)
{
    QWidget* form = CreateFormOrSayUnavailable(QString::fromLatin1(className), &main);
    if (!form)
        return nullptr;
    QMdiSubWindow* sub = main.AddMdiForm(form);
    if (keepOwnSize)
        main.PlaceAtOwnSize(form);
    else
        main.ManageTheDisplayOfForms(form);
    ApplyPrepareSteps(form, steps);
    sub->show();
    return form;
}

// A registered form shown modally, centred on the client area, and freed. A form that is not a
// dialog is shown inside one. The modal result; -1 when nothing was shown.
int runModal(TMainForm& main, const char* className, const std::function<void(QWidget*)>& prepare,
             const std::function<void(QWidget*, int)>& after = {})
{
    std::unique_ptr<QWidget> form(CreateFormOrSayUnavailable(QString::fromLatin1(className), &main));
    if (!form)
        return -1;
    auto* dialog = qobject_cast<QDialog*>(form.get());
    std::unique_ptr<QDialog> host;
    if (!dialog) {
        host = std::make_unique<QDialog>(&main);
        host->setObjectName(form->objectName());
        auto* layout = new QVBoxLayout(host.get());
        layout->setContentsMargins(0, 0, 0, 0);
        form->setParent(host.get());
        layout->addWidget(form.get());
        dialog = host.get();
    }
    if (prepare)
        prepare(form.get());
    main.CentreDialog(dialog);
    const int result = ModalRunner::exec(*dialog);
    if (after)
        after(form.get(), result);
    form.reset();
    return result;
}

void switchMinMax(TMainForm& main, bool max)
{
    const std::vector<PrepareStep> steps = {
        {"caption",
         max ? u"گزارش كالاهايي با موجودي بيشتر از حداكثر"_s : u"گزارش كالاهايي با موجودي كمتر از حداقل"_s},
        {"TypRep", max ? u"TMax"_s : u"TMin"_s},
        {"HelpContext", max ? 181316 : 181317},
        {"Init()", {}},
    };
    // The one view of both kinds is switched, not refused, when it is open.
    if (QWidget* open = main.FindMdiForm(u"FMinMaxMojodi"_s)) {
        std::vector<PrepareStep> reapply;
        for (const PrepareStep& s : steps)
            if (qstrcmp(s.name, "HelpContext") != 0)
                reapply.push_back(s);
        ApplyPrepareSteps(open, reapply);
    }
    openOne(main, "TFMinMaxMojodi", steps);
}

bool accountsSet(const char* check)
{
    bool ok = false;
    const QVariant answer = CallFormOperation(QString::fromLatin1(check), {}, &ok);
    return ok && answer.toBool();
}

const char* const kWarehouseNoteMessage =
    "در آن واحد شما نميتوانيد از 2 نوع اصلاح قبض انبار بطور همزمان استفاده نماييد";

void openWarehouseNotes(TMainForm& main, bool issueNotes)
{
    const AccessToAmaliat& right = issueNotes ? CurrentAccess.F_HavalehAnbar : CurrentAccess.F_ResidAnbar;
    if (refused(right.contains(TypeAmaliat::FA_View), NoAccessText()))
        return;
    if (!main.FindMdiForm(u"FEditGhabzAnbar"_s))
        FDM1->Selected_EditGhabzKala = issueNotes ? ED_Havaleh_Kala : ED_Resid_Kala;
    openOne(main, "TFEditGhabzAnbar", {}, QString::fromUtf8(kWarehouseNoteMessage));
}

void openProforma(TMainForm& main, bool correction)
{
    if (refused(
            CurrentAccess.F_Fo_PishFactor.contains(correction ? TypeAmaliat::FA_View : TypeAmaliat::FA_New),
            NoAccessText()))
        return;
    if (!accountsSet("CheckFactorAccounts"))
        return;
    if (correction) {
        openOne(main, "TFEditDraft",
                {{"Ed_Bill_Kind", 1},
                 {"caption", u"اصلاح فاکتور پيش فاکتور فروش"_s},
                 {"Label13", u"مشخصات خريدار:"_s},
                 {"Edit1Change()", {}},
                 {"SetFactorAccess()", {}}},
                OpenFormMessage(2));
        return;
    }
    if (!main.FindMdiForm(u"FPishFactor"_s))
        FDM1->Selected_DraftKind = SDK_PishFactorForosh;
    openOne(main, "TFPishFactor", {}, OpenFormMessage(4));
}

void openGuide(const QString& relative)
{
    const QString path = AppFolder + relative;
    if (QFile::exists(path))
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void showHelpContents()
{
    CallFormOperation(u"ShowHelpContents"_s);
}

void toggleDesignMode(TMainForm& main)
{
    if (refused(CurrentAccess.OpenReportInDesign, NoPermissionText()))
        return;
    QAction* entry = main.action(u"N282"_s);
    const bool on = !(entry && entry->isChecked());
    if (entry)
        entry->setChecked(on);
    // The report printing desk reads the flag; until it exists the check mark is the only effect.
    if (IsFormOperationRegistered(u"SetReportDesignMode"_s))
        CallFormOperation(u"SetReportDesignMode"_s, {on});
}

} // namespace

void ShowSanad(TMainForm& main, int voucherNumber)
{
    if (CurrentAccess.FSanad == TAccessForms::NoAccess)
        return;
    main.Act_Type_Mosh = u"View"_s;
    runModal(main, "TFSanad", [voucherNumber](QWidget* form) {
        if (form->metaObject()->indexOfMethod("LoadVoucherNumber(int)") >= 0)
            QMetaObject::invokeMethod(form, "LoadVoucherNumber", Q_ARG(int, voucherNumber));
    });
    main.Act_Type_Mosh.clear();
}

void OpenVoucherFromReport(TMainForm& main, int sanadKind, int voucherNumber)
{
    const bool mainVouchers = sanadKind == 1;
    if ((mainVouchers ? CurrentAccess.FSanad : CurrentAccess.FSanad2) == TAccessForms::NoAccess)
        return;
    if (mainVouchers) {
        ShowVoucherInEditor(main, voucherNumber);
        return;
    }
    const bool wasOpen = main.FindMdiForm(u"FSanadGrade2"_s) != nullptr;
    if (!wasOpen)
        main.Act_Type_Mosh = u"View"_s;
    // An open editor comes forward through the same opening.
    if (QWidget* editor = main.OpenForm({u"TFSanadGrade2"_s}))
        QMetaObject::invokeMethod(editor, wasOpen ? "LoadVoucherNumber" : "ShowVoucherNumber",
                                  Q_ARG(int, voucherNumber));
    main.Act_Type_Mosh.clear();
}

void OpenLedgerBook(TMainForm& main, int level, const QString& code, const QString& from, const QString& to,
                    int sanadKind, bool replace)
{
    static const struct {
        const char* className;
        bool TAccess::*right;
    } books[] = {{"TFRepGoroh", &TAccess::FR_Grouh},
                 {"TFRepKoll", &TAccess::FR_Koll},
                 {"TFRepMoein", &TAccess::FR_Moein},
                 {"TFRepTafzil", &TAccess::FR_Tafzil}};
    if (level < 1 || level > 4)
        return;
    const auto& book = books[level - 1];
    if (refused(CurrentAccess.*book.right, NoAccessText()))
        return;
    const QString className = QString::fromLatin1(book.className);
    if (replace) {
        if (QWidget* open = main.FindMdiForm(className.mid(1))) {
            // Renamed first: the closed book is freed later and must not count as the open one.
            open->setObjectName(QString());
            if (auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget()))
                sub->close();
            else
                open->close();
        }
    }
    FormOpenRequest request;
    request.className = className;
    request.prepare = [code, from, to, sanadKind](QWidget* form) {
        form->setProperty("Sanad_Kind", sanadKind);
        QMetaObject::invokeMethod(form, "OpenAtAccount", Q_ARG(QString, code), Q_ARG(QString, from),
                                  Q_ARG(QString, to));
    };
    main.OpenForm(request);
}

void OpenAccountBook(TMainForm& main, const QString& code, AccountBookOpener opener)
{
    const bool personnel = opener == AccountBookOpener::Personnel;
    if (refused(personnel ? CurrentAccess.FR_BillInsurace : CurrentAccess.Rep_DaftarHesab, NoAccessText()))
        return;
    QString account = code.trimmed();
    if (personnel && account.isEmpty() && FDM1 && FDM1->MSConnection1)
        account = FDM1->MSConnection1->engineConnection()
                      .scalar(uR"sql(SELECT Acc_BimePardakhti FROM AutoHesab LIMIT 1)sql"_s)
                      .toString()
                      .trimmed();
    const auto init = [account](QWidget* form) {
        form->setProperty("SelectedAccCode", account);
        QMetaObject::invokeMethod(form, "FormInit");
    };
    if (QWidget* open = main.FindMdiForm(u"FRepDaftarHesab"_s)) {
        if (!personnel)
            init(open);
    }
    FormOpenRequest request;
    request.className = u"TFRepDaftarHesab"_s;
    request.prepare = [init](QWidget* form) {
        form->setProperty("Sanad_Kind", 1);
        init(form);
    };
    main.OpenForm(request);
}

void ShowPCheqe(TMainForm& main, int days)
{
    if (refused(CurrentAccess.F_P_Cheqe, NoAccessText()))
        return;
    openOne(main, "TFCheqePardakhty", {{"ToDate", solar(today().addDays(days))}, {"RangeFilter()", {}}});
}

void ShowDCheqe(TMainForm& main, int days)
{
    if (refused(CurrentAccess.F_D_Cheqe, NoAccessText()))
        return;
    openOne(main, "TFCheqeDaryaftee",
            {{"RadioIndex", 0}, {"ToDate", solar(today().addDays(days))}, {"RangeFilter()", {}}});
}

void ShowInFlow(TMainForm& main, int daysBefore)
{
    if (refused(CurrentAccess.F_InFlowCsc, NoAccessText()))
        return;
    openOne(main, "TFInFlowAction",
            {{"FromDate", solar(today().addDays(-daysBefore))}, {"RangeFilter()", {}}});
}

void ShowKalaMoreThanMax(TMainForm& main)
{
    switchMinMax(main, true);
}

void ShowKalaLessFromMin(TMainForm& main)
{
    switchMinMax(main, false);
}

void ShowNotBalanceSanad(TMainForm& main)
{
    if (refused(CurrentAccess.FR_BalanceSanad, NoPermissionText()))
        return;
    runModal(main, "TFFindSanad", [](QWidget* form) {
        ApplyPrepareSteps(form,
                          {{"Page", u"find_NotBalanced_sanad"_s}, {"caption", u"ليست اسناد غير تراز"_s}});
    });
}

void ShowNotLiquidFactor(TMainForm& main)
{
    if (refused(CurrentAccess.F_IVajhFactor.contains(TypeAmaliat::FA_View), NoAccessText()))
        return;
    openNew(
        main, "TFVajhFactor",
        {{"FromDate", yearStart()}, {"ToDate", solar(today())}, {"FilterOption", 2}, {"RunFilter()", {}}});
}

void ShowNotPayGhest(TMainForm& main, int days)
{
    openNew(main, "TFNotPayGhests", {{"FromDate", yearStart()}, {"ToDate", solar(today().addDays(days))}});
}

void ShowNotPayLoan(TMainForm& main, int days)
{
    openNew(main, "TFNotPayLoan", {{"FromDate", yearStart()}, {"ToDate", solar(today().addDays(days))}},
            true);
}

void ShowFutureCommiment(TMainForm& main, int days)
{
    const QDateTime until = ViewsServerClock().addSecs(qint64(days) * 24 * 3600);
    openOne(main, "TFFutureCommiment",
            {{"FromDate", yearStart()},
             {"ToDateTime", until.toString(u"yyyy-MM-dd hh:mm:ss"_s)},
             {"RunFilter()", {}}});
}

void ShowTelephone(TMainForm& main, int days)
{
    if (refused(CurrentAccess.F_TelPhone, NoAccessText()))
        return;
    // The birthday alert's contacts: those whose birthday falls within the alert's days, also when the
    // phone book is open already.
    if (QWidget* book = openOne(main, "TFTelPhone", {}))
        book->setProperty("BirthdayWindow", qMax(days, 0));
}

void ViewGuysBill(TMainForm& main, const QString& guyCode, const QString& guyName)
{
    if (guyCode.isEmpty())
        return;
    if (refused(CurrentAccess.FR_Bill_G, NoAccessText()))
        return;
    openOne(main, "TFRepSoratHesabGugs",
            {{"GuyCode", guyCode}, {"GuyName", guyName}, {"SearchOptions()", {}}});
}

void ViewPersonnelBill(TMainForm& main, const QString& personnelCode, const QString& name)
{
    if (refused(CurrentAccess.F_Personnel.contains(TypePersonnelForm::P_SoratHesabInForm),
                NoPermissionText()))
        return;
    openOne(main, "TFRepSoratHesabPersonnel",
            {{"PersonnelCode", personnelCode}, {"PersonnelName", name}, {"SearchOptions()", {}}});
}

void ViewListPropKala(TMainForm& main, int kind)
{
    if (kind < 1 || kind > 5 || !accountsSet("CheckFactorAccounts"))
        return;
    runModal(main, "TFKalaProperty", [kind](QWidget* form) {
        ApplyPrepareSteps(form, {{"KalaProperty_Type", u"KPT%1"_s.arg(kind)}, {"SetButtonEnabled", false}});
    });
}

void Create_Roozname(TMainForm& main, int kindSanad, int helpContext)
{
    openOne(main, "TFRepRozname",
            {{"RozName_Kind", main.RozName_Kind}, {"Sanad_Kind", kindSanad}, {"HelpContext", helpContext}});
}

SnoozeTime SnoozeReminderTime(const QDateTime& now, int minutes)
{
    // The due day follows the time: 23:50 plus 20 minutes is 00:10 of the next day.
    const QDateTime due = now.addSecs(qint64(minutes) * 60);
    return {due.date(), due.time().toString(u"hh:mm"_s)};
}

void ViewReminder(TMainForm& main, int taskId)
{
    try {
        TMSQuery task(*FDM1->MSConnection1);
        task.setSqlText(
            uR"(SELECT TR_Desc, Tr_Detail, Tr_Time, UserCode, Tr_Status FROM TaskRemider WHERE RowId = :RowId)"_s);
        task.setParam(u"RowId"_s, taskId);
        task.open();
        if (task.isEmpty())
            return;
        runModal(
            main, "TF_ViewReminder",
            [&task](QWidget* form) {
                form->setProperty("TR_Desc", task.fieldByName(u"TR_Desc"_s).asString());
                form->setProperty("Tr_Detail", task.fieldByName(u"Tr_Detail"_s).asString());
                form->setProperty("Tr_Time", task.fieldByName(u"Tr_Time"_s).asString());
            },
            [&task](QWidget* form, int result) {
                // OK with "no repetition needed" gives no minutes: nothing is stored.
                const int minutes = form->property("Minutes").toInt();
                if (result != QDialog::Accepted || minutes <= 0)
                    return;
                const SnoozeTime at = SnoozeReminderTime(ViewsServerClock(), minutes);
                const QString day = at.dueDate.toString(u"yyyy-MM-dd 00:00:00"_s);
                TMSQuery insert(*FDM1->MSConnection1);
                insert.setSqlText(uR"(
                    INSERT INTO TaskRemider (UserCode, TR_Desc, Tr_Status, Tr_DueDate, TR_BeginDate, Tr_Time)
                    VALUES (:UserCode, :TR_Desc, :Tr_Status, :Tr_DueDate, :TR_BeginDate, :Tr_Time))"_s);
                insert.setParam(u"UserCode"_s, task.fieldByName(u"UserCode"_s).asInteger());
                insert.setParam(u"TR_Desc"_s, task.fieldByName(u"TR_Desc"_s).asString());
                // The state is a letter ("N", "I", "C", "D"): copied as it stands.
                insert.setParam(u"Tr_Status"_s, task.fieldByName(u"Tr_Status"_s).asString());
                insert.setParam(u"Tr_DueDate"_s, day);
                insert.setParam(u"TR_BeginDate"_s, day);
                insert.setParam(u"Tr_Time"_s, at.time);
                insert.execSql();
                // The reminder list and its timer belong to the reminder subsystem; refreshed when it exists.
                if (IsFormOperationRegistered(u"RefreshReminders"_s))
                    CallFormOperation(u"RefreshReminders"_s);
            });
    } catch (const std::exception& e) {
        LogFormError(kMainViewsForm, e);
        ShowInfoMessage(QString::fromUtf8(e.what()));
    }
}

void InstallMainViews(TMainForm& main)
{
    TMainForm* m = &main;
    struct Entry {
        const char* name;
        const char* caption;
        const char* menuPath;
        std::function<void()> run;
    };
    const QString guides = u"درباره برنام&ه/راهنمايي"_s;
    const std::vector<Entry> entries = {
        {"DataPrimary", "ورود اطلاعات", "خرید و فروش",
         [m] {
             // An MDI child, one instance: the invoice form it opens must stay usable beside it.
             openOne(*m, "TFDataPrimary", {});
         }},
        {"N81", "پيش فاکتور فروش", "خرید و فروش", [m] { openProforma(*m, false); }},
        {"N88", "اصلاح پيش فاکتور فروش", "خرید و فروش", [m] { openProforma(*m, true); }},
        {"N40", "مشخصه اول کالا", "خرید و فروش/مشخصات کالا", [m] { ViewListPropKala(*m, 1); }},
        {"N42", "مشخصه دوم کالا", "خرید و فروش/مشخصات کالا", [m] { ViewListPropKala(*m, 2); }},
        {"N43", "مشخصه سوم کالا", "خرید و فروش/مشخصات کالا", [m] { ViewListPropKala(*m, 3); }},
        {"N47", "مشخصه چهارم کالا", "خرید و فروش/مشخصات کالا", [m] { ViewListPropKala(*m, 4); }},
        {"N48", "مشخصه پنجم کالا", "خرید و فروش/مشخصات کالا", [m] { ViewListPropKala(*m, 5); }},
        {"mniViewHavaleh", "مشاهده و اصلاح حواله ها", "&انبارداري", [m] { openWarehouseNotes(*m, true); }},
        {"mniViewResid", "مشاهده و اصلاح رسيدها", "&انبارداري", [m] { openWarehouseNotes(*m, false); }},
        {"N64", "موجودی کالای این شعبه", "عملیات شعب/گزارشات کالا",
         [m] {
             if (!refused(CurrentAccess.OZ_OutletMojodi, NoAccessText()))
                 openOne(*m, "TFRep_AnotherOzMojodiList", {});
         }},
        {"N66", "موجودی یک کالا در سایر شعب", "عملیات شعب/گزارشات کالا",
         [m] {
             if (!refused(CurrentAccess.Oz_OtherOzMojodi, NoAccessText()))
                 openOne(*m, "TFRep_KalaMojodiOnOderOz", {});
         }},
        {"N67", "موجودی کالا در مرکز", "عملیات شعب/گزارشات کالا",
         [m] {
             if (!refused(CurrentAccess.Oz_CntMojodi, NoAccessText()))
                 openOne(*m, "TFRep_CntMojodiKala", {});
         }},
        {"N266", "سفارشي کردن منوها", "امکانات ا&ضافي",
         [] {
             if (!refused(CurrentAccess.ShortCutCostomize, NoPermissionText()))
                 ShowInfoMessage(FunctionNotAvailableText());
         }},
        {"N282", "باز کردن گزارشات در حالت طراحي", "امکانات ا&ضافي", [m] { toggleDesignMode(*m); }},
        {"N135", "صورتحساب پرسنل", "&گزارشات/گزارشات مالي",
         [] { refused(CurrentAccess.FR_Bill_P, NoAccessText()); }},
        {"N291", "راهنماي حسابداري", nullptr,
         [] {
             showHelpContents();
             openGuide(u"/Help/Orvantis.chm"_s);
         }},
        {"N320", "راهنماي خرده فروشي", nullptr, [] { openGuide(u"/Help/Tillery.pdf"_s); }},
        {"N321", "راهنماي فروشگاهي", nullptr, [] { openGuide(u"/Help/POS.pdf"_s); }},
        {"N322", "راهنماي طراحي گزارش", nullptr, [] { openGuide(u"/Help/fast report.pdf"_s); }},
        {"N324", "ساير محصولات", nullptr, [] { openGuide(u"/Vexa/index.htm"_s); }},
        {"PcPropertis", "مشخصات رايانه", nullptr,
         [] {
             if (FDM0 && FDM0->OpenConnectionSettings)
                 FDM0->OpenConnectionSettings();
             else
                 ShowInfoMessage(FunctionNotAvailableText());
         }},
        {"N332", "تماس با ما", nullptr, [m] { runModal(*m, "TFContact", {}); }},
    };
    for (const Entry& e : entries)
        main.AddAction(QString::fromLatin1(e.name), QString::fromUtf8(e.caption),
                       e.menuPath ? QString::fromUtf8(e.menuPath) : guides, e.run);
    if (QAction* design = main.action(u"N282"_s))
        design->setCheckable(true);
    // The ribbon's help button.
    main.SetActionHandler(u"Help"_s, [] { showHelpContents(); });

    // Published for the forms of other subsystems; they run on the main form alive at the call.
    const auto withDays = [](void (*f)(TMainForm&, int)) {
        return [f](const QVariantList& a) {
            if (MainForm)
                f(*MainForm, a.value(0).toInt());
            return QVariant();
        };
    };
    RegisterFormOperation(u"ShowSanad"_s, withDays(ShowSanad));
    RegisterFormOperation(u"ShowPCheqe"_s, withDays(ShowPCheqe));
    RegisterFormOperation(u"ShowDCheqe"_s, withDays(ShowDCheqe));
    RegisterFormOperation(u"ShowInFlow"_s, withDays(ShowInFlow));
    RegisterFormOperation(u"ShowNotPayGhest"_s, withDays(ShowNotPayGhest));
    RegisterFormOperation(u"ShowNotPayLoan"_s, withDays(ShowNotPayLoan));
    RegisterFormOperation(u"ShowFutureCommiment"_s, withDays(ShowFutureCommiment));
    RegisterFormOperation(u"ShowTelephone"_s, withDays(ShowTelephone));
    RegisterFormOperation(u"ViewListPropKala"_s, withDays(ViewListPropKala));
    RegisterFormOperation(u"ViewReminder"_s, withDays(ViewReminder));
    const auto plain = [](void (*f)(TMainForm&)) {
        return [f](const QVariantList&) {
            if (MainForm)
                f(*MainForm);
            return QVariant();
        };
    };
    RegisterFormOperation(u"ShowKalaMoreThanMax"_s, plain(ShowKalaMoreThanMax));
    RegisterFormOperation(u"ShowKalaLessFromMin"_s, plain(ShowKalaLessFromMin));
    RegisterFormOperation(u"ShowNotBalanceSanad"_s, plain(ShowNotBalanceSanad));
    RegisterFormOperation(u"ShowNotLiquidFactor"_s, plain(ShowNotLiquidFactor));
    const auto codeAndName = [](void (*f)(TMainForm&, const QString&, const QString&)) {
        return [f](const QVariantList& a) {
            if (MainForm)
                f(*MainForm, a.value(0).toString(), a.value(1).toString());
            return QVariant();
        };
    };
    RegisterFormOperation(u"ViewGuysBill"_s, codeAndName(ViewGuysBill));
    RegisterFormOperation(u"ViewPersonnelBill"_s, codeAndName(ViewPersonnelBill));
    RegisterFormOperation(u"OpenVoucherFromReport"_s, [](const QVariantList& a) {
        if (MainForm)
            OpenVoucherFromReport(*MainForm, a.value(0).toInt(), a.value(1).toInt());
        return QVariant();
    });
    RegisterFormOperation(u"Create_Roozname"_s, [](const QVariantList& a) {
        if (MainForm)
            Create_Roozname(*MainForm, a.value(0).toInt(), a.value(1).toInt());
        return QVariant();
    });
    RegisterFormOperation(u"ShowVoucherInEditor"_s, withDays(ShowVoucherInEditor));
    RegisterFormOperation(u"OpenLedgerBook"_s, [](const QVariantList& a) {
        if (MainForm)
            OpenLedgerBook(*MainForm, a.value(0).toInt(), a.value(1).toString(), a.value(2).toString(),
                           a.value(3).toString(), a.size() > 4 ? a.value(4).toInt() : 1, a.value(5).toBool());
        return QVariant();
    });
    RegisterFormOperation(u"OpenAccountBook"_s, [](const QVariantList& a) {
        if (MainForm)
            OpenAccountBook(*MainForm, a.value(0).toString(),
                            a.value(1).toInt() == int(AccountBookOpener::Personnel)
                                ? AccountBookOpener::Personnel
                                : AccountBookOpener::CloseYear);
        return QVariant();
    });
}

void UninstallMainViewOperations()
{
    for (const char* name : {"ShowSanad",           "ShowPCheqe",          "ShowDCheqe",
                             "ShowInFlow",          "ShowNotPayGhest",     "ShowNotPayLoan",
                             "ShowFutureCommiment", "ShowTelephone",       "ViewListPropKala",
                             "ViewReminder",        "ShowKalaMoreThanMax", "ShowKalaLessFromMin",
                             "ShowNotBalanceSanad", "ShowNotLiquidFactor", "ViewGuysBill",
                             "ViewPersonnelBill",   "Create_Roozname",     "OpenVoucherFromReport",
                             "ShowVoucherInEditor", "OpenLedgerBook",      "OpenAccountBook"})
        UnregisterForm(QString::fromLatin1(name));
}

} // namespace shell
