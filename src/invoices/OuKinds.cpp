#include "OuKinds.h"

#include <iterator>

using namespace Qt::Literals::StringLiterals;

namespace invoices
{

namespace
{

const OuKind kOuKinds[] = {
    {100, 0, 0, true, 3, u"مواردِ کسر شونده از مبلغ فاکتور خريد"_s, u"مواردِ کسر شونده از مبلغ فاکتور خريد"_s},
    {101, 0, 1, false, 1, u"مواردِ اضافه شونده به مبلغ فاکتور خريد"_s,
     u"مواردِ اضافه شونده به مبلغ فاکتور خريد"_s},
    {110, 1, 0, false, 2, u"مواردِ کسر شونده از مبلغ فاکتور فروش"_s, u"مواردِ کسر شونده از مبلغ فاکتور فروش"_s},
    {111, 1, 1, true, 0, u"مواردِ اضافه شونده بر مبلغ فاکتور فروش"_s,
     u"مواردِ اضافه شونده بر مبلغ فاکتور فروش"_s},
    {120, 2, 0, true, 7, u"برگشتِ مواردِ کسر شونده از مبلغ فاکتور خريد"_s,
     u"برگشتِ مواردِ کسر شونده از مبلغ فاکتور خريد"_s},
    {121, 2, 1, false, 5, u"برگشتِ مواردِ اضافه شونده به مبلغ فاکتور خريد"_s,
     u"برگشتِ مواردِ اضافه شونده به مبلغ فاکتور خريد"_s},
    {130, 3, 0, false, 6, u"برگشت ِمواردِ کسر شونده از مبلغ فاکتور فروش"_s,
     u"برگشتِ مواردِ کسر شونده از مبلغ فاکتور فروش"_s},
    {131, 3, 1, true, 4, u"برگشتِ مواردِ اضافه شونده بر مبلغ فاکتور فروش"_s,
     u"برگشت ِمواردِ اضافه شونده بر مبلغ فاکتور فروش"_s},
};

} // namespace

const OuKind* FindOuKind(int nJadval)
{
    for (const OuKind& k : kOuKinds)
        if (k.nJadval == nJadval)
            return &k;
    return nullptr;
}

const OuKind* AllOuKinds(int* count)
{
    *count = int(std::size(kOuKinds));
    return kOuKinds;
}

} // namespace invoices
