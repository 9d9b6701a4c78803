#include "PhoneBookFilter.h"

using namespace Qt::Literals::StringLiterals;

PhoneBookFilter BuildPhoneBookFilter(const QString& name, const QString& mail, const QString& tel1,
                                     const QString& tel2, const QString& site, bool birthdays, int days,
                                     const QDate& today)
{
    PhoneBookFilter f;
    // Each column a fixed piece of the program; what was typed is only ever a bound value.
    const struct {
        QString text;
        QString piece;
        QString param;
    } boxes[] = {{name, uR"sql( AND Name LIKE :PfName)sql"_s, u"PfName"_s},
                 {mail, uR"sql( AND Mail LIKE :PfMail)sql"_s, u"PfMail"_s},
                 {tel1, uR"sql( AND Tel_1 LIKE :PfTel1)sql"_s, u"PfTel1"_s},
                 {tel2, uR"sql( AND Tel_2 LIKE :PfTel2)sql"_s, u"PfTel2"_s},
                 {site, uR"sql( AND Site LIKE :PfSite)sql"_s, u"PfSite"_s}};
    for (const auto& b : boxes)
        if (!b.text.trimmed().isEmpty()) {
            f.condition += b.piece;
            f.params.insert(b.param, u"%"_s + b.text.trimmed() + u"%"_s);
        }
    if (birthdays && days > 0) {
        const QString from = today.toString(u"MM-dd"_s);
        const QString to = today.addDays(days).toString(u"MM-dd"_s);
        // A window across the year's end takes the days after today and those up to its end.
        f.condition +=
            from <= to
                ? uR"sql( AND (SUBSTR(BierthDate, 6, 5) >= :PfBirthFrom AND SUBSTR(BierthDate, 6, 5) <= :PfBirthTo))sql"_s
                : uR"sql( AND (SUBSTR(BierthDate, 6, 5) >= :PfBirthFrom OR SUBSTR(BierthDate, 6, 5) <= :PfBirthTo))sql"_s;
        f.params.insert(u"PfBirthFrom"_s, from);
        f.params.insert(u"PfBirthTo"_s, to);
    }
    return f;
}
