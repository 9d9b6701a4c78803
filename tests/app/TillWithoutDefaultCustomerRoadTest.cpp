// A till whose station names no default customer cannot start a sale: it says so when the cashier signs in,
// and again on every scanned code, every search and every F5, never taking a key in silence, and it writes
// no line for any of them.

#include "TillRoad.h"

#include "pos/UFTillery_NE.h"

using namespace Qt::Literals::StringLiterals;

namespace tillwithoutcustomerroad
{

class TillWithoutDefaultCustomerRoad : public tillroad::TillRoad
{
protected:
    TillWithoutDefaultCustomerRoad() : TillRoad(QString()) {}
};

using tillroad::pressKey;

TEST_F(TillWithoutDefaultCustomerRoad, EveryScanAndF5SaysTheStationHasNoDefaultCustomer)
{
    QStringList messages;
    tillroad::TillYear station;
    TMainForm* main = startTillCompany(u"فروشگاه بي مشتري"_s, u"NoBuyer"_s, u"Bimoshtari_1405"_s,
                                       u"11000110111000000000"_s, station, messages);
    ASSERT_NE(main, nullptr);
    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    year.exec(u"UPDATE Cash SET Defult_G_Code = NULL"_s);

    const QString noCustomer = u"براي اين صندوق مشتري پيش فرض تعيين نشده است"_s;
    messages.clear();
    ASSERT_TRUE(signInAtTill(*main, u"vxpos"_s, messages)) << messages.join(u" | "_s).toStdString();
    auto* till = qobject_cast<TFTillery_NE*>(main->FindMdiForm(u"FTillery_NE"_s));
    ASSERT_NE(till, nullptr);
    EXPECT_EQ(messages, QStringList{noCustomer}) << "on entering the sale";

    struct Input {
        const char* what;
        std::function<void()> press;
    };
    const std::vector<Input> inputs = {
        {"a scanned barcode",
         [&] {
             till->Ed_Search->setText(u"6260001"_s);
             pressKey(till->Ed_Search, Qt::Key_Return);
         }},
        {"the same barcode again",
         [&] {
             till->Ed_Search->setText(u"6260001"_s);
             pressKey(till->Ed_Search, Qt::Key_Return);
         }},
        {"a quantity change",
         [&] {
             till->Ed_Search->setText(u"+3"_s);
             pressKey(till->Ed_Search, Qt::Key_Return);
         }},
        {"F5", [&] { pressKey(till, Qt::Key_F5); }},
        {"F2, the goods search", [&] { pressKey(till->Ed_Search, Qt::Key_F2); }},
    };
    for (const Input& input : inputs) {
        messages.clear();
        input.press();
        QCoreApplication::processEvents();
        EXPECT_EQ(messages, QStringList{noCustomer}) << input.what;
    }
    // The scanned code stays in the box for the cashier to see what was refused.
    EXPECT_EQ(till->Ed_Search->text(), u"+3"_s);
    EXPECT_EQ(year.scalar(u"SELECT COUNT(*) FROM TmpDFactor"_s).toInt(), 0);
    EXPECT_EQ(year.scalar(u"SELECT COUNT(*) FROM TmpHFactor"_s).toInt(), 0);
}

} // namespace tillwithoutcustomerroad
