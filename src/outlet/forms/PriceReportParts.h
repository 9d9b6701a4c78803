#pragma once

// What the two price reports (the sale-price changes and the head office's decrees) build alike: their
// date boxes, the row of buttons with its keys, and the grids' menus.

#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>

class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace outlet
{

// A Solar date box: the date's mask, written left to right.
QLineEdit* PriceReportDateBox(QWidget* parent, const QString& name);

// The last row: compute (F5), print (Ctrl+P) and back (Esc), with those keys; back closes the form's MDI
// window (or the form). The print button's own click is the caller's to connect.
QToolButton* AddPriceReportButtons(QWidget* form, QVBoxLayout* root, const std::function<void()>& compute,
                                   const std::function<void()>& print);

// Each grid's menu (the stored layout, the column chooser, the exports) under the form's name.
void InstallPriceReportMenus(std::initializer_list<std::pair<QTableView*, QString>> grids,
                             const QString& form, const QString& exportName);

} // namespace outlet
