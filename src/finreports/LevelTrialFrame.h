#pragma once

// What the trial balances of one chosen level (TFTarazAzmayesh, TFTarazSix) share over the report frame:
// the level box in the range row, the date panel opened again by a double click on the range or by closing
// the level list, Enter on a row opening the period trial balance of its level, the caption and activity
// row of a computation, and the range in the print's parameters.

#include "ReportFormFrame.h"

#include <QComboBox>

namespace finreports
{

// The level box tells when its list opens and closes: opening it closes the result, closing it opens the
// date panel.
class LevelBox : public QComboBox
{
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;
    void hidePopup() override;
signals:
    void listOpened();
    void listClosed();
};

class TLevelTrialFrame : public TReportFormFrame
{
    Q_OBJECT
public:
    TLevelTrialFrame(TMSConnection* connection, const QString& userCode, ReportFormSpec spec, QWidget* owner);

    LevelBox* ComboBox1 = nullptr; // "سطح حساب :"
    int level() const { return ComboBox1->currentIndex() + 1; }

    // "گروه", "کل", "معين", "تفضيل"; the activity row's reference of a level.
    static QString levelText(int level);
    static QString levelReference(int level);

    // The date panel as the member opens it.
    virtual void OpenDatePanel() = 0;
    // Opening the level list empties the result; closing it is the member's.
    void LevelListOpened();
    virtual void LevelListClosed() = 0;
    // Enter on the current row: the period trial balance of its level and code over the range.
    void EnterRow();

protected:
    // The level box before the range row's first item, its list's opening and closing, and the range
    // labels and the grid watched (after the member's own widgets).
    void placeLevelBox(QWidget* rangeRow);
    void watchRangeAndGrid();
    void openFirstPicker() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // After a computation that succeeded: the caption `prefix` + range, and the activity row `activity`.
    void showComputed(const QString& prefix, const QString& activity);
    // The range's days and texts of the print, under the template's names of the two text objects.
    void addPrintRange(report::TemplatePrintJob& job, const QString& fromName, const QString& toName) const;

    bool m_computed = false;
};

} // namespace finreports
