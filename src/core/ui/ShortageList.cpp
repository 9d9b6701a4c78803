/*
 * Maps a shortage family and level to a server function name, and passes a list request through
 * one shared hook, whose success flag becomes the answer's `available`.
 */
#include "ShortageList.h"

using namespace Qt::Literals::StringLiterals;

bool isDeletionFamily(ShortageFamily family)
{
    switch (family) {
    case ShortageFamily::OD_ResidAnbar:
    case ShortageFamily::OD_KH:
    case ShortageFamily::OD_BFO:
        return true;
    default:
        return false;
    }
}

QString shortageFunctionName(ShortageFamily family, int level)
{
    static const char* const suffixes[] = {"OD_ResidAnbar", "OD_KH", "OD_BFO", "OC_R",   "OC_H",
                                           "OC_FO",         "OC_KH", "OC_BFO", "OC_BKH", "OC_FZ"};
    static const char letters[] = {'K', 'M', 'C', 'E', 'S'};
    if (level < 0 || level > 4)
        return {};
    // The suffix table is indexed by the enum's value, so its order must follow ShortageFamily:
    // OC_R is 3, and with level 1 it gives "LessM_OC_R".
    return u"Less"_s + QLatin1Char(letters[level]) + u"_"_s + QLatin1String(suffixes[int(family)]);
}

FormHook<ShortageListAnswer(const ShortageListRequest&)>& ShortageListHook()
{
    static FormHook<ShortageListAnswer(const ShortageListRequest&)> hook;
    return hook;
}

ShortageListAnswer ShowShortageList(const ShortageListRequest& request)
{
    bool ok = true;
    ShortageListAnswer answer = ShortageListHook().call(ok, request);
    answer.available = ok;
    return answer;
}
