#pragma once

// The SMS settings: the message templates of the document events and warnings (Options_SMS_AutoSend),
// edited only through the insertion buttons and checked for their placeholders, and how messages leave
// (Options_SMS): the web gateway's account, its password sealed and never shown; the modem stays
// disabled.

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QStackedWidget;
class SharePasswordEdit;

namespace parties
{

class TFOption_Sms : public QDialog
{
    Q_OBJECT
public:
    explicit TFOption_Sms(QWidget* parent = nullptr);

    // The kinds in the side list's order: the eight events, the four warnings, then the send options.
    static int kindCount();
    static QString kindCaption(int kind);
    static QStringList kindParameters(int kind); // the placeholders the insertion list offers, in order
    static constexpr int kSendOptions = 12;

    void SelectKind(int kind);
    int currentKind() const { return m_kind; }
    void LoadTemplateKind();
    bool CheckSmsTemplate() const;
    bool DescribeSmsTemplate();
    void InsertParamClick();
    void InsertFreeClick();
    void RemoveSelectedClick();
    void ClearClick();
    void CheckClick();
    void ApplyClick();

    void LoadSendOptions();
    void SaveSendOptionsClick();
    void CheckGatewayCredit(bool withMessage);

    QString MessageDesc;

    QListWidget *Kinds = nullptr, *ListParams = nullptr;
    QStackedWidget* Pages = nullptr;
    QLabel *LbKind = nullptr, *LbCredit = nullptr;
    QCheckBox* ChkAuto = nullptr;
    QLineEdit* EdFree = nullptr;
    QPlainTextEdit *MemoTemplate = nullptr, *MemoPreview = nullptr;
    QRadioButton *RbGateway = nullptr, *RbModem = nullptr;
    QComboBox* CoGateway = nullptr;
    QLineEdit *EdPhone = nullptr, *EdUser = nullptr;
    SharePasswordEdit* EdPass = nullptr;
    QLineEdit *EdPort = nullptr, *EdParity = nullptr, *EdStopBit = nullptr, *EdBaud = nullptr,
              *EdSpeed = nullptr, *EdDataBit = nullptr;

private:
    void ensureTemplateRow();
    std::optional<QString> storedSendKind() const;
    int m_kind = -1;
};

// Registers "TFOption_Sms".
void registerSmsOptionForms();

} // namespace parties
