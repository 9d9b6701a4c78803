#pragma once

// The footer of a grid: one cell under each column, holding the sum of the chosen columns over the rows
// the view shows (after its filter row). Money sums are exact: a money column is summed as Currency,
// reading each cell at gridkit::MoneyRole (a Currency, or an integer of ten-thousandths as stored) and,
// without it, its shown text parsed by Currency::parse ("1,500.25"). A cell of a money column that is
// neither is an error of the model, shown as an empty sum, never as a wrong one.

#include "base/Currency.h"

#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <optional>

class QTableView;

namespace gridkit
{

// Models may give a money cell's exact value under this role.
inline constexpr int MoneyRole = Qt::UserRole + 0x4D4E;

enum class SumKind {
    Money,    // exact Currency
    Quantity, // double
    Count,    // the number of rows shown
};

class GridFooter : public QWidget
{
    Q_OBJECT
public:
    // Below the view (the caller puts it into its layout just under the view); its cells follow the
    // columns and it recomputes whenever the view's model changes or is filtered.
    GridFooter(QTableView& view, QWidget* parent);
    ~GridFooter() override;

    // Sums a column, by its key (setColumnKeys) or index.
    void addSum(const QString& key, SumKind kind);
    void addSum(int column, SumKind kind);
    void removeSums();
    // A fixed text under a column (a count, a state), by key or index; a line break starts a second line.
    // An empty text removes it. A column holds a sum or a text, not both: the text is shown.
    void setText(const QString& key, const QString& text);
    void setText(int column, const QString& text);

    // The current sums (nullopt: the column is not summed, or a money cell could not be read exactly).
    std::optional<Currency> money(const QString& key) const;
    std::optional<double> quantity(const QString& key) const;
    // The footer text of a view column (as exported); empty for a column without a sum.
    QString text(int column) const;
    QStringList texts() const; // per model column

    // Sums again now; changes of the model only mark the sums stale, and they are summed once when next read
    // or painted (a grid filled cell by cell would otherwise sum its rows at every cell).
    void recompute();
    // Follows the view's current model (after the view was given another model, e.g. a filter proxy).
    void watchModel();

    // The footer attached to a view; nullptr when none.
    static GridFooter* of(const QTableView& view);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Sum {
        int column = -1;
        SumKind kind = SumKind::Money;
        std::optional<Currency> money;
        double quantity = 0;
        bool valid = true;
    };
    const Sum* sumOf(int column) const;
    void fitHeight();
    void markStale();
    void ensureCurrent() const;

    QPointer<QTableView> m_view;
    QVector<Sum> m_sums;
    QMap<int, QString> m_texts; // by column
    bool m_stale = false;
    QList<QMetaObject::Connection> m_modelConnections;
};

} // namespace gridkit
