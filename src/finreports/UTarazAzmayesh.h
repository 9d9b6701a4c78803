#pragma once

// The trial balance: every account of one chosen level with its debit and credit turnover over a range
// and the balance the turnover leaves. Enter on a row opens the period trial balance of its level.

#include "ReportFormFrame.h"

#include "server/engine/Connection.h"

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

class TFTarazAzmayesh : public TReportFormFrame
{
    Q_OBJECT
    Q_PROPERTY(int Sanad_Kind MEMBER Sanad_Kind)
public:
    TFTarazAzmayesh(TMSConnection* connection, const QString& userCode, QWidget* owner);

    LevelBox* ComboBox1 = nullptr; // "سطح حساب :"
    int level() const { return ComboBox1->currentIndex() + 1; }

    // The date panel as this form opens it: the range labels emptied, the state choice kept.
    void OpenDatePanel();
    void LevelListOpened();
    void LevelListClosed();
    // Enter on the current row.
    void EnterRow();
    // The values the computation sends.
    engine::Params computeParams() const;

    // The level's caption prefix and the activity row's reference.
    static QString captionPrefix(int level);
    static QString levelReference(int level);
    static QString levelText(int level);

protected:
    engine::ResultSet computeRows() override;
    void afterCompute() override;
    void openFirstPicker() override;
    void preparePrint(report::TemplatePrintJob& job) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_computed = false;
};

} // namespace finreports
