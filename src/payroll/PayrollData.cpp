/*
 * Gives the payroll forms their common ground: reads on the active connection, conversions between
 * typed or stored values and shown text, and ready-made widgets. Database reads go through
 * fetchRows, and loadContractChoices builds on it to fill a combo box. The conversions keep no
 * state, and the widget makers hand over a new widget that the caller lays out and connects.
 */
#include "PayrollData.h"

#include "base/SolarDate.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/PickerRows.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace payroll
{

engine::ResultSet fetchRows(const QString& sql, const QVariantMap& params)
{
    // Without a connection the result is empty, just as for a statement that finds nothing, so an
    // empty result alone does not prove that no row exists.
    if (!FDM1 || !FDM1->MSConnection1)
        return {};
    TMSQuery q(*FDM1->MSConnection1);
    return gridkit::openPickerStatement(q, sql, params);
}

Currency typedRials(const QString& text)
{
    QString digits = text.trimmed();
    digits.remove(u',');
    bool ok = false;
    const qint64 units = digits.toLongLong(&ok);
    // The text 1,250,000 gives 1250000. A minus sign, a decimal point, letters or an amount of
    // fifteen digits fail the conversion or the range test and give zero.
    return ok && units >= 0 && units < 100'000'000'000'000 ? Currency::fromUnits(units) : Currency();
}

QString solarDateText(int year, int month, int day)
{
    return u"%1/%2/%3"_s.arg(year, 4, 10, QChar(u'0'))
        .arg(month, 2, 10, QChar(u'0'))
        .arg(day, 2, 10, QChar(u'0'));
}

SolarMonth currentSolarMonth()
{
    quint16 y = 0, m = 0, d = 0;
    SplitDateText(DateToSolarStr(QDate::currentDate()), y, m, d);
    return {y, m};
}

AccountBalance balanceOf(Currency debit, Currency credit)
{
    // The smaller side is taken from the larger, so the amount is not negative: debit 300 and
    // credit 500 give 200 on the credit side.
    if (debit < credit)
        return {credit - debit, u"بس"_s};
    if (debit == credit)
        return {Currency(), u"ندارد"_s};
    return {debit - credit, u"بد"_s};
}

QSpinBox* numberBox(QWidget* parent, const QString& name, int max, int value)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, max);
    box->setValue(value);
    return box;
}

QTableView* rowsView(QWidget* parent, gridkit::PickerRows* rows, const QString& name, bool fitted)
{
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(rows);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setSectionResizeMode(fitted ? QHeaderView::ResizeToContents
                                                          : QHeaderView::Stretch);
    view->horizontalHeader()->setStretchLastSection(fitted);
    return view;
}

int selectedRow(const QTableView* view)
{
    const QModelIndex i = view ? view->currentIndex() : QModelIndex();
    return i.isValid() ? i.row() : -1;
}

QHBoxLayout* timePair(QSpinBox* hours, QSpinBox* minutes)
{
    auto* row = new QHBoxLayout;
    row->addWidget(hours);
    row->addWidget(new QLabel(u":"_s));
    row->addWidget(minutes);
    row->addStretch();
    return row;
}

QString clockText(int minutes)
{
    return u"%1:%2"_s.arg(minutes / 60).arg(minutes % 60, 2, 10, QChar(u'0'));
}

QString contractKindText(const QString& kind)
{
    return kind == u"D"_s ? u"روزانه"_s : kind == u"H"_s ? u"ساعتي"_s : u"ماهانه"_s;
}

void loadContractChoices(QComboBox* box, const QString& employeeCode, const QVariant& preferred)
{
    const engine::ResultSet rows =
        fetchRows(uR"sql(SELECT AgreeID, Ag_Num, StartDate, EndDate FROM P_Agreement
        WHERE P_Code = :C ORDER BY AgreeID DESC)sql"_s,
                  {{u"C"_s, employeeCode}});
    // Refilling moves the current index more than once; connected slots do not run for that, so
    // the caller has to act on the final choice itself.
    box->blockSignals(true);
    box->clear();
    for (const engine::Row& r : rows.rows)
        box->addItem(
            u"%1   %2 - %3"_s.arg(r.value(1).toString(), r.value(2).toString(), r.value(3).toString()),
            r.value(0));
    // findData gives -1 for a contract that is not in the list, and the choice then falls to the
    // first row; an empty box stays without one.
    const int at = preferred.isValid() ? box->findData(preferred) : -1;
    box->setCurrentIndex(at >= 0 ? at : (box->count() ? 0 : -1));
    box->blockSignals(false);
}

} // namespace payroll
