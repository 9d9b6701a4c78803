#pragma once

// TFLessMojodi: the read-only list a form shows after the server refused its document for lack of stock
// or balance, and the item's last trades (in any fiscal year of the company) and purchase-price flow on
// demand. It changes nothing. The caller sets Less_Type and the values the mode reads, shows it and reads
// the modal result, Rz_ChangeColor and the goods rows; the calling contract is core/ui/ShortageList.h.
//
// Modal result 1 comes only from the return button and Escape; the window's close box gives 2.

#include "LessMojodiModes.h"

#include "server/engine/Connection.h"

#include <QDialog>
#include <QVector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;
class TMSConnection;

namespace gridkit
{
class ListRows;
}

namespace stock
{

class TFLessMojodi : public QDialog
{
    Q_OBJECT
public:
    explicit TFLessMojodi(QWidget* parent = nullptr);

    LessType Less_Type = LessType::LK_OnForosh;
    qint64 TempId = 0;
    QString K_Code;
    QString T_Code;
    qint64 Tmp_CSC_ID = 0;
    qint64 Tmp_VajhID = 0;
    std::optional<ShortageStatement> MsLessOnDel;
    std::optional<ShortageStatement> MsLessOnCorrection;

    // Fills the year chooser (trade modes) and loads the mode's list; run when the dialog is shown.
    void FormShow();
    // The chooser's year became `yearId`: the active year reads the year connection, another year its
    // own database (the list and the connection stay as they were when that database cannot be used).
    void yearChanged(int yearId);

    // The page shown; null when the mode is outside the table.
    QWidget* currentPage() const;
    QTableView* grid(int page) const;
    gridkit::ListRows* rows(int page) const;
    // The rows of the list shown (empty when none is).
    const engine::ResultSet& shownRows() const;
    // The warehouse and item codes of the goods list's rows (mode 0).
    QVector<ShortageGoodsRow> goodsRows() const;
    // The connection the trade lists read.
    TMSConnection& activeYearsConnection() const;
    int SelectedYearsForReport = 0;

    QStackedWidget* Pages = nullptr;
    QComboBox* CX_Years = nullptr;
    QCheckBox* Rz_ChangeColor = nullptr; // "مشاهده کالاها با رنگ متفاوت در فاکتور"; hidden unless shown
    QPushButton* BtnReturn = nullptr; // "بازگشت   Esc"

    // Escape and the return button: modal result 1.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    // The window's close box: the cancel result.
    void closeEvent(QCloseEvent* event) override;

private:
    void fillYears();
    void loadList();
    engine::ResultSet readRows(const LessMode& mode);
    engine::ResultSet readFamily(const LessMode& mode, const std::optional<ShortageStatement>& statement,
                                 bool deletion);
    bool useYear(int yearId);

    QVector<QTableView*> m_grids;
    QVector<gridkit::ListRows*> m_rows;
    QWidget* m_emptyPage = nullptr;
    QLabel* m_yearLabel = nullptr;
    TMSConnection* m_yearsConnection = nullptr; // null: the active year's
    int m_shownYear = 0;
    bool m_shown = false;
};

// The serial list's names come from the warehouses and goods by code, compared without letter case.
void joinSerialNames(engine::Connection& db, engine::ResultSet& rows);

// The spare connection another year's trades are read on (opened on that year's database with the
// installation's credentials, kept open after the list closes); null while the year module is not there.
TMSConnection* otherYearConnection();

} // namespace stock
