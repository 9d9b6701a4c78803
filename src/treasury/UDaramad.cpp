/*
 * Supplies the income list's title, columns and statement caption to the base list form, and sends
 * both new and edited rows through the Tb_Daramad page.
 */
#include "UDaramad.h"

#include "TreasuryShareDialog.h"

using namespace Qt::Literals::StringLiterals;

namespace treasury
{

TFDaramad::TFDaramad(QWidget* parent)
    : TreasuryListForm(TreasuryMember::Daramad, u"تعريف و ايجاد درآمد"_s,
                       {{u"کد حسابداري"_s, u"D_Acc_Code"_s},
                        {u"شرح"_s, u"D_Note"_s},
                        {u"نام درآمد"_s, u"D_Name"_s},
                        {u"کد درآمد"_s, u"D_Code"_s}},
                       {}, u"صورت حساب درآمد"_s, parent)
{
}

bool TFDaramad::runEntryDialog(TreasuryValues& values, bool isNew)
{
    // isNew only picks the caption; the values and the page's result pass straight through.
    return runShareAccountPage<Tb_Daramad>(this, isNew ? u"ايجاد درآمد"_s : u"اصلاح مشخصات درآمد"_s, values);
}

} // namespace treasury
