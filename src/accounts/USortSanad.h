#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TMSConnection;
class TMSQuery;

// Renumbering the year's vouchers: the vouchers in date order (old number breaking ties) and the command
// that removes the empty ones and numbers the rest anew on the server (SortSanad). The cover-sheet
// commands are present and disabled.
class TFSortSanad : public QDialog
{
    Q_OBJECT
public:
    TFSortSanad(TMSConnection* connection, int userId, QWidget* owner = nullptr);

    void OpenList();
    bool listOpen() const { return m_open; }
    void SearchTextChanged(const QString& text); // locate the typed number
    void BtnSortSanadClick();
    void B_PISH_KClick(); // refresh when the list holds a row

    TMSQuery* MSSanad = nullptr;
    QTableWidget* Tv_Sanad = nullptr;
    QLineEdit* Ed_Search = nullptr;
    QLabel* NoteLabel = nullptr;
    QLabel* Footer = nullptr;
    QPushButton* BtnSortSanad = nullptr;
    QPushButton* B_Select = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* B_PISH_K = nullptr;
    QPushButton* dxButton4 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillGrid();

    TMSConnection* m_connection;
    int m_userId;
    bool m_open = false;
};
