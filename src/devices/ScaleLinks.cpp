#include "ScaleLinks.h"

#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace devices
{

namespace
{

std::shared_ptr<ScaleLink>& linkSlot()
{
    static std::shared_ptr<ScaleLink> link;
    return link;
}

std::shared_ptr<CounterScale>& counterSlot()
{
    static std::shared_ptr<CounterScale> scale;
    return scale;
}

} // namespace

void setScaleLink(std::shared_ptr<ScaleLink> link)
{
    linkSlot() = std::move(link);
}

std::shared_ptr<ScaleLink> scaleLink()
{
    return linkSlot();
}

QString NoScaleLinkText()
{
    return u"فايلهاي  Dll ارتباط با ترازو در مسير مسير فايل اجرايي نرم افزار وجود ندارد\r\n"
           u"لطفاً در ابتدا اين فايلها را در مسير اجراي برنامه قرار دهيد"_s;
}

void setCounterScale(std::shared_ptr<CounterScale> scale)
{
    counterSlot() = std::move(scale);
}

QString CounterScaleUnreachableText()
{
    return u"ارتباط با ترازوي صندوق برقرار نيست."_s;
}

void registerScaleOperations()
{
    RegisterFormOperation(u"ReadScale"_s, [](const QVariantList& args) -> QVariant {
        const int port = args.value(0).toInt();
        if (port < 1 || port > 4)
            return {};
        const std::shared_ptr<CounterScale> scale = counterSlot();
        if (!scale) {
            ShowInfoMessage(CounterScaleUnreachableText());
            return {};
        }
        return scale->read(port);
    });
}

} // namespace devices
