#include "UOption_WebStore.h"

#include "base/Currency.h"
#include "base/DataProtection.h"
#include "base/ErrorLog.h"
#include "core/data/StoredSecrets.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/UShareFormDevices.h"

#include <QBuffer>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace parties
{

namespace
{

const QString kWebStoreForm = u"FOption_WebStore"_s;

// The picture's format as the table names it; empty for a format the site cannot show.
QString pictureType(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buffer).toLower();
    if (format == "jpeg" || format == "jpg")
        return u"jpg"_s;
    if (format == "png" || format == "gif" || format == "bmp")
        return QString::fromLatin1(format);
    return {};
}

bool supportedType(const QString& type)
{
    return type == u"jpg" || type == u"png" || type == u"gif" || type == u"bmp";
}

QVariant blobOrNull(const QByteArray& bytes)
{
    return bytes.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(bytes);
}

QVariant typeOrNull(const QByteArray& bytes, const QString& type)
{
    return bytes.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(type);
}

} // namespace

const std::vector<WebPriceLevel>& webPriceLevels()
{
    static const std::vector<WebPriceLevel> levels{
        {"RE", "قيمت خرده فروشي"}, {"FO", "قيمت فروش"},       {"F2", "قيمت فروش دوم"},
        {"F3", "قيمت فروش سوم"},   {"F4", "قيمت فروش چهارم"}, {"F5", "قيمت فروش پنجم"},
    };
    return levels;
}

TFOption_WebStore::TFOption_WebStore(QWidget* parent) : QDialog(parent)
{
    setObjectName(kWebStoreForm);
    setWindowTitle(u"تنظيمات مربوط به وب سايت فروشگاهي"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* outer = new QVBoxLayout(this);
    Tabs = new QTabWidget(this);
    outer->addWidget(Tabs);
    const auto pageButtons = [this](QWidget* page, QVBoxLayout* v, Page which) {
        auto* bar = new QHBoxLayout;
        auto* save = new QPushButton(u"اعمال تغييرات   Ctrl+S"_s, page);
        auto* undo = new QPushButton(u"لغو تغييرات   Ctrl+Z"_s, page);
        bar->addStretch();
        bar->addWidget(save);
        bar->addWidget(undo);
        v->addLayout(bar);
        connect(save, &QPushButton::clicked, this, [this, which] { SavePage(which); });
        connect(undo, &QPushButton::clicked, this, &TFOption_WebStore::LoadWebStoreOptions);
    };

    auto* page = new QWidget(Tabs);
    auto* pv = new QVBoxLayout(page);
    auto* pf = new QFormLayout;
    EdTitle = new QLineEdit(page);
    EdKeyWords = new QLineEdit(page);
    EdKeyWords->setMaxLength(600);
    EdKeyWords->setToolTip(u"کلمات بايد با کاما از هم جدا گردد"_s);
    EdAds1 = new QLineEdit(page);
    EdAds2 = new QLineEdit(page);
    EdHeight = new QDoubleSpinBox(page);
    EdWidth = new QDoubleSpinBox(page);
    for (QDoubleSpinBox* b : {EdHeight, EdWidth}) {
        b->setRange(0, 100000);
        b->setDecimals(2);
        b->setSuffix(u" پيکسل"_s);
    }
    pf->addRow(u"عنوان سايت :"_s, EdTitle);
    pf->addRow(u"کلمات کليدي سايت :"_s, EdKeyWords);
    pf->addRow(u"متن تبليغاتي 1:"_s, EdAds1);
    pf->addRow(u"متن تبليغاتي 2:"_s, EdAds2);
    pf->addRow(u"حداکثر طول تصوير کالا :"_s, EdHeight);
    pf->addRow(u"حداکثر عرض تصوير کالا :"_s, EdWidth);
    pv->addLayout(pf);
    auto* pictures = new QHBoxLayout;
    for (bool right : {true, false}) {
        auto* box = new QVBoxLayout;
        box->addWidget(new QLabel(right ? u"عکس سمت راست صفحه:"_s : u"عکس سمت چپ صفحه :"_s, page));
        auto* image = new QLabel(page);
        image->setMinimumSize(160, 120);
        image->setFrameShape(QFrame::Box);
        (right ? ImgRight : ImgLeft) = image;
        box->addWidget(image);
        auto* clear = new QPushButton(u"حذف تصوير"_s, page);
        auto* choose = new QPushButton(u"انتخاب تصوير"_s, page);
        box->addWidget(clear);
        box->addWidget(choose);
        connect(clear, &QPushButton::clicked, this, [this, right] { clearPicture(right); });
        connect(choose, &QPushButton::clicked, this, [this, right] {
            QFileDialog dialog(this, u"انتخاب تصوير"_s, QString(), u"All (*.gif *.png *.jpg *.jpeg *.bmp)"_s);
            dialog.setFileMode(QFileDialog::ExistingFile);
            if (ModalRunner::exec(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
                loadPicture(right, dialog.selectedFiles().constFirst());
        });
        pictures->addLayout(box);
    }
    pv->addLayout(pictures);
    pageButtons(page, pv, PagePage);
    Tabs->addTab(page, u"تنظيمات صفحه"_s);

    auto* defaults = new QWidget(Tabs);
    auto* dv = new QVBoxLayout(defaults);
    auto* df = new QFormLayout;
    EdMinStock = new QSpinBox(defaults);
    EdMinStock->setRange(0, 1000000);
    EdMinStock->setValue(1);
    EdMinPrice = new QLineEdit(defaults);
    CoCustomer = new QComboBox(defaults);
    EdCustCode = new QLineEdit(defaults);
    EdCustCode->setReadOnly(true);
    CoAnbar = new QComboBox(defaults);
    EdAnbarCode = new QLineEdit(defaults);
    EdAnbarCode->setReadOnly(true);
    CoPrice = new QComboBox(defaults);
    for (const WebPriceLevel& l : webPriceLevels())
        CoPrice->addItem(QString::fromUtf8(l.caption), QString::fromLatin1(l.code));
    CoPrice->setCurrentIndex(1);
    auto* cust = new QHBoxLayout;
    cust->addWidget(CoCustomer, 1);
    cust->addWidget(EdCustCode);
    auto* anbar = new QHBoxLayout;
    anbar->addWidget(CoAnbar, 1);
    anbar->addWidget(EdAnbarCode);
    df->addRow(u"نمايش کالاهايي با حداقل موجودي :"_s, EdMinStock);
    df->addRow(u"حداقل مبلغ فاکتور جهت صدور:"_s, EdMinPrice);
    df->addRow(u"انتخاب کد حسابداري مشتري پيش فرض:"_s, cust);
    df->addRow(u"انتخاب انبار پيش فرض:"_s, anbar);
    df->addRow(u" انتخاب قيمت براي فروش اينترنتي  "_s, CoPrice);
    dv->addLayout(df);
    pageButtons(defaults, dv, PageDefaults);
    Tabs->addTab(defaults, u"تنظيمات پيش فرض"_s);
    connect(CoCustomer, &QComboBox::currentIndexChanged, this,
            [this] { EdCustCode->setText(CoCustomer->currentData().toString()); });
    connect(CoAnbar, &QComboBox::currentIndexChanged, this,
            [this] { EdAnbarCode->setText(CoAnbar->currentData().toString()); });

    auto* texts = new QWidget(Tabs);
    auto* tv = new QVBoxLayout(texts);
    auto* textTabs = new QTabWidget(texts);
    for (auto [memo, caption] :
         {std::pair{&MemoContact, "ارتباط با ما"}, std::pair{&MemoAbout, "درباره ما"},
          std::pair{&MemoAgree, "توافقنامه"}, std::pair{&MemoPartner, "نمايندگي ها"}}) {
        *memo = new QPlainTextEdit(textTabs);
        textTabs->addTab(*memo, QString::fromUtf8(caption));
    }
    tv->addWidget(textTabs);
    pageButtons(texts, tv, PageTexts);
    Tabs->addTab(texts, u"متون معرفي شرکت"_s);

    auto* host = new QWidget(Tabs);
    auto* hv = new QVBoxLayout(host);
    auto* hf = new QFormLayout;
    EdHostAddr = new QLineEdit(host);
    EdHostFolder = new QLineEdit(host);
    EdHostUser = new QLineEdit(host);
    EdHostPass = new SharePasswordEdit(host);
    for (QWidget* w : {static_cast<QWidget*>(EdHostAddr), static_cast<QWidget*>(EdHostFolder),
                       static_cast<QWidget*>(EdHostUser), static_cast<QWidget*>(EdHostPass)})
        w->setLayoutDirection(Qt::LeftToRight);
    hf->addRow(u"Domain Addr : "_s, EdHostAddr);
    hf->addRow(u"Domian DefFolder: "_s, EdHostFolder);
    hf->addRow(u"User Named : "_s, EdHostUser);
    hf->addRow(u"Password : "_s, EdHostPass);
    hv->addLayout(hf);
    pageButtons(host, hv, PageHost);
    Tabs->addTab(host, u"مشخصات دامنه"_s);
    connect(EdHostPass, &QLineEdit::returnPressed, this, [this] { SavePage(PageHost); });
    connect(EdHostAddr, &QLineEdit::returnPressed, EdHostFolder, qOverload<>(&QWidget::setFocus));
    connect(EdHostFolder, &QLineEdit::returnPressed, EdHostUser, qOverload<>(&QWidget::setFocus));
    connect(EdHostUser, &QLineEdit::returnPressed, EdHostPass, qOverload<>(&QWidget::setFocus));

    auto* back = new QPushButton(u"بازگشت   Esc"_s, this);
    outer->addWidget(back, 0, Qt::AlignLeft);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    addFormShortcut(this, QKeySequence(Qt::ControlModifier | Qt::Key_S),
                    [this] { SavePage(Page(Tabs->currentIndex())); });

    if (FDM1 && FDM1->MSConnection1 && FDM1->MSConnection1->connected()) {
        TMSQuery q(*FDM1->MSConnection1);
        q.setSqlText(uR"sql(SELECT Guy_Code, G_Name FROM Guys ORDER BY G_Name)sql"_s);
        q.open();
        CoCustomer->addItem(QString(), QString());
        for (q.first(); !q.eof(); q.next())
            CoCustomer->addItem(q.fieldByName(u"G_Name"_s).asString() + u" - "_s +
                                    q.fieldByName(u"Guy_Code"_s).asString(),
                                q.fieldByName(u"Guy_Code"_s).asString());
        q.setSqlText(uR"sql(SELECT A_Code, A_Name FROM AnbarId ORDER BY A_Code)sql"_s);
        q.open();
        CoAnbar->addItem(QString(), QString());
        for (q.first(); !q.eof(); q.next())
            CoAnbar->addItem(q.fieldByName(u"A_Name"_s).asString() + u" - "_s +
                                 q.fieldByName(u"A_Code"_s).asString(),
                             q.fieldByName(u"A_Code"_s).asString());
        // A company without the row gets it, every column empty.
        q.setSqlText(uR"sql(
            INSERT INTO Options_WebStore (ws_RowID)
            SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM Options_WebStore WHERE ws_RowID = 1))sql"_s);
        q.execSql();
        Tabs->setCurrentIndex(PagePage);
        LoadWebStoreOptions();
    }
}

void TFOption_WebStore::showPicture(QLabel* label, const QByteArray& bytes)
{
    QPixmap pixmap;
    if (!bytes.isEmpty())
        pixmap.loadFromData(bytes);
    label->setPixmap(pixmap.isNull() ? QPixmap() : pixmap.scaled(label->size(), Qt::KeepAspectRatio));
}

bool TFOption_WebStore::loadPicture(bool right, const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    (right ? RightPic : LeftPic) = bytes;
    (right ? RightType : LeftType) = pictureType(bytes);
    showPicture(right ? ImgRight : ImgLeft, bytes);
    return true;
}

void TFOption_WebStore::clearPicture(bool right)
{
    (right ? RightPic : LeftPic).clear();
    (right ? RightType : LeftType).clear();
    showPicture(right ? ImgRight : ImgLeft, {});
}

QString TFOption_WebStore::priceCode() const
{
    return CoPrice->currentData().toString();
}

void TFOption_WebStore::LoadWebStoreOptions()
{
    TMSQuery q(*FDM1->MSConnection1);
    q.setSqlText(uR"sql(SELECT * FROM Options_WebStore WHERE ws_RowID = 1)sql"_s);
    q.open();
    if (q.isEmpty())
        return;
    const auto text = [&q](const char* f) { return q.fieldByName(QLatin1String(f)).asString(); };
    EdTitle->setText(text("ws_SiteTitle"));
    EdKeyWords->setText(text("ws_SiteKeyWord"));
    EdAds1->setText(text("ws_AdsText1"));
    EdAds2->setText(text("ws_AdsText2"));
    EdHeight->setValue(q.fieldByName(u"ws_KalaHeight"_s).asFloat());
    EdWidth->setValue(q.fieldByName(u"ws_KalaWidth"_s).asFloat());
    EdMinStock->setValue(q.fieldByName(u"ws_MinToShowKala"_s).asInteger());
    EdMinPrice->setText(q.fieldByName(u"ws_MinPriceToSale"_s).asCurrency().toString());
    CoCustomer->setCurrentIndex(std::max(0, CoCustomer->findData(text("ws_DefCustCode").trimmed())));
    EdCustCode->setText(text("ws_DefCustCode").trimmed());
    CoAnbar->setCurrentIndex(std::max(0, CoAnbar->findData(text("ws_DefAnbarCode").trimmed())));
    EdAnbarCode->setText(text("ws_DefAnbarCode").trimmed());
    const QString price = text("ws_WebFactorPrice").trimmed();
    for (int i = 0; i < CoPrice->count(); ++i)
        if (CoPrice->itemData(i).toString().compare(price, Qt::CaseInsensitive) == 0)
            CoPrice->setCurrentIndex(i);
    MemoContact->setPlainText(text("ws_Contact"));
    MemoAbout->setPlainText(text("ws_AboutUs"));
    MemoAgree->setPlainText(text("ws_SaleAgree"));
    MemoPartner->setPlainText(text("ws_Partner"));
    EdHostAddr->setText(text("ws_HostAddr"));
    EdHostFolder->setText(text("ws_HostDefFolder"));
    EdHostUser->setText(text("ws_HostUserName"));
    EdHostPass->setPasswordStored(!text("ws_HostPass").isEmpty());
    for (bool right : {true, false}) {
        const QVariant bytes = q.fieldByName(right ? u"ws_RigthPic"_s : u"ws_LeftPic"_s).value();
        const QString type = q.fieldByName(right ? u"ws_RigthPicImgType"_s : u"ws_LeftPicImgType"_s)
                                 .asString()
                                 .trimmed()
                                 .toLower();
        if (bytes.isNull() || bytes.toByteArray().isEmpty()) {
            clearPicture(right);
            continue;
        }
        if (!supportedType(type)) {
            ShowInfoMessage(u"Cannot load unsupported image type from DB"_s);
            return;
        }
        (right ? RightPic : LeftPic) = bytes.toByteArray();
        (right ? RightType : LeftType) = type;
        showPicture(right ? ImgRight : ImgLeft, bytes.toByteArray());
    }
}

void TFOption_WebStore::SavePage(Page page)
{
    TMSQuery q(*FDM1->MSConnection1);
    switch (page) {
    case PagePage:
        for (auto [bytes, type] : {std::pair{&RightPic, &RightType}, std::pair{&LeftPic, &LeftType}})
            if (!bytes->isEmpty() && !supportedType(*type)) {
                ShowInfoMessage(u"Cannot save unsupported image type to DB"_s);
                return;
            }
        q.setSqlText(uR"sql(
            UPDATE Options_WebStore SET ws_SiteTitle = :Title, ws_SiteKeyWord = :KeyWords, ws_AdsText1 = :Ads1,
                ws_AdsText2 = :Ads2, ws_KalaHeight = :Height, ws_KalaWidth = :Width, ws_RigthPic = :RightPic,
                ws_RigthPicImgType = :RightType, ws_LeftPic = :LeftPic, ws_LeftPicImgType = :LeftType
            WHERE ws_RowID = 1)sql"_s);
        q.setParam(u"Title"_s, EdTitle->text().trimmed());
        q.setParam(u"KeyWords"_s, EdKeyWords->text().trimmed());
        q.setParam(u"Ads1"_s, EdAds1->text().trimmed());
        q.setParam(u"Ads2"_s, EdAds2->text().trimmed());
        q.setParam(u"Height"_s, EdHeight->value());
        q.setParam(u"Width"_s, EdWidth->value());
        q.setParam(u"RightPic"_s, blobOrNull(RightPic));
        q.setParam(u"RightType"_s, typeOrNull(RightPic, RightType));
        q.setParam(u"LeftPic"_s, blobOrNull(LeftPic));
        q.setParam(u"LeftType"_s, typeOrNull(LeftPic, LeftType));
        break;
    case PageDefaults: {
        const std::optional<Currency> minPrice = EdMinPrice->text().trimmed().isEmpty()
                                                     ? Currency()
                                                     : Currency::parse(EdMinPrice->text().trimmed());
        if (!minPrice) {
            ShowInfoAndFocus(u"حداقل مبلغ فاکتور را درست وارد کنيد"_s, EdMinPrice);
            return;
        }
        q.setSqlText(uR"sql(
            UPDATE Options_WebStore SET ws_MinToShowKala = :MinStock, ws_DefCustCode = :Cust,
                ws_DefAnbarCode = :Anbar, ws_WebFactorPrice = :Price, ws_MinPriceToSale = :MinPrice
            WHERE ws_RowID = 1)sql"_s);
        q.setParam(u"MinStock"_s, EdMinStock->value());
        q.setParam(u"Cust"_s, EdCustCode->text());
        q.setParam(u"Anbar"_s, EdAnbarCode->text());
        q.setParam(u"Price"_s, priceCode());
        q.setParam(u"MinPrice"_s, QVariant::fromValue(*minPrice));
        break;
    }
    case PageTexts:
        q.setSqlText(uR"sql(
            UPDATE Options_WebStore SET ws_AboutUs = :About, ws_Contact = :Contact, ws_Partner = :Partner,
                ws_SaleAgree = :Agree
            WHERE ws_RowID = 1)sql"_s);
        q.setParam(u"About"_s, MemoAbout->toPlainText());
        q.setParam(u"Contact"_s, MemoContact->toPlainText());
        q.setParam(u"Partner"_s, MemoPartner->toPlainText());
        q.setParam(u"Agree"_s, MemoAgree->toPlainText());
        break;
    case PageHost: {
        QVariant pass;
        try {
            if (const std::optional<QString> typed = EdHostPass->newPassword())
                pass = ProtectedDatabaseSecret(*typed);
        } catch (const platform::DataProtectionError& e) {
            LogFormError(kWebStoreForm, e);
            ShowInfoMessage(u"خطا در هنگام انجام عمليات در بانک اطلاعاتي"_s);
            return;
        }
        // An empty password box keeps the stored password.
        q.setSqlText(uR"sql(
            UPDATE Options_WebStore SET ws_HostAddr = :Addr, ws_HostUserName = :User,
                ws_HostPass = CASE WHEN :KeepPass = 1 THEN ws_HostPass ELSE :Pass END, ws_HostDefFolder = :Folder
            WHERE ws_RowID = 1)sql"_s);
        q.setParam(u"Addr"_s, EdHostAddr->text());
        q.setParam(u"User"_s, EdHostUser->text());
        q.setParam(u"KeepPass"_s, pass.isNull() ? 1 : 0);
        q.setParam(u"Pass"_s, pass.isNull() ? QVariant(QMetaType::fromType<QString>()) : pass);
        q.setParam(u"Folder"_s, EdHostFolder->text());
        if (!pass.isNull())
            EdHostPass->setPasswordStored(true);
        break;
    }
    }
    q.execSql();
    ShowInfoMessage(u"تغييرات مورد نظر شما اعمال شد"_s);
}

void registerWebStoreOptionForms()
{
    RegisterFormClass(u"TFOption_WebStore"_s, [](QWidget* owner) { return new TFOption_WebStore(owner); });
}

} // namespace parties
