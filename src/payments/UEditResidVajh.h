#pragma once

// The editor of an issued money voucher, a receipt or a payment (the direction read once, at creation, from
// FDM1->Selected_Edit_ResidVajh). It loads one voucher by number and shows it; from there it changes the
// note or the date in place, opens and prints the accounting voucher, prints the voucher and runs the
// averaging (UEditResidVajh.cpp). A correction works on a temporary copy made by the server, changed
// through the line dialogs and written back by one correcting call; a cancellation is one call
// (UEditResidVajhCorrection.cpp). Every opener loads by number through OpenMoneyVoucherEditor.

#include "MoneyLineLookups.h"
#include "MoneyLineOpener.h"

#include "base/Currency.h"
#include "base/DueDateAverage.h"
#include "core/data/DocumentKinds.h"
#include "server/engine/ResultSet.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QFrame;

namespace gridkit
{
class ListRows;
}

class TFEditResidVajh : public QWidget, public payments::MoneyLineOpener
{
    Q_OBJECT
    Q_PROPERTY(QString Edit1 READ numberText WRITE setNumberText)
public:
    static constexpr const char* kFormName = "FEditResidVajh";
    enum ETH_Kind { ETH_NonSelected, ETH_GuyCode, ETH_PersonnelCode, ETH_Sahamdar, ETH_AccCode };
    enum Level { G1L_Naghdi = 0, G1L_Modati = 1, G1L_Odati = 2, G1L_Vosoli = 3, G1L_Credit = 4 };
    // The form's states: nothing loaded, an issued voucher shown, a copy being corrected.
    enum class State { Empty, Viewing, Correcting };

    explicit TFEditResidVajh(QWidget* parent = nullptr);
    ~TFEditResidVajh() override;

    Type_EditResidVajh kind() const { return m_kind; }
    bool receipt() const { return m_kind == E_R_DV; }
    State state() const { return m_state; }
    QString numberText() const;
    void setNumberText(const QString& text);

    // The opening contract (docs/design/payments.md): the number set, Edit1Change, Edit1KeyDown(Enter).
    Q_INVOKABLE void Edit1Change();
    Q_INVOKABLE void Edit1KeyDown(int key);
    // Loads the number in Edit1; false when nothing was loaded (the user was told).
    bool LoadVoucher();
    // Home, PageDown, PageUp, End: 0 first, 1 previous, 2 next, 3 last.
    void Navigate(int step);
    // The note button: the first press opens the box, the second writes it.
    void SpeedButton4Click();
    void ChangeDate_BtnClick();
    // The accounting voucher: its view (double click) and its print.
    void Label23DblClick();
    void SpeedButton3Click();
    // The voucher's print (save and print while a correction has changes); with settings.
    void dxButton4Click();
    void N8Click();
    bool PrintLoaded();
    void PrintChequeLine();
    void OpenAveraging();
    QVector<DatedAmount> AveragingLines() const;
    void ResetPrintOption();

    // Correction and cancellation (UEditResidVajhCorrection.cpp).
    bool CanChangeIssuedVajh(const QString& number, bool showMessages);
    void dxButton2Click(); // cancel
    void dxButton3Click(); // correct: the copy
    bool SaveEditedVajh(bool print);
    void AddLine();
    void AddLineOfKind(Level level);
    void DeleteLine();
    void EditLine();
    void DiscountEntered();
    void SpRefrenceClick();
    void RefConfirm();
    void RefCancel();
    void ChangeCounterParty();
    Q_INVOKABLE void Refresh_Ed_Detail();
    Q_INVOKABLE void AssighHeadeTempToForm();
    bool FormClose();
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);

    // MoneyLineOpener: the dialogs' editor save button adds lines to the copy.
    Type_ResidVajh lineDirection() const override { return receipt() ? R_DV : R_PV; }
    payments::MoneyLineMode lineMode() const override { return payments::MoneyLineMode::Editor; }
    qint64 lineVoucherId() const override { return TmpEditVajhNumber; }
    QString lineCounterPartyName() const override;
    bool SaveCashLine(const payments::CashLineValues& line) override;
    bool SaveChequeLine(const payments::ChequeLineValues& line) override;
    void RefreshLines() override;

    gridkit::ListRows* lines(Level level) const { return m_lines[level]; }
    void ShowLevel(Level level);
    Level activeLevel() const;

    // Loaded voucher.
    qint64 FID = 0;
    QString AccCode;
    double SelectedRasideVajhLinkID = 0;
    bool IsResidForCnt = false;
    ETH_Kind ETH_Type = ETH_NonSelected;
    int GLoyaltyScore = 0;
    QString PartyCode; // the party's, employee's or shareholder's code of the account
    bool HavePrintOption = false, DoPrintHeader = true, DoPrintRaas = false;
    // Correction.
    qint64 TmpEditVajhNumber = 0;
    bool ChangeTempVajh = false;
    bool CanSelectGuy = false;
    QString GuyCodeTarafResidVajh;
    QString AccCodeTarafResidVajh;
    QString PCode_Tarafe_EditResidVajh;
    payments::ChequeListAccounts ChequeAccounts;
    engine::ResultSet MsExistOdatForEdit;
    engine::ResultSet MsExistsVosoliForEdit;
    QPointer<QWidget> Opener; // enabled again on closing when it opened the editor

    QLineEdit* Edit1 = nullptr;
    QPushButton* NavButtons[4] = {nullptr, nullptr, nullptr, nullptr};
    QLabel* Label9 = nullptr;  // date
    QLabel* Label23 = nullptr; // accounting voucher
    QLabel* Label16 = nullptr; // line count
    QLineEdit* cxTextEdit1 = nullptr;
    QPushButton* SpeedButton4 = nullptr;
    QPushButton* ChangeDate_Btn = nullptr;
    QPushButton* SpeedButton3 = nullptr;
    QLabel* LPartyTitle = nullptr;
    QLabel* Label12 = nullptr; // name
    QLabel* Label27 = nullptr; // account
    QLabel* Label19 = nullptr; // telephone
    QLabel* Label14 = nullptr; // address
    QLabel* Label32 = nullptr; // credit or balance text
    QLabel* Sums[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    QLabel* SumCaptions[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    QLabel* LDiscountCaption = nullptr;
    QLineEdit* cxTakhfif = nullptr;
    QLabel* Ed_TotPrice = nullptr;
    QLabel* LNetCaption = nullptr;
    QLabel* Ed_VajhKhales = nullptr;
    QLabel* LTmpId = nullptr; // the copy's id; empty when there is none
    QTabWidget* Grid = nullptr;
    QTableView* Views[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    QPushButton* BtnNewLine = nullptr;
    QPushButton* BtnDeleteLine = nullptr;
    QPushButton* BtnEditLine = nullptr;
    QPushButton* dxButton2 = nullptr; // cancel
    QPushButton* dxButton3 = nullptr; // correct
    QPushButton* dxButton4 = nullptr; // print
    QPushButton* dxButton5 = nullptr; // save
    QPushButton* BtnPrintSettings = nullptr;
    QPushButton* BtnBack = nullptr;
    QPushButton* SpRefrence = nullptr;
    QFrame* P_Refrence = nullptr;
    QLineEdit* cx_RefNu = nullptr;
    QLineEdit* cx_RefNot = nullptr;
    QLineEdit* cx_RefDate = nullptr;

    // Texts.
    static QString NotFoundText(Type_EditResidVajh kind);
    static QString NegativeNumberText();
    static QString BadNumberText();
    static QString CorrectingText();
    static QString CancelQuestionText();
    static QString UnsavedQuestionText();
    static QString FinalVoucherText();
    static QString HeadOfficeText();
    static QString UsedText();
    static QString OverdraftText();
    static QString DateChangedText();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void applyDirection();
    void ResetForm();
    void showCounterParty(const QString& account);
    void readIssuedLines(qint64 idVajh);
    void showFirstLevelWithLines();
    void setSums(const engine::Row& sums); // Naghd, Cheqe, Odat, Vosol, Credit, discount, items, total
    void markChanged();
    void recomputeNet();
    void setCorrecting(bool on);
    void PrepareChequeLists();
    void addReturnLine();
    void dropCopy();
    void closeForm();
    void focusNumber();
    void reenableOpener();
    int selectedRow(Level level) const;

    Type_EditResidVajh m_kind = E_R_DV;
    State m_state = State::Empty;
    gridkit::ListRows* m_lines[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    Currency m_total, m_discount;
    qint64 m_idVajh = 0;
    bool m_noteEditing = false;
    bool m_settingDiscount = false;
    bool m_shown = false;
};

inline TFEditResidVajh* FEditResidVajh = nullptr;
