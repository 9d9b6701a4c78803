#pragma once

// The label scales: the list form TFSCale (the scales above, the current scale's PLU slots below), the scale
// dialog TFScale_NE and the slot dialog TFScale_PluList. Scales are made, edited and deleted by the server's
// procedures; the PLU file goes to the scale's loading folder and single slots or messages through the scale
// link when one is there.

#include "PluFile.h"

#include <QDialog>
#include <QVariantMap>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace gridkit
{
class PickerRows;
}

namespace devices
{

// The PLU view rows of a scale as the file and the link take them.
QList<PluSlot> pluSlotsOf(const gridkit::PickerRows& rows, int onlyRow = -1);
// Sends one slot through the scale link: the Part's messages, true when the scale took it.
// `failedNote`, when given, follows the failure's text in the same message.
bool sendSlotOnline(const QString& ip, int port, const PluSlot& slot, const QString& failedNote = {});

class TFScale_NE : public QDialog
{
    Q_OBJECT
public:
    explicit TFScale_NE(QWidget* parent = nullptr);
    void fill(const QString& name, const QString& ip, const QString& location, int port);
    // The checks of OK in order; false with the message shown and the focus on the field.
    bool validate();
    // The address as the 15-character mask text, unfilled positions as 0.
    QString ipText() const;
    // The scale as its create and its correction send it: Scale_Name, Scale_IP, S_Location, Scale_Port.
    QVariantMap values() const;

    QLineEdit* Cx_Name = nullptr;
    QLineEdit* Cx_IP = nullptr;
    QLineEdit* Cx_port = nullptr;
    QLineEdit* Cx_Location = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class TFSCale : public QWidget
{
    Q_OBJECT
public:
    explicit TFSCale(QWidget* parent = nullptr);

    void refreshScales();
    void refreshPlu();
    void NewScaleClick();
    void EditScaleClick();
    void DeleteScaleClick();
    // All slots of the current scale, or only the current slot.
    void WritePluClick(bool currentSlotOnly);
    void SendMessageClick();
    void AssignClick();
    void FaniCodesClick();

    QTableView* GridScale = nullptr;
    QTableView* GridPlu = nullptr;
    gridkit::PickerRows* MScale = nullptr;
    gridkit::PickerRows* MPlu = nullptr;
    QLineEdit* EdScaleSearch = nullptr;
    QLineEdit* EdPluSearch = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class TFScale_PluList : public QDialog
{
    Q_OBJECT
public:
    explicit TFScale_PluList(int scaleId, QWidget* parent = nullptr);

    void loadPlu();
    void ShowPicker();
    void ChooseGoods();
    // Said after a failed online send: the choice stays in the slot, to be sent later.
    static QString SlotKeptText();
    void ClearSlot();
    void WritePlu(bool currentSlotOnly);

    QComboBox* CbScale = nullptr;
    QTableView* GridSlots = nullptr;
    gridkit::PickerRows* MSlots = nullptr;
    QWidget* PanelPicker = nullptr;
    QTableView* GridGoods = nullptr;
    gridkit::PickerRows* MGoods = nullptr;
    QLineEdit* EdCode = nullptr;
    QLineEdit* EdName = nullptr;
    QCheckBox* ChOffline = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Registers TFSCale.
void registerScaleForms();

} // namespace devices
