#pragma once

// The online shop's settings: the one row ws_RowID 1 of Options_WebStore, edited on four pages, each of
// which stores only its own columns. Pictures keep their format; the host password is sealed and never
// shown.

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class SharePasswordEdit;

namespace parties
{

// The price levels of online sales: code and caption, "FO" the default.
struct WebPriceLevel {
    const char* code;
    const char* caption;
};
const std::vector<WebPriceLevel>& webPriceLevels();

class TFOption_WebStore : public QDialog
{
    Q_OBJECT
public:
    explicit TFOption_WebStore(QWidget* parent = nullptr);

    enum Page { PagePage, PageDefaults, PageTexts, PageHost };

    void LoadWebStoreOptions();
    void SavePage(Page page);
    // A picture file as the page keeps it: false (and nothing changed) when it does not read.
    bool loadPicture(bool right, const QString& file);
    void clearPicture(bool right);
    QString priceCode() const;

    QTabWidget* Tabs = nullptr;
    QLineEdit *EdTitle = nullptr, *EdKeyWords = nullptr, *EdAds1 = nullptr, *EdAds2 = nullptr;
    QDoubleSpinBox *EdHeight = nullptr, *EdWidth = nullptr;
    QLabel *ImgRight = nullptr, *ImgLeft = nullptr;
    QSpinBox* EdMinStock = nullptr;
    QLineEdit* EdMinPrice = nullptr;
    QComboBox *CoCustomer = nullptr, *CoAnbar = nullptr, *CoPrice = nullptr;
    QLineEdit *EdCustCode = nullptr, *EdAnbarCode = nullptr;
    QPlainTextEdit *MemoContact = nullptr, *MemoAbout = nullptr, *MemoAgree = nullptr, *MemoPartner = nullptr;
    QLineEdit *EdHostAddr = nullptr, *EdHostFolder = nullptr, *EdHostUser = nullptr;
    SharePasswordEdit* EdHostPass = nullptr;

    // The pictures as stored: bytes and format ("jpg", "png", "gif", "bmp"; empty with no picture).
    QByteArray RightPic, LeftPic;
    QString RightType, LeftType;

private:
    void showPicture(QLabel* label, const QByteArray& bytes);
};

// Registers "TFOption_WebStore".
void registerWebStoreOptionForms();

} // namespace parties
