#include "UGetUpdateData.h"

#include "UpdateDownload.h"

#include "core/data/UDM2.h"
#include "core/platform/IdHTTPProgress.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ReportRows.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QSqlQuery>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace outlet
{

using gridkit::ReportRows;

TFGetUpdateData::TFGetUpdateData(QWidget* owner) : QDialog(owner)
{
    setObjectName(u"FGetUpdateData"_s);
    setWindowTitle(u"دریافت اطلاعات بروزرسانی"_s);
    setLayoutDirection(Qt::RightToLeft);
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* root = new QVBoxLayout(this);
    root->addWidget(new QLabel(u"لیست بروز رسانی های موجود برای نرم افزار"_s, this));
    auto* body = new QHBoxLayout;
    m_rows = new ReportRows({{u"Description"_s, u"توضیحات"_s, ReportRows::Kind::Text},
                             {u"VerID"_s, u"ویرایش نرم افزار"_s, ReportRows::Kind::Code}},
                            this);
    cxGrid1 = new QTableView(this);
    cxGrid1->setObjectName(u"cxGrid1"_s);
    cxGrid1->setModel(m_rows);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    body->addWidget(cxGrid1, 3);
    auto* side = new QVBoxLayout;
    side->addWidget(new QLabel(u"توضیحات "_s, this));
    MemoDesc = new QPlainTextEdit(this);
    MemoDesc->setReadOnly(true);
    side->addWidget(MemoDesc, 1);
    LinkDesc = new QLabel(u"<a href=\"#\">مشاهده توضیحات کامل در اینترنت .....</a>"_s, this);
    side->addWidget(LinkDesc);
    body->addLayout(side, 2);
    root->addLayout(body, 1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    root->addWidget(ProgressBar1);
    auto* buttons = new QHBoxLayout;
    BtnRefresh = new QPushButton(this);
    BtnRefresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    BtnRefresh->setToolTip(u"بروز رسانی لیست"_s);
    BtnUpdate = new QPushButton(u"اجرای برنامه بروزرسانی"_s, this);
    auto* back = new QPushButton(u"بازگشت"_s, this);
    buttons->addWidget(BtnRefresh);
    buttons->addWidget(BtnUpdate);
    buttons->addStretch(1);
    buttons->addWidget(back);
    root->addLayout(buttons);
    resize(640, 400);

    connect(BtnRefresh, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(BtnUpdate, &QPushButton::clicked, this, [this] { StartUpdate(); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(LinkDesc, &QLabel::linkActivated, this, [this] {
        const QModelIndex i = cxGrid1->currentIndex();
        if (!i.isValid())
            return;
        // Only a web address is opened: the list comes from outside.
        const QUrl url(m_rows->value(i.row(), u"DescUrl"_s).toString());
        if (url.isValid() && (url.scheme() == u"http"_s || url.scheme() == u"https"_s))
            QDesktopServices::openUrl(url);
    });
    connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showCurrentDescription(); });
    ShowList();
}

void TFGetUpdateData::ShowList()
{
    engine::ResultSet set;
    set.columns = {u"Description"_s, u"VerID"_s, u"DescUrl"_s, u"VerName"_s, u"rDate"_s};
    if (FDM2 && FDM2->LocalStoreOpen()) {
        QSqlQuery q(FDM2->FDConnection1());
        if (q.exec(u"SELECT Description, VerID, DescUrl, VerName, rDate FROM UpdateVer ORDER BY rowid"_s))
            while (q.next())
                set.rows.append({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)});
    }
    m_rows->setRows(std::move(set));
    if (m_rows->rowCount() > 0)
        cxGrid1->setCurrentIndex(m_rows->index(0, 0));
    showCurrentDescription();
}

void TFGetUpdateData::showCurrentDescription()
{
    const QModelIndex i = cxGrid1->currentIndex();
    MemoDesc->setPlainText(i.isValid() ? m_rows->value(i.row(), u"Description"_s).toString() : QString());
}

void TFGetUpdateData::Refresh()
{
    if (!FDM2 || !FDM2->LocalStoreOpen()) {
        ShowInfoMessage(updatetexts::kNoStore);
        return;
    }
    if (!internetUp()) {
        ShowInfoMessage(updatetexts::kOffline);
        return;
    }
    UpdateService service;
    if (!urlAnswers(service.descriptionUrl())) {
        ShowInfoMessage(updatetexts::kServiceDown);
        return;
    }
    if (programBuildDate().isEmpty()) {
        ShowInfoMessage(updatetexts::kNoBuildDate);
        return;
    }
    try {
        const soap::Rows rows = service.latestVersions(true);
        if (rows.empty())
            return; // the list on screen stays
        storeVersions(FDM2->FDConnection1(), rows);
    } catch (const soap::CallFailure& f) {
        ShowInfoMessage(updatetexts::kCallFailed + f.message());
    } catch (const std::runtime_error& e) {
        ShowInfoMessage(updatetexts::kCallFailed + QString::fromUtf8(e.what()));
    }
    ShowList();
}

void TFGetUpdateData::StartUpdate()
{
    if (m_rows->rowCount() == 0) {
        ShowInfoMessage(updatetexts::kNothingToUpdate);
        return;
    }
    if (!internetUp()) {
        ShowInfoMessage(updatetexts::kOffline);
        return;
    }
    if (!urlAnswers(UpdateService().descriptionUrl())) {
        ShowInfoMessage(updatetexts::kServiceDown);
        return;
    }
    if (QFile::exists(updaterPath())) {
        CheckUpdater(updaterVersion());
    } else if (!CheckUpdater(QString())) {
        ShowInfoMessage(updatetexts::kNoUpdater);
        return;
    }
    if (updatePublicKey().isEmpty())
        ShowInfoMessage(updatetexts::kNoKey);
    if (AskMessage(updatetexts::kLeaveQuestion, MsgConfirmation, MbYesNo) != MrYes)
        return;
    CallFormOperation(u"SetCloseForUpdate"_s);
    CallFormOperation(u"ExitApp"_s);
}

bool TFGetUpdateData::CheckUpdater(const QString& currentVersion)
{
    soap::Rows rows;
    try {
        rows = UpdateService().updaters(currentVersion);
    } catch (const soap::CallFailure& f) {
        ShowInfoMessage(updatetexts::kCallFailed + f.message());
        return true;
    }
    if (rows.empty())
        return false;
    const soap::Record& last = rows.back();
    const QString downPath = last.text(u"DownPath"_s);
    if (internetUp() && urlAnswers(downPath)) {
        ShowInfoMessage(updatetexts::kDownloading);
        BtnUpdate->setEnabled(false);
        Download(downPath, last.text(u"FileVer"_s));
        BtnUpdate->setEnabled(true);
    }
    return true;
}

bool TFGetUpdateData::Download(const QString& downPath, const QString& fileVersion)
{
    ProgressBar1->setValue(0);
    TIdHTTPProgress http(this);
    http.OnChange = [this](TIdHTTPProgress* sender) {
        QApplication::processEvents();
        ProgressBar1->setValue(sender->Progress());
    };
    try {
        // The signature first: an updater is never in place without the signature it came with.
        http.DownloadFile(downPath + u".sig"_s, updaterSignaturePath());
        http.DownloadFile(downPath, updaterPath());
    } catch (const HttpDownloadError& e) {
        ShowInfoMessage(updatetexts::kDownloadFailed + QString::fromUtf8(e.what()));
        return false;
    }
    if (!signatureChecks(updaterPath(), updaterSignaturePath(), updatePublicKey())) {
        // Code that does not check is not kept where the exit looks for it.
        QFile::remove(updaterPath());
        QFile::remove(updaterVersionPath());
        ShowInfoMessage(updatePublicKey().isEmpty() ? updatetexts::kNoKey : updatetexts::kBadSignature);
        return false;
    }
    QSaveFile version(updaterVersionPath());
    if (version.open(QIODevice::WriteOnly)) {
        version.write(fileVersion.toUtf8());
        version.commit();
    }
    ShowInfoMessage(updatetexts::kDownloaded);
    return true;
}

} // namespace outlet
