#pragma once

#include "VoucherEditorCommon.h"
#include "VoucherEditorSearch.h"

#include "base/Currency.h"
#include "core/data/ServerCall.h"
#include "core/ui/GridExport.h"
#include "server/accounts/ChartOfAccounts.h"
#include "server/engine/ResultSet.h"

#include <QAbstractTableModel>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class AmountEdit;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QToolButton;
class TMSConnection;

namespace gridkit
{
class GridFilterRow;
class GridFooter;
} // namespace gridkit

namespace accounts
{

// The lines of the loaded voucher as the grid shows them. Amount cells give their Currency at EditRole
// and gridkit::MoneyRole; SodorKind is computed from Auto_Create.
class SanadLinesModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit SanadLinesModel(QObject* parent = nullptr);

    void setRows(engine::ResultSet rows);
    const engine::ResultSet& rows() const { return m_rows; }
    // The field of a fetched row; null outside the rows.
    QVariant value(int row, const QString& field) const;
    int rowOfId(qint64 id) const; // -1 when absent

    // The check column of the copy and move modes: ticks are kept by line ID and cleared with every load
    // of the rows and when the column stops taking them.
    void setTickable(bool on);
    bool tickable() const { return m_tickable; }
    bool isTicked(int row) const;
    void setTicked(int row, bool ticked);

    // The grid's columns: key (field) and caption, in the order shown.
    static const QVector<std::pair<QString, QString>>& columns();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    engine::ResultSet m_rows;
    QVector<int> m_columnIndex;
    bool m_tickable = false;
    QSet<qint64> m_ticked;
};

} // namespace accounts

// The voucher editor: one voucher of the year at a time, its lines, the entry panel for a new line, the
// balance and final state, navigation by number, finalising, and the line commands of the keyboard and
// the shortcut bar (USanad_Commands.cpp; the entry panel is USanad_Panel.cpp).
//
// Headers are read by their key, one row per operation, and the procedures answer the keys of what they
// made, so a year of many vouchers and a voucher of thousands of lines stay quick and the editor never
// guesses a new voucher or line from the largest number or the table's identity.
//
// Opening contracts (the form registry name is "TFSanad"):
// - the main form: creation, then Show_Form() (Act_Type "Edit_Sanad", or "New_Sanad" to be asked for a
//   new empty voucher when the last one has amounts);
// - any form, on a given number: ShowVoucherNumber(n) on a new editor (creation without the new-voucher
//   question, then that voucher), LoadVoucherNumber(n) on an open one (that voucher into it).
// The creation runs once, at the first of these calls (or the first showing).
class TFSanad : public QWidget
{
    Q_OBJECT
public:
    // `userCode`: the user whose rights and Vi_Acc list apply and whose activity rows are written.
    TFSanad(TMSConnection* connection, const QString& userCode, QWidget* owner = nullptr);
    ~TFSanad() override;

    // ---- Opening
    Q_INVOKABLE void Show_Form();
    Q_INVOKABLE void LoadVoucherNumber(int number);
    Q_INVOKABLE void ShowVoucherNumber(int number);
    QString Act_Type = QStringLiteral("Edit_Sanad"); // or "New_Sanad"; read by the creation
    QString Act_Type_Mosh;                           // "View": opened on a given voucher
    void FormCreate();                               // creation steps 3 to 7; runs once
    bool created() const { return m_created; }
    void FormShow(); // the stored column layout

    // ---- Loading and navigation (USanad.cpp)
    void SEdit1KeyDown(int key, Qt::KeyboardModifiers shift = Qt::NoModifier);
    bool LoadVoucher();           // Enter in the number box: false when no voucher has the number
    bool LoadHeader(qint64 mNum); // false when no header has the number
    void NextVoucher();
    void PriorVoucher();
    // New_heads: a new empty voucher; its M_Num, 0 when none was made.
    qint64 New_heads();
    enum LineFilter { AllLines, AutomaticLines, ManualLines };
    void SetLineFilter(LineFilter filter);
    void SetLineOrder(bool byEntry); // false: by account nature
    void RefreshLines(qint64 positionOnId = 0);
    void FinaliseClick();
    bool FormCloseQuery();
    void CloseEditor(); // Esc, the return button

    // ---- Commands (USanad_Commands.cpp)
    // FormKeyDown: true when a row of the key table took the key.
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift);
    bool NotFinalTest();
    bool FullAccessTest();
    void ToggleEntryPanel();
    void AddLine();       // F2
    void ReRecordLine();  // Ctrl+F2
    void EditLine();      // F4
    void DeleteLine();    // F3
    void Unfinalise();    // Shift+S
    void PrintVoucher();  // Ctrl+P
    void SearchVoucher(); // Ctrl+Space
    bool SearchLines(accounts::LineSearchKind kind);
    bool ExportLines(gridkit::GridExportFormat format);
    void ShortcutSectionClick(int section);
    // A double click or the keypad '+' in the grid: the current line's document (VoucherDrillDown.h).
    void DBGrid1DblClick();

    // ---- Tools (USanad_Tools.cpp)
    enum ToolMode { NormalMode, CopyMode, MoveMode };
    ToolMode toolMode() const { return m_toolMode; }
    void MergeClick();      // " ادغام داده هاي سند با سند ديگر"
    void CopyModeClick();   // the copy-mode item: in or out of the mode
    void CopyLinesClick();  // "کپي داده هاي سند"
    void MoveModeClick();   // the move-mode item
    void MoveLinesClick();  // "انتقال به اسناد جايگزين"
    void LeaveToolMode();   // the return buttons of the copy and move pages
    void ChangeDateClick(); // the date-change button
    void DescriptionClick();
    void NewNumberedVoucher(); // Ctrl+N
    void ImportClick();        // "ورود اطلاعات از اکسل"
    // Ticks a line of the check column by its ID; false when the mode is off or the line is not shown.
    bool tickLine(qint64 id, bool ticked = true);
    static QString NothingTickedText(); // copying with no line ticked
    static QString NothingToMoveText(); // "موردي براي انتقال وجود ندارد!!"
    static QString SameVoucherText();   // the destination is the voucher itself

    // ---- Entry panel (USanad_Panel.cpp)
    void edtCodeHesabEnter();
    void edtCodeHesabClear();
    void RecallLastManualLine(bool fromCodeBox);
    void PickPanelAccount(const QString& typed);
    bool btnSaveNewArticeClick();
    void btnCancelSaveClick();

    // ---- State
    qint64 H_A_Num = 0;
    qint64 H_M_Num = 0;
    bool Fixed = false;
    bool CheckBox1 = false; // balanced
    bool CheckBox2 = false; // finalised
    QString Last_Note;
    Currency Last_price;
    bool readOnly() const { return m_readOnly; }
    int lineCount() const;
    // The current line's field; null when there is none.
    QVariant currentLine(const QString& field) const;
    bool setCurrentLineId(qint64 id);

    // ---- Controls
    QStackedWidget* PageControl = nullptr; // Tb_Ghate (normal), Tb_Copy, Tb_Enteghal
    QWidget* Tb_Copy = nullptr;
    QPushButton* BtnCopyReturn = nullptr; // "بازگشت  Esc"
    QPushButton* BtnCopyLines = nullptr;  // "کپي داده هاي سند"
    QWidget* Tb_Enteghal = nullptr;
    QPushButton* BtnMoveReturn = nullptr;  // "بازگشت  Esc"
    QPushButton* BtnMoveLines = nullptr;   // "انتقال به اسناد جايگزين"
    QPushButton* BtnReturn = nullptr;      // "بازگشت  Esc"
    QPushButton* BtnRefresh = nullptr;     // "بروز رساني  F5"
    QPushButton* BtnFinalise = nullptr;    // "قطعي کردن   Ctrl+S"
    QLineEdit* SEdit1 = nullptr;
    QToolButton* BtnPrior = nullptr;
    QToolButton* BtnNext = nullptr;
    QToolButton* SpeedButton2 = nullptr; // voucher search
    QLineEdit* Edit1 = nullptr;          // the date
    QPushButton* BtnChangeDate = nullptr;
    QLabel* ImgFinal = nullptr;
    QLabel* ImgBalance = nullptr;
    accounts::VoucherLineSearch* Search = nullptr; // EdSearch, cxRadioGroup1, FindVlaueInRecord
    QWidget* cxHeader1 = nullptr;
    QPushButton* cxHeader1Section[5] = {}; // Ctrl+P, F4, F3, Ctrl+F2, F2
    QTableView* DBGrid1 = nullptr;
    accounts::SanadLinesModel* Lines = nullptr;
    gridkit::GridFilterRow* FilterRow = nullptr;
    gridkit::GridFooter* Footer = nullptr;
    // Entry panel PNewRecord
    QWidget* PNewRecord = nullptr;
    QLineEdit* edtCodeHesab = nullptr;
    QLabel* lblAccName = nullptr;
    QPushButton* BtnChangeAccount = nullptr;
    QLineEdit* edtNoteHesab = nullptr;
    AmountEdit* edtBedeh = nullptr;
    AmountEdit* edtBestan = nullptr;
    QPlainTextEdit* edtDescHesab = nullptr;
    QPushButton* btnSaveNewArtice = nullptr;
    QPushButton* btnCancelSave = nullptr;
    // Footer
    AmountEdit* EdBedeh = nullptr;
    AmountEdit* EdBestan = nullptr;
    QLabel* Label8 = nullptr;
    AmountEdit* cxCurrencyEdit1 = nullptr;
    QLabel* cxLabel1 = nullptr;
    QLabel* cxLabel3 = nullptr;
    QLabel* cxLabel4 = nullptr;
    QPlainTextEdit* cxBlobEdit1 = nullptr;
    QToolButton* ToolsButton = nullptr; // "امکانات سند"
    QMenu* ToolsMenu = nullptr;
    QAction* MenuAllLines = nullptr;
    QAction* MenuAutoLines = nullptr;
    QAction* MenuManualLines = nullptr;
    QAction* MenuOrderNature = nullptr;
    QAction* MenuOrderEntry = nullptr;
    QAction* MenuPrint = nullptr;
    QAction* MenuNewNumbered = nullptr; // the tools' items the read-only rule hides
    QAction* MenuToGrade2 = nullptr;
    QAction* MenuCopyLines = nullptr;
    QAction* MenuMerge = nullptr;
    QAction* MenuDescription = nullptr;
    QAction* MenuImport = nullptr;
    QLabel* LbGrohName = nullptr;
    QLabel* LbKollName = nullptr;
    QLabel* LbMoeinName = nullptr;
    QLabel* LbTafzilName = nullptr;

    // Messages of the editor.
    static QString NotFoundText();
    static QString FinalisedText();    // the not-final test
    static QString NoEntryRightText(); // the full-access test
    static QString FinalNotEditableText();
    static QString NoEditRightText();
    static QString YearClosedText(); // Edit_Sanad_Record's refusal in a closed year

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildUi();
    QWidget* buildHeader();
    QWidget* buildPanel();
    QWidget* buildFooter();
    void buildToolsMenu();
    void buildToolPages();
    void enterToolMode(ToolMode mode);
    // The ticked lines in grid order: ID and account.
    QVector<std::pair<qint64, QString>> tickedLines() const;
    // Lines of the loaded voucher in the database, whatever the grid's filter shows.
    qint64 voucherLineCount() const;
    // The destination page of the shared input dialog for a merge, copy or move: the number and
    // whether a voucher is made under it when missing; nullopt when cancelled.
    struct ToolDestination {
        qint64 number = 0;
        bool create = true;
    };
    std::optional<ToolDestination> askDestination(int sanadKind, const QString& caption);
    void installKeys();
    void applyReadOnlyRule();
    void clearHeader();
    void showCurrentLinePath();
    void showFilterTotals();
    bool runDialogLine(const QString& ftype, bool reRecord);
    bool writeDialogLine(const QString& code, int side, Currency amount, const QString& comment,
                         const QString& center, const QString& note);
    void activity(int kind, const QString& description, const QString& reference);
    engine::Connection& db() const;
    bool hasLines() const { return lineCount() > 0; }
    int sourceRow(int viewRow) const;
    bool panelKey(QObject* watched, int key, Qt::KeyboardModifiers mods, const QString& text);
    // The refusals of N_Sanad_Record and Edit_Sanad_Record; a code they do not list says nothing.
    static const Refusals<>& newLineRefusals();
    static const Refusals<>& editLineRefusals();

    TMSConnection* m_connection;
    QString m_userCode;
    server::accounts::LevelLengths m_lengths;
    bool m_created = false;
    bool m_shown = false;
    bool m_readOnly = false;
    bool m_linesOpen = false;
    QString m_filter; // S_Ckind
    QString m_order = QStringLiteral("ORDER BY S.Type, S.Acc_Code");
    LineFilter m_lineFilter = AllLines;
    ToolMode m_toolMode = NormalMode;
    Currency m_headerDebit; // T_BEDEH of the loaded header
};
