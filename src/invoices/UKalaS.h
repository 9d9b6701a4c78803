#pragma once

// The service-item dialogs of service invoices: the picker TFSearchKalaS ("انتخاب كالاي خدماتي") over the
// active items of the invoice's kinds, which also creates items; the entry dialog TFKalaS_NE ("ايجاد و اصلاح
// كالاي خدماتي") with its new groups and units; the line dialog TFSelectKalaS ("خدمات") with the line amount
// and the description completion. The items are made by New_KalaS, the groups by New_KalaS_Group.

#include "base/Currency.h"
#include "core/ui/PickerRows.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;
class QToolButton;

namespace invoices
{

enum TFS_Kind { FS_FO, FS_KH };

// The line amount of a service line: quantity x price truncated to whole rials, less the discount.
Currency ServiceLineAmount(double quantity, Currency price, Currency discount);

// The active service items of a sale (kinds "1" and "2") or a purchase (kinds "0" and "2"), optionally of
// one group, with their group and unit names.
engine::ResultSet ReadServiceItems(TFS_Kind kind, const QVariant& group = {});

class TFSearchKalaS : public QDialog
{
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FSearchKalaS";

    explicit TFSearchKalaS(TFS_Kind kind, QWidget* parent = nullptr);

    TFS_Kind FS_Kind = FS_FO;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Ed_Filter = nullptr;
    QComboBox* CxGroup = nullptr;
    QTableView* View1 = nullptr;
    QPushButton *dxButton1 = nullptr, *dxButton2 = nullptr;
    QToolButton* S_KALA = nullptr;

    // The chosen item (valid after Accepted).
    QVariant chosen(const QString& field) const;
    int currentRow() const;
    void reload(const QString& positionOn = {});
    void searchBy(const QString& field, const QString& text);
    void applyFilter(const QString& text);
    void ChooseClick();
    void NewItemClick();
    gridkit::PickerRows& rows() { return *m_rows; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    gridkit::PickerRows* m_rows = nullptr;
};

class TFKalaS_NE : public QDialog
{
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FKalaS_NE";

    explicit TFKalaS_NE(QWidget* parent = nullptr);

    QLineEdit *KsCode = nullptr, *Ks_UserCode = nullptr, *Ks_Name = nullptr, *Ks_Note = nullptr;
    QComboBox *LookupGroupS = nullptr, *LookupUnitS = nullptr;
    QLabel* Label4 = nullptr;
    QRadioButton* Ks_Kind[3] = {}; // purchase service, sale service, both
    QCheckBox* Ch_KalaHasTax = nullptr;
    QSpinBox *Ed_TaxRate = nullptr, *Ed_DutyRate = nullptr;
    QLineEdit *Ks_Porsant = nullptr, *Ks_PrFo = nullptr, *Ks_PrKh = nullptr;
    QToolButton *S_GROUP = nullptr, *SP_Unit = nullptr;
    QPushButton *dxButton1 = nullptr, *dxButton2 = nullptr;

    int kindIndex() const;
    void kindChanged();
    bool OkClick(); // true when the fields pass (the dialog is then accepted)
    void NewGroupClick();
    void NewUnitClick();
    void loadGroups(const QVariant& select = {});
    void loadUnits(const QVariant& select = {});

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

public:
    // Enter's next stop after `from` (group, user code, unit, name, note, tax box, the rates while it is
    // ticked, commission, the enabled prices, OK); the unit lookup opens when reached.
    QWidget* enterNext(QWidget* from); // the stop reached, or nullptr

private:
    bool m_escape = false;
};

class TFSelectKalaS : public QDialog
{
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FSelectKalaS";

    TFSelectKalaS(TFS_Kind kind, QWidget* parent = nullptr);

    TFS_Kind kind = FS_FO;
    int TmpFactorSId = 0;
    double RecordSId = 0;
    QLabel *Ks_Code = nullptr, *Ks_Name = nullptr, *Ks_Unit = nullptr, *Ks_PrKh = nullptr, *Ks_PrFo = nullptr;
    QLineEdit *Ks_Qty = nullptr, *Ks_Price = nullptr, *Ks_Takhfif = nullptr, *Ks_Note = nullptr;
    QLineEdit* T_MABLAGH_KOL = nullptr;
    QPlainTextEdit* Ks_Desc = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QPushButton *dxButton3 = nullptr, *dxButton5 = nullptr;

    double quantity() const;
    Currency price() const;
    Currency discount() const;
    Currency amount() const;
    void recompute();
    bool ConfirmClick(); // true when accepted
    void noteChanged();
    void noteInsert();
    void pickDescription();
    // The program's own writes into the note, without the completion.
    void setNote(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool edFromCode = false;
};

} // namespace invoices
