/*
 * Builds a small right-to-left dialog with a framed, centred text label above a single button, all
 * parented to the dialog so that Qt frees them with it; the button calls QDialog::reject, as
 * Escape does, so neither yields an accepted result.
 */
#include "UContact.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace company
{

TFContact::TFContact(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FContact"_s);
    setWindowTitle(u"تماس با ما"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setObjectName(u"Image1"_s);
    picture->setAlignment(Qt::AlignCenter);
    picture->setText(u"واحد پشتيباني نرم افزار"_s);
    picture->setMinimumSize(360, 200);
    picture->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(picture);
    auto* back = new QPushButton(u"بازگشت"_s, this);
    back->setObjectName(u"BtnBack"_s);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(back, 0, Qt::AlignCenter);
}

} // namespace company
