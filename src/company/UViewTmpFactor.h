#pragma once

// The read-only lines of one temporary document, opened modally by the temporary-document window: a
// draft's lines, a warehouse note's lines, or (not available yet) an outlet document's lines.

#include <QDialog>

class QTableView;

namespace gridkit
{
class ListRows;
}

namespace company
{

class TFViewTmpFactor : public QDialog
{
    Q_OBJECT
public:
    enum Page { Tb_Temp, Tb_Ghabz, Tb_OzDraft };

    explicit TFViewTmpFactor(QWidget* parent = nullptr);

    qint64 TempId = 0;      // the header id whose lines are listed
    QChar GhabzKind = u'R'; // note page: 'H' issue lines, anything else receipt lines
    int OwnerKind = 0;      // the kind of the window that opened it (the caption of the draft page)

    // Chooses the page and reads its lines; false when the page cannot be shown (the user was told).
    bool ShowPage(Page page);
    Page page() const { return m_page; }

    gridkit::ListRows* Lines = nullptr;
    QTableView* Grid = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Page m_page = Tb_Temp;
};

} // namespace company
