#pragma once

#include <QDialog>

namespace company
{

// "تماس با ما": a fixed picture of the maker's contact details; closes with "بازگشت" or Escape.
class TFContact : public QDialog
{
    Q_OBJECT
public:
    explicit TFContact(QWidget* parent = nullptr);
};

} // namespace company
