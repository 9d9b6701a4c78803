/*
 * Fits the shared treasury list to the Sandogh member: it supplies the captions, columns and
 * turnover title, and runs the entry page whose values the base form then creates or edits.
 */
#include "USandogh.h"

#include "TreasuryShareDialog.h"

using namespace Qt::Literals::StringLiterals;

namespace treasury
{

TFSandogh::TFSandogh(QWidget* parent)
    : TreasuryListForm(TreasuryMember::Sandogh, u"تعريف و ايجاد صندوق"_s,
                       {{u"کد حسابداري "_s, u"S_Acc_Code"_s},
                        {u"شرح"_s, u"S_Note"_s},
                        {u"موجودي اوليه"_s, u"S_BYMojody"_s, gridkit::PickerRows::Kind::Money},
                        {u"نام صندوق"_s, u"S_Name"_s},
                        {u"کد صندوق"_s, u"S_Code"_s}},
                       {u"S_BYMojody"_s}, u"صورت حساب صندوق"_s, parent)
{
}

bool TFSandogh::runEntryDialog(TreasuryValues& values, bool isNew)
{
    return runShareAccountPage<Tb_Sandogh>(this, isNew ? u"ايجاد صندوق"_s : u"اصلاح مشخصات صندوق"_s, values);
}

TreasuryValues TFSandogh::valuesOfCurrent() const
{
    TreasuryValues v = TreasuryListForm::valuesOfCurrent();
    // The base copies code, name and note; the opening balance is added from the raw integer in
    // the row, or 0 when no row is current.
    v.opening = Currency::fromRaw(currentValue(u"S_BYMojody"_s).toLongLong());
    return v;
}

} // namespace treasury
