#pragma once

// The visitors of the distribution network with their agreements and the commission ranges of the current
// agreement. Every change opens a page of TFRoutesale_NE and stores what it hands back (the agreement and
// range pages store their own rows). Rights: F_Visitor for visitors, agreements and ranges alike.

#include <QWidget>

class QTableView;

namespace gridkit
{
class ListRows;
}

namespace parties
{

class TFVisitors : public QWidget
{
    Q_OBJECT
public:
    explicit TFVisitors(QWidget* parent = nullptr);

    void readVisitors();
    void readAgreements();
    void readRanges();
    bool locateVisitor(const QString& code);
    bool locateAgreement(const QString& number);
    QString currentVisitor() const;
    QString currentAgreement() const;
    QString currentCalcType() const;
    qint64 currentRange() const;

    void NewVisitorClick();
    void EditVisitorClick();
    void DeleteVisitorClick();
    void NewAgreementClick();
    void EditAgreementClick();
    void NewRangeClick();
    void EditRangeClick();
    void DeleteRangeClick();

    QTableView *GridVisitors = nullptr, *GridAgreements = nullptr, *GridRanges = nullptr;
    gridkit::ListRows *VisitorRows = nullptr, *AgreementRows = nullptr, *RangeRows = nullptr;

private:
    static QString currentField(const QTableView* view, const gridkit::ListRows* rows, const QString& field);
    void openRange(bool change);
};

// Registers "TFVisitors".
void registerVisitorForms();

} // namespace parties
