#pragma once

#include "core/ui/GridExport.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
class TMSConnection;

namespace gridkit
{
class GridFilterRow;
}

// The automatic postings of one kind over a date range (MDI child "FView_DirectInsanad"): deletion with
// its refusals, correction in the posting editor, reprint and export. No kind is listed until one is
// chosen; FilterSabt chooses the kind of a posting and makes its row current.
class TFView_DirectInsanad : public QWidget
{
    Q_OBJECT
public:
    enum KindOfFormDirectSabtInSanad {
        Fs_Hazineh,
        Fs_Daramad,
        Fs_VarizS2B,
        Fs_VarizB2B,
        Fs_VarizB2S,
        Fs_VarizS2S,
        FS_Hesab
    };
    static constexpr int kKindCount = 7;

    TFView_DirectInsanad(TMSConnection* connection, int userId, QWidget* owner = nullptr);

    // Set by the opener: the year takes changes (the delete and edit buttons are enabled only then).
    void setYearOpen(bool open);
    bool yearOpen() const { return m_yearOpen; }

    KindOfFormDirectSabtInSanad FormKind = Fs_Hazineh;
    bool kindChosen() const { return m_kindChosen; }
    static QString kindCode(KindOfFormDirectSabtInSanad kind); // "TH", "TD", ...
    // The activity row's text of a posting code: " ثبت هزينه", ...; an unknown code gives an empty text.
    static QString activityText(const QString& code);

    // Chooses a kind (its button, Ctrl+digit): refused without the view right, then the list is read.
    bool ChooseKind(KindOfFormDirectSabtInSanad kind);
    // Re-reads the current kind (SB_Filter, Enter in To, activation); nothing before a kind is chosen.
    void Reload();
    // The posting `dsId`: its kind is chosen, the period widened to hold its date, its row made current. A
    // posting of another code (PV) or none changes nothing.
    Q_INVOKABLE void FilterSabt(qint64 dsId); // also the drill-down from a voucher line

    void dxButton1Click(); // delete the current posting
    void dxButton4Click(); // edit it in the posting editor
    void dxButton3Click(); // print it again
    bool ExportList(gridkit::GridExportFormat format);

    int rowCount() const;
    qint64 currentDsId() const;                   // 0 without a current row
    QString rowValue(const QString& field) const; // of the current row

    QLabel* LTitr = nullptr;
    QLineEdit* AzTarikh = nullptr;
    QLineEdit* TaTarikh = nullptr;
    QToolButton* SB_Filter = nullptr;
    std::array<QPushButton*, kKindCount> Rz{};
    QPushButton* dxButton1 = nullptr; // delete
    QPushButton* dxButton4 = nullptr; // edit
    QPushButton* dxButton3 = nullptr; // print
    QPushButton* dxButton2 = nullptr; // close
    QToolButton* cxButton1 = nullptr; // export
    QTableView* cxGrid1DBTableView1 = nullptr;
    QStandardItemModel* MSSabt = nullptr;
    gridkit::GridFilterRow* FilterRow = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool viewAllowed(KindOfFormDirectSabtInSanad kind, int right) const;
    bool sentToCentre(qint64 dsId) const;
    void openList(qint64 currentDsId);
    int sourceRowOf(int viewRow) const;
    int currentSourceRow() const;

    TMSConnection* m_connection;
    int m_userId;
    bool m_yearOpen = true;
    bool m_kindChosen = false;
    bool m_shown = false;
};
