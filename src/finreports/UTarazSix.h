#pragma once

// The six-column trial balance: every account of one chosen level over a range, with the sums before the
// range, inside it and the closing sides, over every voucher or the ones the form's own list holds. Enter
// on a row opens the period trial balance of its account one level down.

#include "UTarazAzmayesh.h"

#include "server/engine/Connection.h"

class QGroupBox;
class QRadioButton;

namespace finreports
{

class VoucherChoicePanel;

class TFTarazSix : public TLevelTrialFrame
{
    Q_OBJECT
    Q_PROPERTY(int Sanad_Kind MEMBER Sanad_Kind)
public:
    TFTarazSix(TMSConnection* connection, const QString& userCode, QWidget* owner);

    QRadioButton* RZAll = nullptr;    // "همه اسناد"
    QRadioButton* RzSelect = nullptr; // "اسناد انتخابی"
    QCheckBox* CheckBox1 = nullptr;   // "همراه با سند بستن حساب ها"
    QPushButton* SpeedButton1 = nullptr;
    QGroupBox* RadioGroup2 = nullptr; // shown disabled
    QLineEdit* SearchText = nullptr;  // the date panel's two disabled search boxes
    QLineEdit* SearchAmount = nullptr;
    VoucherChoicePanel* S_Panel = nullptr;

    // The date panel as this form opens it: the range labels emptied, the state choice kept.
    void OpenDatePanel() override;
    void LevelListClosed() override;
    // Esc closes the form, whatever panel is open.
    void Back() override;

    void chooseAllVouchers();
    void chooseSelectedVouchers();
    void openVoucherPanel();
    bool confirmVouchers();
    void closeVoucherPanel();
    const QVector<qint64>& voucherSelection() const { return m_selection; }

    // The values the computation sends.
    engine::Params computeParams() const;
    static QString captionPrefix(int level);

protected:
    engine::ResultSet computeRows() override;
    void afterCompute() override;
    void datesAccepted() override;
    bool computeBeforePrint() override;
    void preparePrint(report::TemplatePrintJob& job) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QVector<qint64> m_selection; // the confirmed voucher keys of this form
};

} // namespace finreports
