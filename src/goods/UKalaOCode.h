#pragma once

// TFKalaOCode: the secondary codes of goods. The first page ("Tb_New") lists, adds and deletes the codes
// of one item; the second ("Tb_Search") lists every secondary code of every item with a name and a code
// filter. The goods list opens it through the registry with the properties KalaCode, KalaName, Page and
// Caption.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace gridkit
{
class PickerRows;
}

namespace goods
{

class TFKalaOCode : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString KalaCode READ kalaCode WRITE setKalaCode)
    Q_PROPERTY(QString KalaName READ kalaName WRITE setKalaName)
    Q_PROPERTY(QString Page READ page WRITE setPage)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
public:
    explicit TFKalaOCode(QWidget* parent = nullptr);

    QString kalaCode() const { return m_kalaCode; }
    void setKalaCode(const QString& code);
    QString kalaName() const { return m_kalaName; }
    void setKalaName(const QString& name);
    QString page() const;
    // "Tb_Search" shows the list of every code (read when it is shown); anything else the item's page.
    void setPage(const QString& page);
    QString caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    // The item's page.
    void AddClick();
    // Asks first; deletes the shown row's code of the item.
    void DeleteCode(int row);
    void refreshCodes();
    // The list of every code and its two filters (each replaces the other; an empty box removes it).
    void openAllCodes();
    void NameFilterChange();
    void CodeFilterChange();

    QLabel* LbKalaCode = nullptr;
    QLabel* LbKalaName = nullptr;
    QTableView* GridCodes = nullptr;
    gridkit::PickerRows* Codes = nullptr;
    QLineEdit* EdNewCode = nullptr;
    QPushButton* BtnAdd = nullptr;
    QTableView* GridAll = nullptr;
    gridkit::PickerRows* AllCodes = nullptr;
    QLineEdit* EdNameFilter = nullptr;
    QLineEdit* EdCodeFilter = nullptr;
    QStackedWidget* Pages = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_kalaCode;
    QString m_kalaName;
};

} // namespace goods
