#pragma once

// The party entry dialog: a new party or a change of one, checked by CheckEntries and either handed back
// to its opener (which creates or edits through PartyRoutines) or, in continuous entry, saved by itself.

#include "PartyRoutines.h"

#include <QDialog>

class AmountEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;

namespace gridkit
{
class PickerRows;
}

namespace parties
{

// The tab order of a container as its controls lie: rows from top to bottom, right to left within a
// row, then the same inside each control.
void ArrangeTabOrder(QWidget* container);

// The person a new party is made from (the shared-code picker's row): its accounts are shared.
struct SharedPerson {
    QString kind; // "PERSONNEL" or "SAHAM"
    QString code, name, mobile, tel, addr, nationalCode;
    Currency salaryRate; // an employee's; becomes the credit limit
};

class TFGuys_NE : public QDialog
{
    Q_OBJECT
public:
    explicit TFGuys_NE(QWidget* parent = nullptr);

    static QString newCaption();  // "ايجاد اشخاص"
    static QString editCaption(); // "اصلاح اشخاص"
    // The opener's choice: the "CREATE" page with a proposed code, or the "MOD" page for `code`.
    void setCreating();
    void setEditing(const QString& code);
    bool editing() const;

    // The steps of showing (also run by showEvent once): shared code emptied, lookups opened, the code
    // proposed, the first page and the name focused.
    void prepare();

    bool CheckEntries();
    bool SaveGuy();
    void ClearForNextGuy();
    QString GetNewGuyCode() const;

    // The inputs as the party routines take them, and the other way for an edit.
    GuyValues values() const;
    void setValues(const GuyValues& values);

    void confirmClick();
    void cancelClick() { done(2); }
    // Esc: closes with 3, asking first when a name is typed.
    void reject() override;
    // F5: a party of its own. F6: the shared-code picker (employees and shareholders).
    void newEntryClick();
    void sharedCodeClick();
    void applySharedPerson(const SharedPerson& person);
    void loyaltyToggled(bool on);
    void openingToggled(bool on);
    void kindChanged(int row);
    void printTitleUp();

    // The region picker, reached through the registry operation "FindRegion" (its answer holds "chosen",
    // "GR_Id" and "GR_Name").
    void regionClick();
    // "استعلام کد اقتصادی": the tax client's inquiry, the registry operation "GetEconomicinformation"
    // (the economic code; answers the text to show).
    void economicInquiryClick();
    // The club card: a template of "RepPass" with the site password in "MCode" and the membership code in
    // "MPass".
    void printClubCardClick();
    // The recommender panel over the dialog (button "+" of the recommender, Enter in the SMS number).
    void showRecommenderPanel();
    void filterRecommenders(QLineEdit* box);
    // Takes the highlighted party; false (after the message) when none is listed.
    bool takeRecommender();
    void closeRecommenderPanel();

    bool CreateGuysContinuous = false;

    QPushButton *BtnEconomic = nullptr, *BtnPrintCard = nullptr, *BtnRecommender = nullptr;
    QWidget* RecommenderPanel = nullptr;
    QLineEdit *RecName = nullptr, *RecCode = nullptr;
    class QTableView* RecList = nullptr;
    gridkit::PickerRows* MsRecommenders = nullptr;
    QPushButton *RecChoose = nullptr, *RecBack = nullptr;

    QStackedWidget* Not_Serch = nullptr;
    QWidget* PageCreate = nullptr;
    QWidget* PageMod = nullptr;
    QLineEdit* EdGCode = nullptr;
    QLabel* T_CODE = nullptr;
    QPushButton* cxHeader_CREATE = nullptr;
    QPushButton* cxHeader_PGS = nullptr;
    QLineEdit* EdGName = nullptr;
    QListWidget* RzTabbedListBox1 = nullptr;
    QComboBox* Rz_KindGUy = nullptr;
    QCheckBox* cxCheckBox2 = nullptr;
    AmountEdit* EdMandeh = nullptr;
    QListWidget* RzListBox1 = nullptr;
    AmountEdit* EdEtebar = nullptr;
    QComboBox* GuyIsActiveGroup = nullptr;
    QTabWidget* Pages = nullptr;
    QWidget *Page1 = nullptr, *Page2 = nullptr, *Page3 = nullptr, *Page4 = nullptr, *Page5 = nullptr,
            *Page6 = nullptr;
    QLineEdit *Ed_Office_Name = nullptr, *EdAddress = nullptr, *EdHomeTel = nullptr, *EdMobile = nullptr,
              *EdFax = nullptr, *EdPostalCode = nullptr;
    QComboBox* L_Group = nullptr;
    QLineEdit *L_Region = nullptr, *L_RegionName = nullptr;
    QPushButton *BtnRegion = nullptr, *BtnClearRegion = nullptr;
    QComboBox* Co_Personel = nullptr;
    QLineEdit* Cx_PCode = nullptr;
    QLineEdit *GName = nullptr, *GTel = nullptr, *GMobile = nullptr, *GAddr = nullptr, *GDesc = nullptr;
    QCheckBox* Ch_Loyalty = nullptr;
    QLineEdit *CX_RFIDCode = nullptr, *cx_LoyaltySitePass = nullptr, *cx_RFIDPass = nullptr,
              *cx_LoyaltyScore = nullptr, *Cx_SMSNumber = nullptr, *Cx_RecommenderID = nullptr,
              *Cx_LName = nullptr;
    QComboBox *Cx_Kind = nullptr, *Cx_Type = nullptr, *Cx_Ostan = nullptr, *Cx_City = nullptr;
    QLineEdit *Cx_PreCode = nullptr, *EdTaxCode = nullptr, *EdMeliCode = nullptr;
    QTableWidget* MarketingGroups = nullptr;
    QPlainTextEdit* EdMemo = nullptr;
    QLineEdit *EdMail = nullptr, *EdWWW = nullptr, *Ed_Print_Title = nullptr;
    QLineEdit *EdOfficeAdd = nullptr, *EdOfficeTel1 = nullptr, *EdOfficeTel2 = nullptr;
    QPushButton *BtnOk = nullptr, *BtnCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildExtras();
    void buildHeader(class QVBoxLayout* layout);
    void buildPages();
    void buildFooter(class QVBoxLayout* layout);
    void openLookups();
    void readCities();
    void showPage(QWidget* page, QWidget* focus);
    bool visiblePartyHas(const QString& column, const QString& text, const QString& exceptCode) const;
    QString partyCode() const;

    bool recommenderKey(QObject* watched, int key);
    void selectFirstRecommender();

    QList<QWidget*> m_disabledByPanel;
    int m_numOfKeyUp = 0;
    bool m_prepared = false;
};

// Who opens the dialog for an edit; they differ only in the opening question, the kind lock and the
// active choice.
enum class GuyEditOpener {
    Picker,    // the opening question hidden; the active choice read-only while the totals differ
    PartyList, // the opening question offered to a LinkNewItem party or in the first year, the kind locked
               // by postings, the active choice read-only while the totals differ and the party is active
};

// Fills the dialog for an edit of the party `code` (the picker's and the party list's one routine): the
// "MOD" page, every input from the stored row, the marketing groups it belongs to ticked. False, after
// the shared error message, when the balance inquiry failed: the edit stops (a half-filled dialog's
// confirmation would rewrite the party's marketing groups).
bool LoadGuyIntoDialog(TFGuys_NE& dialog, const QString& code, GuyEditOpener opener = GuyEditOpener::Picker);
// The party list's name for it.
bool AssignValueToNE(TFGuys_NE& dialog, const QString& code);

} // namespace parties
