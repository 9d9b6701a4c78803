#include "MainActions.h"

#include "MainViews.h"
#include "UMain.h"
#include "UVoucherActions.h"

#include "core/data/OptionReaders.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM_Outlet.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace shell
{

namespace kinds
{

namespace
{
// Tells the money forms that the menu opened them, not another form.
void resetResidVajhCall()
{
    ResidVajhCall.Nu_CalledForm = -1;
    ResidVajhCall.TmpSerry_CallForm = -1.0;
    ResidVajhCall.RV_CFAF = A_No;
}
} // namespace

void kindGuyGroup(TMainForm&)
{
    FDM1->FGuysOption = FGO_GuyGroup;
}
void kindReceipt(TMainForm&)
{
    FDM1->Selected_ResidVajh_Kind = R_DV;
    resetResidVajhCall();
}
void kindPayment(TMainForm&)
{
    FDM1->Selected_ResidVajh_Kind = R_PV;
    resetResidVajhCall();
}
void kindEditReceipt(TMainForm&)
{
    resetResidVajhCall();
    FDM1->Selected_Edit_ResidVajh = E_R_DV;
}
void kindEditPayment(TMainForm&)
{
    resetResidVajhCall();
    FDM1->Selected_Edit_ResidVajh = E_R_PV;
}
void kindWaste(TMainForm&)
{
    FDM1->S_Fz_Kind = SFz_Zayeat;
}
void kindShortage(TMainForm&)
{
    FDM1->S_Fz_Kind = SFz_Mafghod;
}
void kindInternalUse(TMainForm&)
{
    FDM1->S_Fz_Kind = SFz_Masraf;
}
void kindEditWaste(TMainForm&)
{
    FDM1->Edit_Fz_Kind = Ed_Fz_Zayeat;
}
void kindEditShortage(TMainForm&)
{
    FDM1->Edit_Fz_Kind = Ed_Fz_Mafghod;
}
void kindEditInternalUse(TMainForm&)
{
    FDM1->Edit_Fz_Kind = Ed_Fz_Masraf;
}
void kindSalesOrder(TMainForm&)
{
    FDM1->Selected_DraftKind = SDK_SefaresheForosh;
    PishFactorCall.Factor_CFAF = A_No;
}
void kindOutletRequest(TMainForm&)
{
    FDM_Outlet->Selected_OzDraft_Kind = OZ_KHRequest;
}
void kindOutletReturnRequest(TMainForm&)
{
    FDM_Outlet->Selected_OzDraft_Kind = Oz_BKHRequest;
}
void kindOutletPayment(TMainForm&)
{
    FDM1->Selected_ResidVajh_Kind = R_PV;
}
void kindProfitAndLoss(TMainForm& f)
{
    f.KM_FormOption = KM_Sod_Zian;
}
void kindBalanceSheet(TMainForm& f)
{
    f.KM_FormOption = KM_Taraz;
}
void kindFixedVouchers(TMainForm& f)
{
    f.Kind_See = u"TrFixed"_s;
}
void kindOpenVouchers(TMainForm& f)
{
    f.Kind_See = u"TrNotFixed"_s;
}
void kindEditVoucher(TMainForm& f)
{
    f.Act_Type = u"Edit_Sanad"_s;
}
void kindJournalStandard(TMainForm& f)
{
    f.RozName_Kind = u"TrEstandard"_s;
}
void kindJournalKoll(TMainForm& f)
{
    f.RozName_Kind = u"TrKoll"_s;
}
void kindJournalMoein(TMainForm& f)
{
    f.RozName_Kind = u"TrMoein"_s;
}
void kindJournalTafzil(TMainForm& f)
{
    f.RozName_Kind = u"TrTafzil"_s;
}
void kindJournalAll(TMainForm& f)
{
    f.RozName_Kind = u"TrAll"_s;
}

} // namespace kinds

namespace
{

QString instanceNameOf(const QString& className)
{
    return className.startsWith(QLatin1Char('T')) ? className.mid(1) : className;
}

void refuse(Refusal refusal)
{
    switch (refusal) {
    case Refusal::NoAccess:
        ShowInfoMessage(NoAccessText());
        break;
    case Refusal::NoPermission:
        ShowInfoMessage(NoPermissionText());
        break;
    case Refusal::Silent:
        break;
    }
}

bool passesAccountCheck(AccountCheck check)
{
    if (check == AccountCheck::None)
        return true;
    bool ok = false;
    const QVariant answer = CallFormOperation(AccountCheckOperation(check), {}, &ok);
    return ok && answer.toBool();
}

// The rights of the row, refused with its message; the account check where the row puts it.
bool rightAndCheckPass(const MainActionRow& row)
{
    if (row.checkFirst && !passesAccountCheck(row.check))
        return false;
    if (!MainActionAllowed(row)) {
        refuse(row.refusal);
        return false;
    }
    return row.checkFirst || passesAccountCheck(row.check);
}

std::function<void(QWidget*)> preparer(TMainForm& main, const MainActionRow& row, bool replacedAnOpenForm)
{
    return [&main, &row, replacedAnOpenForm](QWidget* form) {
        // The standard size was given on creation; this opening keeps the form's own size.
        if (row.opening == Opening::MdiCentred)
            main.PlaceAtOwnSize(form);
        if (!replacedAnOpenForm || !row.helpOnlyWhenNoneOpen) {
            ApplyPrepareSteps(form, row.prepare);
            return;
        }
        // A list that replaced an open one keeps the help topic it had.
        std::vector<PrepareStep> steps;
        for (const PrepareStep& s : row.prepare)
            if (qstrcmp(s.name, "HelpContext") != 0)
                steps.push_back(s);
        ApplyPrepareSteps(form, steps);
    };
}

// The open-form rule with the kind fields set only for a form about to be created.
QWidget* openRowForm(TMainForm& main, const MainActionRow& row)
{
    const QString className = QString::fromLatin1(row.formClass);
    const QString instance = instanceNameOf(className);
    if (row.kindsBeforeSearch && row.setKinds)
        row.setKinds(main);
    bool replaced = false;
    if (row.opening == Opening::MdiReplaced) {
        if (QWidget* open = main.FindMdiForm(instance)) {
            replaced = true;
            // The new kind needs a new form: the open list is freed, not brought forward.
            if (auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget())) {
                sub->close();
                delete sub;
            } else {
                delete open;
            }
        }
    }
    if (!row.kindsBeforeSearch && row.setKinds && !main.FindMdiForm(instance))
        row.setKinds(main);
    FormOpenRequest request;
    request.className = className;
    if (row.openMessage > 0)
        request.alreadyOpenMessage = OpenFormMessage(row.openMessage);
    request.prepare = preparer(main, row, replaced);
    return main.OpenForm(request);
}

void openWindow(TMainForm& main, const MainActionRow& row)
{
    QWidget* w = CreateFormOrSayUnavailable(QString::fromLatin1(row.formClass), &main);
    if (!w)
        return;
    w->setWindowFlag(Qt::Window, true);
    w->setAttribute(Qt::WA_DeleteOnClose);
    ApplyPrepareSteps(w, row.prepare);
    w->show();
}

void openJournal(TMainForm& main, const MainActionRow& row)
{
    // An open journal book comes forward with its own level; the new level's right is not asked.
    if (main.FindMdiForm(u"FRepRozname"_s)) {
        FormOpenRequest request;
        request.className = u"TFRepRozname"_s;
        request.alreadyOpenMessage = OpenFormMessage(6);
        main.OpenForm(request);
        return;
    }
    if (!rightAndCheckPass(row))
        return;
    if (row.setKinds)
        row.setKinds(main);
    int help = 0;
    for (const PrepareStep& s : row.prepare)
        if (qstrcmp(s.name, "HelpContext") == 0)
            help = s.value.toInt();
    Create_Roozname(main, 1, help);
}

void startCalculator()
{
    for (const char* program :
         {"gnome-calculator", "kcalc", "galculator", "qalculate-gtk", "mate-calc", "xcalc"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program));
        if (!path.isEmpty()) {
            QProcess::startDetached(path, {});
            return;
        }
    }
    ShowInfoMessage(NoCalculatorText());
}

void runSpecial(TMainForm& main, const MainActionRow& row)
{
    const QString name = QString::fromLatin1(row.name);
    if (name == QLatin1String("NewSanad")) {
        NewSanadExecute(main);
    } else if (name == QLatin1String("CopySanad")) {
        CopySanadExecute(main);
    } else if (name == QLatin1String("NOtBalancSanad")) {
        ShowNotBalanceSanad(main);
    } else if (name == QLatin1String("Calc")) {
        startCalculator();
    } else if (name == QLatin1String("Action1")) {
        // The price list shown plainly: no search, no placement.
        if (QWidget* w = CreateFormOrSayUnavailable(QString::fromLatin1(row.formClass), &main)) {
            main.AddMdiForm(w)->show();
        }
    } else if (name == QLatin1String("GetDataFromServer")) {
        openWindow(main, row);
    } else if (name == QLatin1String("RepMaxMojodi")) {
        ShowKalaMoreThanMax(main);
    } else if (name == QLatin1String("RepMinMojodi")) {
        ShowKalaLessFromMin(main);
    } else if (name == QLatin1String("actSynReportToServer")) {
        CallFormOperation(u"SynReportToServer"_s);
    }
}

} // namespace

QString AccountCheckOperation(AccountCheck check)
{
    switch (check) {
    case AccountCheck::Factor:
        return u"CheckFactorAccounts"_s;
    case AccountCheck::Money:
        return u"CheckMoneyAccounts"_s;
    case AccountCheck::InternalUse:
        return u"CheckInternalUseAccount"_s;
    case AccountCheck::Waste:
        return u"CheckWasteAccount"_s;
    case AccountCheck::Shortage:
        return u"CheckShortageAccount"_s;
    case AccountCheck::None:
        break;
    }
    return {};
}

QString NoCalculatorText()
{
    // Said plainly: the program opens the desktop's calculator, and this computer has none installed.
    return u"ماشين حسابي روي اين رايانه نصب نشده است.\r\nبراي استفاده از اين گزينه يکي از برنامه هاي ماشين "
           u"حساب "
           u"ميز کار (مانند gnome-calculator يا galculator) را نصب نماييد."_s;
}

QString OpenFormMessage(int key)
{
    static const char* const kMessages[] = {
        "در آن واحد شما نميتوانيد از 2 نوع گزارش برگشت از فروش بطور همزمان استفاده نماييد",
        "در آن واحد شما نميتوانيد 2 نوع فاکتور  را بطور همزمان ويرايش نماييد\r\nابتدا ويرايش فاکتور جاري را "
        "صادر و "
        "يا از آن خارج گردد",
        "در آن واحد شما نميتوانيد از 2 رسيد وجه بطور همزمان استفاده کنيد\r\nابتدا رسيد وجه جاري را صادر "
        "نموده يا از "
        "آن خارج گرديد",
        "در آن واحد شما نميتوانيد از 2 نوع فاکتور بطور همزمان استفاده نماييد\r\nابتدا فاکتور جاري را صادر "
        "نموده و يا "
        "از آن خارج گرديد",
        "در آن واحد شما نميتوانيد 2 نوع رسيد وجه را بطور همزمان ويرايش نماييد",
        "در آن واحد شما نميتوانيد 2 نوع گزارش دفتر روزنامه را بطور همزمان مشاهده نماييد\r\nابتدا از فرم "
        "مربوط به "
        "نمايش اين گزارش خارج گشته و نوع ديگر گزارش را انتخاب نماييد",
        "در آن واحد شما نميتوانيد از 2 نوع گزارش خريد بطور همزمان استفاده نماييد",
        "در آن واحد شما نميتوانيد از 2 نوع گزارش فروش بطور همزمان استفاده نماييد",
        "در آن واحد شما نميتوانيد از 2 نوع گزارش برگشت از خريد بطور همزمان استفاده نماييد",
        "کاربر محترم ، شما در يک ان فقط ميتوانيد از يکي از گزارشهاي ارزش کالا استفاده نماييد\r\nابتدا گزارشي "
        "را که در "
        "حال استفاده از آن هستيد را بسته و سپس گزارش جديد را ملاحظه نماييد",
        "کاربر محترم ، شما در يک ان فقط ميتوانيد از يکي از گزارشهاي ليستها استفاده نماييد\r\nابتدا گزارشي را "
        "که در "
        "حال استفاده از آن هستيد را بسته و سپس گزارش جديد را ملاحظه نماييد",
        "شما در آن واحد فقط مي توانيد از يک نوع از فاکتور هاي مصرف داخلي ، ضايعات کالا و يا کالاي مفقود شده "
        "استفاده "
        "نماييد",
        "در آن واحد شما نميتوانيد 2 نوع گزارش تراز جاري را بطور همزمان مشاهده نماييد\r\nابتدا از فرم مربوط "
        "به نمايش "
        "اين گزارش خارج گشته و نوع ديگر گزارش را انتخاب نماييد",
        "در آن واحد شما نميتوانيد 2 نوع گزارش تراز دوره اي را بطور همزمان مشاهده نماييد\r\nابتدا از فرم "
        "مربوط به "
        "نمايش اين گزارش خارج گشته و نوع ديگر گزارش را انتخاب نماييد",
        "در آن واحد شما نميتوانيد 2 نوع گزارش فروش را بطور همزمان مشاهده نماييد\r\nابتدا از فرم مربوط به "
        "نمايش اين "
        "گزارش خارج گشته و نوع ديگر گزارش را انتخاب نماييد",
        "در آن واحد شما نميتوانيد 2 نوع گزارش موجودي كالا را بطور همزمان مشاهده نماييد\r\nابتدا از فرم مربوط "
        "به "
        "نمايش اين گزارش خارج گشته و نوع ديگر گزارش را انتخاب نماييد",
    };
    if (key < 1 || key > int(std::size(kMessages)))
        return {};
    return QString::fromUtf8(kMessages[key - 1]);
}

void ApplyPrepareSteps(QWidget* form, const std::vector<PrepareStep>& steps)
{
    for (const PrepareStep& step : steps) {
        const QByteArray name(step.name);
        if (name == "caption") {
            form->setWindowTitle(step.value.toString());
        } else if (name == "@place") {
            // The money choosers sit beside the ribbon's money group rather than in the middle.
            QWidget* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
            if (!frame)
                frame = form;
            // At its own size and inside the area: a chooser past the area's edge hides its lower commands.
            frame->resize(frame->sizeHint().expandedTo(frame->minimumSizeHint()));
            const QWidget* area = frame->parentWidget();
            const QSize room = area ? area->size() - frame->size() : QSize(660, MdiClientHeight);
            frame->move(qBound(0, 660, qMax(0, room.width())),
                        qBound(0, std::abs(MdiClientHeight / 4) - 100, qMax(0, room.height())));
        } else if (name.endsWith("()")) {
            const QByteArray method = name.left(name.size() - 2);
            // A form without the method has nothing to prepare for it.
            if (form->metaObject()->indexOfMethod(method + "()") >= 0)
                QMetaObject::invokeMethod(form, method.constData());
        } else if (step.value.toString() == QLatin1String("@FirstSanadNum")) {
            form->setProperty(name.constData(), CoOptions.FirstSanadNum);
        } else {
            form->setProperty(name.constData(), step.value);
        }
    }
}

const std::vector<MainActionRow>& MainActionTable()
{
    static const std::vector<MainActionRow> rows = [] {
        std::vector<MainActionRow> r;
        AppendDefinitionActions(r);
        AppendOperationActions(r);
        AppendReportActions(r);
        AppendManagementActions(r);
        AppendActionsWithoutMenu(r);
        return r;
    }();
    return rows;
}

const MainActionRow* FindMainAction(const QString& name)
{
    static const QHash<QString, const MainActionRow*> index = [] {
        QHash<QString, const MainActionRow*> h;
        for (const MainActionRow& row : MainActionTable())
            h.insert(QString::fromLatin1(row.name), &row);
        return h;
    }();
    return index.value(name, nullptr);
}

bool MainActionAllowed(const MainActionRow& row)
{
    for (const ActionRight& r : row.rights)
        if (!r.test(CurrentAccess))
            return false;
    return true;
}

void RunMainAction(TMainForm& main, const MainActionRow& row)
{
    if (row.opening == Opening::Journal) {
        openJournal(main, row);
        return;
    }
    if (!rightAndCheckPass(row))
        return;
    switch (row.opening) {
    case Opening::Nothing:
        return;
    case Opening::Special:
        runSpecial(main, row);
        return;
    case Opening::Window:
        openWindow(main, row);
        return;
    case Opening::Mdi:
    case Opening::MdiCentred:
    case Opening::MdiReplaced:
    case Opening::Dialog:
        openRowForm(main, row);
        return;
    case Opening::Journal:
        return;
    }
}

void InstallMainActions(TMainForm& main)
{
    for (const MainActionRow& row : MainActionTable()) {
        const QString name = QString::fromLatin1(row.name);
        const QString caption = row.caption ? QString::fromUtf8(row.caption) : QString();
        // An edition's own entries stay out of the other editions' menus.
        const bool shown = !row.edition || EditionIs(QString::fromLatin1(row.edition));
        const QString path = row.menuPath && shown ? QString::fromUtf8(row.menuPath) : QString();
        QAction* a = main.AddAction(name, caption, path, [&main, &row] { RunMainAction(main, row); });
        if (row.shortcut) {
            a->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
            // Keys of entries without a visible menu item reach the action through the form itself.
            main.addAction(a);
        }
    }
}

} // namespace shell
