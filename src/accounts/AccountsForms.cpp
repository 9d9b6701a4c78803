#include "AccountsForms.h"

#include "UAccCode_NE.h"
#include "UFindSanad.h"

#include "core/access/LoginState.h"
#include "core/access/UAccess.h"
#include "core/data/UDM1.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/UShareFormVoucher.h"

#include <QWidget>

namespace accounts
{

namespace
{

TMSConnection* yearConnection()
{
    return FDM1 ? FDM1->MSConnection1 : nullptr;
}

} // namespace

void registerAccountsForms()
{
    RegisterFormClass(QStringLiteral("TFAccCode_NE"), [](QWidget* owner) -> QWidget* {
        TMSConnection* c = yearConnection();
        return c ? new TFAccCode_NE(c, UserAccVisibility, owner) : nullptr;
    });
    RegisterFormClass(QStringLiteral("TFFindSanad"), [](QWidget* owner) -> QWidget* {
        TMSConnection* c = yearConnection();
        if (!c)
            return nullptr;
        auto* form = new TFFindSanad(c, owner);
        form->ViewSpecialSanad = CurrentAccess.FGM_ViewSpecialSanad;
        return form;
    });
    // The voucher finder on its open-voucher page of the series asked (1 HeadS, 2 HeadS2).
    RegisterFormOperation(kPickOpenVoucherOperation, [](const QVariantList& args) -> QVariant {
        TMSConnection* c = yearConnection();
        if (!c)
            return QString();
        TFFindSanad finder(c);
        finder.ViewSpecialSanad = CurrentAccess.FGM_ViewSpecialSanad;
        const bool second = args.value(0).toInt() == 2;
        finder.setActivePageByName(second ? QStringLiteral("find_open_sanad2") : QStringLiteral("find_open_sanad"));
        finder.setWindowTitle(QStringLiteral("انتخاب سند حسابداري"));
        if (finder.ShowModal() != 1)
            return QString();
        const int number = finder.SelectedMNum();
        return number ? QString::number(number) : QString();
    });
    RegisterFormOperation(QStringLiteral("CreateLevelAccount"), [](const QVariantList& args) -> QVariant {
        TMSConnection* c = yearConnection();
        const int page = args.value(0).toInt();
        if (!c || page < TFAccCode_NE::TbGrouh || page > TFAccCode_NE::TbTafzil)
            return QString();
        auto* owner = qobject_cast<QWidget*>(args.value(1).value<QObject*>());
        QString code;
        CreateLevelAccount(owner, c, UserAccVisibility, TFAccCode_NE::Page(page), &code);
        return code;
    });
}

} // namespace accounts
