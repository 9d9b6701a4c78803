#include "BandColumns.h"

using namespace Qt::Literals::StringLiterals;

namespace report
{

double BandColumns::placed(double height)
{
    m_rowHeight = qMax(m_rowHeight, height);
    if (++m_column < qMax(1, m_band.columns))
        return 0;
    return closeRow();
}

double BandColumns::closeRow()
{
    if (m_column == 0)
        return 0;
    const double height = m_rowHeight;
    m_column = 0;
    m_rowHeight = 0;
    ++m_rowsOnPage;
    return height;
}

bool isValidEan13(const QString& data)
{
    if (data.size() != 13)
        return false;
    int sum = 0;
    for (int i = 0; i < 13; ++i) {
        if (!data[i].isDigit() || data[i].unicode() > u'9')
            return false;
        if (i < 12)
            sum += (data[i].unicode() - u'0') * (i % 2 == 0 ? 1 : 3);
    }
    return (10 - sum % 10) % 10 == data[12].unicode() - u'0';
}

QString resolvedBarcodeType(const QString& type, const QString& data)
{
    if (type.compare(u"Auto"_s, Qt::CaseInsensitive) != 0)
        return type;
    return isValidEan13(data) ? u"EAN13"_s : u"Code128"_s;
}

} // namespace report
