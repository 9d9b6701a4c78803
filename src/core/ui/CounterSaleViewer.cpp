#include "CounterSaleViewer.h"

#include "FormRegistry.h"
#include "ModalRunner.h"

#include <QDialog>
#include <QMetaObject>

#include <memory>

bool ShowCounterSaleInvoice(qint64 rNu, QWidget* owner)
{
    QWidget* created = CreateFormOrSayUnavailable(QString::fromLatin1(kCounterSaleViewerClass), owner);
    if (!created)
        return false;
    std::unique_ptr<QWidget> form(created);
    QMetaObject::invokeMethod(created, "OpenInvoice", Q_ARG(int, int(rNu)));
    if (auto* dialog = qobject_cast<QDialog*>(created))
        ModalRunner::exec(*dialog);
    return true;
}
