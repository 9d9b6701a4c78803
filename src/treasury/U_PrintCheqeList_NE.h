#pragma once

// TF_PrintCheqeList_NE, the editor of one cheque print layout: the cheque's size and, per printed item, its
// box in millimetres and its font; a sample cheque on which a blinking red frame and a red measuring line
// show what the focused entry means (ChequeLayoutRules.h). Ctrl+S runs the checks and closes with OK.

#include "ChequeLayoutRules.h"

#include "server/engine/Connection.h"

#include <QDialog>
#include <QFont>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace treasury
{

class TF_PrintCheqeList_NE : public QDialog
{
    Q_OBJECT
public:
    explicit TF_PrintCheqeList_NE(QWidget* parent = nullptr);

    // Ctrl+S: false when a check refused (its message shown, the focus in its entry).
    bool SaveClick();
    // Esc: asks when the bank name is set; true when the dialog closed.
    bool EscClick();
    // Fills the editor from a stored layout and locks what an edit may not change.
    void fillFrom(const server::treasury::ChequeLayout& layout, const QString& bankName);
    // The picture button: the bitmap's bytes kept and shown, the focus to the amount's length.
    bool SetPictureFile(const QString& path);
    void ChoosePicture();
    // The font of a box; `sizeOnly` takes only the size (the size box's button).
    void SetBoxFont(server::treasury::ChequeBox box, const QFont& font, bool sizeOnly);
    void ChooseBoxFont(server::treasury::ChequeBox box, bool sizeOnly);

    LayoutEntries entries() const;
    QLineEdit* entryBox(LayoutEntry e) const { return m_entries[int(e)]; }
    // New_SetCheqe's parameters (name, size, picture and the 25 box values), without the bank.
    engine::Params layoutParams() const;
    // The box values alone, as the box update writes them.
    engine::Params boxParams() const;

    // The guide shown for the entry now focused (also what a test reads).
    void showGuide(std::optional<LayoutEntry> entry);
    bool frameShown() const;
    QRect frameGeometry() const;
    QRect lineGeometry() const; // null when none
    bool blinking() const;

    QLineEdit* T_BankName = nullptr;
    QLineEdit* T_ChName = nullptr;
    QLineEdit* T_ChL = nullptr;
    QLineEdit* T_ChW = nullptr;
    QPushButton* BtnPicture = nullptr; // "فراخواني تصوير "
    QLabel* ImgCheqe = nullptr;        // the chosen picture
    QLabel* ImgSample = nullptr;       // the sample cheque of the guide
    QWidget* PnlSample = nullptr;
    QWidget* ShpFrame = nullptr;
    QWidget* ShpLine = nullptr;
    QLineEdit* FontName[5] = {};
    QLineEdit* FontSize[5] = {};
    QPushButton* BtnFontName[5] = {};
    QPushButton* BtnFontSize[5] = {};
    QPushButton* BtnSave = nullptr;
    QPushButton* BtnCancel = nullptr;
    QTimer* BlinkTimer = nullptr;

    QByteArray picture;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    QLineEdit* m_entries[kLayoutEntryCount] = {};
    bool m_closing = false;
};

} // namespace treasury
