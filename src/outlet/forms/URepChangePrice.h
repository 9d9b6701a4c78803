#pragma once

// The course of list-price changes (TFRepChangePrice): the history's change events of a date range with
// their lines by price kind, the management's approval of a change (its only write, never taken back),
// the goods without a change in the range, printing ("RepChangePrice") and export.

#include <QColor>
#include <QWidget>

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class TMSConnection;

namespace gridkit
{
class GridFilterProxy;
class ReportRows;
} // namespace gridkit

namespace outlet
{

class TFRepChangePrice : public QWidget
{
    Q_OBJECT
public:
    explicit TFRepChangePrice(TMSConnection& year, QWidget* owner = nullptr);

    QLineEdit* E_AzDate = nullptr;
    QLineEdit* E_TaDate = nullptr;
    QLineEdit* E_UserName = nullptr; // " نام کاربر :"
    QLineEdit* E_KCode = nullptr;    // "کد کالا :"
    QLineEdit* E_KName = nullptr;    // "نام کالا :"
    QTabWidget* Pages = nullptr;
    QTableView* cxGrid1 = nullptr; // change events
    QTableView* cxGrid2 = nullptr; // their lines
    QTableView* cxGrid3 = nullptr; // the goods without a change
    QToolButton* BtnPrint = nullptr;
    // "تغییر در قیمت خرید" (KH), then FO, RE, F2, F3, F4, F5.
    std::array<QCheckBox*, 7> KindBoxes{};

    gridkit::ReportRows& headers() const { return *m_headers; }
    gridkit::ReportRows& lines() const { return *m_lines; }
    gridkit::ReportRows& unchanged() const { return *m_unchanged; }

    // F5: the events of the range (every event when a date is not valid), their lines, the unchanged goods.
    void Compute();
    // The lines of the current event by the ticked kinds.
    void ShowLines();
    // The approval of the current event after the question (each row's button makes its row current
    // first).
    void ApproveCurrent();
    static QString ApproveButtonText();
    static QColor ApprovedRowColour(); // an approved change's rows
    static QColor OtherRowColour();
    void Print();

private:
    int currentHeader() const;
    void filterLines(const QString& field, const QString& text);

    TMSConnection& m_year;
    gridkit::ReportRows* m_headers = nullptr;
    gridkit::ReportRows* m_lines = nullptr;
    gridkit::ReportRows* m_unchanged = nullptr;
    gridkit::GridFilterProxy* m_headerFilter = nullptr;
    gridkit::GridFilterProxy* m_lineFilter = nullptr;
    bool m_layoutRestored = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

} // namespace outlet
