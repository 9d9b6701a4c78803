#pragma once

#include "server/engine/ResultSet.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class TMSConnection;

namespace gridkit
{
class GridFooter;
}

// The voucher lines one operation produced (every line whose Act_Code is the operation's link id), modal:
// their totals, the voucher's date, printing with a "FactorSanad" template and, when the opener allows it,
// the correction of a line's description.
//
// Opening contract (the form registry name is "TFReviewActionSanad"): the document form creates it owned by
// itself, sets `CanEditSanad` (a property too) when corrections are allowed, calls
// Show_ReViewActionSanad(link id, kind, number), which returns when the window closes, and frees it.
class TFReviewActionSanad : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(bool CanEditSanad MEMBER CanEditSanad)
public:
    // `userCode`: the user whose activity rows the corrections write.
    TFReviewActionSanad(TMSConnection* connection, const QString& userCode, QWidget* owner = nullptr);

    // Set by the opener: the descriptions may be corrected here. False after creation.
    bool CanEditSanad = false;

    // Fills the window for the operation and shows it modally.
    Q_INVOKABLE void Show_ReViewActionSanad(qint64 LinkId, int ActionKind, int ActionNu);
    // The steps before the modal loop: the values kept, the heading, the lines, the voucher's date, and the
    // description's edit button by CanEditSanad.
    void Fill(qint64 LinkId, int ActionKind, int ActionNu);

    // The description's edit button, or F2 in the grid while that button is shown.
    void CorrectDescription();
    // "چاپ    Ctrl+P": nothing without a current line.
    void Print();

    // The heading of a kind with "%1" for the number; empty for kind 0 and kinds not known.
    static QString HeadingFormat(int kind);
    static QString CorrectedText(); // "اصلاح شرح با موفقيت انجام شد."

    qint64 FLinkId = 0;
    int FActionKind = 0;
    int FActionNu = 0;

    int lineCount() const { return m_rows.rowCount(); }
    // A field of the current line; null when there is none.
    QVariant currentLine(const QString& field) const;
    bool setCurrentLineId(qint64 id);
    // The description column's edit buttons are shown (one per line).
    bool noteEditable() const { return m_noteEditable; }

    QLabel* Label1 = nullptr; // the heading
    QLabel* Label2 = nullptr; // the voucher's date
    QTableWidget* ActionView1 = nullptr;
    gridkit::GridFooter* Footer = nullptr;
    QPushButton* BtnPrint = nullptr;
    QPushButton* BtnReturn = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readLines(qint64 keepId = 0);
    void showNoteButtons();
    int currentRowIndex() const;

    TMSConnection* m_connection;
    QString m_userCode;
    engine::ResultSet m_rows;
    bool m_noteEditable = false;
};
