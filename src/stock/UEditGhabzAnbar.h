#pragma once

// TFEditGhabzAnbar: an issued warehouse receipt or issue note opened by its number, shown, printed,
// corrected through a temporary copy (its lines edited here) and voided. The kind is the data module's
// Selected_EditGhabzKala when the form is made. Openers put the number into EdGhabzNu and call
// EdGhabzNuKeyDown with the Enter key.

#include "NoteLineRules.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace stock
{

class StockGrid;
class TFSelectKalaToGhabz;

class TFEditGhabzAnbar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString EdGhabzNu READ noteNumberText WRITE setNoteNumberText)
public:
    explicit TFEditGhabzAnbar(QWidget* parent = nullptr);

    Q_INVOKABLE void EdGhabzNuKeyDown(int key);
    Q_INVOKABLE void cxTextEdit4PropertiesChange();

    QString noteNumberText() const;
    void setNoteNumberText(const QString& text);

    bool receipt() const { return m_receipt; }
    bool correcting() const { return m_correcting; }
    qint64 TmpGhabzID = 0;
    qint64 FID = 0;
    bool ChangedTmpGhabz = false;
    bool RepeatKala = false;

    QLineEdit *EdNumber, *EdSender, *EdReciver, *EdNote, *EdSearchKala;
    QLabel *LbTarikh, *LbItems, *LbTmpId, *Label27, *Label12;
    QPushButton *dxButton6, *SpeedButton4, *BtnBack, *BtnEslah, *BtnEbtal, *BtnSave, *BtnPrint;
    QPushButton *BtnFirst, *BtnPrevious, *BtnNext, *BtnLast;
    QPushButton* Sections[6]; // serial, expiry, model viewers; edit, delete, add a line
    QCheckBox* cxCheckBox1;
    QComboBox* cxLookupAnbar;
    StockGrid* Grid;

    void navigate(NoteStep step);
    void startCorrection();
    void pickCounterParty();
    bool SaveGhabzCorrection(bool thenPrint = false);
    void voidNote();
    void PrintGhabz();
    void saveDescription();
    void fullDispatchClicked(bool checked);
    void back();
    void showVariants(int kind); // 0 models, 1 batches, 2 serials
    // Line editing while a correction is open.
    void warehouseChanged();
    void searchEnter();
    bool searchTyped(const QString& text); // true when the character opened the picker or was dropped
    void openGoodsPicker(const QString& firstTyped = {});
    void addItem(const QString& aCode, const QString& kCode);
    void editCurrentLine();
    void deleteCurrentLine();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void resetForm();
    void loadNote();
    bool showIssuedGhabz(qint64 number);
    void readLines();
    void readTmpHeader();
    void clearHeader();
    void enterEditing();
    bool checkYearAndRight(bool edit);
    bool noteIsManual();
    void offerShortage(const NoteAnswer& a, bool deletion);
    void addGhabzLine(TFSelectKalaToGhabz& d);
    void updateGhabzLine(TFSelectKalaToGhabz& d, double rowId);
    void markChanged();
    bool prepareLineDialog(TFSelectKalaToGhabz& d, const QString& aCode, const QString& kCode, bool forEdit);

    bool m_receipt = false;
    bool m_correcting = false;
};

} // namespace stock
