#pragma once

#include "GoodsCommon.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace goods
{

// One section or shelf of a warehouse: the section page (a name) or the shelf page (its section and a
// name). Names are passed on as typed.
class TF_AnbarPart_NE : public EntryDialog
{
    Q_OBJECT
public:
    explicit TF_AnbarPart_NE(const QString& anbarId, const QString& anbarName, QWidget* parent = nullptr);

    void showSectionPage();
    void showShelfPage();
    bool onShelfPage() const;
    // Chooses the shelf's section by AP_ID; a value that is no section of the warehouse leaves none chosen.
    bool selectSection(const QVariant& apId);
    QVariant selectedSection() const;

    void confirmClick() override;
    int showModal();

    QStackedWidget* Pages = nullptr;
    QLabel* LbAnbarName = nullptr;
    QLineEdit* EdSectionName = nullptr;
    QComboBox* LookupSection = nullptr;
    QLineEdit* EdShelfName = nullptr;
    QPushButton* BtnSectionOk = nullptr;
    QPushButton* BtnShelfOk = nullptr;

protected:
    QString closeCheckText() const override;

private:
    void confirmSection();
    void confirmShelf();
    QWidget* m_sectionPage = nullptr;
    QWidget* m_shelfPage = nullptr;
};

enum TKindForm { K_Assign, K_select };

// The parts of one warehouse as a tree of sections and their shelves: create, rename and delete them
// (management bar) or pick one for the caller (selection bar).
class TF_AnbarPart : public QDialog
{
    Q_OBJECT
public:
    explicit TF_AnbarPart(QWidget* parent = nullptr);

    QString AnbarId;
    QString AnbarName;
    TKindForm KindForm = K_Assign;
    // The selection bar instead of the management bar.
    bool SelectionBar = false;

    void FormShow();
    int showModal();
    void refreshTree();

    void NewSectionClick(); // F2
    void NewShelfClick();   // Ctrl+F2
    void EditClick();       // F4
    void DeleteClick();     // F3
    void SelectClick();     // the selection bar, Enter, double click

    GoodsTree* Tree = nullptr;
    QLabel* LbHeading = nullptr;
    QWidget* ManageBar = nullptr;
    QWidget* SelectBar = nullptr;

private:
    void createPart(bool shelf);
};

} // namespace goods
