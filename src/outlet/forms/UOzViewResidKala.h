#pragma once

// The viewer of a document booked from the head office's goods (TFOzViewResidKala): a purchase invoice
// (TEB_OZKH) or a purchase return (TEB_OZBKH) shown read-only by its number, with its totals, lines and
// voucher number; browsing in number order, printing ("FOzResid" / "FOzHavale") and the voucher's print
// ("FactorSanad"), export and finding an item; each line's models, batches, serials and (for the businesses
// that keep them) the item's properties. The opener sets Ed_OzBill_Kind after making it, so nothing at
// creation depends on the kind.

#include "core/report/TemplatePrint.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TMSConnection;

namespace gridkit
{
class GridFilterRow;
class GridFooter;
class ReportRows;
} // namespace gridkit

namespace outlet
{

class TFOzViewResidKala : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Ed_OzBill_Kind READ kind WRITE setKind)
public:
    explicit TFOzViewResidKala(TMSConnection& year, QWidget* owner = nullptr);

    QString kind() const { return m_return ? QStringLiteral("TEB_OZBKH") : QStringLiteral("TEB_OZKH"); }
    void setKind(const QString& kind) { m_return = kind == QStringLiteral("TEB_OZBKH"); }

    QLineEdit* Edit1 = nullptr;         // the number box
    QLineEdit* EdDate = nullptr;        // the date box
    QLineEdit* EdNote = nullptr;        // "شرح"
    QPlainTextEdit* MemoDesc = nullptr; // "توضيحات :"
    QLabel* LSumPrice = nullptr;        // "جمع ناخالص"
    QLabel* LSumTakhfif = nullptr;      // "جمع تخفيف"
    QLabel* LPayable = nullptr;         // "قابل پرداخت"
    QLabel* LSanad = nullptr;           // the voucher number
    QPushButton* BtnPrint = nullptr;
    QToolButton* BtnSanadPrint = nullptr; // beside the voucher number
    QToolButton* BtnOptions = nullptr;    // "امکانات فاکتور  Shift+F4"
    QTableView* cxGrid1 = nullptr;
    gridkit::GridFilterRow* FilterRow = nullptr;
    gridkit::GridFooter* Footer = nullptr;
    gridkit::ReportRows& lines() const { return *m_lines; }
    double LinkId = 0;
    qint64 IdGhabz = 0;

    // Enter in the number box.
    void LoadNumber();
    // First, prior, next, last in number order (0 to 3).
    void Browse(int move);
    // Shift+F with the text asked, F6 with the last one.
    void Find(const QString& text, bool fromTop);
    // `fax`: to the fax form (Ctrl+9); every other print goes to the printer.
    void Print(bool fax = false);
    // What the print binds: the shown document's header ("Header") and lines ("Lines") and its number.
    report::TemplatePrintJob printJob(bool fax) const;
    // The voucher of the shown document through "FactorSanad"; nothing without a voucher number.
    void PrintVoucher();
    // Models (0), expiry batches (1) or serials (2) of the current line, when its item has them; the item's
    // properties (3) for the businesses that keep them.
    void ShowDetails(int which);
    // The captions of the line buttons, in the order ShowDetails numbers them.
    QStringList detailButtons() const;
    bool Export();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void load(qint64 number);
    void clearShown();
    bool propertiesOffered() const;
    // The lines' row of the grid's current row; -1 without one.
    int currentLine() const;
    void askFind();

    TMSConnection& m_year;
    bool m_return = false;
    gridkit::ReportRows* m_lines = nullptr;
    QString m_search;
    bool m_newSearch = true;
    bool m_previewShown = false;
    bool m_shownOnce = false;
    bool m_layoutRestored = false;
    bool m_columnsFitted = false;
};

} // namespace outlet
