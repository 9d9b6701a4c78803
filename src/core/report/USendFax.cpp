/*
 * Shows where the TIFF image of a report lies and removes the temporary TIFF files when the dialog
 * goes away. setRepName supplies the name from which tiffFile builds the path, and the state label
 * and SendClick both present that path. Closing passes through done, and the destructor covers a
 * dialog that was never closed; both call CleanUp, where m_cleaned lets the deletion run once. The
 * image therefore has to be used while the dialog is still open.
 */
#include "USendFax.h"

#include "core/data/UDM0.h"
#include "core/ui/Dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace report
{

int deleteTemporaryTiffs(const QString& tmpFolder, const std::function<void(const QString&)>& cannotDelete)
{
    // An empty path must stop here: QDir would take it as the current directory, and the TIFF
    // files there would be deleted.
    if (tmpFolder.isEmpty())
        return 0;
    int deleted = 0;
    const QDir tmp(tmpFolder);
    for (const QDir& dir : {QDir(tmp.filePath(u"Tif"_s)), tmp}) {
        if (!dir.exists())
            continue;
        // Hidden and system files are listed too, so they are not left behind. The list is
        // complete before the first removal and does not descend into subfolders.
        const QStringList files = dir.entryList({u"*.tif"_s}, QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& name : files) {
            // The ending is checked once more before anything is deleted: "A.TIF" passes, "a.tiff"
            // is kept.
            if (!name.endsWith(u".tif"_s, Qt::CaseInsensitive))
                continue;
            if (QFile::remove(dir.filePath(name)))
                ++deleted;
            else if (cannotDelete)
                cannotDelete(dir.filePath(name));
        }
    }
    return deleted;
}

TFSendFax::TFSendFax(QWidget* owner) : QDialog(owner)
{
    setObjectName(u"FSendFax"_s);
    setWindowTitle(u"ارسال فکس"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* form = new QFormLayout;
    EdFaxNumber = new QLineEdit(this);
    EdFaxNumber->setObjectName(u"EdFaxNumber"_s);
    EdFaxNumber->setLayoutDirection(Qt::LeftToRight);
    // The pattern admits digits only and also an empty box, so Enter is accepted before a number
    // is typed.
    EdFaxNumber->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), EdFaxNumber));
    form->addRow(u"شماره فکس :"_s, EdFaxNumber);
    CoLine = new QComboBox(this);
    CoLine->setObjectName(u"CoLine"_s);
    form->addRow(u"انتخاب خط :"_s, CoLine);
    auto* buttons = new QHBoxLayout;
    BtnSend = new QPushButton(u"ارسال فکس"_s, this);
    BtnCancel = new QPushButton(u"انصراف"_s, this);
    // Enter in the number box already clicks BtnSend through returnPressed. An auto-default button
    // could be pressed by the dialog for the same key, and the message would appear twice.
    BtnSend->setAutoDefault(false);
    BtnCancel->setAutoDefault(false);
    buttons->addWidget(BtnSend);
    buttons->addWidget(BtnCancel);
    buttons->addStretch();
    auto* state = new QHBoxLayout;
    state->addWidget(new QLabel(u"وضعيت :"_s, this));
    LbState = new QLabel(this);
    LbState->setObjectName(u"LbState"_s);
    LbState->setWordWrap(true);
    state->addWidget(LbState, 1);
    Progress = new QProgressBar(this);
    Progress->hide();
    Log = new QPlainTextEdit(this);
    Log->setObjectName(u"Log"_s);
    Log->setReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addLayout(state);
    layout->addWidget(Progress);
    layout->addWidget(Log, 1);
    connect(EdFaxNumber, &QLineEdit::returnPressed, BtnSend, &QPushButton::click);
    connect(BtnSend, &QPushButton::clicked, this, &TFSendFax::SendClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(460, 320);
}

// The label is refreshed only here, so assigning RepName directly would leave it showing the
// previous file.
void TFSendFax::setRepName(const QString& name)
{
    RepName = name;
    LbState->setText(QDir::toNativeSeparators(tiffFile()));
}

QString TFSendFax::tiffFile() const
{
    // The parts are joined without a separator, so TempFolder has to end with one for the file to
    // lie inside that folder.
    return TempFolder + RepName + u".tif"_s;
}

void TFSendFax::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    EdFaxNumber->setFocus();
}

void TFSendFax::SendClick()
{
    const QString text =
        u"اين برنامه فکس ارسال نمي کند.\nتصوير گزارش در اين فايل است:\n%1\nاگر اين ايستگاه صف فکس سيستم چاپ "
        u"را "
        u"دارد، فايل را با فرمان چاپ معمول به آن صف بفرستيد."_s.arg(QDir::toNativeSeparators(tiffFile()));
    Log->appendPlainText(text);
    ShowInfoMessage(text);
}

TFSendFax::~TFSendFax()
{
    // A dialog freed without having been closed (a modal run that answered for it) still cleans up.
    CleanUp();
}

void TFSendFax::CleanUp()
{
    if (m_cleaned)
        return;
    // Set before deleting, because the message below can be on screen while another close arrives;
    // that second call then returns at once. A file that could not be deleted is not tried again
    // by this dialog.
    m_cleaned = true;
    deleteTemporaryTiffs(TempFolder, [](const QString&) {
        ShowInfoMessage(u"قادر به حذف فايل موقت موبرط به گزارشات نيستم"_s);
    });
}

void TFSendFax::done(int result)
{
    // Every route out deletes the temporary TIFF files, and a file that cannot be deleted never keeps
    // the dialog open.
    CleanUp();
    QDialog::done(result);
}

} // namespace report
