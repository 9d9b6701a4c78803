/*
 * Gives the shared list form its title and four columns and sends both adding and editing to one
 * page of the shared input dialog, so here a new expense differs from a changed one only in the
 * dialog's title.
 */
#include "UHazineh.h"

#include "TreasuryShareDialog.h"

using namespace Qt::Literals::StringLiterals;

namespace treasury
{

TFHazineh::TFHazineh(QWidget* parent)
    : TreasuryListForm(TreasuryMember::Hazineh, u"تعريف و ايجاد هزينه ها"_s,
                       {{u"کد حسابداري"_s, u"H_Acc_Code"_s},
                        {u"شرح"_s, u"H_Note"_s},
                        {u"نام هزينه"_s, u"H_Name"_s},
                        {u"کد هزينه"_s, u"H_Code"_s}},
                       {}, u"صورت حساب هزينه"_s, parent)
{
}

bool TFHazineh::runEntryDialog(TreasuryValues& values, bool isNew)
{
    return runShareAccountPage<Tb_Hazineh>(this, isNew ? u"ايجاد هزينه"_s : u"اصلاح مشخصات هزينه"_s, values);
}

} // namespace treasury
