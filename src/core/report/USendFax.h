#pragma once

// The fax form a report's fax command opens. This program sends no faxes: the form says where the
// TIFF file is and deletes the temporary TIFF files of the report when it closes.

#include <QDialog>

namespace report
{

class TFSendFax : public QDialog
{
    Q_OBJECT
public:
    explicit TFSendFax(QWidget* owner = nullptr);
    ~TFSendFax() override;

    void setRepName(const QString& name);
    QString RepName;
    // The files deleted when the form closes: TempFolder + RepName + ".tif".
    QString tiffFile() const;

private:
    class QLabel* m_label = nullptr;
};

} // namespace report
