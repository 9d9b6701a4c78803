#pragma once

// The editor of saved outlet requests ("مشاهده و اصلاح درخواست خرید کالا" / "... برگشت کالا"): one
// request of its kind found by number or the navigator, shown with every line, corrected through a
// temporary copy (Create_View_Draft, Correction_Draft), cancelled (Del_Draft) and reprinted. It sees only
// requests (the exporter "APP" without a party), never the proformas that share their pairs.

#include "core/access/UAccess.h"
#include "core/ui/LineDetailsViewer.h"
#include "server/engine/ResultSet.h"
#include "stock/NoteLineRules.h"

#include <QWidget>

#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace stock
{
class StockGrid;
class TFSelectKalaToGhabz;
} // namespace stock

namespace outlet
{

enum Type_EDraftBill { TEB_KHR, TEB_BKHR };

class TFEditOzRequest : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Ed_OzDraft_Kind READ kindName WRITE setKindName)
public:
    static constexpr const char* kFormName = "FEditOzRequest";
    explicit TFEditOzRequest(QWidget* owner = nullptr);

    QString kindName() const
    {
        return m_kind == TEB_BKHR ? QStringLiteral("TEB_BKHR") : QStringLiteral("TEB_KHR");
    }
    void setKindName(const QString& name);
    Type_EDraftBill kind() const { return m_kind; }
    int dType() const { return m_kind == TEB_BKHR ? 1 : 0; }

    void ClearEditFields();
    bool ShowSavedRequest(); // the number typed; false when not found
    // The browse buttons and keys step through the requests as the warehouse-note editor steps through notes.
    using Step = stock::NoteStep;
    void Navigate(Step step);
    bool StartCorrection();
    // Line entry during a correction: the single-item picker (F2, a letter in the search box), a code
    // typed and Enter, the quantity dialog with the repeat rule, F4 on the current line.
    void PickItem(const QString& firstTyped = QString());
    void SearchEntered();
    bool EnterItem(const QString& aCode, const QString& kCode);
    bool ChangeLine();
    // Shift+F6, Shift+F7, Shift+F8: the current line's models, batches or serials (a correction's rows).
    void ViewLineVariant(LineDetailsKind kind);
    bool AddTempLine(const QString& aCode, const QString& kCode, double qty, double width = 0,
                     double height = 0, double num = 0);
    void UpdateTempLine(double rowId, double qty, std::optional<std::array<double, 3>> dimensions = {});
    void DeleteTempLine(); // the current line
    bool SaveCorrection(bool print);
    bool CancelRequest();
    void PrintSavedRequest();
    bool FormClose();
    const engine::ResultSet& LineRows() const { return m_lines; }
    bool correcting() const { return TmpGhabzID != 0; }

    qint64 TmpGhabzID = 0;
    bool ChangedTmpGhabz = false;

    QLineEdit* EdGhabzNu = nullptr;
    QLabel* LDate = nullptr;
    QComboBox* cxLookupAnbar = nullptr;
    QLineEdit* EdNote = nullptr;
    QLineEdit* EdSearchKala = nullptr;
    QLabel* LItems = nullptr;
    stock::StockGrid* Grid = nullptr;
    QPushButton *BtnClose = nullptr, *BtnCorrect = nullptr, *BtnCancel = nullptr, *BtnSave = nullptr,
                *BtnPrint = nullptr;
    QPushButton* Nav[4] = {};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The year open for changes and the user's right on the kind; false after saying which fails.
    bool mayChange(TypeAmaliat operation) const;
    void numberChanged();
    void readLines();
    void markChanged();
    QString title() const;
    QString warehouse() const;
    bool fillQtyDialog(stock::TFSelectKalaToGhabz& d, const QString& aCode, const QString& kCode);
    Type_EDraftBill m_kind = TEB_KHR;
    engine::ResultSet m_lines;
    qint64 m_shownId = 0;
    bool m_inClose = false; // a save asked for by closing does not close again
};

void registerEditOzRequestForm();

} // namespace outlet
