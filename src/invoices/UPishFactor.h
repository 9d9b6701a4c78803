#pragma once

// The entry form of draft documents (sale and purchase proformas, sales orders, purchase inquiries and
// purchase requests): one temporary document at a time, its party, warehouse and lines entered through
// the invoice editor's own line routines, then saved by Sabte_Draft with its customer header, printed,
// and followed at once by the next document of the same kind.

#include "base/Currency.h"
#include "core/data/DocumentKinds.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/LineDetailsViewer.h"
#include "server/documents/DraftKinds.h"
#include "server/engine/ResultSet.h"

#include "UFactor.h" // CT_Type, the counter-party kinds of document forms

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFSelectKala;

namespace lineentry
{
struct LineItem;
}

class TFPishFactor : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FPishFactor";
    explicit TFPishFactor(QWidget* owner = nullptr);
    ~TFPishFactor() override;

    // The kind the main form chose (Selected_DraftKind), read once at creation.
    server::documents::Type_Draft kind() const { return m_kind; }
    const server::documents::DraftKindInfo& kindInfo() const { return m_info; }
    bool saleSide() const { return m_info.saleSide; }

    // Header, party, warehouse.
    void NewTmpDraft();
    void ChooseParty(); // dxButton6, Ctrl+F3
    void SetParty(const TTarafHesabValue& chosen);
    // usp_Guy_ReView of the chosen party into Tashkhis and L_SH_MANDE; false after a database error (shown).
    bool ReadPartyBalance();
    // The party's note as a balloon over its name (double-click on the name); nothing without a note.
    void ShowReminder();
    QString ReminderText() const; // what the balloon holds: its title and the note; empty without a note
    void PartyStatement();        // N1: the status panel on the party's page
    // The visitor box: the active visitors with an agreement in force; with cxCheckBox1 unticked only the
    // visitors of the chosen party's region.
    void LoadVisitors();
    void SelectWarehouse(const QString& aCode);
    QString Warehouse() const;

    // Lines.
    void SearchEntered(); // Enter in the search box
    bool InsertBarcodeReaderValueIntoTemp(const QString& kCode, double quantity);
    bool EnterItem(const QString& kCode); // the item picker for one item of the warehouse
    void DeleteLine();                    // F3
    bool EditLine();                      // F4: the item dialog on the current line
    // F7, F8, Ctrl+F7 and the detail column's buttons: what the current line holds below the item.
    void ViewLineVariant(LineDetailsKind kind);
    // F2 and a letter typed into the search box: the goods picker on the warehouse's items, then the
    // item dialog; true when a line was written.
    bool SearchGoods(const QString& firstTyped = QString());
    bool CheckWarehouseChosen();
    void ShowItemStock();                 // '+' and a double-click on the grid: the item in every warehouse
    void OpenAdditions(bool additions);   // B_E_AZAFE, B_E_KASR
    void ApplyTaxChoice();                // Chk_AutoCalcTax
    void RefreshLines();
    void AssighHeadTemp();
    Currency DefaultDraftLinePrice(const lineentry::LineItem& item) const;
    const engine::ResultSet& LineRows() const { return m_lines; }

    // Saving, printing, closing.
    bool CheckDraftBeforeSave();
    void WriteDraftHeaderTemp();
    bool SaveDraft(bool print); // the header dialog, Sabte_Draft and what follows; true when saved
    void Save(bool print);      // Ctrl+S, Ctrl+P
    void PrintDraft(qint64 number);
    bool FormClose(); // true when the form may close
    static QString ClosingQuestion(const server::documents::DraftKindInfo& kind);
    static QString SavedText(const server::documents::DraftKindInfo& kind, qint64 number);
    qint64 LastSavedNumber = 0;

    qint64 TmpDraftID = 0;
    CT_Type CodeTarafHesabType = Ct_NonSelected;
    QString GuyCodeTarafHesab, AccCodeTarafHesab, PCode_Tarafe_Hesab, TarafePishFactorAddr, GuyMobile,
        GuyPrintTitle, GuyTel, GuyName, GuyCredit, DescGuy;
    int GroupId = 0;
    int GuyRegion = 0;
    bool RepeatKala = false;

    QLineEdit* Edit1 = nullptr;       // number
    QLineEdit* EdTarikh = nullptr;    // date
    QLineEdit* cxTextEdit2 = nullptr; // description line (Note)
    QPlainTextEdit* cxDesc = nullptr; // long description (TDesc)
    QComboBox* cxLookupAnbar = nullptr;
    QLabel* Label12 = nullptr;        // party name
    QLabel* Label21 = nullptr;        // party code
    QLabel* Label27 = nullptr;        // party account
    QLabel* Label19 = nullptr;        // telephone
    QLabel* Label23 = nullptr;        // credit
    QLabel* Tashkhis = nullptr;       // "بد" / "بس"
    QLabel* L_SH_MANDE = nullptr;     // balance
    QLabel* Label16 = nullptr;        // number of lines
    QLabel* Label4 = nullptr;         // temporary id
    QLineEdit* cxTextEdit1 = nullptr; // item search text
    QTreeWidget* TvKala = nullptr;
    QLabel* cxSumPrice = nullptr;
    QLabel* cxTotTakhfif = nullptr;
    QLabel* cxTotPrice = nullptr;
    QLabel* Cx_Tax = nullptr;
    QLabel* LAfzayandeh = nullptr;
    QLabel* LKahandeh = nullptr;
    QPushButton* B_E_AZAFE = nullptr;
    QPushButton* B_E_KASR = nullptr;
    QCheckBox* Chk_AutoCalcTax = nullptr;
    QWidget* Tb_Visitor = nullptr;
    QComboBox* L_Visitor = nullptr;
    QCheckBox* cxCheckBox1 = nullptr;      // every defined visitor
    QPushButton* cxHeader1[6] = {};        // the line toolbar's sections, by index
    QPushButton* dxButton6 = nullptr;      // party
    QPushButton* dxButton4 = nullptr;      // save
    QPushButton* AdvGlowButton1 = nullptr; // save and print
    QPushButton* dxButton1 = nullptr;      // close

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void loadWarehouses();
    void afterLinesChanged();
    void clearParty();
    void notAvailable(const QString& name);
    void installLineEntry();
    void addDetailButtons(QTreeWidgetItem* row);
    int currentLineIndex() const;
    void takeReminder();
    void sendPaymentLink(qint64 idDraft);
    bool lineTaxed() const;

    bool m_shown = false;
    server::documents::Type_Draft m_kind;
    server::documents::DraftKindInfo m_info;
    engine::ResultSet m_lines;
};

inline TFPishFactor* FPishFactor = nullptr;
